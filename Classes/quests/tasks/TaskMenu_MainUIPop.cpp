#include "Classes/quests/tasks/TaskMenu_MainUIPop.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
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
constexpr const char* kStandClear = "stand clear";
constexpr const char* kWatchTheHud = "watch the HUD";
constexpr float kWatchSeconds = 0.25f;
/// How far the box may lie on a control's edge, for rounding and outlines, and still leave it whole.
constexpr float kGraze = 2;

/// Whether the box lies on a part of the control and leaves the rest of it in view.
bool cutsInPart(const engine::Rect& box, const engine::Rect& control) {
    const engine::Rect common = box.intersection(control);
    return common.size.width > kGraze && common.size.height > kGraze &&
           (common.size.width < control.size.width || common.size.height < control.size.height);
}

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
    standClearOfTheHud();
    // The HUD lays itself out for a new size of the screen as the frame is drawn: the box looks for its place after.
    resized_ = engine::NotificationCenter::instance().subscribe(engine::kEventScreenResized, [this](engine::Object*) {
        scheduleOnce(kStandClear, 0, [this] { standClearOfTheHud(); });
    });
    // A control of the HUD that comes or moves while it shows, as the frame of a target that the hero fights, may
    // come under it: it looks for its place again among the controls as they show now, once it has grown to its size.
    schedule(kWatchTheHud, kWatchSeconds, [this](float) {
        if (isShowAppear()) {
            return;
        }
        // The controls as last looked at go aside, to be compared with the ones seen now in the room they leave.
        before_.swap(watched_.controls);
        if (lookAtTheControls() != before_) {
            standClearOfTheHud();
        }
    });
    growFrom({kTrackerX, ui::UEEditDecode::getRealUsedScreenSize().height / 2});
}

void TaskMenu_MainUIPop::standClearOfTheHud() {
    // It leaves the HUD its touches, so it stands where it cuts none of the HUD's words and buttons, as the top icons'
    // captions and the tracker's arrows, moving from the middle as little as it can. Where no place leaves all that
    // the screen shows, as in the meadow, where the aim and the skill pad stand beside the tracker and the chat, it
    // keeps clear of the controls at least, which the player taps beside it, and lies on a few of the words instead.
    // Where a small screen leaves no room even for that, as beside the frame of a target at the top and the skill pad,
    // it lies on the fewest of them and holds back those it cuts, which come back once it moves clear or closes.
    ui::UESurfaceNode* surface = getSurface();
    vl::UICompoment* box = surface->getMainRoot();
    if (!box) {
        return;
    }
    heldBack_.giveBack();
    Kept shown = whatTheScreenShows(this);
    const engine::Point before = surface->getPosition();
    if (!moveClearOf(*surface, *box, shown)) {
        surface->setPosition(before);
        shown.words.clear();
        shown.icons.clear();
        shown.ribbons.clear();
        if (!moveClearOf(*surface, *box, shown)) {
            // As the NPC's words do, it holds back for as long as it stands there the few controls that it would cut
            // in two.
            // A frame that holds other controls, as the skill pad's, is the panel they stand on, not one of them.
            const engine::Rect at = screenBoxOf(*box);
            const std::vector<HudControl> controls = controlsOfTheHud();
            const auto holdsOthers = [&](const HudControl& control) {
                return std::ranges::any_of(controls, [&](const HudControl& other) {
                    return other.node != control.node && control.node->findChildRecursion(other.node);
                });
            };
            for (const HudControl& control : controls) {
                if (cutsInPart(at, control.box) && !holdsOthers(control)) {
                    heldBack_.hold(*control.node);
                }
            }
        }
    }
    lookAtTheControls();
}

const std::vector<engine::Rect>& TaskMenu_MainUIPop::lookAtTheControls() {
    whatTheScreenShows(this, watched_);
    return watched_.controls;
}

void TaskMenu_MainUIPop::onExit() {
    resized_.reset();
    heldBack_.giveBack();
    MenuController::onExit();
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
