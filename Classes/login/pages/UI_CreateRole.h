#pragma once

#include <string>

#include "Classes/login/pages/LoginWindow.h"
#include "velorasoft/text/IMEListener.h"

namespace velora {

/// Lets the player pick one of the six figures and name it. The login handler takes the new role into the game.
class UI_CreateRole : public RolePage, public vl::IMEListener {
public:
    static UI_CreateRole* create(LoginProcessListenerGetter* getter) { return createPage<UI_CreateRole>(getter); }
    using RolePage::RolePage;

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void attachWithIME(vl::UICompoment* input) override;
    void detachWithIME(vl::UICompoment* input) override;

private:
    static constexpr unsigned kNoVoice = -1;

    void buttonCallback(engine::Object* sender);
    /// Any number but 1 to 6 leaves nothing chosen.
    void selectOne(int choice);
    void selectWithFrame(int choice);
    void askForName();
    void createRole();

    int choice_ = 0;
    unsigned voice_ = kNoVoice;
    std::string proposedName_;
    TextInputUI* nameInput_ = nullptr;
};

}  // namespace velora
