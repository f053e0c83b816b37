#include "Classes/player/hero/User.h"

#include <algorithm>
#include <string_view>

#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/effects/BlinkSkill.h"
#include "Classes/battle/effects/State.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

constexpr TextId kFightingTip{TextTable::Common, 701};
constexpr TextId kRunningTip{TextTable::Common, 702};
constexpr float kTipFontSize = 12;
constexpr int kTipBorder = 4;
constexpr uint32_t kTipColor = 0x00FFFF;
constexpr float kDotInterval = 0.5f;
constexpr int kMostDots = 3;

User* instance = nullptr;

}  // namespace

User* User::getInstance() {
    return instance;
}

void User::becomeInstance() {
    instance = this;
}

User::User() {
    soundOn_ = true;
    instance = this;
    observeNotifications(this, &User::onNotificated);
}

User::~User() {
    engine::log("release User");
    // The next map's hero may be there already.
    if (instance == this) {
        instance = nullptr;
    }
}

bool User::init() {
    Player::init();
    getPlayerSprite()->setIsUser(true);
    return true;
}

void User::update(float dt) {
    updateAI(dt);
    updateShowTip(dt);
    if (follow_) {
        follow_->astarTimer = std::max(0.0f, follow_->astarTimer - dt);
        doFollowTarget();
    } else if (autoRun_) {
        commandListProcess(autoRun_->roots, autoRun_->getRange());
    }
    userSkillCD(dt);
    updateGathering(dt);
    Player::update(dt);
    report_.age += dt;
}

uint8_t User::getPowerProportion() const {
    return maxPower_ == 0 ? 0 : static_cast<uint8_t>(uint64_t{power_} * 100 / maxPower_);
}

State* User::getStateFromID(int buffId) const {
    for (State* state : getStates()) {
        if (state->typeId == static_cast<uint32_t>(buffId)) {
            return state;
        }
    }
    return nullptr;
}

bool User::HasBuff(const char* who, uint32_t stateId) const {
    return who && std::string_view(who) == "self" && findStateFromID(static_cast<int>(stateId));
}

void User::onNotificated(NotificationNickNameUpdated& renamed) {
    setUnitName(renamed.name);
    refreshShowTip();
}

void User::setAim(Unit* aim) {
    if (aim == getAim()) {
        return;
    }
    // This goes through `removeAim`, which tells the listener of the old aim's end.
    Player::setAim(aim);
    if (aim) {
        aim->setSelectedEffect(true);
        if (targetListener_) {
            targetListener_->addTarget(aim);
        }
    }
    setSelectAim(0);
}

void User::removeAim() {
    if (follow_) {
        cancelFollowAndSkill(true);
    }
    if (getAim()) {
        getAim()->setSelectedEffect(false);
    }
    Player::removeAim();
    if (targetListener_) {
        targetListener_->removeTarget();
    }
}

void User::updateSelectEff() {
    if (auto* player = dynamic_cast<Player*>(getAim()); player && player != this) {
        player->updateSelectEff();
    }
    if (GameWorld* world = GameWorld::current(); world && GameSetData::getInstance()->isPlayerInfo()) {
        world->resetPlayerInfoShow();
    }
}

void User::setShowName(bool show) {
    if (show) {
        refreshShowTip();
    } else {
        Player::setShowName(false);
    }
}

void User::refreshShowTip() {
    if (autoRunMapId_ != 0 || getSpriteAI()) {
        setShowTip((autoRunMapId_ != 0 ? kRunningTip : kFightingTip).text());
        Player::setShowName(false);
    } else {
        setShowTip("");
        Player::setShowName(GameSetData::getInstance()->isPlayerInfo());
    }
}

void User::setShowTip(const std::string& text) {
    if (std::exchange(tipText_, text) == text) {
        return;
    }
    if (text.empty()) {
        removeChild(std::exchange(tipLabel_, nullptr));
        return;
    }
    const std::string shown = vl::stringFormat(text, "...");
    const float scale = decorations::textScale();
    if (tipLabel_) {
        tipLabel_->setString(shown);
    } else {
        tipLabel_ = engine::Label::labelWithStringCBG(shown, decorations::kFont, kTipFontSize * scale, kTipBorder,
                                                      kTipColor, 0);
        tipLabel_->setScaleX(scale);
        tipLabel_->setScaleY(-scale);
        tipLabel_->setAnchorPoint({0, 1});
        addChild(tipLabel_, decorations::kTextZOrder);
    }
    // It stands in the place of his name, centred over him with all its dots, so that it keeps its start as they come
    // and go, and follows that place as his figure loads or mounts. This departs from the tip's fixed place, a point
    // above the hero's feet set for a figure of the usual height and its left edge half a name to the left: a figure
    // that loaded after the walk began, a shorter one or a mount left the words there about 90 px above his head,
    // where they read as the words of an NPC who stood behind him. What the fixed place kept is kept: the words take
    // the name's place while they show (the name gives way to them), and their start stands still as the dots change.
    tipLeft_ = -tipLabel_->getContentSize().width * scale / 2;
    placeShowTip();
}

