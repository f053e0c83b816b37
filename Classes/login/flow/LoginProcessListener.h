#pragma once

#include <memory>
#include <string>

#include "Classes/login/sdk/SdkBridges.h"

namespace engine {
class Node;
}

namespace velora {

/// Decides what happens at each point of the login road. The pages and the protocol handler tell it what has happened,
/// and it has the scene open a page or send a request.
///
/// `onFastLogin` and `onFastLoginFailed` may replace the listener, and so may whatever ends in them: touch no listener
/// after a call, but ask the getter again.
class LoginProcessListenerBase {
public:
    /// What `switchMode` answers and the factory takes. These are not the channels' login types.
    enum Kind { kNoOtherMode = -1, kOfficial = 0, kOfficialFast = 1, kApp = 2, kAppFast = 3 };

    virtual ~LoginProcessListenerBase() = default;

    virtual void onHomePageOpen() = 0;
    virtual void onLoginInputOpen() = 0;
    virtual void onRegisterInputOpen() = 0;
    virtual void onSelectServerOpen() = 0;
    virtual void onSelectRoleOpen() = 0;
    virtual void onCreateRoleOpen() = 0;
    virtual void onRecommendServerOpen() = 0;
    virtual void onQueueUIOpen() = 0;

    virtual void onLoginInputClose() {}
    virtual void onRegisterInputClose() {}
    virtual void onSelectServerClose() {}
    virtual void onSelectRoleClose() {}
    virtual void onCreateRoleClose() {}
    virtual void onRecommendServerClose() {}

    virtual void onTouchStartGame() = 0;
    virtual void onTryLogin() = 0;
    virtual void onTryRegister() = 0;
    virtual void onTryFastRegister() = 0;
    virtual void onSelectOneServer() = 0;
    virtual void onTryGetRoleList() = 0;
    virtual void onTryCancelQueue() = 0;
    virtual void onEnterGame() = 0;

    virtual void onGetLoginResultPacket() = 0;
    virtual void onGetRoleData_WithRoles() = 0;
    virtual void onGetRoleData_WithoutRoles() = 0;

    virtual void onFastLogin() = 0;
    virtual void onFastLoginFailed() = 0;
    /// The kind of the successor.
    virtual int switchMode() = 0;
    /// Called on the successor.
    virtual void switchModeDone() = 0;
};

/// Leads to the listener that is in force at the moment.
class LoginProcessListenerGetter {
public:
    virtual ~LoginProcessListenerGetter() = default;
    /// May be null.
    virtual LoginProcessListenerBase* get() = 0;
    /// The page or form that the player works in now, which asked what is being answered; null where none shows.
    virtual const engine::Node* pageInFront() const { return nullptr; }
};

/// Calls an operation of the current listener, if there is one.
void tellListener(LoginProcessListenerGetter* getter, void (LoginProcessListenerBase::*operation)());

/// Login with an account of the game's own.
class LoginProcessListenerOfficial : public LoginProcessListenerBase {
public:
    void onHomePageOpen() override;
    void onLoginInputOpen() override;
    void onRegisterInputOpen() override;
    void onSelectServerOpen() override;
    void onSelectRoleOpen() override;
    void onCreateRoleOpen() override;
    void onRecommendServerOpen() override;
    void onQueueUIOpen() override;

    void onTouchStartGame() override;
    void onTryLogin() override;
    void onTryRegister() override;
    void onTryFastRegister() override;
    void onSelectOneServer() override;
    void onTryGetRoleList() override;
    void onTryCancelQueue() override;
    void onEnterGame() override;

    void onGetLoginResultPacket() override { onRecommendServerOpen(); }
    void onGetRoleData_WithRoles() override { onSelectRoleOpen(); }
    void onGetRoleData_WithoutRoles() override { onCreateRoleOpen(); }

    void onFastLogin() override;
    void onFastLoginFailed() override {}
    int switchMode() override { return kOfficialFast; }
    void switchModeDone() override {}
};

/// Login through the channel's SDK, which has its own pages for accounts. It is the SDK manager's login and logout
/// bridge for as long as it lives, so destroy one before making the next.
class LoginProcessListenerChannel : public LoginProcessListenerOfficial,
                                    public Sdk2GameBridge_Login,
                                    public Sdk2GameBridge_Logout {
public:
    LoginProcessListenerChannel();
    ~LoginProcessListenerChannel() override;

    void onLoginInputOpen() override {}
    void onRegisterInputOpen() override {}
    void onTryRegister() override {}
    void onTryFastRegister() override {}
    void onRecommendServerOpen() override;

    void onReqLogin(char accountType, std::string account, std::string addInfo, std::string sdkVersion) override;
    void onReqLogout() override;

protected:
    void loginWithSdk();
};

/// The App Store kind of login, which can go on with the saved login.
class LoginProcessListenerApp : public LoginProcessListenerChannel {
public:
    void onTouchStartGame() override { onFastLogin(); }
    void onFastLogin() override;
    int switchMode() override { return kAppFast; }
};

/// The login of every other channel. It has no fast variant.
class LoginProcessListenerSDK : public LoginProcessListenerChannel {
public:
    LoginProcessListenerSDK();

    void onTouchStartGame() override { loginWithSdk(); }
    int switchMode() override { return kNoOtherMode; }
    void onReqLogin(char accountType, std::string account, std::string addInfo, std::string sdkVersion) override;
};

/// Goes on to the last server and the last role without showing a page, and gives way to `Plain` as soon as the player
/// has something to choose or a step fails.
template <class Plain>
class FastLoginListener : public Plain {
public:
    bool isFastLogin() const { return true; }

    void onGetLoginResultPacket() override;
    void onGetRoleData_WithRoles() override { this->onEnterGame(); }
    void onGetRoleData_WithoutRoles() override;
    void onFastLoginFailed() override;
};

extern template class FastLoginListener<LoginProcessListenerOfficial>;
extern template class FastLoginListener<LoginProcessListenerApp>;

/// Logs in again with the saved account and password.
class LoginProcessListenerOfficialFast : public FastLoginListener<LoginProcessListenerOfficial> {
public:
    int switchMode() override { return kOfficial; }
    void switchModeDone() override { onTryLogin(); }
};

/// Has the SDK log in again, and goes on with the saved server and role.
class LoginProcessListenerAppFast : public FastLoginListener<LoginProcessListenerApp> {
public:
    void onRecommendServerOpen() override;
    int switchMode() override { return kApp; }
    void switchModeDone() override { loginWithSdk(); }
};

/// Makes the listener of a `LoginProcessListenerBase::Kind`; any other number gives the official one.
class LoginProcessListenerFactory {
public:
    static std::unique_ptr<LoginProcessListenerBase> createByType(int type);
};

}  // namespace velora
