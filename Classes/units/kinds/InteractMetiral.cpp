/*
 * Runs a usable map object as a small action machine with a countdown that brings it back. Each
 * tick advances the cell animation, and when an action has played out, its successor comes from a
 * table, so the two idles alternate and a use ends in the used action. setInteract changes touch,
 * visibility and action together; setHide starts the countdown, and update makes the object usable
 * again when it runs out.
 */
#include "Classes/units/kinds/InteractMetiral.h"

#include <array>

#include "Classes/battle/effects/BlinkSkill.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/text/Label.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

using enum InteractMetiral::Action;

/// What follows the end of each action.
constexpr std::array kNextAction{kSecondIdle, kIdle, kUsed, kUsed, kIdle};
/// The readable red rather than pure red, which sank into the name's dark outline.
constexpr uint32_t kNameColor = UtilExt::kTextRed;
constexpr float kNameY = -130;

}  // namespace

bool InteractMetiral::init() {
    setRect(kFigureRect);
    shadowSprite_ = ui::UIResourcesManage::create("shadow/shadow-1.png");
    addChild(shadowSprite_, kShadowZOrder);
    createCellSprite();
    setUnitTouch(true, kMaterialTouch);

    auto* glow = BlinkSkill::initBlinkSKill(0);
    glow->setShowByPath("txtimg/light/output/effect.xml.bin", "light");
    glow->setIsBuff(true);
    addChild(glow);
    return true;
}

void InteractMetiral::update(float dt) {
    animate();
    // The timer must be above 0 before it is reduced, so a timer that has run out does not fire
    // again on later ticks. With setHide(3) the object returns on the tick where the summed dt
    // reaches 3.
    if (hideTimer_ > 0 && (hideTimer_ -= dt) <= 0) {
        setInteract(true);
    }
}

void InteractMetiral::animate() {
    if (!cellSprite_->isEnd()) {
        cellSprite_->changeToNextFrame();
    } else if (action_ >= 0 && action_ < std::ssize(kNextAction)) {
        // The action is the index into the table, which is why its range is tested first.
        // kBeingUsed (2) leads to kUsed, and kUsed (3) leads to itself, so only a reset gets the
        // object back to idling.
        setAction(kNextAction[action_]);
    }
}

void InteractMetiral::setShow(uint16_t showId) {
    loadActor(showId, true);
}

void InteractMetiral::setAction(int action) {
    if (playCellAction(action)) {
        action_ = static_cast<int16_t>(action);
    }
}

void InteractMetiral::setInteract(bool usable) {
    // The old value decides the action: usable to unusable plays kBeingUsed, a repeated false goes
    // straight to kUsed, unusable to usable plays kReset, and a repeated true leaves the running
    // action alone.
    const bool wasUsable = std::exchange(interact_, usable);
    setUnitTouch(usable, usable ? int{kMaterialTouch} : 0);
    setVisible(usable);
    if (!usable) {
        setAction(wasUsable ? kBeingUsed : kUsed);
        removeAllAimYou();
    } else if (!wasUsable) {
        resetMatirial();
    }
}

void InteractMetiral::setHide(int16_t seconds) {
    hideTimer_ = seconds;
    setInteract(false);
}

void InteractMetiral::setShowName(bool show) {
    if (!show) {
        removeChildByTag(kNameTag);
    } else if (!getChildByTag(kNameTag)) {
        decorations::addLabel(this, kNameTag, interactName_, kNameColor, kNameY)->setAnchorPoint({0.5f, 1});
    }
}

void InteractMetiral::setSelectedEffect(bool on) {
    setSelect(on, 2);
    setShowName(on);
}

}  // namespace velora
