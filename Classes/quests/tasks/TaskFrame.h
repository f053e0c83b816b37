#pragma once

#include <string>

#include "ui/controls/UIComponent.h"

namespace velora {

class NotificationShowMainMenuUI;
class TaskMenu_MainUIList;

/// The task tracker at the left edge of the HUD. It holds the list, and answers the guides' questions about tasks.
class TaskFrame : public ui::UIComponent {
public:
    /// The argument has no effect.
    static TaskFrame* create(bool /*folded*/ = false) { return engine::create<TaskFrame>(); }
    /// The latest one, or null.
    static TaskFrame* getInstance();

    bool init() override;

    ui::UESurfaceNode* getSurface() const { return surface_; }
    /// The frame cannot be folded, so this is always 0.
    int getFrameStatus() const { return 0; }
    /// Shows the list, which it makes first if there is none.
    void showTask();
    void setTaskVisible(bool visible) { setVisible(visible); }

    /// Scrolls to the top and gives the task's button, or null.
    engine::Node* getPlayerHelpNode(const std::string& taskId);
    /// Both are -1 for a task that is not in the list.
    int getTaskAccept(const std::string& taskId) const;
    int getTaskState(const std::string& taskId) const;

private:
    void onNotificated(NotificationShowMainMenuUI& menu);

    ui::UESurfaceNode* surface_ = nullptr;
    TaskMenu_MainUIList* taskList_ = nullptr;
};

}  // namespace velora
