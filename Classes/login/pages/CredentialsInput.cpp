/*
 * Takes an account and a password from the player, either to log in or to register, and leaves
 * them in the shared account data before telling the login listener to go on. The common base
 * builds the two fields and switches their hints, and each window adds its own buttons. A guest
 * types nothing: the listener requests an account, the answer arrives as a notification, and after
 * a short delay the window saves it and logs in. The data has to be written before the listener is
 * told, as the call carries no arguments.
 */
#include "Classes/login/pages/CredentialsInput.h"

#include "Classes/gameui/util/InputChecker.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "ui/Layout.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

constexpr const char* kLoginLayout = "denglu/ui_denglu1.gui.xml";
constexpr const char* kRegisterLayout = "denglu/ui_denglu2.gui.xml";
constexpr const char* kAccountCanvas = "sr";
constexpr const char* kPasswordCanvas = "sr1";
constexpr const char* kAccountHint = "nei1";
constexpr const char* kPasswordHint = "nei2";
constexpr const char* kSubmitButton = "b2";
constexpr const char* kNewAccountButton = "b1";
// The same name as the new account button, which does no harm because each window loads its own
// layout.
constexpr const char* kGuestButton = "b1";
constexpr const char* kAgreementLink = "yhxy";
constexpr const char* kAgreementToggle = "dui";
constexpr const char* kAlbumToggle = "dui1";

constexpr TextId kAcceptAgreement{TextTable::Login, 24};

constexpr int kAsciiKeyboard = 1;
/// A guest's account is on screen for this long before it is photographed and used.
constexpr float kGuestSeconds = 0.5f;

}  // namespace

// Other methods use both fields without testing them, so a window for which this gives false must
// not be used.
bool CredentialsInput::initInputs(const std::string& layout, size_t maxAccountLength) {
    if (!loadLayout(layout)) {
        return false;
    }
    account_ = addInput(kAccountCanvas, static_cast<int>(maxAccountLength), this);
    password_ = addInput(kPasswordCanvas, static_cast<int>(kMaxNameLength), this);
    if (!account_ || !password_) {
        return false;
    }
    account_->getTextField()->setKeyboardType(kAsciiKeyboard);
    password_->getTextField()->setKeyboardType(kAsciiKeyboard);
    growFromTouch();
    return true;
}

void CredentialsInput::fill(const std::string& account, const std::string& password) {
    account_->setString(account);
    password_->setString(password);
    // Otherwise the hints change only when the keyboard comes or goes, so text set by code has to
    // switch them itself.
    setShown(kAccountHint, account.empty());
    setShown(kPasswordHint, password.empty());
}

// Whatever is not the account field is taken for the password field.
const char* CredentialsInput::hintOf(const vl::UICompoment* input) const {
    return input == account_ ? kAccountHint : kPasswordHint;
}

void CredentialsInput::attachWithIME(vl::UICompoment* input) {
    setShown(hintOf(input), false);
}

void CredentialsInput::detachWithIME(vl::UICompoment* input) {
    // The hint was hidden when typing began, and it returns only if the field was left empty.
    setShown(hintOf(input), (input == account_ ? account_ : password_)->getString().empty());
}

bool CredentialsInput::isUserNameValid() const {
    return MyInputChecker::checkIsAccountOk(*this, account_->getString());
}

bool CredentialsInput::isPasswordValid() const {
    return MyInputChecker::checkIsPasswordOk(*this, password_->getString());
}

void CredentialsInput::setAccountData() const {
    accountData().setUserAccount(account_->getString());
    accountData().setPassWord(password_->getString());
}

bool LoginInput::init() {
    if (!initInputs(kLoginLayout, kMaxNameLength)) {
        return false;
    }
    // Made secret before the saved password is filled in.
    password_->getTextField()->setSecureTextEntry(true);
    fill(accountData().getUserAccount(), accountData().getPassWord());
    return true;
}

