#include "Classes/quests/tasks/TaskMenu_MainUIPop.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "renwu/ui_renwu_tanchu.gui.xml";
constexpr const char* kFunctionButton = "js";
constexpr int kTag = 5;
constexpr float kTrackerX = 100;

}  // namespace

TaskMenu_MainUIPop* TaskMenu_MainUIPop::create(TaskData* task) {
    auto* dialog = engine::initialised(new TaskMenu_MainUIPop, &TaskMenu_MainUIPop::initSelf, task);
    if (GameScene* scene = GameScene::getInstance(); dialog && scene && scene->getGameMenu()) {
        scene->getGameMenu()->removeChildByTag(kTag);
        scene->addUIComponent(dialog, 0, kTag, false);
    }
    return dialog;
}

TaskMenu_MainUIPop::~TaskMenu_MainUIPop() {
    TaskPopMenuManager::instance()->setIsPoped(0);
}

bool TaskMenu_MainUIPop::initSelf(TaskData* task) {
    if (!task || !init() || !loadLayout(kLayout) || !findComponents()) {
        return false;
    }
    taskId_ = task->id;
    // The pop-up stands beside the HUD rather than over it: the world map's button and the rest stay in reach.
    getSurface()->setTouchEnable(false);
    getSurface()->setVisible(false);
    if (task->isAutoAccept() && task->taskAccept == TaskData::kOffered) {
        perform(TaskDetailUIHandler::kAccept);
    } else if (task->isAutoComplete() && task->isCompleted()) {
        perform(TaskDetailUIHandler::kHandIn);
    } else {
        quests::tasks().setDetailUpdateListener(this);
        quests::tasks().reqTaskDetailById(taskId_);
        setIsWaitInit(true);
    }
    return true;
}

bool TaskMenu_MainUIPop::findComponents() {
    panel_ = {.itemListener = this,
              .nameLabel = getUELabel("rwmc"),
              .descCanvas = getUECanvas("miaoshu1"),
              .rewardItemCanvas1 = getUECanvas("jl1"),
              .rewardItemCanvas2 = getUECanvas("jl2"),
              .amountLabel1 = getUELabel("jl5"),
              .amountLabel2 = getUELabel("jl8"),
              .funcButton = getUEButton(kFunctionButton)};
    for (const char* name : {"jl1", "jl2", kFunctionButton}) {
        setShown(name, false);
    }
    return panel_.nameLabel && panel_.descCanvas && panel_.rewardItemCanvas1 && panel_.rewardItemCanvas2 &&
           panel_.amountLabel1 && panel_.amountLabel2 && panel_.funcButton;
}

void TaskMenu_MainUIPop::reqAcceptTask() const {
    quests::tasks().reqAcceptTaskById(taskId_);
}

void TaskMenu_MainUIPop::reqCompleteTask() const {
    quests::tasks().reqCompleteTaskById(taskId_);
}

void TaskMenu_MainUIPop::onUpdateTaskDetail(const std::vector<TaskDetail*>& details) {
    if (details.empty()) {
        setClosed();
        return;
    }
    setIsWaitInit(false);
    TaskDetailUIHandler::fillDataToTaskDetailUI(details.front(), panel_);
    if (vl::UIScrollView* description = quests::scrollView(*this, "liebiao1")) {
        description->resetBounds();
    }
    getSurface()->setVisible(true);
    // It leaves the HUD its touches, so it stands where it cuts none of the HUD's words and buttons, as the top icons'
    // captions and the tracker's arrows, moving from the middle as little as it can.
    if (vl::UICompoment* box = getSurface()->getMainRoot()) {
        moveClearOf(*getSurface(), *box, whatTheScreenShows(this));
    }
    growFrom({kTrackerX, ui::UEEditDecode::getRealUsedScreenSize().height / 2});
}

void TaskMenu_MainUIPop::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == kFunctionButton) {
        perform(component->getTag());
    }
}

void TaskMenu_MainUIPop::perform(int function) {
    TaskDataWrap& tasks = quests::tasks();
    if (function == TaskDetailUIHandler::kAccept) {
        reqAcceptTask();
    } else if (function == TaskDetailUIHandler::kHandIn) {
        reqCompleteTask();
    } else if (function == TaskDetailUIHandler::kGo && tasks.willAutoRun(tasks.getTaskById(taskId_))) {
        GameScene::getInstance()->removeAllUIComponent();
    }
    tasks.setCreateNewDetail(true);
    setClosed();
}

void TaskMenu_MainUIPop::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    if (actionName(event) == TaskDetailUIHandler::kRewardAction) {
        quests::showItemOf(source, *this);
    }
}

}  // namespace velora
