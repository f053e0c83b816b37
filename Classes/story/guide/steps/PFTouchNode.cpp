/*
 * Holds the guide script at one step until its target is touched, its time runs out or the guide
 * is skipped. Touches come in by two ways: the decoder's callbacks, which both go through
 * touchedNode(), and the touch router, which update() polls. Either way only touched_ is set, and
 * update() then ends the step through setFinish(). The constructor registers the listener and
 * setClose() takes it off again, so setClose() has to run before the object goes.
 */
#include "Classes/story/guide/steps/PFTouchNode.h"

#include "Classes/app/MainController.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/guide/PlayerHelpExecutor.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/records/PlayerHelpScriptData.h"
#include "Classes/story/guide/records/PlayerHelpUIIndex.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/Unit.h"
#include "platform/engine/input/TouchRouter.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {

PFTouchNode::PFTouchNode() {
    releaseOnFinish_ = true;
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
}

PFTouchNode::~PFTouchNode() {
    // Covers a step that is destroyed before it finished. After a normal finish setClose() has run
    // already, so all that it does must bear being repeated.
    setClose();
}

void PFTouchNode::initFactory() {
    const auto* wait = eventAs<PHENodeWaitTouch>();
    const PHEUiItem* item = wait ? wait->getUIItem() : nullptr;
    engine::Node* target = item ? item->getItemNode() : nullptr;
    if (!target) {
        setFinish();
        return;
    }
    uiIndex_ = item->getUIIndex();
    time_ = static_cast<float>(wait->getTime());
    if (dynamic_cast<Unit*>(target)) {
        target = MapTouchUnit::getInstance();  // touching the map answers for a unit
    }
    // Stored after the swap for a unit, so that the priority and the later comparisons use the
    // same node.
    target_ = target;
    if (MainController::userData->isPlayerHelpMode(UserData::kForcedHelp)) {
        engine::TouchRouter::instance().addPriorityTouchNode(target);
    }
    PlayerHelpFactory::initFactory();
}

void PFTouchNode::setClose() {
    touched_ = true;
    if (engine::Node* target = target_) {
        engine::TouchRouter::instance().removePriorityTouchNode(target);
    }
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
}

void PFTouchNode::setFinish() {
    setClose();
    PlayerHelpFactory::setFinish();
}

void PFTouchNode::touchedNode(const engine::Node* node) {
    engine::Node* target = target_;
    if (!touched_ && target && node == target) {
        // The step does not end here but in the next update(), which sees touched_.
        touched_ = true;
        engine::TouchRouter::instance().removePriorityTouchNode(target);
    }
}

void PFTouchNode::onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    touchedNode(component);
}

void PFTouchNode::touchEndedSceneBuilder(engine::Node* node) {
    touchedNode(node);
}

void PFTouchNode::update(float seconds) {
    const engine::Node* target = target_;
    if (uiIndex_ == kHelpJoystick) {
        if (const TouchWheel* wheel = hudPart(&MainUI::getTouchWheel); wheel && wheel->isActive()) {
            setClose();
        }
    } else if (const engine::TouchRouter& router = engine::TouchRouter::instance(); router.isNodeCurTouchUp()) {
        const engine::Node* touchedUp = router.getLatestTouchUpNode();
        // A release on a direct child of the target counts too; one on a grandchild does not.
        if (touchedUp && target && (touchedUp == target || touchedUp->getParent() == target)) {
            setClose();
        }
    }
    const PlayerHelpExecutor* executor = MainController::userData->getPlayerHelpExecutor();
    if (touched_ || !executor || executor->getSkipHelp()) {
        setFinish();
    } else if (time_ > 0) {
        // A time of 2 with updates of 0.5 ends at the fourth. A step that starts at 0 or less
        // never gets here, so its wait has no time limit.
        time_ -= seconds;
        if (time_ <= 0) {
            setFinish();
        }
    }
}

}  // namespace velora
