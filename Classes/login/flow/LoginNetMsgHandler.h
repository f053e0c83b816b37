#pragma once

#include <cstdint>
#include <string>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/login/flow/LoginProcessListener.h"
#include "Classes/net/NetMsgListener.h"
#include "platform/engine/base/Object.h"

namespace velora {

class EnterMapNetMsg;
class HttpResponsetPacket;
class NetMsgCancelQueue;
class NetMsgEnterGame;
class NetMsgForceSingleStory;
class NetMsgRoleList;
class NetMsgSelectServer;
class NetMsgValidateClient;

/// The network side of the login road: sends each step, and tells the current listener how it went. It opens no page
/// and keeps no state; that is in the account data. The account service's half is in LoginNetMsgHandlerHttp.cpp.
class LoginNetMsgHandler : public engine::Object, public WaitingListener, public NetMsgListener {
public:
    explicit LoginNetMsgHandler(LoginProcessListenerGetter* getter);
    /// The last handler to go ends the account service's client.
    ~LoginNetMsgHandler() override;

    void reqLogin();
    void reqRegsiter();
    void reqFastRegist();
    void reqSelectServer();
    void reqRoles();
    void reqEnterGame();
    void reqCancelQueue();

    /// Replies come through the dispatcher instead.
    void onReceiveSocket(NetPackage*) {}
    void onReceiveHTTP(const HttpResponsetPacket* packet);
    void onReceived(NormalNetMsg* message) override;
    /// Hears the replies to what the role pages send.
    void onGetNetMsg(NormalNetMsg* message);
    void overTimeResult(int type) override;

private:
    void tell(void (LoginProcessListenerBase::*operation)()) const { tellListener(getter_, operation); }
    void setNetWaiting(uint16_t type);
    void sendNormalNetMsg(NormalNetMsg* message);
    void packageError(const std::string& text);
    /// The page or form that asked what the service answers now.
    const engine::Node* pageInFront() const;
    void failLogin();

    void onServerSelected(NetMsgSelectServer& reply);
    void onValidated(NetMsgValidateClient& reply);
    void onRoleList(NetMsgRoleList& reply);
    void onQueueLeft(NetMsgCancelQueue& reply);
    void onGameEntered(NetMsgEnterGame& reply);
    void onStoryForced(NetMsgForceSingleStory& push);
    void onMapEntered(EnterMapNetMsg& push);

    void parseLoginResult(const HttpResponsetPacket* packet);
    void parseRegistPacket(const HttpResponsetPacket* packet);
    void parseFastRegistPacket(const HttpResponsetPacket* packet);
    void parseRefreshSvrList(const HttpResponsetPacket* packet);
    void parseModifyPswd(const HttpResponsetPacket* packet);
    void parseFetchPswd(const HttpResponsetPacket* packet);
    void parseBindMobileCode(const HttpResponsetPacket* packet);
    void parseBindMobileConfirm(const HttpResponsetPacket* packet);
    void parseDeBindMobileCode(const HttpResponsetPacket* packet);
    void parseDeBindMobileConfirm(const HttpResponsetPacket* packet);

    LoginProcessListenerGetter* getter_;
};

}  // namespace velora
