/*
 * Watches the game scene's link to the server, asks the player what to do when it breaks, and
 * leads the way back in. checkConnection turns the socket's close result into a dialog; the button
 * pressed comes back to messageAction, which passes the answer to a lost link on to answerLoss.
 * fastConnect then starts a chain that processPacket carries from reply to reply: server selected,
 * client validated, game entered. The shared account data takes the check code from one step of
 * that chain to the next, and a single wait spans all of it.
 */
#include "Classes/app/ExitGameNetMsg.h"
#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/story/StoryExecutor.h"
#include "Classes/world/GameWorld.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

constexpr TextId kLinkFailedWithCode{TextTable::Warning, 129};
constexpr TextId kReceivingFailed{TextTable::Warning, 195};
constexpr TextId kLinkTimedOut{TextTable::Warning, 219};
constexpr TextId kReconnectFailed{TextTable::Warning, 229};
constexpr TextId kPutOut{TextTable::Common, 301};
constexpr TextId kLinkClosed{TextTable::Common, 303};
constexpr TextId kAccountInUse{TextTable::Common, 304};

// The dialogs are built with these strings and messageAction compares the pressed button's action
// with them, so both sides must use the same constants.
constexpr const char* kReconnect = "reconnect";
constexpr const char* kGiveUp = "netclose";
constexpr const char* kExit = "exit";
constexpr int kReconnectIcon = 65;
constexpr int kGiveUpIcon = 80;
constexpr int kBackToLoginIcon = 81;

// Both of these types take the same branch in processPacket, and onServerSelected reads their
// fields in the same order.
constexpr uint16_t kServerSelected = 0x1049;
constexpr uint16_t kServerSelectedOldForm = 0x1007;
constexpr uint16_t kClientValidated = 0x200F;
constexpr uint16_t kGameEntered = 0x2007;
/// No reply has this type, so the wait lasts through all the steps.
constexpr int kReconnectWait = 1000;

// Covers the whole chain from fastConnect to the kGameEntered reply, not each step by itself.
constexpr float kReconnectSeconds = 20;

MainController& controller() {
    return *MainController::getInstance();
}

/// Puts the dialog in the place of every warning, wait and dialog.
void interruptWith(PopUpUI* dialog) {
    // The clearing comes before enqueue; the other way round, the new dialog would be among those
    // released.
    TopMessage::getInstance()->closeWarning("");
    TopMessage::getInstance()->closeNetWaiting();
    TopLayer::getInstance()->releaseMessage(true);
    dialog->enqueue();
}

}  // namespace

void GameScene::pingServer(float) {
    SendHandler::pingServer();
}

void GameScene::checkConnection() {
    SocketController* socket = controller().getSocketController();
    const int result = socket->getCloseResult();
    if (result <= SocketController::kConnected) {
        return;
    }
    const UserData& record = *MainController::userData;
    if (record.getDemoStory() && record.isStoryMode()) {
        // Clearing the result makes one loss count once; otherwise the next check would find it
        // again.
        socket->setCloseResult(SocketController::kNothingToReport);
        // The first loss in a demo story only sets the flag and shows nothing, so the story can
        // run on. While the flag stands, a further loss brings up the dialog.
        if (StoryExecutor* story = record.getStoryExecutor(); !story->getStoryNetError()) {
            story->setStoryNetError(true);
            return;
        }
        createFastConnentUI(kLinkTimedOut.text());
    } else if (!PublicConst::getInstance()->isSingleMode()) {
        // In single mode a loss is neither reported nor cleared.
        reportLoss(result);
        socket->setCloseResult(SocketController::kNothingToReport);
    }
}

void GameScene::reportLoss(int closeResult) {
    switch (closeResult) {
        case SocketController::kClosedByServer:
            if (gameWorld_->isOutFlag) {
                // Remembered so that a time-out reported afterwards does not replace this dialog
                // with an offer to reconnect. answerLoss clears it on the way back to login.
                putOut_ = true;
                createExitToLoginUI2(kPutOut.text());
            } else {
                createFastConnentUI((gameWorld_->isAccountExitFlag ? kAccountInUse : kLinkClosed).text());
            }
            break;
        case SocketController::kReceiveFailed:
            createFastConnentUI(kReceivingFailed.text());
            break;
        case SocketController::kTimedOut:
            if (!putOut_) {
                createFastConnentUI(kLinkTimedOut.text());
            }
            break;
        default:
            // Any other result goes into the text as its number.
            createFastConnentUI(kLinkFailedWithCode.format(closeResult));
    }
}

void GameScene::createExitToLoginUI(const std::string& text) {
    PopUpUI* dialog = PopUpUI::createPopUpUI(kReconnect, kGiveUp, text, this);
    dialog->setOkIcon(kReconnectIcon);
    dialog->setCancelIcon(kGiveUpIcon);
    // Giving up ends the game; only the button says that.
    dialog->setBackKeepsOpen(true);
    interruptWith(dialog);
}

// Offers no reconnect: the OK button carries kGiveUp, so messageAction hands it to answerLoss as a
// refusal, although it is the dialog's OK.
void GameScene::createExitToLoginUI2(const std::string& text) {
    PopUpUI* dialog = PopUpUI::createPopUpUI(kGiveUp, "", text, this);
    dialog->setOkIcon(kBackToLoginIcon);
    interruptWith(dialog);
}

// Reached in two ways: when the reconnect wait runs out, and straight from processPacket when the
// server refuses a step. The argument plays no part, so both show the same text.
void GameScene::overTimeResult(int) {
    createFastConnentUI(kReconnectFailed.text());
}