void User::placeShowTip() {
    tipLabel_->setPosition(tipLeft_, headLineBase());
}

void User::keepHeadTextsClearOf(std::span<const engine::Rect> others, std::span<const engine::Rect> names) {
    const auto clear = [&](const engine::Node& text) {
        const engine::Rect ink = decorations::inkOnScreen(text);
        return std::ranges::none_of(others,
                                    [&](const engine::Rect& other) { return decorations::textsMeet(ink, other); }) &&
               std::ranges::none_of(
                   names, [&](const engine::Rect& other) { return decorations::namesRunTogether(ink, other); });
    };
    for (const int tag : {int{kNameTag}, int{kTitleTag}, int{kLegionTag}}) {
        if (engine::Node* line = getChildByTag(tag)) {
            line->setVisible(isHeadLineWanted(tag) && clear(*line));
        }
    }
    if (tipLabel_) {
        tipLabel_->setVisible(clear(*tipLabel_));
    }
}

template <class Visit>
void User::forEachHeadText(Visit visit) const {
    for (const int tag : {int{kNameTag}, int{kTitleTag}, int{kLegionTag}}) {
        if (const engine::Node* line = getChildByTag(tag); line && isHeadLineWanted(tag)) {
            visit(*line);
        }
    }
    if (tipLabel_) {
        visit(*tipLabel_);
    }
}

void User::headTextsOnScreen(std::vector<engine::Rect>& texts) const {
    texts.clear();
    forEachHeadText([&](const engine::Node& text) { texts.push_back(decorations::inkOnScreen(text)); });
}

void User::shownHeadTextsOnScreen(std::vector<engine::Rect>& texts) const {
    texts.clear();
    forEachHeadText([&](const engine::Node& text) {
        if (text.isVisible()) {
            texts.push_back(decorations::inkOnScreen(text));
        }
    });
}

engine::Rect User::headAreaOnScreen() const {
    engine::Rect area = decorations::figureOnScreen(*this);
    forEachHeadText([&](const engine::Node& text) { decorations::widen(area, decorations::inkOnScreen(text)); });
    return area;
}

void User::updateShowTip(float dt) {
    if (!tipLabel_) {
        return;
    }
    placeShowTip();
    if ((tipTimer_ += dt) >= kDotInterval) {
        tipTimer_ = 0;
        tipDots_ = (tipDots_ + 1) % kMostDots;
        tipLabel_->setString(vl::stringFormat(tipText_, std::string(tipDots_ + 1, '.')));
    }
}

void User::soulEffect() {
    GameWorld* world = GameWorld::current();
    const CCellWorld* scenery = world && world->getGameMap() ? world->getGameMap()->getMap() : nullptr;
    if (!scenery) {
        return;
    }
    const engine::Point inView = getPosition() - scenery->getCurrentLayer()->getMapCamera();
    auto* effect = BlinkSkill::initBlinkSKill(0);
    effect->setShow("xihun", "xihun");
    effect->setPosition(inView.x, engine::Director::instance().getWinSize().height - inView.y - 10);
    effect->setScaleY(-1);
    world->addChild(effect, kEffectZOrder);
}

void User::setGathering(const InteractMetiral* material) {
    isFinishGather_ = false;
    cancelSkill();
    cancelChannel();
    gather_.start(material->getInteractTime());
    setSkillBarShowName(material->getInteractDis());
}

void User::updateGathering(float dt) {
    if (gather_.left <= 0) {
        return;
    }
    if (moveData_.moving) {
        cancelFollowAndSkill(false);
        gather_ = {};
        isFinishGather_ = false;
    } else if ((gather_.left -= dt) <= 0) {
        finishGathering();
    }
}

void User::finishGathering() {
    // Cleared first, or the server would hear that the finished gathering was broken off.
    gather_ = {};
    isFinishGather_ = true;
    cancelFollowAndSkill(false);
    removeAim();
}

void User::setARL(uint32_t mask) {
    const bool wasStopped = isRestricted(kStopMoving);
    arlFlags_ = mask;
    const bool halts = !canMove() || !canControl();
    if (halts) {
        stopMoving();
        // `stopMoving` does nothing to a unit that may not move.
        moveData_.moving = false;
        toWait();
        if (!canMove()) {
            cancelFollow();
        }
        cancelFollowAndSkill(false);
        cancelAutoRun();
    } else if (wasStopped && !isRestricted(kStopMoving)) {
        toWait();
    }
    if (halts || wasStopped || isRestricted(kStopMoving)) {
        MapTouchUnit::getInstance()->releaseWheel();
    }
}

void User::setCanControl(bool on) {
    arlFlags_ = on ? arlFlags_ & ~kNoControl : arlFlags_ | kNoControl;
}

}  // namespace velora
