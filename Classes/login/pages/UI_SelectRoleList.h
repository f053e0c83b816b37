#pragma once

#include <string>
#include <vector>

#include "Classes/gameui/windows/SimpleInputUI.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/pages/LoginWindow.h"

namespace velora {

/// The account's roles on the chosen server, one at a time. A touch anywhere enters the game with the one shown.
class UI_SelectRoleList : public RolePage {
public:
    static UI_SelectRoleList* create(LoginProcessListenerGetter* getter) {
        return createPage<UI_SelectRoleList>(getter);
    }
    /// The number of a figure; 0 for a profession that has none.
    static int getProIndexById(uint8_t profession, uint8_t gender);

    using RolePage::RolePage;

    bool init() override;
    /// Takes the roles anew, and shows the first.
    void refreshContent();
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    /// The tags of the scene's buttons.
    enum Button { kPrevious = 1, kNext = 2, kBack = 3, kDelete = 4 };

    void buttonCallback(engine::Object* sender);
    void setPlayer(size_t index);
    void setSceneText(const std::string& member, const std::string& text) const;
    void showArrows(bool previous, bool next) const;
    void moveUi(Button direction);
    void moveEnd();
    void askToDelete();
    void enterGame();

    std::vector<UserRoleInfo> roles_;
    size_t selected_ = 0;
};

/// Deletes a role once the player has typed its name.
class DeleteRoleInput : public SimpleInputUI {
public:
    /// Null if the account has no role at that place of its list. `page` is the role list that asks.
    static DeleteRoleInput* create(size_t roleIndex, const engine::Node& page);

    DeleteRoleInput(UserRoleInfo role, const engine::Node& page);

    bool initSelf(int rows) override;
    /// Always false: the form stays until the new role list replaces its page.
    bool ok() override;

protected:
    std::string xml() override { return "denglu/ui_shanchujiaose.gui.xml"; }
    /// Makes room for the keyboard, or takes it back.
    bool checkOneInput(vl::UICompoment* input) override;

private:
    UserRoleInfo role_;
    engine::Weak<engine::Node> page_;
    bool raised_ = false;
};

}  // namespace velora
