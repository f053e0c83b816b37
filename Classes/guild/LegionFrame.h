#pragma once

#include <cstdint>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// A guild window with tab buttons "label1", "label2" ..., each of which carries its number as its user tag and shows
/// one child window in the frame at a time. A tab's window that closes by itself (its list refused or unanswered)
/// takes the tab's check with it, so that the tab asks again when it is touched; the one that the frame opened with
/// takes the frame with it.
class LegionFrame : public MenuController {
public:
    /// Does nothing for the tab that is shown.
    void switchLabel(int tab);
    int getCurrentTab() const { return currentTab_; }

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void childRemoved(ui::VLFormBase* child) override;

protected:
    /// Loads the layout, groups the tabs, opens a tab and grows out of the last touch.
    bool initFrame(const std::string& layout, int tag, int tab);
    /// Adds the tab's window to the frame, or nothing for an unknown tab.
    virtual void showTab(int tab) = 0;

private:
    int8_t currentTab_ = -1;
    /// The window that the shown tab added, if it is one.
    engine::Weak<ui::VLFormBase> page_;
    /// The page that the frame opened with, until another tab is chosen: if it closes by itself, so does the frame.
    engine::Weak<ui::VLFormBase> openingPage_;
};

}  // namespace velora
