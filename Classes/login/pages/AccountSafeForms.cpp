/*
 * Runs the account security windows, which share one course: check the rows, store their text in
 * the shared account safe data, send a request and finish. The base form holds that course, and
 * each window adds its list of checks, what it stores and which service call it makes. Binding and
 * unbinding a phone take two windows, where the second shows and sends what the first has stored.
 * The contact window stands apart and only shows its layout.
 */
#include "Classes/login/pages/AccountSafeForms.h"

#include <optional>

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/InputChecker.h"
#include "Classes/login/account/AccountData.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr TextId kSamePassword{TextTable::Login, 13};
constexpr TextId kNotSent{TextTable::Login, 26};
constexpr const char* kAlbumToggle = "dui1";
constexpr const char* kAccountLabel = "m1";
constexpr const char* kNumberLabel = "m2";

// Rows that share a check are recognised by comparing these pointers, so two rows belong together
// only if they are given the same function.
constexpr auto kAccountCheck = MyInputChecker::checkIsAccountOk;
constexpr auto kPasswordCheck = MyInputChecker::checkIsPasswordOk;
constexpr auto kNumberCheck = MyInputChecker::checkIsMobilePhoneOk;

// A row's number is its place in the form's list of checks. New password and mobile number are
// both 2 because they belong to different forms.
enum Row { kAccountRow = 0, kPasswordRow = 1, kNewPasswordRow = 2, kNumberRow = 2, kOnlyRow = 0 };

/// The build's login type when accounts are kept by the HTTP service.
constexpr int kHttpAccounts = 0;

// Has the signature of a check but says nothing, so an empty verification code is refused without
// a message from here.
bool isFilled(const engine::Node&, const std::string& text) {
    return !text.empty();
}

HttpServiceController& service() {
    return *HttpServiceController::getInstance();
}

}  // namespace

bool AccountSafeForm::initSelf(int rows) {
    if (!SimpleInputUI::initSelf(rows)) {
        return false;
    }
    // One entry for each row, all empty, so text that a row already holds counts as typed on the
    // first run.
    typed_.assign(static_cast<size_t>(rowCount()), "");
    schedule(&AccountSafeForm::followTyping);
    return true;
}

void AccountSafeForm::followTyping() {
    for (int row = 0; row < rowCount(); ++row) {
        // A row is checked only when its text has changed since the last run, not on each run.
        if (std::string text = getRowText(row); text != typed_[static_cast<size_t>(row)]) {
            typed_[static_cast<size_t>(row)] = std::move(text);
            const MyInputChecker::Quietly quietly;
            // Named with its class to pass by ModifyPassword's override, which would warn in the
            // middle of typing: with the old password abc1, a player on the way to abc12 has the
            // same text for a moment.
            AccountSafeForm::checkRow(row);
        }
    }
}

bool AccountSafeForm::checkRow(int row) const {
    // Two rows of one check, as the old and the new password, share its words: a right one takes away no complaint
    // that may be about the other.
    std::optional<MyInputChecker::Keeping> keeping;
    if (anotherRowOfTheCheckIsWrong(row)) {
        keeping.emplace();
    }
    // The guards used in looking at the other rows ended with that call, so this check can speak.
    // Its result is computed before keeping is destroyed.
    return checks_[static_cast<size_t>(row)](*this, getRowText(row));
}

// Calls the checks directly, because checkRow would come back here without end. The two guards let
// the trial neither raise nor remove a complaint. In ModifyPassword row 1 looks at row 2 and the
// reverse, while row 0 has no partner and gets false without a check being run.
bool AccountSafeForm::anotherRowOfTheCheckIsWrong(int row) const {
    const MyInputChecker::Quietly quietly;
    const MyInputChecker::Keeping keeping;
    for (int other = 0; other < rowCount(); ++other) {
        const auto check = checks_[static_cast<size_t>(other)];
        if (other != row && check == checks_[static_cast<size_t>(row)] && !check(*this, getRowText(other))) {
            return true;
        }
    }
    return false;
}

bool AccountSafeForm::checkOneInput(vl::UICompoment* input) {
    // The input's tag serves as the row number; a tag outside the rows counts as a failed check.
    const int row = input->getTag();
    return row >= 0 && row < rowCount() && checkRow(row);
}

// Stops at the first wrong row, so later rows are not complained of yet. The text is stored before
// sending, as send reads it from the data, and it stays stored when sending fails. With another
// login type no request is made and the form finishes at once.
bool AccountSafeForm::ok() {
    if (!SimpleInputUI::ok()) {
        return false;
    }
    for (int row = 0; row < rowCount(); ++row) {
        if (!checkRow(row)) {
            return false;
        }
    }
    AccountSafeData* data = accountData().getAccountSafe();
    if (!data) {
        return false;
    }
    store(*data);
    if (PublicConst::getInstance()->getLoginType() == kHttpAccounts) {
        // Nothing to wait for when the request could not go out; the form stays for another try.
        if (!send(PublicConst::getInstance()->getAppid(), *data)) {
            warn(kNotSent);
            return false;
        }
        TopMessage::getInstance()->setNetWaiting(request_, false, nullptr, 0);
    }
    // May remove the form, so it comes after the last use of a member.
    finish();
    return true;
}

