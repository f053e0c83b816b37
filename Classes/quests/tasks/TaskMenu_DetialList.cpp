/*
 * Keeps a list of tasks and one selected index in step with the task store, and turns touches into
 * requests for the selected task. Data comes in two steps: refreshList copies the store's tasks
 * into rows_ and asks for the selected one's detail, and onUpdateTaskDetail fills the panel once
 * that detail arrives. Rows are drawn by a callback that reads rows_ and selected_, so both must
 * be settled before the row count is set. Giving up takes a further step, as the player is asked
 * first and messageAction gets the answer.
 */
#include "Classes/quests/tasks/TaskMenu_DetialList.h"

#include "Classes/app/GameScene.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/TaskDetail.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "renwu/ui_renwu.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kRowToggle = "1";
constexpr const char* kRowLabel = "2";
constexpr const char* kDetailArea = "nk2";
constexpr const char* kTarget = "miaoshu";
constexpr const char* kDescription = "miaoshu1";
constexpr const char* kFunctionButton = "js";
constexpr const char* kGiveUpButton = "fq";
constexpr const char* kGiveUpAction = "giveup_task";
constexpr int kTag = 105;
constexpr uint8_t kUnlistedKind = 3;
constexpr engine::Point kAmountsBesideItems{26, 150};
constexpr engine::Point kAmountsAlone{180, 150};

// A bounty task's grade is added to this id, so the grade texts have to follow one another in the
// table in grade order.
constexpr TextId kFirstGrade{TextTable::TaskList, 40};
constexpr TextId kGiveUpQuestion{TextTable::TaskList, 53};

}  // namespace

TaskMenu_DetialList::TaskMenu_DetialList() : store_(&quests::tasks()) {
    store_->setCanPopTaskDetail(false);
    setTag(kTag);
}

TaskMenu_DetialList::~TaskMenu_DetialList() {
    if (store_) {
        store_->setCanPopTaskDetail(true);
    }
}

bool TaskMenu_DetialList::initSelf() {
    if (!init() || !loadLayout(kLayout) || !findComponents()) {
        return false;
    }
    quests::makePage(*getSurface());
    setEnabled("totalcontainers", false);
    for (const char* name : {kRow, "jl1", "jl2", kGiveUpButton, kDetailArea}) {
        setShown(name, false);
    }
    // refreshList already asks for a detail, so the listener is set before it, and the answer has
    // somewhere to go.
    store_->setDetailUpdateListener(this);
    refreshList();
    return true;
}

bool TaskMenu_DetialList::findComponents() {
    list_ = quests::scrollView(*this, "libiao");
    // Every row is a copy, the first in the template's place; the template stays hidden and answers to no index.
    if (vl_uiedit::UEComponent* pattern = getUEFileNode(kRow); list_ && pattern) {
        pattern->setTag(engine::Node::kNoTag);
        shownRows_ = std::make_unique<ui::RecycledRows>(
            list_, engine::Point(pattern->getPositionX(), 0),
            [this](int tag) -> engine::Node* {
                return ui::UEEditDecode::getInstance()->copyWithSurface(getSurface(), kRow, tag);
            },
            [this](engine::Node& row, int index) { addOneTaskToScroll(row, index); });
    }
    panel_ = {.itemListener = this,
              .rewardItemCanvas1 = getUECanvas("jl1"),
              .rewardItemCanvas2 = getUECanvas("jl2"),
              .amountLabel1 = getUELabel("jl5"),
              .amountLabel2 = getUELabel("jl6"),
              .funcButton = getUEButton(kFunctionButton),
              .giveUpButton = getUEButton(kGiveUpButton)};
    return list_ && getUEFileNode(kRow) && getUELabel(kTarget) && getUECanvas(kDescription) &&
           panel_.rewardItemCanvas1 && panel_.rewardItemCanvas2 && panel_.amountLabel1 && panel_.amountLabel2 &&
           panel_.funcButton && panel_.giveUpButton;
}

void TaskMenu_DetialList::refreshList() {
    const std::vector<TaskData*> tasks = quests::tasks().getAllTasks();
    rows_.clear();
    for (TaskData* task : tasks) {
        if (task->kind != kUnlistedKind) {
            rows_.emplace_back(task);
        }
    }
    // The selection stays on its row, or falls back to the first when its row is gone.
    if (selected_ >= rows_.size()) {
        // The index is kept, not the task: 4 with three rows left becomes 0, but with five rows it
        // stays 4 even if another task now stands there. With no rows 0 is out of range too, and
        // getCurSelTask gives null.
        selected_ = 0;
    }
    if (shownRows_) {
        shownRows_->setCount(static_cast<int>(rows_.size()));
    }
    canGetTaskDetail(!tasks.empty());
    reqTaskDetail();
}

