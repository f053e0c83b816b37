#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/tasks/TaskDetailUIHandler.h"

namespace velora {

/// The dialog of one task, with its one button. It stays hidden until the detail has come, and for good if the task is
/// accepted or handed in by itself.
class TaskMenu_MainUIPop : public MenuController, public TaskDetailUpdateListener, public ui::ActionListener {
public:
    /// Also opens it.
    static TaskMenu_MainUIPop* create(TaskData* task);
    ~TaskMenu_MainUIPop() override;
    bool initSelf(TaskData* task);

    void reqAcceptTask() const;
    void reqCompleteTask() const;

    void onUpdateTaskDetail(const std::vector<TaskDetail*>& details) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    bool findComponents();
    /// Then closes, and has the next task offered.
    void perform(int function);

    uint32_t taskId_ = 0;
    TaskDetailPanel panel_;
};

}  // namespace velora
