#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/quests/activities/ActivityItem.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// The timed activities of one day of the week, of which one at a time is unfolded, under the server's clock.
class ActivityModule : public MenuController {
public:
    static ActivityModule* create() { return engine::create<ActivityModule>(); }
    ActivityModule();
    ~ActivityModule() override;
    bool init() override;

    void requestData();
    /// "07:05", or without the colon "07 05". Hours do not wrap.
    static std::string secondToATime(uint32_t seconds, bool colon);

    void appearDone(UIAppear*) override { requestData(); }
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void readDetailScreens();
    void fillData(ActivityListNetMsg& reply);
    void switchJoinUi(ActivityJoinNotify& joined);
    void showStamina(PhyPowerActiveNetMsg& reply);
    void join(uint32_t id, uint32_t kind);

    // The clock and the days
    void startClock(uint32_t seconds);
    void updateTime(float seconds);
    void showTime(bool colon) const;
    void showDays() const;
    void changeWeekDay(ui::UEPToggleButton* toggle);

    // The list
    void loadActiviesList(uint32_t day);
    /// Null when the row's layout or the activities' texts are missing.
    engine::Node* makeRow(int tag, int height);
    void fillRow(engine::Node& row, int index);
    /// The activity at an index of the day's list.
    const ActivityUnit* unitAt(int index) const;
    /// Its state as the day shown has it: over before today, not started after.
    uint8_t shownState(const ActivityUnit& unit) const;
    int detailScreenOf(uint32_t kind, uint8_t state) const;
    /// How high the row at an index stands now, folded, unfolded or on its way.
    int heightOf(int index) const;

    // Folding
    void expand(int index);
    void setUnFoldAnimat(int index, bool unfold);
    void actionFoldAndUnFold(float);
    void endFolding();

    vl::UIScrollView* list_ = nullptr;
    /// Main indexes of the router, by kind of activity.
    std::map<uint32_t, int> detailScreens_;
    engine::Ref<ActivityListNetMsg> pending_;
    std::vector<ActivityUnit> units_;
    uint32_t clock_ = 0;
    uint32_t today_ = 0;
    uint32_t selectedDay_ = 0;

    /// The activities of the day shown, as indexes into `units_`; only the rows in view are built, one kind of row
    /// for each height that a row takes.
    std::vector<size_t> shown_;
    std::unique_ptr<ui::RecycledRows> rows_;
    /// What each row made shows with.
    std::map<const engine::Node*, ActivityItem> items_;
    float foldedHeight_ = 0;
    float unfoldedHeight_ = 0;
    /// Indexes into `shown_`, or -1; a row on its way has the height that it has come to.
    int expanded_ = -1;
    int folding_ = -1;
    int unfolding_ = -1;
    float foldingHeight_ = 0;
    float unfoldingHeight_ = 0;
    /// The reply to the join sent last came to this window, and the screen it opens is still to come.
    bool joinAnswered_ = false;
    bool scrollsToExpanded_ = false;
};

}  // namespace velora
