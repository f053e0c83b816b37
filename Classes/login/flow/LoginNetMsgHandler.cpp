/*
 * Drives the login over the game socket: select a server, validate the client, get the roles,
 * enter the game, and wait for the first map. A request puts up a wait for its reply type and goes
 * out with this handler as listener; the reply comes back through onReceived, which hands it to
 * the method for its type. That method updates the account data and tells the current listener,
 * who decides on the next step. Replies about creating and deleting roles take another way,
 * through onGetNetMsg. A step relies on what earlier ones left in the account data, such as the
 * check code and the role id.
 */
#include "Classes/login/flow/LoginNetMsgHandler.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/CookiePool.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/records/SkillBookMessages.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/flow/LoginMessages.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/login/pages/UI_Queue.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/ShopAreaNetMsg.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/social/records/ChatManager.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

using Listener = LoginProcessListenerBase;

/// Two for a moment when one login scene replaces another.
int liveHandlers = 0;

// A login server must have been chosen by now, since the pointer is dereferenced as it comes.
const UserServerInfo& currentServer() {
    return *accountData().getCurrentLoginServerInfo();
}

/// The role's name and level follow with its record.
void giveRoleFactsToChannel() {
    SdkGameInfo facts;
    facts.setAccount(accountData().getUserAccount());
    facts.setServerName(currentServer().getSvrName());
    facts.setLogicSvrID(currentServer().getLogicSvrID());
    facts.setZoneID(currentServer().getZoneID());
    // The role id must already be in the account data, so the callers run this after a role was
    // entered or its new id stored.
    facts.setRoleId(accountData().getRoleId());
    ThirdSdkMgr::instance()->setSdkGameInfo(facts);
}

/// The replies wait in the queue until the game scene has entered.
void requestStartingData() {
    // These go out without a wait and without this handler as listener, so none of them can fail
    // the login through overTimeResult.
    NewSendHandler::sendNetMsg(new EquipBagPackNetMsg);
    NewSendHandler::sendNetMsg(new FashionBagPackNetMsg);
    NewSendHandler::sendNetMsg(new RoleEquipNetMsg);
    // This message and the next come from the user data instead of being made here.
    NewSendHandler::sendNetMsg(MainController::userData->getPersonalAttribute());
    NewSendHandler::sendNetMsg(MainController::userData->getShopArea());
    NewSendHandler::sendNetMsg(new NetMsgSkillCookieData);
    NewSendHandler::sendNetMsg(new VipMainInfoNetMsg);
    NewSendHandler::sendNetMsg(new MercenaryBagPackNetMsg);
}

}  // namespace

LoginNetMsgHandler::LoginNetMsgHandler(LoginProcessListenerGetter* getter) : getter_(getter) {
    ++liveHandlers;
    // The role pages send these two requests themselves, so the replies are caught by type rather
    // than by listener.
    for (const uint16_t reply : {NetMsgCreateRole::kResponse, NetMsgDeleteRole::kResponse}) {
        NewSendHandler::addCallBack(reply, this, &LoginNetMsgHandler::onGetNetMsg, false);
    }
    // These can arrive without a request from here. The role list is among them because a waiting
    // line pushes it again and again.
    NewSendHandler::listenTo<NetMsgForceSingleStory, EnterMapNetMsg, NetMsgRoleList>(this);
}

LoginNetMsgHandler::~LoginNetMsgHandler() {
    // The registrations hold this object's address, so they must go before it does.
    NewSendHandler::removeCallBack(this);
    // When a new scene's handler is made before the old one goes, the count runs 1, 2, 1 and the
    // service client lives on. Only the drop to 0 ends it.
    if (--liveHandlers == 0) {
        HttpServiceController::destoryInstance();
    }
}

void LoginNetMsgHandler::setNetWaiting(uint16_t type) {
    // The handler goes along as the waiting listener, which is how a timeout reaches
    // overTimeResult.
    TopMessage::getInstance()->setNetWaiting(type, true, this, 0);
}

void LoginNetMsgHandler::sendNormalNetMsg(NormalNetMsg* message) {
    // The reply type is read before the message is handed over; after the send this method no
    // longer touches it.
    setNetWaiting(message->getResponseType());
    NewSendHandler::sendNetMsg(message, this);
}

void LoginNetMsgHandler::overTimeResult(int /*type*/) {
    // A reply that never came ends fast mode like a refusal, or the next tap on the home page would only end it.
    failLogin();
}