void LoginInput::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kSubmitButton) {
        loginServer();
    } else if (name == kNewAccountButton) {
        setClosed();
        tell(&Listener::onRegisterInputOpen);
    } else if (name == "close") {
        setClosed();
    }
}

void LoginInput::loginServer() {
    // A wrong account ends the test, so the password is not complained of at the same time. The
    // window stays open in either case.
    if (isUserNameValid() && isPasswordValid()) {
        setAccountData();
        tell(&Listener::onTryLogin);
    }
}

bool RegistInput::init() {
    if (!initInputs(kRegisterLayout, kMaxNewAccountLength)) {
        return false;
    }
    // Ticked at the start; once the tick is taken away, neither registering nor guest play goes
    // on.
    setChecked(kAgreementToggle, true);
    // A picture of the password is kept only when the player asks for it, and the password shows only for it.
    setChecked(kAlbumToggle, false);
    password_->getTextField()->setSecureTextEntry(true);
    observeNotifications(this, &RegistInput::onGuestAccount);
    return true;
}

// A new name is judged by its own check, not by the one that LoginInput applies to existing
// accounts.
bool RegistInput::isUserNameValid() const {
    return MyInputChecker::checkIsNewAccountOk(*this, account_->getString());
}

void RegistInput::detachWithIME(vl::UICompoment* input) {
    CredentialsInput::detachWithIME(input);
    if (input == account_) {
        // The result is dropped on purpose: the call is made for the complaint that the check
        // shows in the form.
        isUserNameValid();
    } else {
        isPasswordValid();
    }
}

void RegistInput::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // Has to stand before the branches of the two buttons, since it is what keeps them from being
    // reached without consent.
    if ((name == kSubmitButton || name == kGuestButton) && !isChecked(kAgreementToggle)) {
        warn(kAcceptAgreement);
    } else if (name == kSubmitButton) {
        reqRegisterAccount();
    } else if (name == kGuestButton) {
        tell(&Listener::onTryFastRegister);
    } else if (name == kAlbumToggle) {
        password_->getTextField()->setSecureTextEntry(!isChecked(kAlbumToggle));
    } else if (name == kAgreementLink) {
        NotificationOpenLoginUI::create(kUserAgreementPage)->post();
    } else if (name == "close") {
        tell(&Listener::onLoginInputOpen);
        setClosed();
    }
}

void RegistInput::reqRegisterAccount() {
    if (!isUserNameValid() || !isPasswordValid()) {
        return;
    }
    AccountData& account = accountData();
    account.setIsSaveAccountToAlbum(isChecked(kAlbumToggle));
    // Kept before setAccountData overwrites them. With a1 stored and b2 typed, the old account
    // becomes a1 and the current one b2; in the reverse order both would be b2.
    account.setOldUserAccount(account.getUserAccount());
    account.setOldUserPassword(account.getPassWord());
    setAccountData();
    tell(&Listener::onTryRegister);
}

void RegistInput::onGuestAccount(NotificationFastRegistResult& result) {
    accountData().setUserAccount(result.account);
    accountData().setPassWord(result.password);
    fill(result.account, result.password);
    // The wait gives the filled fields time to appear on screen before the picture is taken.
    scheduleOnce(&RegistInput::screenSnap, kGuestSeconds);
}

// The picture comes first, while the form still shows the account, and the credentials are saved
// before the login is tried. The password is readable in it because the same toggle makes its
// field plain.
void RegistInput::screenSnap() {
    if (isChecked(kAlbumToggle)) {
        vl::PlatformHelper::saveScreenShotToAlbums();
    }
    accountData().saveToLocal(LastLoginSavedData::kCredentials);
    tell(&Listener::onTryLogin);
}

// Gives null for any kind of SDK but these two, so the caller has to be ready for no window.
RegistInput* RegisterInputFactory::create(LoginProcessListenerGetter* getter) {
    const int kind = ThirdSdkMgr::instance()->whichSdk();
    return kind == SdkKind::kNone || kind == SdkKind::kHaima ? RegistInput::create(getter) : nullptr;
}

}  // namespace velora