void TaskMenu_DetialList::addOneTaskToScroll(engine::Node& node, int index) const {
    // An index past the end and a task that has gone both give null, and the row is then blanked,
    // since a reused row would still show its former task.
    const TaskData* task = index < std::ssize(rows_) ? rows_[index].get() : nullptr;
    const ui::Descendants row(&node);
    const std::string grade = task && task->kind == TaskData::kBounty ? (kFirstGrade + task->bountyGrade).text() : "";
    row.setShown(kRowToggle, task != nullptr);
    row.setChecked(kRowToggle, task && static_cast<size_t>(index) == selected_);
    row.setText(kRowLabel,
                task ? TaskDetailUIHandler::titleOf(*task) + grade + TaskDetailUIHandler::stateOf(*task) : "");
}

void TaskMenu_DetialList::selectOneTask(size_t index) {
    const size_t before = std::exchange(selected_, index);
    // The row that loses the check and the one that gains it are redrawn; one out of view has no
    // node and is skipped, to be filled when it scrolls in. Touching the selected row again
    // redraws it too, which sets its toggle back to checked.
    for (const size_t shown : {before, selected_}) {
        if (engine::Node* row = shownRows_ ? shownRows_->rowAt(static_cast<int>(shown)) : nullptr) {
            addOneTaskToScroll(*row, static_cast<int>(shown));
        }
    }
}

void TaskMenu_DetialList::canGetTaskDetail(bool shown) const {
    for (const char* name : {"renwumubiao", "rwjl", "renwujiaoshao", kFunctionButton, "jl3", "jl4"}) {
        setShown(name, shown);
    }
    // The detail area is only hidden here: it comes back in onUpdateTaskDetail, when there is a
    // detail to fill it.
    if (!shown) {
        setShown(kDetailArea, false);
    }
}

void TaskMenu_DetialList::sendForSelected(void (TaskDataWrap::*send)(uint32_t)) const {
    if (const TaskData* task = getCurSelTask()) {
        (quests::tasks().*send)(task->id);
    }
}

void TaskMenu_DetialList::onUpdateTaskDetail(const std::vector<TaskDetail*>& details) {
    if (details.empty()) {
        return;
    }
    const TaskDetail* detail = details.front();
    setShown(kDetailArea, true);
    TaskDetailUIHandler::fillDataToTaskDetailUI(detail, panel_);
    TaskDetailUIHandler::handleTaskDetailDesc(detail, getUECanvas(kDescription), vl::TextAnchor::Center);
    TaskDetailUIHandler::handleTaskDetailTarget(detail, getUELabel(kTarget), vl::TextAnchor::Center);
    if (vl::UIScrollView* description = quests::scrollView(*this, "liebiao1")) {
        description->resetBounds();
    }
    if (auto* amounts = getUENode("neikuang")) {
        amounts->setPosition(detail->reward.items.empty() ? kAmountsAlone : kAmountsBesideItems);
    }
}

void TaskMenu_DetialList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kFunctionButton) {
        // The button's tag says what it does for the task shown; perform compares it with the
        // codes of TaskDetailUIHandler.
        perform(component->getTag());
    } else if (name == kGiveUpButton) {
        confirm(kGiveUpQuestion.text(), kGiveUpAction, "cancel");
    } else if (dynamic_cast<ui::UEPToggleButton*>(component)) {
        const size_t row = component->getTag();
        // Compared before selectOneTask changes selected_; afterwards the two would be equal and
        // no detail would be asked for.
        const bool another = row != selected_;
        selectOneTask(row);
        if (another) {
            reqTaskDetail();
        }
    }
}

void TaskMenu_DetialList::perform(int function) const {
    if (function == TaskDetailUIHandler::kAccept) {
        reqAcceptTask();
    } else if (function == TaskDetailUIHandler::kHandIn) {
        reqCompleteTask();
    } else if (GameScene* scene = GameScene::getInstance();
               function == TaskDetailUIHandler::kGo && scene && quests::tasks().willAutoRun(getCurSelTask())) {
        // willAutoRun is asked last, so it isn't called for another function or without a scene,
        // and the windows stay open unless it agrees.
        scene->removeAllUIComponent();
        scene->mainMenuClosed();
    }
}

void TaskMenu_DetialList::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kGiveUpAction) {
        reqGiveUpTask();
    }
}

void TaskMenu_DetialList::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    if (actionName(event) == TaskDetailUIHandler::kRewardAction) {
        quests::showItemOf(source, *this);
    }
}

}  // namespace velora
