#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/LegionLogMessages.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// The guild's recent events, newest at the top. A long log is laid out a few rows a frame.
class LegionLog : public MenuController {
public:
    static constexpr int kRowsAFrame = 10;

    static LegionLog* createLegionLog();

    const std::vector<LegionLogItemData>& getLegionLogData() const { return legionLogData_; }
    bool isAllBuilt() const { return allBuilt_; }
    int getBuiltRows() const;

    void update(float seconds) override;
    void onReceived(NormalNetMsg* message) override;

private:
    bool init() override;
    void initLog();
    void initListItem(int rows);

    std::vector<LegionLogItemData> legionLogData_;
    engine::Weak<vl::UIScrollView> scrollView_;
    bool allBuilt_ = true;
};

}  // namespace velora
