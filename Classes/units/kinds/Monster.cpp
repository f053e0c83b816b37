/*
 * Shows a monster with its name and, for bosses, a health bar, and plays its death. Loading the
 * sprite comes first: only then can showHP settle whether this is a boss, build the bar and place
 * the name, because all heights are measured from the loaded picture. Afterwards update keeps the
 * bar in step with the health and clears bar, name or shadow when the health is gone. toDeath
 * either leaves time for the model's own death animation or adds an effect and fades the sprite.
 */
#include "Classes/units/kinds/Monster.h"

#include <algorithm>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/battle/effects/ParticleDead.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr int16_t kStartSpeed = 150;
constexpr float kLocalMemoryLevel = 80;
constexpr uint8_t kFieldBossType = 4;

constexpr float kHeadGap = 20;
constexpr float kBossBarHeight = 35;
constexpr const char* kBossBarFrame = "ui_edit/res/big_picture/bui/zjm_46.png";
constexpr const char* kBossBarFill = "ui_edit/res/big_picture/bui/zjm_47.png";
constexpr int kBossBarZOrder = 101;

constexpr float kFadeTime = 0.5f;
constexpr float kBossDeathScale = 1.5f;

}  // namespace

Monster* Monster::initMonster(uint32_t, uint8_t templateType, const std::string& name, uint16_t showId, uint16_t scale,
                              uint16_t shadowId, uint32_t eleType, uint8_t deadEffect, int16_t direction) {
    Monster* monster = initMonster();
    monster->setShadowId(shadowId);
    monster->setEleType(static_cast<uint8_t>(eleType));
    monster->setTemplateType(templateType);
    monster->setUnitName(name);
    monster->monsterSprite_->setDeadEffect(deadEffect);
    monster->monsterSprite_->setShow(showId, true, false, kLocalMemoryLevel);
    monster->setSpriteScale(scale);
    monster->monsterSprite_->changeDir(direction);
    return monster;
}

Monster::Monster() {
    UnitSprite::setPVPFlag(0);
}

bool Monster::init() {
    setRect(kFigureRect);
    setShowShadow();
    setMoveSpeed(kStartSpeed);
    setUnitTouch(true, kMonsterTouch);
    // The monster hands itself to the sprite as the listener for load results; loadResutl then
    // fits the touch area to the picture.
    monsterSprite_ = MonsterSprite::initMonsterSprite(SpriteBase::kDownRight, this);
    setAvatar(monsterSprite_);
    return true;
}

void Monster::update(float dt) {
    UnitSprite::update(dt);
    // The fill is held weakly, so this is false before showHP has built the bar and after the
    // bar's nodes are gone.
    if (isBoss_ && hpFill_) {
        updateHpFill();
        if (!livesForHisBar()) {
            hpFill_->getParent()->setVisible(false);
            setShowName(false);
        }
    } else if (!isBoss_ && getHP() < 1 && getChildByTag(kShadowTag)) {
        // The shadow also marks that this has not been done yet: once it is removed the branch no
        // longer matches, so the selection is cleared once and not on every tick.
        removeChildByTag(kShadowTag);
        setSelectedEffect(false);
    }
}

int Monster::loadSprite() {
    if (!getDelayLoad()) {
        return kNothingLoaded;
    }
    const int result = monsterSprite_->loadSprite();
    // This must come before setShowName, since it sets isBoss_, which decides how high the name
    // stands. For a boss it also turns showName_ on.
    showHP();
    setShowName(showName_);
    finishLoading();
    return result;
}

void Monster::loadResutl(int, bool loaded, int) {
    if (loaded) {
        const engine::Size size = getPictureSize();
        const float middle = monsterSprite_->getBody()->getVisibleBounds().getMedianX();
        // The rectangle is centred on the visible figure, not on the origin: a middle of 10 and a
        // width of 80 put the left edge at 10 - 40 = -30.
        setTouchRect(static_cast<int>(middle - size.width / 2), 0, static_cast<int>(size.width),
                     static_cast<int>(size.height));
    }
}

void Monster::setModeId(uint32_t id) {
    modeId_ = id;
    monsterSprite_->setMonsterModeId(id);
}

bool Monster::checkIsBoss() const {
    return std::ranges::count(GlobalConfig::getNumbers("newtxt/monsterType.ini", "type", "boss"), templateType_) != 0;
}

bool Monster::checkIsFieldBoss() const {
    return templateType_ == kFieldBossType;
}

engine::Size Monster::getPictureSize() const {
    const vl::CCD& bounds = monsterSprite_->getBody()->getVisibleBounds();
    return engine::Size(bounds.getWidth(), bounds.getHeight()) * monsterSprite_->getScale();
}

