#pragma once

#include <memory>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/tasks/TaskDetailUIHandler.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

/// The task page of the role window: the player's tasks on the left, and the selected one's detail on the right.
class TaskMenu_DetialList : public MenuController,
                            public TaskDetailUpdateListener,
                            public TaskDataUpdateListener,
                            public ui::ActionListener {
public:
    static TaskMenu_DetialList* create() {
        return engine::initialised(new TaskMenu_DetialList, &TaskMenu_DetialList::initSelf);
    }
    TaskMenu_DetialList();
    ~TaskMenu_DetialList() override;
    bool initSelf();

    /// The selection stays on its row, whose detail is asked for again.
    void refreshList();
    /// Null if there is none.
    TaskData* getCurSelTask() const { return selected_ < rows_.size() ? rows_[selected_].get() : nullptr; }

    // Each concerns the selected task, and does nothing without one.
    void reqAcceptTask() const { sendForSelected(&TaskDataWrap::reqAcceptTaskById); }
    void reqCompleteTask() const { sendForSelected(&TaskDataWrap::reqCompleteTaskById); }
    void reqGiveUpTask() const { sendForSelected(&TaskDataWrap::reqGiveUpTaskById); }
    void reqTaskDetail() const { sendForSelected(&TaskDataWrap::reqTaskDetailById); }

    void onTaskDataUpdated(const std::vector<TaskData*>&) override { refreshList(); }
    void onUpdateTaskDetail(const std::vector<TaskDetail*>& details) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    bool findComponents();
    /// Fills a row for the task listed at the index, checked when it is the selected one.
    void addOneTaskToScroll(engine::Node& row, int index) const;
    void selectOneTask(size_t index);
    void canGetTaskDetail(bool shown) const;
    void perform(int function) const;
    void sendForSelected(void (TaskDataWrap::*send)(uint32_t)) const;

    engine::Weak<TaskDataWrap> store_;
    vl::UIScrollView* list_ = nullptr;
    /// Only the rows in view exist: a full list of tasks built a row for each.
    std::unique_ptr<ui::RecycledRows> shownRows_;
    TaskDetailPanel panel_;
    std::vector<engine::Weak<TaskData>> rows_;
    size_t selected_ = 0;
};

}  // namespace velora