void GameScene::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kReconnect || action == kGiveUp) {
        answerLoss(action == kReconnect);
    } else if (action == kExit) {
        // The message has to be sent while the game still runs, hence before exitGame.
        NewSendHandler::sendNetMsg(new ExitGameNetMsg);
        controller().exitGame();
    } else if (action == kSkipStory) {
        if (StoryExecutor* story = MainController::userData->getStoryExecutor()) {
            story->setSkipAll(true);
        }
    } else if (action == kContinueStory) {
        if (StoryExecutor* story = MainController::userData->getStoryExecutor()) {
            story->pauseStoryFactory(false);
        }
    }
}

// A story that runs offline or as a demo is ended first, whatever the answer. Online, the answer
// is then only noted in the user data, and no connection is made here. Outside such a story,
// reconnecting needs online mode; offline, even a "reconnect" answer leads back to login.
void GameScene::answerLoss(bool reconnect) {
    UserData& record = *MainController::userData;
    const bool offline = PublicConst::getInstance()->isSingleMode();
    if (record.isStoryMode() && (offline || record.getDemoStory())) {
        record.getStoryExecutor()->setStoryOver();
        if (!offline) {
            reconnect ? record.setDemoNetReconnect(true) : record.setDemoNetExit(true);
        }
    } else if (reconnect && !offline) {
        fastConnect();
    } else {
        controller().backToLoginScene(MainController::kHomePage);
        putOut_ = false;
    }
}

// Acts on the same strings as messageAction, but directly: neither the story nor single mode is
// looked at, and leaving sends no message first.
void GameScene::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kGiveUp) {
        controller().backToLoginScene(MainController::kHomePage);
    } else if (action == kExit) {
        controller().exitGame();
    } else if (action == kReconnect) {
        fastConnect();
    }
}

void GameScene::fastConnect() {
    TopMessage::getInstance()->setNetWaiting(kReconnectWait, false, this, kReconnectSeconds);
    // What was queued for the old link is dropped before the new one opens, so that
    // selectZoneServer starts the new exchange.
    reconnectDataReset();
    const AccountData& account = *controller().getAccountData();
    const UserServerInfo& server = *account.getCurrentLoginServerInfo();
    // No server id is given yet, just 0; onServerSelected passes the real one when it connects to
    // the host named in the reply.
    controller().socketReConnect(server.getServerIP(), server.getPort(), 0);
    SendHandler::selectZoneServer(account.getAccountForValidate(), server.getSvrID(), server.getLogicSvrID(),
                                  account.getSign(), account.getTimeStamp());
}

void GameScene::reconnectDataReset() {
    NewSendHandler::cleanAllNetMsg();
    NetHandler::instance()->giveUpAll();
}

void GameScene::reconnectedDataInit() {
    if (RightPad* pad = hudPart(&MainUI::getRightPad)) {
        pad->initFastButton();
    }
    // reconnectDataReset threw away whatever was still waiting to be sent, so these requests are
    // made anew on the restored link.
    NewSendHandler::sendNetMsg(new EquipBagPackNetMsg);
    NewSendHandler::sendNetMsg(new FashionBagPackNetMsg);
    NewSendHandler::sendNetMsg(new RoleEquipNetMsg);
    TaskPopMenuManager::instance()->setIsPoped(0);
}

// The replies to the first two steps end here and never reach the game world. Everything else is
// passed on if there is a world, including kGameEntered and packets with a failed result. A
// refused kGameEntered leaves the wait open, so the player hears of it when the wait runs out.
void GameScene::processPacket(NetPackage* package) {
    const uint16_t type = package->getType();
    const bool succeeded = package->getResult() == 0;
    if (type == kServerSelected || type == kServerSelectedOldForm) {
        succeeded ? onServerSelected(*package) : overTimeResult(type);
    } else if (type == kClientValidated) {
        succeeded ? onClientValidated() : overTimeResult(type);
    } else {
        if (type == kGameEntered && succeeded) {
            // Back in the game, the reconnect wait ends: otherwise it would run out 20 s later and offer to reconnect
            // a connection that stands.
            TopMessage::getInstance()->closeNetWaiting();
        }
        if (gameWorld_) {
            gameWorld_->processMess(package);
        }
    }
}

// Fields can only be taken in the order they were packed: a string that is not used, the check
// code, three 32-bit values (12 bytes) that are skipped, then host and port. Leaving one out would
// shift all that follow.
void GameScene::onServerSelected(NetPackage& package) {
    AccountData& account = *controller().getAccountData();
    package.popString();
    account.setCheckCode(package.popString());
    package.skip(3 * sizeof(uint32_t));
    const std::string host = package.popString();
    const uint16_t port = package.popU16();
    // The link made by fastConnect only served to learn this host and port; the game goes on over
    // the second one.
    controller().socketReConnect(host, port, static_cast<uint32_t>(account.getCurrentLoginServerInfo()->getSvrID()));
    // Sends back the check code stored a moment ago, so it must follow setCheckCode.
    SendHandler::validateClient(account.getAccountForValidate(), account.getCheckCode());
}

// Sends both requests at once without waiting for the roles. Both name the logic server, whereas
// the socket was opened with the id from getSvrID.
void GameScene::onClientValidated() {
    const AccountData& account = *controller().getAccountData();
    const PublicConst& build = *PublicConst::getInstance();
    const int logicServer = account.getCurrentLoginServerInfo()->getLogicSvrID();
    SendHandler::getRoles(account.getAccountForValidate(), logicServer);
    SendHandler::enterGame(account.getAccountForValidate(), account.getCheckCode(), logicServer,
                           vl::PlatformHelper::getDeviceUUID(), build.getChannelId(), build.getPlatform());
}

}  // namespace velora
