#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/quests/records/TaskDataWrap.h"
#include "ui/controls/UIComponent.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

class NotificationRoleLvup;

/// The rows of the task tracker, in its frame's layout. A row's button does whatever moves its task on.
class TaskMenu_MainUIList : public vl::UIStage,
                            public ui::UECompTouchListener,
                            public TaskDataUpdateListener,
                            public NetMsgListener,
                            public VLMessageListener {
public:
    static constexpr const char* kPane = "nk";

    static TaskMenu_MainUIList* create(int listHeight) {
        return engine::initialised(new TaskMenu_MainUIList, &TaskMenu_MainUIList::initSelf, listHeight);
    }
    TaskMenu_MainUIList();
    ~TaskMenu_MainUIList() override;
    bool initSelf(int listHeight);
    void onEnter() override;

    void scrollToTop();
    /// The button of a task in one of the first three rows, or null. "0" stands for the first row.
    engine::Node* getTaskNodeById(const std::string& taskId) const;
    int getTaskAccept(const std::string& taskId) const;
    int getTaskState(const std::string& taskId) const;

    void onTaskDataUpdated(const std::vector<TaskData*>& tasks) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    void onNotificated(NotificationRoleLvup&);
    void fillRow(engine::Node& row, int index) const;
    void setScrolling(bool scrolls);

    void pursue(TaskData& task);
    /// Deals with a task that cannot go on where the hero is, and tells whether it was one.
    bool divertOutsideCity(const TaskData& task);
    static bool willOpenUI(const TaskData& task);
    bool needCheckTask(const TaskData& task);

    ui::UESurfaceNode* surface_ = nullptr;
    vl::UIScrollView* scrollView_ = nullptr;
    engine::Node* rowTemplate_ = nullptr;
    float listHeight_ = 0;
    /// By row.
    std::vector<engine::Weak<TaskData>> shown_;
    /// Only the rows in view exist, since the server may send thousands of tasks.
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
