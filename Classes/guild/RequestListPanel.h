#pragma once

#include <memory>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/GuildKit.h"

namespace velora::guild {

/// A list of requests to answer, a row each, that slides in from the right over a dimmed screen with a "Done" button
/// below the rows. The deriving window keeps the requests and fills a row.
class RequestListPanel : public MenuController {
protected:
    /// The button below the rows.
    static constexpr const char* kDone = "fha";

    /// Loads the layout and shows `count` rows; false without the layout.
    bool openList(const char* layout, int count);
    virtual void updateListItem(int index) = 0;

    /// The dimmed backdrop covers what the layout covers, the whole screen, where the window's own box starts at the
    /// design area's corner: on a screen wider or taller than the design it would leave a band undimmed.
    void render(vl::Graphics2D* g) override;

    std::unique_ptr<RowList> rows_;
};

}  // namespace velora::guild