ModifyPassword::ModifyPassword()
    : AccountSafeForm("denglu/ui_denglu4.gui.xml", kHttpChangePassword,
                      {kAccountCheck, kPasswordCheck, kPasswordCheck}) {}

bool ModifyPassword::initSelf(int rows) {
    if (!AccountSafeForm::initSelf(rows)) {
        return false;
    }
    setSecret(kPasswordRow);
    setSecret(kNewPasswordRow);
    // Agrees with the new password row, which has just been made secret.
    setChecked(kAlbumToggle, false);
    return true;
}

// The new password is readable only while it is to be photographed for the album.
void ModifyPassword::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kAlbumToggle) {
        setSecret(kNewPasswordRow, !isChecked(kAlbumToggle));
    }
    // The toggle's touch is passed on as well, so the base sees each touch.
    AccountSafeForm::onTouchFromUEComp(name, component);
}

// True means that the new password is refused, so checkRow negates the answer.
bool ModifyPassword::isSecondInputSame() const {
    const bool same = getRowText(kPasswordRow) == getRowText(kNewPasswordRow);
    if (same) {
        warn(kSamePassword);
    }
    return same;
}

bool ModifyPassword::checkRow(int row) const {
    // The comparison comes only after the password check has passed, so a malformed password gets
    // that complaint alone. Row 1 is not compared when it is checked itself.
    return AccountSafeForm::checkRow(row) && (row != kNewPasswordRow || !isSecondInputSame());
}

void ModifyPassword::store(AccountSafeData& data) const {
    data.account = values_[kAccountRow];
    data.password = values_[kPasswordRow];
    data.newPassword = values_[kNewPasswordRow];
    // The album choice goes to the account data, not to the safe data that is sent.
    accountData().setIsSaveAccountToAlbum(isChecked(kAlbumToggle));
}

bool ModifyPassword::send(int appId, const AccountSafeData& data) const {
    return service().changePassword(appId, data.account, data.password, data.newPassword);
}

MobileNumberForm::MobileNumberForm(const char* layout, HttpDataType request)
    : AccountSafeForm(layout, request, {kAccountCheck, kPasswordCheck, kNumberCheck}) {}

bool MobileNumberForm::initSelf(int rows) {
    if (!AccountSafeForm::initSelf(rows)) {
        return false;
    }
    setSecret(kPasswordRow);
    return true;
}

// The account and password are needed again by the code form, which asks only for the code.
void MobileNumberForm::store(AccountSafeData& data) const {
    data.account = values_[kAccountRow];
    data.password = values_[kPasswordRow];
    data.mobileNumber = values_[kNumberRow];
}

BindMobileCode::BindMobileCode() : MobileNumberForm("denglu/ui_denglu5.gui.xml", kHttpBindingCode) {}

bool BindMobileCode::send(int appId, const AccountSafeData& data) const {
    return service().getBindingCode(appId, data.account, data.password, data.mobileNumber);
}

DeBindMobileCode::DeBindMobileCode() : MobileNumberForm("denglu/ui_denglu8.gui.xml", kHttpUnbindingCode) {}

bool DeBindMobileCode::send(int appId, const AccountSafeData& data) const {
    return service().getDisBindingCode(appId, data.account, data.password, data.mobileNumber);
}

VerificationCodeForm::VerificationCodeForm(const char* layout, HttpDataType request)
    : AccountSafeForm(layout, request, {isFilled}) {}

// Needs the data that a MobileNumberForm has stored, so that form has to come first; without any
// data the window is not built.
bool VerificationCodeForm::initSelf(int rows) {
    const AccountSafeData* data = accountData().getAccountSafe();
    if (!data || !AccountSafeForm::initSelf(rows)) {
        return false;
    }
    setText(kAccountLabel, data->account);
    setText(kNumberLabel, data->mobileNumber);
    return true;
}

// Writes the code alone and leaves the stored account and password as they are, because send
// passes all three on.
void VerificationCodeForm::store(AccountSafeData& data) const {
    data.verificationCode = values_[kOnlyRow];
}

BindInputCode::BindInputCode() : VerificationCodeForm("denglu/ui_denglu6.gui.xml", kHttpBindMobile) {}

bool BindInputCode::send(int appId, const AccountSafeData& data) const {
    return service().bindingMobile(appId, data.account, data.password, data.verificationCode);
}

DeBindInputCode::DeBindInputCode() : VerificationCodeForm("denglu/ui_denglu9.gui.xml", kHttpUnbindMobile) {}

bool DeBindInputCode::send(int appId, const AccountSafeData& data) const {
    return service().disBindingMobile(appId, data.account, data.password, data.verificationCode);
}

// A single check makes a single row, and the number typed there is all that goes out besides the
// app id.
FetchPassword::FetchPassword() : AccountSafeForm("denglu/ui_denglu7.gui.xml", kHttpFetchPassword, {kNumberCheck}) {}

void FetchPassword::store(AccountSafeData& data) const {
    data.mobileNumber = values_[kOnlyRow];
}

bool FetchPassword::send(int appId, const AccountSafeData& data) const {
    return service().getPasswordBack(appId, data.mobileNumber);
}

bool UI_ContactUs::init() {
    if (!loadLayout("denglu/ui_denglu10.gui.xml")) {
        return false;
    }
    growFromTouch();
    return true;
}

// Any touch but the one on close is ignored.
void UI_ContactUs::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

}  // namespace velora
