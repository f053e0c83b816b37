/*
 * Turns each point of the login road into a posted notification that opens a page or asks for one
 * step of the login. The official listener decides from the shared account data, the channel
 * listeners let an SDK supply the account, and the fast variants skip pages until they meet
 * something they cannot decide. Login results and role data come back in through the onGet
 * methods, which choose the next page or request. A call that may end fast mode has to be the last
 * thing a method does, because the listener may be replaced by it.
 */
#include "Classes/login/flow/LoginProcessListener.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

constexpr TextId kRegisterFirst{TextTable::Login, 14};

// Pages are reached only by notification, so a listener holds no pointer to a scene or a page.
void open(LoginPage page) {
    NotificationOpenLoginUI::create(page)->post();
}

void request(LoginStep step) {
    NotificationLoginNetRequest::create(step)->post();
}

}  // namespace

// A null getter and a getter without a listener both end here without effect. The call goes
// through a member pointer, so the override of the actual listener runs, and the pointer is not
// used again afterwards.
void tellListener(LoginProcessListenerGetter* getter, void (LoginProcessListenerBase::*operation)()) {
    if (LoginProcessListenerBase* listener = getter ? getter->get() : nullptr) {
        (listener->*operation)();
    }
}

// clang-format off
void LoginProcessListenerOfficial::onHomePageOpen()      { open(kHomePage); }
void LoginProcessListenerOfficial::onLoginInputOpen()    { open(kLoginInputPage); }
void LoginProcessListenerOfficial::onRegisterInputOpen() { open(kRegisterPage); }
void LoginProcessListenerOfficial::onSelectServerOpen()  { open(kServerListPage); }
void LoginProcessListenerOfficial::onSelectRoleOpen()    { open(kRoleListPage); }
void LoginProcessListenerOfficial::onCreateRoleOpen()    { open(kCreateRolePage); }
void LoginProcessListenerOfficial::onQueueUIOpen()       { open(kQueuePage); }

void LoginProcessListenerOfficial::onTryLogin()          { request(LoginStep::Login); }
void LoginProcessListenerOfficial::onTryRegister()       { request(LoginStep::Register); }
void LoginProcessListenerOfficial::onTryFastRegister()   { request(LoginStep::FastRegister); }
void LoginProcessListenerOfficial::onSelectOneServer()   { request(LoginStep::SelectServer); }
void LoginProcessListenerOfficial::onTryGetRoleList()    { request(LoginStep::RoleList); }
void LoginProcessListenerOfficial::onTryCancelQueue()    { request(LoginStep::CancelQueue); }
void LoginProcessListenerOfficial::onEnterGame()         { request(LoginStep::EnterGame); }
// clang-format on

void LoginProcessListenerOfficial::onRecommendServerOpen() {
    // The order matters: the password is looked at only for a player who is neither logged in nor
    // here for the first time.
    if (accountData().getIsLogined()) {
        open(kRecommendedServersPage);
    } else if (accountData().getIsFirstLogin()) {
        warn(kRegisterFirst);
        onRegisterInputOpen();
    } else if (accountData().warnIfPasswordMissing()) {
        onLoginInputOpen();  // not a login that the service can only refuse
    } else {
        onTryLogin();
    }
}

void LoginProcessListenerOfficial::onTouchStartGame() {
    if (accountData().isNewPlayer()) {
        open(kRegisterPage);
    } else if (!accountData().isFastLoginValid()) {
        open(kLoginInputPage);
    } else {
        // Virtual, and it tests the saved login once more, because it can also be called directly.
        onFastLogin();
    }
}

void LoginProcessListenerOfficial::onFastLogin() {
    if (accountData().isFastLoginValid()) {
        NotificationFastLogin::create()->post();
    }
}

LoginProcessListenerChannel::LoginProcessListenerChannel() {
    ThirdSdkMgr::instance()->setLoginBridge(this);
    ThirdSdkMgr::instance()->setLogoutBridge(this);
}

// Both bridges are reset without asking whether they still point here. A successor made before
// this runs would lose its registration.
LoginProcessListenerChannel::~LoginProcessListenerChannel() {
    ThirdSdkMgr::instance()->setLoginBridge(nullptr);
    ThirdSdkMgr::instance()->setLogoutBridge(MainController::getInstance());
}

