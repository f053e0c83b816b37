/*
 * Writes a task into whatever components a screen hands over, keeping no state of its own. Names,
 * descriptions and rewards come from the TaskDetail, while the buttons go by the live TaskData,
 * looked up by the detail's task id, and stay untouched when there is no such record. The function
 * button carries its meaning as its tag, so the screen can tell accepting, handing in and going
 * apart. Components may be filled again and again, so earlier contents are cleared or reused
 * rather than piled up.
 */
#include "Classes/quests/tasks/TaskDetailUIHandler.h"

#include "Classes/app/config/Money.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/items/ItemShow.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/records/TaskDetail.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UILayerImage.h"

namespace velora {
namespace {

constexpr int kTargetTag = 10000;
constexpr int kPlainFontSize = 24;
constexpr int kWhite = 0xFFFFFF;
constexpr uint16_t kAcceptCaption = 15;
constexpr uint16_t kHandInCaption = 18;
constexpr uint16_t kGoCaption = 25;

constexpr TextId kOffered{TextTable::TaskList, 10};
constexpr TextId kUnderWay{TextTable::TaskList, 11};
constexpr TextId kTargetsMet{TextTable::TaskList, 12};

// Main and side tasks use their kind as the text id, the others are mapped. Kind 4 gives text 6,
// not 4, because text 4 belongs to the bounty and text 5 to unknown kinds.
TextId captionOf(uint8_t kind) {
    switch (kind) {
        case TaskData::kMain:
        case TaskData::kSide:
            return {TextTable::TaskList, kind};
        case TaskData::kBounty:
            return {TextTable::TaskList, 4};
        case 4:
        case 5:
            return {TextTable::TaskList, 6};
        default:
            return {TextTable::TaskList, 5};
    }
}

const TaskData* taskOf(const TaskDetail* detail) {
    return detail ? quests::tasks().getTaskById(detail->taskId) : nullptr;
}

void offer(ui::UEPButton& button, TaskDetailUIHandler::Function function, uint16_t frame) {
    // Called once for each state of the button, so that the two states do not share one image
    // node.
    const auto caption = [frame] {
        return ui::UEEditDecode::getInstance()->createUILayerImageFromAtlas(atlas::kPath, quests::kCaptions, frame);
    };
    button.setTag(function);
    button.setImgTextUp(caption());
    button.setImgTextDown(caption());
}

// The live record comes first; only a bounty may fall back on the conditions in its own detail.
// The result points into one of those two lists, so use it before either changes.
const TaskCondition* firstTarget(const TaskDetail& detail) {
    const TaskData* task = taskOf(&detail);
    if (!task && detail.type() != TaskDetail::kBounty) {
        return nullptr;
    }
    const std::vector<TaskCondition>& conditions = task ? task->conditions : detail.conditions;
    return conditions.empty() ? nullptr : &conditions.front();
}

void setLabel(ui::UEPLabel* label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

}  // namespace

// The panel's components are passed on unchecked, since each step skips a null one by itself.
void TaskDetailUIHandler::fillDataToTaskDetailUI(const TaskDetail* detail, const TaskDetailPanel& panel) {
    if (!detail) {
        return;
    }
    setLabel(panel.nameLabel, detail->name);
    handleTaskDetailDesc(detail, panel.descCanvas, vl::TextAnchor::Left);
    handleTaskDetailTarget(detail, panel.targetLabel, vl::TextAnchor::Left);
    setLabel(panel.amountLabel1, Money{detail->reward.amount1}.text());
    setLabel(panel.amountLabel2, Money{detail->reward.amount2}.text());
    handleTaskDetailGiveupBtn(detail, panel.giveUpButton);
    handleTaskDetailRewardItem(detail, panel.itemListener, panel.rewardItemCanvas1, 1);
    handleTaskDetailRewardItem(detail, panel.itemListener, panel.rewardItemCanvas2, 2);
    handleTaskDetailFuncBtn(detail, panel.funcButton);
}

void TaskDetailUIHandler::handleTaskDetailFuncBtn(const TaskDetail* detail, ui::UEPButton* button) {
    const TaskData* task = taskOf(detail);
    if (!task || !button) {
        return;
    }
    // Under way means accepted with targets still open. Such a task has a button only if the
    // player can be led to its goal; in every other state the button is visible.
    const bool underWay = task->taskAccept == TaskData::kAccepted && task->taskState == TaskData::kUnderWay;
    button->setVisible(!underWay || task->isAutoPathing());
    if (task->taskAccept == TaskData::kOffered) {
        offer(*button, kAccept, kAcceptCaption);
    } else if (task->isCompleted()) {
        // Tested after the offer and before the remaining states, so a completed task gets the
        // hand-in caption whatever else holds.
        offer(*button, kHandIn, kHandInCaption);
    } else if (!underWay) {
        // Neither on offer, completed nor under way: the button stays visible, but without a
        // caption.
        button->setImgTextUp(nullptr);
        button->setImgTextDown(nullptr);
    } else if (task->isAutoPathing()) {
        offer(*button, kGo, kGoCaption);
    }
}

void TaskDetailUIHandler::handleTaskDetailGiveupBtn(const TaskDetail* detail, ui::UEPButton* button) {
    // A record whose taskAccept lies beyond kAccepted leaves the button's visibility as it was.
    if (const TaskData* task = taskOf(detail); task && button && task->taskAccept <= TaskData::kAccepted) {
        button->setVisible(task->taskAccept == TaskData::kAccepted && detail->canGiveUp);
    }
}

void TaskDetailUIHandler::handleTaskDetailDesc(const TaskDetail* detail, ui::UEPCanvas* canvas, vl::TextAnchor anchor) {
    if (!detail || !canvas) {
        return;
    }
    // Without this a second fill would lay the new text over the old one.
    canvas->removeAllChildren();
    // An accepted task tells of its progress, any other what it asks before it is accepted.
    const std::string& words =
        detail->type() == TaskDetail::kAccepted ? detail->progressDescription : detail->acceptDescription;
    TextShow* text = TextShowParse::node(canvas->getWidth());
    text->setUntrustedText(R"(<f size=24 color="ffffffff">)" + words + "</f>", anchor);
    canvas->addChild(text);
    // The canvas takes the size of the finished text, so this has to follow setUntrustedText.
    canvas->setSize(text->getWidth(), text->getHeigh());
}

void TaskDetailUIHandler::handleTaskDetailTarget(const TaskDetail* detail, ui::UEPLabel* label, vl::TextAnchor anchor) {
    if (!detail || !label) {
        return;
    }
    // The text is a child of the label under a fixed tag, so a later fill finds and reuses it. The
    // tag must stay distinct from those of the label's other children.
    auto* text = label->getChildByTag<TextShow>(kTargetTag);
    if (!text) {
        text = TextShowParse::node(label->getWidth());
        label->addChild(text, 0, kTargetTag);
    }
    // Cleared before the target is looked up, so a task without one shows nothing instead of the
    // previous task's target.
    text->clearText();
    if (const TaskCondition* target = firstTarget(*detail)) {
        // Size and colour follow the label's own style. A colour of (255, 204, 0), for instance,
        // is written as FFCC00.
        const engine::Label* style = label->getLabel();
        const int size = style ? static_cast<int>(style->getFontSize()) : kPlainFontSize;
        const int color = style ? ccColorToint(style->getColor()) : kWhite;
        text->setUntrustedText(engine::format(R"(<f size=%d color="%X">)", size, color) + target->text + "</f>",
                               anchor);
    }
}

void TaskDetailUIHandler::handleTaskDetailRewardItem(const TaskDetail* detail, ui::ActionListener* listener,
                                                     ui::UEPCanvas* canvas, size_t index) {
    if (!detail || !canvas) {
        return;
    }
    // With one reward, index 1 is shown and index 2 is emptied and hidden. Index 0 is refused as
    // well, which keeps index - 1 below from wrapping round.
    const bool exists = index >= 1 && index <= detail->reward.items.size();
    canvas->removeAllChildren();
    canvas->setVisible(exists);
    if (!exists) {
        return;
    }
    const TaskRewardItem& item = detail->reward.items[index - 1];
    ItemShow* cell = ItemShow::createItemShow(-1, false, canvas->getContentSize());
    cell->updateItem(item.iconId, item.count, static_cast<int8_t>(item.quality));
    canvas->addChild(cell);
    if (listener) {
        // The cell passes the item's id with the action, so the listener can tell which reward was
        // touched. Without a listener the cell only shows the item.
        cell->setItemAction(static_cast<int32_t>(item.itemId), listener, kRewardAction);
    }
}

std::string TaskDetailUIHandler::titleOf(const TaskData& task) {
    return captionOf(task.kind).text() + task.name;
}

const std::string& TaskDetailUIHandler::stateOf(const TaskData& task) {
    if (task.taskAccept == TaskData::kOffered) {
        return kOffered.text();
    }
    // Once accepted, any state other than targets met reads as under way.
    return (task.taskState == TaskData::kTargetsMet ? kTargetsMet : kUnderWay).text();
}

}  // namespace velora