float Monster::getHeadLine() const {
    // Up is negative here: a picture 120 high gives -120 - 20 = -140, a little above the head.
    return -getPictureSize().height - kHeadGap;
}

void Monster::showHP() {
    if (monsterSprite_->getDelayLoad() || !getPicture()) {
        return;
    }
    isBoss_ = checkIsBoss();
    // The frame's tag shows that the bar already exists, so a second call does not build another.
    if (!isBoss_ || getChildByTag(kTitleTag)) {
        return;
    }
    engine::Sprite* frame = ui::UIResourcesManage::create(kBossBarFrame);
    engine::Sprite* fill = ui::UIResourcesManage::create(kBossBarFill);
    if (frame && fill) {
        frame->setScaleY(-1);
        frame->setAnchorPoint({0.5f, 0});
        frame->setPosition(0, getHeadLine());
        // The bar starts hidden; this class fills it and hides it, but does not show it.
        frame->setVisible(false);
        addChild(frame, kBossBarZOrder, kTitleTag);

        fill->setAnchorPoint({0, 0});
        fill->setPosition(46, 15);
        // The fill is a child of the frame, so it moves, hides and is mirrored with it, and its
        // offset is counted inside the frame.
        frame->addChild(fill, -1);
        hpFill_ = fill;
        // The full size is kept because updateHpFill works out every cut from it, not from a fill
        // that is already shortened.
        hpFillSize_ = fill->getContentSize();
        updateHpFill();
    }
    setShowName(true);
}

void Monster::updateHpFill() {
    // Health of 300 out of 1200 gives 0.25, so a fill 200 wide shows its left 50. Zero or negative
    // values give an empty bar and avoid a division by zero.
    const float share =
        getHP() > 0 && getMaxHP() > 0 ? static_cast<float>(getHP()) / static_cast<float>(getMaxHP()) : 0;
    hpFill_->setTextureRect({0, 0, hpFillSize_.width * share, hpFillSize_.height});
}

void Monster::setShowName(bool show) {
    showName_ = show;
    if (!show) {
        removeChildByTag(kNameTag);
    } else if (getPicture() && !getChildByTag(kNameTag)) {
        // A boss's name stands 35 higher to leave room for the bar: with the head line at -140 it
        // goes to -175.
        decorations::addLabel(this, kNameTag, getUnitName(), decorations::sideColor(isEnemy()),
                              getHeadLine() - (isBoss_ ? kBossBarHeight : 0));
    }
}

void Monster::setSelectedEffect(bool on) {
    setSelect(on, isEnemy() ? 1 : 0);
    // A boss keeps his name when he is deselected; other monsters lose theirs.
    setShowName(on || isBoss_);
}

/// These models have a death animation that is worth watching to its end.
bool Monster::hasOwnDeath() const {
    return (modeId_ >= 15001 && modeId_ <= 15008) || modeId_ == 14001 || modeId_ == 14002;
}

void Monster::toDeath() {
    UnitSprite::toDeath();
    if (hasOwnDeath()) {
        const auto frames = static_cast<float>(monsterSprite_->getBody()->getMaxFrame());
        // Nothing fades here. The delay lasts as long as the animation plus the fade time: 20
        // frames at 0.1 seconds make 2 + 0.5 = 2.5 seconds.
        monsterSprite_->runAction(act::delay(frames * getBaseAnimSpeed() + kFadeTime));
    } else if (getPicture()) {
        showDeathEffect();
        monsterSprite_->runAction(act::fadeOut(kFadeTime));
    }
}

void Monster::showDeathEffect() {
    // The template type is asked directly, because isBoss_ is set only by showHP and does not
    // cover field bosses.
    if (checkIsBoss() || checkIsFieldBoss()) {
        if (auto* blast = decorations::addAnimation(this, "vista2d/effect/effect_monsterdeath/output/effect.xml.bin",
                                                    "monsterdeath", kEffectZOrder)) {
            blast->setScale(kBossDeathScale * monsterSprite_->getScale());
            blast->setAnchorPoint({0.5f, 1});
            blast->setLifeEndWithPlayEnd(true);
        }
    } else if (addSpriteListener_) {
        const engine::Size size = getPictureSize();
        if (auto* dust = ParticleDead::create(size.width, size.height)) {
            // The dust is handed to the world at the monster's position instead of being attached
            // to the monster. Without a listener there is none.
            dust->setPosition(getPosition());
            addSpriteListener_->addSp(dust, false, false, AddSpriteListener::kUnitContainer);
        }
    }
}

}  // namespace velora
