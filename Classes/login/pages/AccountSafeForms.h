#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Classes/gameui/windows/SimpleInputUI.h"
#include "Classes/login/account/HttpServiceController.h"

// The windows behind the home page's account security panel. The login handler shows the service's answers.
namespace velora {

struct AccountSafeData;

/// A form that checks its rows, keeps them in the account safe data and sends one request to the account service.
class AccountSafeForm : public SimpleInputUI {
public:
    bool initSelf(int rows) override;
    bool ok() override;

protected:
    /// Warns of what is wrong with a row's text.
    /// Warns of what is wrong in the line of the form that it is given.
    using Check = bool (*)(const engine::Node& form, const std::string& text);

    AccountSafeForm(const char* layout, HttpDataType request, std::vector<Check> checks)
        : layout_(layout), request_(request), checks_(std::move(checks)) {}

    template <class Form>
    static Form* createForm() {
        return engine::initialised(new Form, [](AccountSafeForm* form) { return form->initSelf(form->rowCount()); });
    }

    std::string xml() override { return layout_; }
    bool checkOneInput(vl::UICompoment* input) override;
    virtual bool checkRow(int row) const;
    virtual void store(AccountSafeData& data) const = 0;
    /// False when the request could not be sent.
    virtual bool send(int appId, const AccountSafeData& data) const = 0;
    virtual void finish() { safeRemoveFromParent(true); }

private:
    int rowCount() const { return static_cast<int>(checks_.size()); }
    /// Whether another row that the same check reads is wrong now: the check's words may tell of it.
    bool anotherRowOfTheCheckIsWrong(int row) const;
    /// As a row's text is typed, a complaint about it goes once it is right; nothing new is said while it is not.
    void followTyping();

    std::vector<std::string> typed_;
    const char* layout_;
    HttpDataType request_;
    std::vector<Check> checks_;
};

/// Account, old password and new password. It stays open until the service agrees, to be photographed.
class ModifyPassword : public AccountSafeForm {
public:
    static ModifyPassword* create() { return createForm<ModifyPassword>(); }

    ModifyPassword();
    bool initSelf(int rows) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Warns if the new password is the old one.
    bool isSecondInputSame() const;

private:
    bool checkRow(int row) const override;
    void store(AccountSafeData& data) const override;
    bool send(int appId, const AccountSafeData& data) const override;
    void finish() override {}
};

/// Account, password and mobile number, to which the service sends a code.
class MobileNumberForm : public AccountSafeForm {
public:
    bool initSelf(int rows) override;

protected:
    MobileNumberForm(const char* layout, HttpDataType request);
    void store(AccountSafeData& data) const override;
};

/// The first half of binding a phone.
class BindMobileCode : public MobileNumberForm {
public:
    static BindMobileCode* create() { return createForm<BindMobileCode>(); }
    BindMobileCode();

private:
    bool send(int appId, const AccountSafeData& data) const override;
};

/// The first half of unbinding a phone.
class DeBindMobileCode : public MobileNumberForm {
public:
    static DeBindMobileCode* create() { return createForm<DeBindMobileCode>(); }
    DeBindMobileCode();

private:
    bool send(int appId, const AccountSafeData& data) const override;
};

/// The code that the phone has received, for the account and number of the form before.
class VerificationCodeForm : public AccountSafeForm {
public:
    bool initSelf(int rows) override;

protected:
    VerificationCodeForm(const char* layout, HttpDataType request);
    void store(AccountSafeData& data) const override;
};

/// The second half of binding a phone.
class BindInputCode : public VerificationCodeForm {
public:
    static BindInputCode* create() { return createForm<BindInputCode>(); }
    BindInputCode();

private:
    bool send(int appId, const AccountSafeData& data) const override;
};

/// The second half of unbinding a phone.
class DeBindInputCode : public VerificationCodeForm {
public:
    static DeBindInputCode* create() { return createForm<DeBindInputCode>(); }
    DeBindInputCode();

private:
    bool send(int appId, const AccountSafeData& data) const override;
};

/// Has a forgotten password sent to the bound phone.
class FetchPassword : public AccountSafeForm {
public:
    static FetchPassword* create() { return createForm<FetchPassword>(); }
    FetchPassword();

private:
    void store(AccountSafeData& data) const override;
    bool send(int appId, const AccountSafeData& data) const override;
};

/// How to reach the operator. The words are the layout's.
class UI_ContactUs : public MenuController {
public:
    static UI_ContactUs* create() { return engine::create<UI_ContactUs>(); }

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

}  // namespace velora