void LoginNetMsgHandler::failLogin() {
    // The listener hears of the failure first and the notification follows, so its receivers find
    // fast mode already ended.
    tell(&Listener::onFastLoginFailed);
    NotificationLoginFailed::create()->post();
}

void LoginNetMsgHandler::reqSelectServer() {
    const PublicConst& build = *PublicConst::getInstance();
    // The connection is made to the address from the server list, and the request goes out on it.
    // The reply may still name another address to play on.
    MainController::getInstance()->socketReConnect(currentServer().getServerIP(), currentServer().getPort(), 0);
    sendNormalNetMsg(new NetMsgSelectServer({
        .timeStamp = accountData().getTimeStamp(),
        .sign = accountData().getSign(),
        .logicServerId = currentServer().getLogicSvrID(),
        .deviceId = vl::PlatformHelper::getDeviceUUID(),
        .account = accountData().getAccountForValidate(),
        .serverId = currentServer().getSvrID(),
        .platform = build.getPlatform(),
        .channelId = build.getChannelId(),
        .buildNumber = build.getSVN(),
    }));
}

void LoginNetMsgHandler::reqRoles() {
    // Back to the role list after a logout, which ended the connection with its link, the server is selected and the
    // client validated on a new one first; the validation then asks for the roles.
    const SocketController* socket = MainController::getInstance()->getSocketController();
    // Only when both checks are false does the login start over from the server. If either holds,
    // the roles are asked for on the present connection.
    if (!socket->getIsConnected() && !socket->getNetWork()) {
        reqSelectServer();
        return;
    }
    sendNormalNetMsg(new NetMsgRoleList(accountData().getAccountForValidate(), currentServer().getLogicSvrID()));
}

void LoginNetMsgHandler::reqEnterGame() {
    const PublicConst& build = *PublicConst::getInstance();
    // The request's fields hold no role id. It travels in the head, so the socket controller must
    // have it before the message is sent.
    MainController::userData->setLoginDataRoleId(accountData().getRoleId());
    MainController::getInstance()->getSocketController()->setRoleId(accountData().getRoleId());
    // The sync level is stored from 1 but sent from 0: a setting of 3 goes out as 2. The setting
    // must be at least 1, as 0 would become 255 in the byte.
    sendNormalNetMsg(new NetMsgEnterGame({
        .account = accountData().getAccountForValidate(),
        .deviceId = vl::PlatformHelper::getDeviceUUID(),
        .checkCode = accountData().getCheckCode(),
        .logicServerId = static_cast<uint32_t>(currentServer().getLogicSvrID()),
        .platform = static_cast<uint32_t>(build.getPlatform()),
        .channelId = build.getChannelId(),
        .syncLevel = static_cast<uint8_t>(GameSetData::getInstance()->getSyncPlayerLevel() - 1),
    }));
}

void LoginNetMsgHandler::reqCancelQueue() {
    sendNormalNetMsg(new NetMsgCancelQueue);
}

void LoginNetMsgHandler::onReceived(NormalNetMsg* message) {
    using Self = LoginNetMsgHandler;
    // The parameter type of a method tells which message it takes. A new reply needs its method
    // listed here as well as declared.
    message->dispatchTo(this, &Self::onServerSelected, &Self::onValidated, &Self::onRoleList, &Self::onQueueLeft,
                        &Self::onGameEntered, &Self::onStoryForced, &Self::onMapEntered);
}

void LoginNetMsgHandler::onServerSelected(NetMsgSelectServer& reply) {
    if (!reply.succeeded()) {
        failLogin();
        return;
    }
    // Kept beyond this step, because reqEnterGame sends the same code again.
    accountData().setCheckCode(reply.getCheckCode());
    // A difference in either part is enough: with the same host but port 8002 instead of 8001, the
    // line is moved. Hosts are compared as text. If both match, the present connection is kept and
    // validated.
    if (reply.getPort() != currentServer().getPort() || reply.getHost() != currentServer().getServerIP()) {
        MainController::getInstance()->socketReConnect(reply.getHost(), reply.getPort(), currentServer().getSvrID());
    }
    sendNormalNetMsg(new NetMsgValidateClient(accountData().getAccountForValidate(), reply.getCheckCode()));
}

