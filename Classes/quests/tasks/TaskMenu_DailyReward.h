#pragma once

#include <memory>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/quests/records/DailyRewardTaskWrap.h"
#include "Classes/quests/records/TaskDataWrap.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// The bounty board: the day's tasks, each with its buttons, and the countdown to a free refresh.
class TaskMenu_DailyReward : public MenuController, public TaskDataUpdateListener, public ui::ActionListener {
public:
    /// The point has no effect.
    static TaskMenu_DailyReward* create(engine::Point = {}) {
        return engine::initialised(new TaskMenu_DailyReward, &TaskMenu_DailyReward::initSelf);
    }
    TaskMenu_DailyReward();
    ~TaskMenu_DailyReward() override;
    bool initSelf();

    void refreshUI();
    /// Warns if the day's tasks are used up.
    bool canRefresh() const;

    void update(float seconds) override;
    /// The accept button of the row with that number.
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onTaskDataUpdated(const std::vector<TaskData*>& tasks) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    void drawRow(const ui::NamedComponents& row, const TaskDetail_DailyReward& detail);
    void drawRowButtons(const ui::NamedComponents& row, const TaskDetail_DailyReward& detail) const;
    void updateRefreshBtn() const;
    void onRowButton(const std::string& name, uint32_t taskId);
    bool isDayUsedUp() const { return store_.getCompletedCount() >= store_.getLimitCount(); }

    DailyRewardTaskWrap store_;
    engine::Weak<TaskDataWrap> tasks_;
    vl::UIScrollView* list_ = nullptr;
    /// Only the tasks in view have a row, so that a full frame of them builds a screen of rows.
    std::unique_ptr<ui::RecycledRows> rows_;
    /// Whether a refresh asks the player first.
    bool needQuery_ = true;
    bool refreshed_ = false;
};

}  // namespace velora
