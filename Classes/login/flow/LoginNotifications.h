#pragma once

#include <string>
#include <utility>

#include "Classes/app/NotificationMsg.h"

namespace velora {

/// What can be shown during login. The scene opens some, and the home page the account security windows.
enum LoginPage : int {
    kHomePage = 1,
    kLoginInputPage = 2,
    kRegisterPage = 3,
    kServerListPage = 4,
    kRoleListPage = 5,
    kCreateRolePage = 6,
    kRecommendedServersPage = 7,
    kQueuePage = 8,
    kModifyPasswordPage = 9,
    kBindMobilePage = 10,
    kBindCodePage = 11,
    kUnbindMobilePage = 12,
    kUnbindCodePage = 13,
    kFetchPasswordPage = 14,
    kContactPage = 15,
    kUserAgreementPage = 16,
};

/// The requests of the login road.
enum class LoginStep {
    Login = 0,
    Register = 1,
    FastRegister = 2,
    SelectServer = 3,
    RoleList = 4,
    EnterGame = 5,
    CancelQueue = 6,
};

/// Asks whoever owns a page to open it.
struct NotificationOpenLoginUI : TypedNotification<NotificationOpenLoginUI, 17> {
    explicit NotificationOpenLoginUI(int kind) : kind(kind) {}

    int kind;
};

/// Asks the home page to close one of its windows.
struct NotificationCloseLoginUI : TypedNotification<NotificationCloseLoginUI, 18> {
    explicit NotificationCloseLoginUI(int kind) : kind(kind) {}

    int kind;
};

/// Asks the login scene to send a request.
struct NotificationLoginNetRequest : TypedNotification<NotificationLoginNetRequest, 19> {
    explicit NotificationLoginNetRequest(LoginStep step) : step(step) {}

    LoginStep step;
};

/// Makes the login scene replace its listener by the fast variant, before the post returns.
struct NotificationFastLogin : TypedNotification<NotificationFastLogin, 20> {};

/// Makes the login scene replace its listener by the plain variant, before the post returns.
struct NotificationFastLoginFailed : TypedNotification<NotificationFastLoginFailed, 21> {};

/// The account that the service has made up for a guest.
struct NotificationFastRegistResult : TypedNotification<NotificationFastRegistResult, 22> {
    NotificationFastRegistResult(std::string account, std::string password)
        : account(std::move(account)), password(std::move(password)) {}

    std::string account;
    std::string password;
};

/// The game server has refused the login, or a server has not answered.
struct NotificationLoginFailed : TypedNotification<NotificationLoginFailed, 36> {};

}  // namespace velora
