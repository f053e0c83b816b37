/*
 * Shows the coins of a kill. createAwardList turns a sum into coins, puts them on the map and
 * keeps references to them; the list's update then takes each through waiting, jumping and chasing
 * the hero. The list gives the word to chase through doTrace, as a coin does not know whether the
 * others have landed. A finished coin is only hidden until the list is destroyed. AwardExp is a
 * separate orb, with a chase but no jump.
 */
#include "Classes/battle/effects/AwardList.h"

#include <algorithm>
#include <array>

#include "Classes/app/media/SoundController.h"
#include "Classes/battle/effects/TraceEffect.h"
#include "Classes/gameui/widgets/Coins.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/Decorations.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

struct Heap {
    int worth;
    const char* path;
    const char* sprite;
};
/// By kind.
constexpr std::array<Heap, 3> kHeaps{{
    {10, "vista2d/effect/gold_02/output/effect.xml.bin", "02"},
    {100, "vista2d/effect/gold/output/effect.xml.bin", "gold"},
    {1000, "vista2d/effect/gold_03/output/effect.xml.bin", "03"},
}};
constexpr int8_t kLastCoinKind = 9;
/// However large the sum.
constexpr int kMostCoins = 100;

constexpr engine::Point kChestHeight{0, -70};
// Multiplied by a coin's index: the first jumps without delay, the fourth waits 0.6 seconds.
constexpr float kTimeBetweenCoins = 0.2f;
constexpr float kJumpTime = 0.5f;
constexpr float kShadowLift = 10;

GameMap* currentMap() {
    const GameWorld* world = GameWorld::current();
    return world ? world->getGameMap() : nullptr;
}

void addExperiencePicture(engine::Node* parent) {
    if (engine::Sprite* picture = ui::UIResourcesManage::create("txtimg/exp.png")) {
        picture->setScaleY(-1);
        parent->addChild(picture);
    }
}

}  // namespace

AwardMoney::AwardMoney(int8_t kind, engine::Point point, int index)
    : shadow_(ui::UIResourcesManage::create("ui_edit/res/big_picture/goldshadow.png")),
      delay_(static_cast<float>(index) * kTimeBetweenCoins),
      isExperience_(kind > kLastCoinKind),
      startY_(point.y + kChestHeight.y) {
    VLNode::setPosition(point + kChestHeight);
    addChild(shadow_);
    if (isExperience_) {
        addExperiencePicture(this);
    } else {
        addCoinPicture(kind);
    }
}

AwardMoney::~AwardMoney() = default;

void AwardMoney::addCoinPicture(int8_t kind) {
    // Any kind but 0 and 1 takes the largest heap, so a negative kind or one from 3 to 9 never
    // indexes past the array.
    const Heap& heap = kind == 0 || kind == 1 ? kHeaps[kind] : kHeaps.back();
    if (ui::SimpleAnimat* picture = decorations::addAnimation(this, heap.path, heap.sprite, 0)) {
        picture->setEnableCyc(true);
        MyResourceManager::getInstance()->setResourceInfo(picture->getCellResource(), true, 100, 0, false);
    }
}

void AwardMoney::update(float dt) {
    if (delay_ > 0) {
        delay_ -= dt;
        return;
    }
    if (!landed_) {
        updateJump(dt);
    }
    if (chase_) {
        chase_->update(dt);
        if (chase_->getIsFinish()) {
            finished_ = true;
            chase_.reset();
            setVisible(false);
            playSound(isExperience_ ? Sound::GetExp : Sound::GetCoin);
        }
    }
}

void AwardMoney::updateJump(float dt) {
    if (!jump_) {
        jump_ = engine::makeRef<ParabolaEffect>(this, kJumpTime);
    } else if (jump_->getIsFinish()) {
        jump_.reset();
        landed_ = true;
        return;
    }
    // The shadow slides along the ground while the coin is in the air.
    if (shadow_) {
        // The shadow is the coin's child and would rise with it, so the coin's own shift since the
        // start is subtracted. What remains is an even slide to the landing height: after 0.25 of
        // the 0.5 seconds it has gone half the way.
        const float ground = jump_->getEndPoint().y * std::min(jumpTime_ / kJumpTime, 1.0f);
        shadow_->setPositionY(ground - (getPositionY() - startY_) + kShadowLift);
    }
    if (GameMap* map = currentMap(); map && jumpTime_ < kJumpTime) {
        map->setSpiritPosition(this, getPosition());
    }
    jumpTime_ += dt;
}

void AwardMoney::doTrace() {
    // The list calls this every frame once all have landed; the test keeps a running chase from
    // starting over and a finished one from coming back.
    if (!finished_ && !chase_) {
        chase_ = engine::makeRef<TraceEffect>(this, User::getInstance(), kChestHeight);
    }
}

AwardExp::AwardExp(engine::Point point) {
    VLNode::setPosition(point + kChestHeight);
    addExperiencePicture(this);
}

AwardExp::~AwardExp() = default;

void AwardExp::onEnter() {
    VLNode::onEnter();
    // Until the orb has entered a scene there is no chase, and update does nothing.
    chase_ = engine::makeRef<TraceOtherEffect>(this, User::getInstance(), kChestHeight);
}

void AwardExp::update(float dt) {
    if (!chase_) {
        return;
    }
    chase_->update(dt);
    if (chase_->getIsFinish()) {
        finished_ = true;
        chase_.reset();
        setVisible(false);
    }
}

std::unique_ptr<AwardList> AwardList::createAwardList(engine::Point point, int money, int exp) {
    GameMap* map = currentMap();
    if (!map || (money <= 0 && exp <= 0)) {
        return nullptr;
    }
    auto list = std::make_unique<AwardList>();
    // With experience but no money the loop makes no coins. The list is still returned, and its
    // first update finishes it, since all_of holds for an empty list.
    for (int index = 0; index < getNum(money); ++index) {
        AwardMoney* coin = AwardMoney::initAwardMoney(static_cast<int8_t>(getEffectType(money)), point, index);
        map->addSprite(coin, CCellWorldLayer::kAboveUnitsContainer);
        list->coins_.emplace_back(coin);
    }
    return list;
}

AwardList::~AwardList() {
    for (AwardMoney* coin : coins_) {
        // The list's own reference keeps the coin alive while its parent lets it go.
        coin->removeFromParent();
    }
}

// A sum must exceed a heap's worth to get that heap: 100 makes ten coins of kind 0, 101 makes two
// of kind 1.
int AwardList::getEffectType(int amount) {
    return amount > kHeaps[2].worth ? 2 : amount > kHeaps[1].worth ? 1 : 0;
}

// Divides rounding up: 250 is of kind 1 and gives 249 / 100 + 1 = 3 coins. Subtracting 1 first
// cannot overflow for a large sum, as adding the worth could. The cap comes before the cast, so
// the result fits.
int16_t AwardList::getNum(int amount) {
    return static_cast<int16_t>(
        amount > 0 ? std::min((amount - 1) / kHeaps[getEffectType(amount)].worth + 1, kMostCoins) : 0);
}

void AwardList::update(float dt) {
    for (AwardMoney* coin : coins_) {
        coin->update(dt);
        if (chasing_) {
            coin->doTrace();
        }
    }
    // Read after the loop, so the chase starts in the update after the last landing. Coins never
    // leave the landed state, so it stays true.
    chasing_ = std::ranges::all_of(coins_, &AwardMoney::getJumpFinish);
    finished_ = std::ranges::all_of(coins_, &AwardMoney::getFinish);
}

}  // namespace velora
