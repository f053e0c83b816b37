#pragma once

#include <memory>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/LegionLogMessages.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// The guild's recent events, newest at the top. Only the rows in view are laid out, and filled again as the log
/// scrolls.
class LegionLog : public MenuController {
public:
    static LegionLog* createLegionLog();
    LegionLog();
    ~LegionLog() override;

    const std::vector<LegionLogItemData>& getLegionLogData() const { return legionLogData_; }
    /// The rows in view.
    int getBuiltRows() const;

    void onReceived(NormalNetMsg* message) override;

private:
    bool init() override;
    void initLog();
    /// Row `row` shows the event that came `row` places from the last.
    void fillRow(engine::Node& row, int index) const;

    std::vector<LegionLogItemData> legionLogData_;
    engine::Weak<vl::UIScrollView> scrollView_;
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
