#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// One tab of the window that inspects another player: a figure on a turntable, and what the server says of it.
class OtherRolePage : public MenuController {
public:
    /// Asks the server for what the page shows.
    virtual void refreshUIData() = 0;

protected:
    /// Loads the layout with its turntable, and hides the data.
    bool loadPage(const std::string& layout, uint32_t roleId);
    void setDataShown(bool shown) const;

    uint32_t roleId_ = 0;
};

}  // namespace velora
