#pragma once

#include <cstdint>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// A guild window with tab buttons "label1", "label2" ..., each of which carries its number as its user tag and shows
/// one child window in the frame at a time.
class LegionFrame : public MenuController {
public:
    /// Does nothing for the tab that is shown.
    void switchLabel(int tab);
    int getCurrentTab() const { return currentTab_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

protected:
    /// Loads the layout, groups the tabs, opens a tab and grows out of the last touch.
    bool initFrame(const std::string& layout, int tag, int tab);
    /// Adds the tab's window to the frame, or nothing for an unknown tab.
    virtual void showTab(int tab) = 0;

private:
    int8_t currentTab_ = -1;
};

}  // namespace velora
