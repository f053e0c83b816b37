/*
 * Draws one slot of the pad as a stack of children in container_: background, icon or hint, and
 * the cool-down mask on top. updateFast swaps the slot and its icon, and updateFastCanLearn has to
 * run after it, as it takes a missing icon to mean an empty slot. The mask is not pushed from
 * outside: update reads the slot and the hero on each frame and remembers in cdFinished_ whether
 * the last cool-down has ended.
 */
#include "Classes/battle/controls/SkillButton.h"

#include "Classes/app/config/TextId.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

// These are tags within container_, not within the button itself.
enum Tag { kMaskTag = 11, kIconTag = 12, kHintTag = 100, kLockTag = 200 };

constexpr MarkupTextId kCanLearn{TextTable::SkillUi, 200};
constexpr MarkupTextId kOpensAtLevel{TextTable::SkillUi, 402};

}  // namespace

SkillButton* SkillButton::createSkillButton(Fast* fast) {
    SkillButton* button = engine::initialised(new SkillButton, &SkillButton::initSkillButton);
    // Needs the container that initSkillButton has made.
    button->updateFast(fast);
    return button;
}

bool SkillButton::initSkillButton() {
    engine::Sprite* background = hud::artOrBlank("zjm_11.png");
    container_ = Node::create();
    container_->setContentSize(background->getContentSize());
    hud::addCentred(container_, background);
    mask_ = engine::ProgressTimer::create(hud::artOrBlank("bcd.png"));
    hud::addCentred(container_, mask_, 1, kMaskTag);

    setIsMultShow(true);
    scheduleUpdate();
    return createButtonWithNode(container_, hud::artOrBlank("zjm_12.png"));
}

void SkillButton::initAction() {
    if (!getAction()) {
        setAction("fast");
    }
    // The action is made once and only its data changes, so a press hands out the present slot, or
    // null for none.
    getAction()->setActionData(fast_.get());
}

void SkillButton::updateFast(Fast* fast) {
    // Set before the two calls below, since both read fast_ and not the argument.
    fast_ = fast;
    initAction();
    container_->removeChildByTag(kIconTag);
    const auto* item = dynamic_cast<ItemFast*>(fast);
    updateNum(item ? item->getNum() : 0);
    if (fast) {
        hud::addCentred(container_, fast->getIcon(), 0, kIconTag);
    }
}

void SkillButton::updateNum(int count) {
    if (!fast_ || !fast_->isItemFast()) {
        removeNum();
        return;
    }
    if (!countLabel_) {
        countLabel_ = engine::CharMapLabel::create("", "fonts/itemnum.png", 9, 12, '0');
        if (!countLabel_) {
            return;
        }
        // Undoes the flip that the pad gives the button, so the digits stand upright.
        countLabel_->setScaleY(-1);
        countLabel_->setAnchorPoint({0.5f, 0});
        // In the flipped button y grows downwards, so this lies near the lower edge.
        countLabel_->setPosition(getContentSize().width / 2, getContentSize().height - 5);
        addChild(countLabel_);
    }
    countLabel_->setString(std::to_string(count));
}

void SkillButton::removeNum() {
    // The member is cleared along with the child, so the next count builds a new label instead of
    // using one that is gone.
    if (Node* label = std::exchange(countLabel_, nullptr)) {
        removeChild(label);
    }
}

engine::Node* SkillButton::lockBackdrop() {
    if (!container_->getChildByTag(kLockTag)) {
        ui::UIComponent* lock = atlas::picture("beibao", 151);
        lock->setScaleY(-1);
        hud::addCentred(container_, lock, 0, kLockTag);
    }
    return container_->getChildByTag(kLockTag);
}

void SkillButton::updateFastCanLearn(int index) {
    slotIndex_ = index;
    container_->removeChildByTag(kHintTag);
    // An icon means that the slot is filled, so the lock goes the way of the hint.
    if (container_->getChildByTag(kIconTag)) {
        container_->removeChildByTag(kLockTag);
        return;
    }
    const uint32_t learnLevel = hud::record().getSkillLearn(index);
    // With a learning level of 10, a hero of level 7 sees the lock and the level, and one of level
    // 10 the text that it can be learnt. Without a hero nothing counts as locked.
    const bool locked = hud::hero() && hud::hero()->getLevel() < learnLevel;
    lockBackdrop()->setVisible(locked);

    TextShow* hint = TextShow::node(static_cast<int>(container_->getContentSize().width), 8, vl::COLOR_BLACK);
    hint->setXMLText(locked ? kOpensAtLevel.format(learnLevel) : kCanLearn.format(), vl::TextAnchor{1});
    hint->setScaleY(-1);
    hud::addCentred(container_, hint, 0, kHintTag);
    // Moves the hint from the place addCentred has just given it, so it has to come after that
    // call.
    hint->setPositionY(hint->getPositionY() - 10);
}

float SkillButton::getCover() const {
    return mask_->getPercentage();
}

void SkillButton::update(float /*seconds*/) {
    const User* hero = hud::hero();
    // fast_ is weak and turns null when the slot goes; the action's data is then cleared as well.
    if (!fast_) {
        initAction();
    }
    if (!fast_ || !hero) {
        return;
    }
    const bool free = fast_->getCanCoolDown() && hero->checkCanSkill().usable;
    // The resting state leaves here, which keeps the ready flash from playing on each frame.
    if (free && (fast_->getTotalCD() == 0 || (cdFinished_ && fast_->getCdNow() == 0))) {
        mask_->setPercentage(0);
        return;
    }
    const bool usable = free && fast_->isUsable() && fast_->isAvailable();
    // With 3 of 12 seconds left the mask covers 25 per cent; a blocked skill is covered whole. The
    // total cannot be 0 in the division, as a free slot with no cool-down has returned above.
    const float cover = usable ? fast_->getCdNow() / fast_->getTotalCD() * 100 : 100;
    mask_->setPercentage(cover);
    // A full cover clears the flag too, so a skill that was blocked also passes through here, and
    // may flash, when it is free again.
    cdFinished_ = cover == 0;
    if (cdFinished_ && !fast_->isGlobalCd()) {
        flashReady();
    }
}

void SkillButton::flashReady() {
    if (ui::SimpleAnimat* flash = hud::createAnimation("uieffect/effect_jnmbsg/output/effect.xml", "jnmbsg")) {
        flash->setScale(1.5f);
        // The flash removes itself when it has played, which needs looping turned off.
        flash->setLifeEndWithPlayEnd(true);
        flash->setEnableCyc(false);
        flash->play();
        hud::addCentred(this, flash);
    }
}

void SkillButton::onExit() {
    ImageButton::onExit();
    unscheduleAll();
}

}  // namespace velora
