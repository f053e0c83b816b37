#pragma once

#include <string>

#include "platform/engine/base/Color.h"
#include "velorasoft/text/TextAnchor.h"

namespace ui {
class ActionListener;
class UEPButton;
class UEPCanvas;
class UEPLabel;
}  // namespace ui

namespace velora {

class TaskDetail;
struct TaskData;

/// The components in which a screen shows a task. Those that it lacks stay null.
struct TaskDetailPanel {
    ui::ActionListener* itemListener = nullptr;
    ui::UEPLabel* nameLabel = nullptr;
    ui::UEPCanvas* descCanvas = nullptr;
    ui::UEPLabel* targetLabel = nullptr;
    ui::UEPCanvas* rewardItemCanvas1 = nullptr;
    ui::UEPCanvas* rewardItemCanvas2 = nullptr;
    ui::UEPLabel* amountLabel1 = nullptr;
    ui::UEPLabel* amountLabel2 = nullptr;
    ui::UEPButton* funcButton = nullptr;
    ui::UEPButton* giveUpButton = nullptr;
};

/// Fills the components that the task dialog, the task window and the bounty board have in common. Null is skipped.
class TaskDetailUIHandler {
public:
    /// What the function button does, which it carries as its tag.
    enum Function : int { kAccept = 1, kHandIn = 2, kGo = 3 };
    /// The action of a reward's cell.
    static constexpr const char* kRewardAction = "task_reward_item";

    static void fillDataToTaskDetailUI(const TaskDetail* detail, const TaskDetailPanel& panel);
    static void handleTaskDetailFuncBtn(const TaskDetail* detail, ui::UEPButton* button);
    static void handleTaskDetailGiveupBtn(const TaskDetail* detail, ui::UEPButton* button);
    static void handleTaskDetailDesc(const TaskDetail* detail, ui::UEPCanvas* canvas, vl::TextAnchor anchor);
    static void handleTaskDetailTarget(const TaskDetail* detail, ui::UEPLabel* label, vl::TextAnchor anchor);
    /// `index` counts from 1.
    static void handleTaskDetailRewardItem(const TaskDetail* detail, ui::ActionListener* listener,
                                           ui::UEPCanvas* canvas, size_t index);
    /// 0xRRGGBB.
    static int ccColorToint(engine::Color3B color) { return color.r << 16 | color.g << 8 | color.b; }

    /// The name behind the caption of its kind, as lists show it.
    static std::string titleOf(const TaskData& task);
    /// Whether it is on offer, under way or ready to hand in, in words.
    static const std::string& stateOf(const TaskData& task);
};

}  // namespace velora
