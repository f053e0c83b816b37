/*
 * Finds the window, HUD part, pop-up or NPC that a guide step names, then waits for it to settle
 * before the script goes on. initFactory() picks a frame limit by kind and, for ordinary windows,
 * listens for new ones. Until found_ is set, update() runs searchHud() and the countdown; after
 * that it only polls checkOpenFinish() under a second limit, settleCount_. Windows are found
 * outside update(), when checkController() or addVLFormBase() passes a node to checkNode(). Both
 * limits count updates, not seconds, so their real length follows the frame rate.
 */
#include "Classes/story/guide/steps/PFWOpenUI.h"

#include <algorithm>
#include <iterator>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/hud/TouchHeroIcon.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/records/PlayerHelpScriptData.h"
#include "Classes/story/guide/records/PlayerHelpUIIndex.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/TouchSmallMap.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

/// A window that may open a second window, for which the search then waits.
constexpr int kOpensAnotherTag = 5;
constexpr int kHudSearchFrames = 30;
constexpr int kWindowSearchFrames = 60;
constexpr int kNpcSearchFrames = 300;
constexpr int kNpcSettleFrames = 3;
// Turns the countdown off: update() never lowers this value, so the search goes on until something
// is found.
constexpr int kNoLimit = -1;

/// The HUD's parts that a guide can point at, by kind.
struct HudKind {
    int kind;
    engine::Node* (*part)();
};
// Each lambda turns its getter's own return type into a plain node, so that one function pointer
// type fits all rows. A new kind needs a row here and a case in searchHud(); with the row alone it
// would fall to the default case there and never be found.
constexpr HudKind kHudKinds[] = {
    {kHelpHeroPortrait, []() -> engine::Node* { return hudPart(&MainUI::getHeroPortrait); }},
    {kHelpTaskFrame, []() -> engine::Node* { return hudPart(&MainUI::getTaskFrame); }},
    {kHelpShortcutBar, []() -> engine::Node* { return hudPart(&MainUI::getShortCutBar); }},
    {kHelpRightPad, []() -> engine::Node* { return hudPart(&MainUI::getRightPad); }},
    {kHelpChatFrame, []() -> engine::Node* { return hudPart(&MainUI::getChatFrame); }},
    {kHelpJoystick, []() -> engine::Node* { return hudPart(&MainUI::getTouchWheel); }},
    {kHelpRewardIcons, []() -> engine::Node* { return hudPart(&MainUI::getRewardIcons); }},
    {kHelpSmallMap, []() -> engine::Node* { return hudPart(&MainUI::getSmallMap); }},
};

const HudKind* findHudKind(int kind) {
    const auto found = std::ranges::find(kHudKinds, kind, &HudKind::kind);
    return found != std::end(kHudKinds) ? found : nullptr;
}

/// The HUD's part for a kind, as a node; null for a kind that is not one, or without a HUD.
engine::Node* hudPartOf(int kind) {
    const HudKind* found = findHudKind(kind);
    return found ? found->part() : nullptr;
}

bool isHudKind(int kind) {
    // The last window has no row in the table, as searchHud() handles it in a case of its own, but
    // it takes the same countdown as the HUD's parts.
    return kind == kHelpLastWindow || findHudKind(kind) != nullptr;
}

}  // namespace

PFWOpenUI::PFWOpenUI() {
    releaseOnFinish_ = true;
}

PFWOpenUI::~PFWOpenUI() {
    // A step can go before it has found anything, and the listener list must not keep a pointer to
    // it.
    ui::VLFormBase::cancellationAddVLFormBaseListener(this);
}

void PFWOpenUI::initFactory() {
    const auto* event = eventAs<PHEGetUI>();
    if (!event) {
        setFinish();
        return;
    }
    uiKind_ = event->getUIIndex();
    if (const PHEUi* ui = event->getUI()) {
        additionValue_ = vl::stringToInt(ui->getAdditionData());
    }
    if (isHudKind(uiKind_)) {
        countdown_ = MainController::userData->isPlayerHelpMode(UserData::kOptionalHelp) ? kNoLimit : kHudSearchFrames;
    } else if (uiKind_ == kHelpPopUp) {
        countdown_ = kHudSearchFrames;
    } else if (uiKind_ == kHelpNpc) {
        countdown_ = kNpcSearchFrames;
        settleCount_ = kNpcSettleFrames;
    } else {
        const GameScene* scene = GameScene::getInstance();
        ui::VLFormBase* menu = scene ? scene->getGameMenu() : nullptr;
        // The game menu is asked first, and the listener is registered only if that returns
        // nothing and found_ is still unset. Windows added later then come in through
        // addVLFormBase().
        if (!(menu && menu->getControllerByObjectFromFather(this)) && !found_) {
            ui::VLFormBase::registeredAddVLFormBaseListener(this);
        }
        countdown_ = kWindowSearchFrames;
    }
    PlayerHelpFactory::initFactory();
}

