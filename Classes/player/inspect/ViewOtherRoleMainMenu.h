#pragma once

#include <map>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class OtherRolePage;

/// Inspects another player. A page is built when its tab is first chosen, and refreshed whenever it is shown.
class ViewOtherRoleMainMenu : public MenuController {
public:
    enum Tab { kPlayerTab, kMercenaryTab, kPetTab };
    static constexpr int kTag = 2900;

    /// An unknown tab opens the window without a page.
    static ViewOtherRoleMainMenu* create(int tab, uint32_t roleId) {
        return engine::create<ViewOtherRoleMainMenu>(tab, roleId);
    }
    bool init(int tab, uint32_t roleId);

    /// Both give null for an unknown tab.
    OtherRolePage* getChildMenu(int tab);
    OtherRolePage* switchMenu(int tab);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    OtherRolePage* createPage(int tab) const;

    std::map<int, OtherRolePage*> childMenus_;
    int currentTab_ = -1;
    uint32_t roleId_ = 0;
};

}  // namespace velora