void LoginProcessListenerChannel::loginWithSdk() {
    ThirdSdkMgr::instance()->loginSdk(this, true);
}

void LoginProcessListenerChannel::onRecommendServerOpen() {
    if (accountData().getIsLogined()) {
        open(kRecommendedServersPage);
    } else {
        loginWithSdk();
    }
}

// The login request names only its step, so the account data must be complete before onTryLogin.
void LoginProcessListenerChannel::onReqLogin(char accountType, std::string account, std::string addInfo,
                                             std::string sdkVersion) {
    AccountData& data = accountData();
    // char may be signed, and the cast brings a negative value back into the byte range: -1 is
    // stored as 255.
    data.setAccountType(static_cast<uint8_t>(accountType));
    data.setUserAccount(std::move(account));
    data.setSdkExpansion(std::move(addInfo));
    data.setSdkVersion(std::move(sdkVersion));
    onTryLogin();
}

void LoginProcessListenerChannel::onReqLogout() {
    // Cleared before loading, so that the clearing cannot touch what is read back.
    accountData().clearCurLoginInfo();
    accountData().loadFromLocal();
    onHomePageOpen();
}

void LoginProcessListenerApp::onFastLogin() {
    if (accountData().isFastLoginValid()) {
        NotificationFastLogin::create()->post();
    } else {
        // Where the official listener would do nothing, the player is led to the SDK's login.
        loginWithSdk();
    }
}

LoginProcessListenerSDK::LoginProcessListenerSDK() {
    // The base constructor has already set the login and logout bridges; just the exit bridge is
    // added.
    ThirdSdkMgr::instance()->setExitBridge(MainController::getInstance());
}

void LoginProcessListenerSDK::onReqLogin(char accountType, std::string account, std::string addInfo,
                                         std::string sdkVersion) {
    // Not the account, which for many channels is a token.
    engine::log("Channel login: account type %d, SDK version %s", accountType, sdkVersion.c_str());
    // Set before the base method is called, because that one ends by requesting the login.
    accountData().setPassWord("");
    LoginProcessListenerChannel::onReqLogin(accountType, std::move(account), std::move(addInfo), std::move(sdkVersion));
}

// With a valid last server fast mode goes on, and the role data decides the next step. Otherwise
// the plain page or login is started first and fast mode ends last.
template <class Plain>
void FastLoginListener<Plain>::onGetLoginResultPacket() {
    if (accountData().getLastLoginServerInfo()->isValid()) {
        this->onSelectOneServer();
        return;
    }
    // Not the override, which may end fast mode by itself.
    Plain::onRecommendServerOpen();
    onFastLoginFailed();
}

template <class Plain>
void FastLoginListener<Plain>::onGetRoleData_WithoutRoles() {
    // Plain depends on the template parameter, so its members are found only through this-> or a
    // qualified name.
    this->onCreateRoleOpen();
    onFastLoginFailed();
}

template <class Plain>
void FastLoginListener<Plain>::onFastLoginFailed() {
    NotificationFastLoginFailed::create()->post();
}

// The bodies above are compiled only for these two bases. Another base needs a line here and its
// extern twin in the header, or linking fails.
template class FastLoginListener<LoginProcessListenerOfficial>;
template class FastLoginListener<LoginProcessListenerApp>;

// The login result calls the plain version by its qualified name, so the failure is posted once on
// that road and not twice.
void LoginProcessListenerAppFast::onRecommendServerOpen() {
    LoginProcessListenerApp::onRecommendServerOpen();
    onFastLoginFailed();
}

// The caller owns the result. kNoOtherMode, which is -1, falls to the default and would give an
// official listener, so test for it before calling.
std::unique_ptr<LoginProcessListenerBase> LoginProcessListenerFactory::createByType(int type) {
    switch (type) {
        case LoginProcessListenerBase::kOfficialFast:
            return std::make_unique<LoginProcessListenerOfficialFast>();
        case LoginProcessListenerBase::kApp:
            return std::make_unique<LoginProcessListenerApp>();
        case LoginProcessListenerBase::kAppFast:
            return std::make_unique<LoginProcessListenerAppFast>();
        default:
            return std::make_unique<LoginProcessListenerOfficial>();
    }
}

}  // namespace velora
