#pragma once

#include <memory>
#include <string>

#include "Classes/gameui/windows/MenuController.h"

namespace vl {
class AttributedString;
class UIScrollView;
}  // namespace vl

namespace velora {

class TextShow;

/// Says why the servers, or one of them, are stopped.
class LoginNotice : public MenuController {
public:
    static LoginNotice* create() { return engine::create<LoginNotice>(); }
    /// An empty notice above everything in the running scene, where no change of page removes it; or null.
    static LoginNotice* show();

    /// Both append.
    void setTextConent(std::unique_ptr<vl::AttributedString> text);
    void setTextData(const std::string& text);

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    vl::UIScrollView* view_ = nullptr;
    TextShow* text_ = nullptr;
};

/// The terms that a new account accepts.
class UserAgreementUI : public MenuController {
public:
    static UserAgreementUI* create() { return engine::create<UserAgreementUI>(); }

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
};

}  // namespace velora
