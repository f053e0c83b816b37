#pragma once

#include <string>

#include "Classes/login/pages/LoginWindow.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

struct NotificationFastRegistResult;

/// A window with an account and a password to type, each under a hint.
class CredentialsInput : public LoginWindow, public vl::IMEListener {
public:
    using LoginWindow::LoginWindow;

    void attachWithIME(vl::UICompoment* input) override;
    void detachWithIME(vl::UICompoment* input) override;

protected:
    /// False if the layout or one of its two canvases is missing.
    bool initInputs(const std::string& layout, size_t maxAccountLength);
    void fill(const std::string& account, const std::string& password);
    /// These warn of what is wrong.
    virtual bool isUserNameValid() const;
    bool isPasswordValid() const;
    void setAccountData() const;

    TextInputUI* account_ = nullptr;
    TextInputUI* password_ = nullptr;

private:
    const char* hintOf(const vl::UICompoment* input) const;
};

/// Logs in with an account of the game's own.
class LoginInput : public CredentialsInput {
public:
    static LoginInput* create(LoginProcessListenerGetter* getter) { return createPage<LoginInput>(getter); }
    using CredentialsInput::CredentialsInput;

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void loginServer();
};

/// Makes an account, or has the service make one up. The password is readable only while the player has asked for a
/// picture of it in the album.
class RegistInput : public CredentialsInput {
public:
    static RegistInput* create(LoginProcessListenerGetter* getter) { return createPage<RegistInput>(getter); }
    using CredentialsInput::CredentialsInput;

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void detachWithIME(vl::UICompoment* input) override;

protected:
    /// A new account's name is shorter than the names that log in. It is judged by the most that its field takes, not
    /// by the login's, so that the warning of a wrong length names the figures of this form, which its hint names too.
    bool isUserNameValid() const override;

private:
    void reqRegisterAccount();
    void onGuestAccount(NotificationFastRegistResult& result);
    void screenSnap();
};

/// Picks the login page. All channels share one.
struct LoginInputFactory {
    static LoginInput* create(LoginProcessListenerGetter* getter) { return LoginInput::create(getter); }
};

/// Picks the registration page; null for the channels that register accounts themselves.
struct RegisterInputFactory {
    static RegistInput* create(LoginProcessListenerGetter* getter);
};

}  // namespace velora