bool PFWOpenUI::checkController(ui::VLFormBase* form) {
    return checkNode(form);
}

void PFWOpenUI::addVLFormBase(ui::VLFormBase*, engine::Node* node) {
    checkNode(node);
}

bool PFWOpenUI::checkNode(engine::Node* node) {
    // The first match wins: once found_ is set, a later window with the same tag can't replace the
    // node handed over.
    if (found_ || !node || node->getTag() != uiKind_) {
        return false;
    }
    if (PHEUi* ui = searchedUI()) {
        ui->setUINode(node);
    }
    // Null for a node that is not a form, and checkOpenFinish() then has nothing to wait for.
    foundForm_ = dynamic_cast<ui::VLFormBase*>(node);
    found_ = true;
    return true;
}

bool PFWOpenUI::checkOpenFinish() {
    ui::VLFormBase* form = foundForm_;
    if (!form) {
        return true;
    }
    const GameScene* scene = GameScene::getInstance();
    const engine::Node* menu = scene ? scene->getGameMenu() : nullptr;
    // The weak pointer alone is not enough here, as a form taken out of the menu's tree may still
    // be alive.
    if (!menu || !menu->findChildRecursion(form)) {
        foundForm_.reset();  // it closed before it settled
        return true;
    }
    const auto* parentForm = dynamic_cast<const ui::VLFormBase*>(form->getParent());
    const TopMessage* overlay = TopMessage::getInstance();
    return !(parentForm && parentForm->isShowAppear()) && !(overlay && overlay->getIsNetWaitting()) &&
           !form->isShowAppear() && !form->isWaitInit();
}

PHEUi* PFWOpenUI::searchedUI() const {
    // Looked up at each call instead of being kept, so callers have to check for null.
    const auto* event = eventAs<PHEGetUI>();
    return event ? event->getUI() : nullptr;
}

void PFWOpenUI::searchHud() {
    PHEUi* ui = searchedUI();
    switch (uiKind_) {
        case kHelpLastWindow: {
            engine::Node* last = ui::VLFormBase::sm_pLastAddedNode;
            // With no window to point at, the step goes on at once and leaves the UI object as it
            // was.
            if (!last) {
                found_ = true;
                break;
            }
            if (ui) {
                ui->setUINode(last);
            }
            foundForm_ = dynamic_cast<ui::VLFormBase*>(last);
            if (last->getTag() == kOpensAnotherTag) {
                uiKind_ = kOpensAnotherTag;
                // The fresh count also puts a limit on an optional guide, whose countdown was off
                // until now.
                countdown_ = kWindowSearchFrames;
            } else {
                found_ = true;
            }
            break;
        }
        case kHelpHeroPortrait:
        case kHelpTaskFrame:
        case kHelpShortcutBar:
        case kHelpRightPad:
        case kHelpChatFrame:
        case kHelpJoystick:
        case kHelpRewardIcons:
        case kHelpSmallMap:
            if (ui) {
                // Found on the first update even if the part is missing; the UI object is then
                // given null.
                ui->setUINode(hudPartOf(uiKind_));
            }
            found_ = true;
            break;
        case kHelpPopUp: {
            const TopLayer* top = TopLayer::existing();
            if (PopUpUIBase* popUp = top ? top->getPopUp() : nullptr) {
                if (ui) {
                    ui->setUINode(popUp);
                }
                found_ = true;
            }
            break;
        }
        case kHelpNpc: {
            const GameWorld* world = GameWorld::current();
            const User* hero = User::getInstance();
            if (world && world->getSpFromTemId(static_cast<uint32_t>(additionValue_)) && hero && !hero->isMoving()) {
                // With settleCount_ at 3, the tests see 3, 2, 1 and 0, so the NPC counts as found
                // on the fourth update in which it exists and the hero stands still. Those updates
                // need not follow each other, since moving does not reset the count. No node is
                // handed over for this kind.
                found_ = settleCount_-- < 1;
            }
            break;
        }
        default:
            break;  // the window's own arrival finds it
    }
}

void PFWOpenUI::update(float) {
    if (found_) {
        // A window that never settles can't block the script: from 200, the count reaches 0 after
        // 200 updates and the 201st finishes the step.
        if (checkOpenFinish() || settleCount_ <= 0) {
            ui::VLFormBase::cancellationAddVLFormBaseListener(this);
            setFinish();
        }
        --settleCount_;
        return;
    }
    searchHud();
    // The test comes before the decrement, so a count of 30 allows 31 searches, and the last one
    // sets found_. With no form found, the next update then finishes the step.
    if (countdown_ != kNoLimit && countdown_-- == 0) {
        found_ = true;  // gives up, and goes on as if found
    }
}

}  // namespace velora
