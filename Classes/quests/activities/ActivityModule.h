#pragma once

#include <map>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/quests/activities/ActivityItem.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// The timed activities of one day of the week, of which one at a time is unfolded, under the server's clock.
class ActivityModule : public MenuController {
public:
    static ActivityModule* create() { return engine::create<ActivityModule>(); }
    bool init() override;

    void requestData();
    /// "07:05", or without the colon "07 05". Hours do not wrap.
    static std::string secondToATime(uint32_t seconds, bool colon);

    /// Adds one row in each frame, so that a long day never holds one up.
    void visit() override;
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
    void removeAllItemFromParent();
    void placeNextItem();
    /// Null if it cannot be built.
    ActivityItem* createActivityItem(const ActivityUnit& unit);
    int detailScreenOf(uint32_t kind, uint8_t state) const;
    void resetPositon() const;

    // Folding
    void expand(ActivityItem* item);
    void setUnFoldAnimat(ActivityItem* item, bool unfold);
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

    /// By activity id, for as long as the window lives. The pointers below lead here.
    std::map<uint32_t, ActivityItem> items_;
    std::vector<ActivityItem*> shown_;
    ActivityItem* expanded_ = nullptr;
    ActivityItem* upcoming_ = nullptr;
    ActivityItem* folding_ = nullptr;
    ActivityItem* unfolding_ = nullptr;
    size_t nextUnit_ = 0;
    bool filling_ = false;
    /// The reply to the join sent last came to this window, and the screen it opens is still to come.
    bool joinAnswered_ = false;
    bool scrollsToExpanded_ = false;
};

}  // namespace velora