void LoginNetMsgHandler::onValidated(NetMsgValidateClient& reply) {
    // Without a listener nobody could take the next step, so the reply is only logged, whether it
    // succeeded or not.
    if (!getter_) {
        engine::log("m_pGetter is NULL");
    } else if (!getter_->get()) {
        engine::log("m_pGetter->get() is NULL");
    } else if (reply.succeeded()) {
        // The listener asks for the roles in turn. This is also how reqRoles gets its list after
        // it had to select the server first.
        tell(&Listener::onTryGetRoleList);
    } else {
        failLogin();
    }
}

void LoginNetMsgHandler::onRoleList(NetMsgRoleList& reply) {
    if (reply.succeeded()) {
        // Reading the reply has already filled the account data, so the list tested here is the
        // new one. An account without roles is a success too, with its own call.
        tell(accountData().getRoles().empty() ? &Listener::onGetRoleData_WithoutRoles
                                              : &Listener::onGetRoleData_WithRoles);
    } else if (reply.isWaitingInLine()) {
        // The overlay would take the place in line for the text of a failure.
        TopMessage::getInstance()->closeNetWaiting();
        // No reply type belongs to the ping, so it is sent directly and not through
        // sendNormalNetMsg, which would wait for one. Another goes out with each push from the
        // line.
        NewSendHandler::sendNetMsg(new NetMsgPingServer);
        // The numbers are set before the listener is told to open the queue page.
        UI_Queue::setQueueUI(reply.getPlaceInLine(), reply.getSecondsLeft());
        tell(&Listener::onQueueUIOpen);
    } else {
        NotificationLoginFailed::create()->post();
    }
}

void LoginNetMsgHandler::onQueueLeft(NetMsgCancelQueue& reply) {
    // A refused cancel changes nothing here. Once out of the line, the player is back as after a
    // failed login.
    if (reply.succeeded()) {
        tell(&Listener::onFastLoginFailed);
    }
}

void LoginNetMsgHandler::onGameEntered(NetMsgEnterGame& reply) {
    if (!reply.succeeded()) {
        tell(&Listener::onFastLoginFailed);
        return;
    }
    // Saving comes before the purge, so that it sees the account data as the login left it.
    accountData().saveToLocal(LastLoginSavedData::kEverything);
    accountData().purgeAccountSafeData();
    // The old limits are dropped before the new ones are requested, so they cannot pass for the
    // answer.
    UtilExt::setFunctionLimitInfo(nullptr);
    NewSendHandler::sendNetMsg(new GameFunctionLimitNetMsg);
    NewSendHandler::sendNetMsg(new GetSystemNotifyConfigNetMsg);
    MainController::userData->setIsCloseMapWeatherPrompt(true);
    giveRoleFactsToChannel();
    // The first map ends the road. Should it never come, as when the line is cut now, the wait tells the player and
    // ends fast mode, and the next tap logs in again.
    setNetWaiting(EnterMapNetMsg::kResponse);
}

void LoginNetMsgHandler::onStoryForced(NetMsgForceSingleStory&) {
    MainController::userData->setIsNeedShowSkipPop(false);
}

void LoginNetMsgHandler::onMapEntered(EnterMapNetMsg& push) {
    if (!push.succeeded()) {
        tell(&Listener::onFastLoginFailed);
        return;
    }
    // The user data takes in the map before the scene changes and before the starting data is
    // requested.
    MainController::userData->enterMapProcess(&push);
    MainController::getInstance()->changeScene(GAMESTATE_LOADING);
    ChatManager::getInstance();  // so that it hears the first lines
    requestStartingData();
    // The purge must come before the push, or it would strike the cookies just pushed.
    CookiePool::purge();
    CookiePool::instance()->pushAllCookies();
}

void LoginNetMsgHandler::onGetNetMsg(NormalNetMsg* message) {
    // A refusal is passed over here: the account data stays as it is and the listener hears
    // nothing.
    if (!message->succeeded()) {
        return;
    }
    if (const auto* created = message->as<NetMsgCreateRole>()) {
        // The new id is stored first, because both entering the game and the facts for the channel
        // read it from the account data.
        accountData().setRoleId(created->getRoleId());
        tell(&Listener::onEnterGame);
        giveRoleFactsToChannel();
        // The channel is told of the creation only after it has the facts of the new role.
        ThirdSdkMgr::instance()->createRole();
    } else if (message->as<NetMsgDeleteRole>()) {
        // The roles are fetched again after a deletion instead of being changed locally, so the
        // list is the server's own.
        tell(&Listener::onTryGetRoleList);
    }
}

}  // namespace velora
