#pragma once

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/gameui/windows/PlaceClear.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/tasks/TaskDetailUIHandler.h"
#include "platform/engine/services/NotificationCenter.h"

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
    void onExit() override;

private:
    bool findComponents();
    /// Stands where it cuts none of what the screen shows, or else none of its controls, at each size of the screen.
    void standClearOfTheHud();
    /// The controls on the screen as they show now, kept as the ones it stands among.
    const std::vector<engine::Rect>& lookAtTheControls();
    /// Then closes, and has the next task offered.
    void perform(int function);

    uint32_t taskId_ = 0;
    TaskDetailPanel panel_;
    /// A new size of the screen lays the HUD out again beside the box.
    engine::Subscription resized_;
    /// What the screen shows, as last looked at while the box shows: its controls are the ones it stands among.
    Kept watched_;
    /// The controls that it stood among before it looked again, compared with the ones seen now.
    std::vector<engine::Rect> before_;
    /// The controls of the HUD that it would cut where it stands, hidden while it stands there.
    hud::HeldBack heldBack_;
};

}  // namespace velora
