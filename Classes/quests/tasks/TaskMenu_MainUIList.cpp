/*
 * Shows tasks in a scroll pane borrowed from TaskFrame's surface and acts when a row's go button
 * is touched. New data enters through onTaskDataUpdated, which stores weak handles in shown_, sets
 * the row count and decides whether the pane scrolls; the rows are then filled from shown_ by
 * index. A touch leads to pursue, which tries one way of helping after another until one takes the
 * task. Answers to its network check arrive in onReceived, and those to its dialog in
 * messageAction. initSelf must have succeeded first, since the other methods use the pane and the
 * rows without testing them.
 */
#include "Classes/quests/tasks/TaskMenu_MainUIList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/DailyTaskMessages.h"
#include "Classes/quests/tasks/TaskDetailUIHandler.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/components/CutShort.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kRow = "rwk";
constexpr const char* kGoButton = "hd";
constexpr const char* kTitle = "ms1";
/// Between the end of a title and the go button.
constexpr float kTitleGap = 2;
/// The least share of its size that a long title is drawn at, which still reads well.
constexpr float kSmallestTitle = 0.75f;
constexpr const char* kLeaveAction = "goUnderCity";
// Guides can point at rows 0 to 2. As an index, 3 also serves getTaskNodeById as the mark for a
// task that isn't listed.
constexpr int kRowsForGuides = 3;
constexpr float kTileSize = 32;
constexpr float kArrowSeconds = 2;

constexpr uint16_t kScreensOpenAnywhere[] = {1002, 400, 410};
// For an unfinished task with one of these screens, divertOutsideCity offers to leave the map
// instead of just warning.
constexpr uint16_t kDungeonScreens[] = {1100, 1101, 1102, 1103};
constexpr uint16_t kScreensOfOneDungeon[] = {1100, 1104};
constexpr uint16_t kRefineScreen = 1301;
constexpr uint16_t kDailyScreen = 1500;

constexpr TextId kOffered{TextTable::TaskList, 10};
constexpr TextId kRefineInCity{TextTable::TaskList, 57};
constexpr TextId kGoToCity{TextTable::TaskList, 58};
constexpr TextId kLevelNeeded{TextTable::TaskList, 63};

bool isAmong(uint16_t screen, const auto& screens) {
    return std::ranges::count(screens, screen) != 0;
}

bool isAboveHero(const TaskData& task) {
    // The needed level itself is enough: a task with minLevel 30 is above a hero of level 29, but
    // not one of level 30.
    return task.minLevel > quests::record().getLevel();
}

bool isInDungeon() {
    return quests::record().getMapType() == kMapTypeUndercity;
}

const TaskData* taskNamed(const std::string& taskId) {
    const int id = quests::numberIn(taskId);
    return id == -1 ? nullptr : quests::tasks().getTaskById(id);
}

engine::Color3B lineColorOf(const TaskData& task) {
    if (task.kind != TaskData::kForecast) {
        // The level is tested before completion, so a completed task that is above the hero's
        // level is still red.
        if (isAboveHero(task)) {
            return {255, 0, 0};
        }
        if (task.isCompleted()) {
            return {255, 255, 0};
        }
    }
    return {255, 255, 255};
}

void addLine(engine::Node& area, const std::string& text, const engine::Size& box, engine::Color3B color) {
    auto* line =
        engine::Label::create(text, "song", 16, box, engine::TextAlignment::Left, engine::VerticalAlignment::Top);
    line->setAnchorPoint({0, 1});
    // The negative scale mirrors the label about its anchor line, so a box 20 high covers y 4 to
    // 24 instead of -16 to 4.
    line->setScaleY(-1);
    line->setColor(color);
    line->setPosition({2, 4});
    area.addChild(line);
}

void drawProgress(engine::Node& area, const TaskData& task) {
    const engine::Color3B color = lineColorOf(task);
    const bool accepted = task.taskAccept == TaskData::kAccepted;
    // A forecast, or an accepted task still under way, shows its first condition, wrapped to the
    // area; without conditions the area stays empty. In the other branch an accepted task is a
    // completed one, so its state is shown, and any other task reads as offered.
    if (task.kind == TaskData::kForecast || (accepted && !task.isCompleted())) {
        if (!task.conditions.empty()) {
            addLine(area, task.conditions.front().text, area.getContentSize(), color);
        }
    } else {
        addLine(area, accepted ? TaskDetailUIHandler::stateOf(task) : kOffered.text(), {}, color);
    }
}

/// Sets the label's size as a share of its own, keeping the way that it faces.
void scaleTitle(engine::Label& label, float share) {
    label.setScaleX(std::copysign(share, label.getScaleX()));
    label.setScaleY(std::copysign(share, label.getScaleY()));
}

/// A long title is read whole, where the row's go button begins, rather than running on under its arrow: one a little
/// too wide is drawn smaller, down to the least size that reads well. Only one too long even then is cut short with an
/// ellipsis, at that size.
void fitTitle(const ui::Descendants& row) {
    ui::UEPLabel* title = row.getUELabel(kTitle);
    const engine::Node* button = row.getUEButton(kGoButton);
    engine::Label* label = title ? title->getLabel() : nullptr;
    if (!label || !button) {
        return;
    }
    // A row that showed another task before may have drawn its title smaller.
    scaleTitle(*label, 1);
    // Both boxes are taken on the screen, so that the label and the button can be compared
    // whatever their own scales and parents are.
    const float end = screenBoxOf(*button).getMinX() - kTitleGap;
    // The label is measured anew at each call, which lets cutShort use the same test while it
    // changes the text.
    const auto fits = [&] { return screenBoxOf(*label).getMaxX() <= end; };
    if (fits()) {
        return;
    }
    const engine::Rect box = screenBoxOf(*label);
    // A title 100 wide that starts at x 20, with the end at 100, gets 80 / 100 = 0.8 and fits.
    // With the end at 80 the share would be 0.6, so 0.75 is used; the title then reaches x 95 and
    // has to be cut.
    scaleTitle(*label, std::max((end - box.getMinX()) / box.size.width, kSmallestTitle));
    if (fits()) {
        return;
    }
    ui::cutShort(*label, fits);
}

void pointArrowsAt(engine::Point target) {
    if (GameWayArrow* arrows = GameWayArrow::GetInstance()) {
        arrows->setArrows(target, true, kArrowSeconds);
    }
}

void adviseOnLevels(const TaskData& task) {
    warn(kLevelNeeded.format(task.minLevel));
    if (vl::existData("luacode/ItemGotoUI.lua")) {
        // The form, and the template, icon and quality of the item that stands for experience.
        LuaCodeExecutor::runFunction("ItemGotoUI.showMainUIForm", 5002, 10056, 10038, 5);
    }
}

// Having no world or no hero counts as not being in battle, and without a mercenary the hero alone
// decides. messageAction picks the way home by this.
bool isPartyInBattle() {
    const GameWorld* world = GameWorld::current();
    if (!world || !world->user) {
        return false;
    }
    const auto* mercenary = world->findUnit<UnitSprite>(world->user->getMercenaryUnitId());
    return world->user->isBattle() || (mercenary && mercenary->isBattle());
}

}  // namespace

TaskMenu_MainUIList::TaskMenu_MainUIList() = default;

TaskMenu_MainUIList::~TaskMenu_MainUIList() {
    // The dialog that divertOutsideCity queues holds this object as its listener, so it is taken
    // off the queue before it goes.
    if (TopLayer* top = TopLayer::existing()) {
        top->removeQueMessageListener(this);
    }
}

bool TaskMenu_MainUIList::initSelf(int listHeight) {
    const TaskFrame* frame = TaskFrame::getInstance();
    surface_ = frame ? frame->getSurface() : nullptr;
    if (!surface_) {
        return false;
    }
    listHeight_ = static_cast<float>(listHeight);
    rowTemplate_ = surface_->getUECanvas(kRow);
    scrollView_ = quests::scrollView(*surface_, kPane);
    if (!rowTemplate_ || !scrollView_) {
        return false;
    }
    scrollView_->setShowSlider(true);
    // Every row is a copy, the first in the template's place; the template stays hidden and answers to no index.
    rowTemplate_->setVisible(false);
    rowTemplate_->setTag(engine::Node::kNoTag);
    rows_ = std::make_unique<ui::RecycledRows>(
        scrollView_, rowTemplate_->getPosition(),
        [this](int tag) { return ui::UEEditDecode::getInstance()->copyWithSurface(surface_, kRow, tag); },
        [this](engine::Node& row, int index) { fillRow(row, index); });
    // A row keeps its task when the tasks move, so that the guide's spotlight on a task's button stays on that task.
    rows_->identifyEntries([this](int index) {
        const TaskData* task = index < std::ssize(shown_) ? shown_[index].get() : nullptr;
        // The kind fills the upper 32 bits and the id the lower ones, so equal ids of two kinds
        // stay apart: kind 2 with id 7 gives 2 * 4294967296 + 7 = 8589934599. An entry without a
        // task gets a negative key of its own, -1 for index 0 and -4 for index 3, which can't meet
        // a task's key.
        return task ? int64_t{task->kind} << 32 | task->id : -1 - int64_t{index};
    });
    surface_->setTouchListener(this);
    observeNotifications(this, &TaskMenu_MainUIList::onNotificated);
    return true;
}

void TaskMenu_MainUIList::onEnter() {
    UIStage::onEnter();
    onTaskDataUpdated(quests::tasks().getAllTasks());
}

void TaskMenu_MainUIList::onNotificated(NotificationRoleLvup&) {
    // A new level can bring tasks within the hero's reach, so the store sorts them before the list
    // is read again; refilling the rows also renews their colours.
    quests::tasks().reorderAllTasks();
    onTaskDataUpdated(quests::tasks().getAllTasks());
}

void TaskMenu_MainUIList::scrollToTop() {
    scrollView_->lookAt(0, 0, false);
}

engine::Node* TaskMenu_MainUIList::getTaskNodeById(const std::string& taskId) const {
    // The row that shows the task now, which is the row drawn for it: the store may have sorted its tasks anew since.
    int index = 0;
    // The number 0 asks for the first row, whichever task it shows.
    if (quests::numberIn(taskId) != 0) {
        const TaskData* task = taskNamed(taskId);
        // The task is tested too: a handle in shown_ whose task has gone also reads as null and
        // would otherwise match an unknown id.
        const auto found = std::ranges::find_if(shown_, [&](const auto& shown) { return task && shown.get() == task; });
        index = found != shown_.end() ? static_cast<int>(found - shown_.begin()) : kRowsForGuides;
    }
    if (index >= kRowsForGuides) {
        return nullptr;
    }
    engine::Node* button = ui::Descendants(rows_->rowAt(index)).getUEButton(kGoButton);
    return button && button->isVisible() ? button : nullptr;
}

int TaskMenu_MainUIList::getTaskAccept(const std::string& taskId) const {
    const TaskData* task = taskNamed(taskId);
    return task ? task->taskAccept : -1;
}

int TaskMenu_MainUIList::getTaskState(const std::string& taskId) const {
    const TaskData* task = taskNamed(taskId);
    return task ? task->taskState : -1;
}

void TaskMenu_MainUIList::onTaskDataUpdated(const std::vector<TaskData*>& tasks) {
    const int count = static_cast<int>(tasks.size());
    for (const TaskData* task : tasks) {
        // A helpId of 0 means that the task has no guide, and none is registered during the demo
        // story.
        if (task->helpId != 0 && !quests::record().getDemoStory()) {
            PlayerHelpTrigger::getInstance()->addTaskHelp(task);
        }
    }
    // Set before the row count, because the callbacks that identify and fill the rows read shown_.
    shown_.assign(tasks.begin(), tasks.end());
    rows_->setCount(count);
    // Four rows 60 high make 240 and scroll in a list 200 high; rows that fill the height exactly
    // don't.
    setScrolling(static_cast<float>(count) * rowTemplate_->getContentSize().height > listHeight_);
}

void TaskMenu_MainUIList::fillRow(engine::Node& node, int index) const {
    const TaskData* shown = index < std::ssize(shown_) ? shown_[index].get() : nullptr;
    if (!shown) {
        return;
    }
    const TaskData& task = *shown;
    const ui::Descendants row(&node);
    const bool forecast = task.kind == TaskData::kForecast;
    row.setText(kTitle, forecast ? task.name : TaskDetailUIHandler::titleOf(task),
                forecast || task.kind == TaskData::kMain ? vl::COLOR_ORANGE : vl::COLOR_WHITE);
    // Fitting measures the label, so it follows the new text.
    fitTitle(row);
    // drawProgress adds a new label each time, so the area is emptied first, or a reused row would
    // pile up the lines of its former tasks.
    if (auto* area = quests::emptied(row, "ms2")) {
        area->setEnable(false);
        drawProgress(*area, task);
    }
    row.setShown(kGoButton, true);
}

void TaskMenu_MainUIList::setScrolling(bool scrolls) {
    scrollView_->setEnableScrollV(scrolls);
    for (const char* name : {"root", "totalcontainers", kPane}) {
        UIUtils::setEnableUENode(surface_, name, scrolls, true);
    }
    scrollView_->setEnable(scrolls);
    // The bounds are renewed before they are read below, so that the position is checked against
    // the present rows.
    scrollView_->resetBounds();

    const float top = scrollView_->getViewPortRect().y;
    const float contentHeight = scrollView_->getLocalBounds().height;
    if (!scrolls) {
        // A list that can't be scrolled goes back to its top, since the player couldn't drag it
        // there.
        scrollToTop();
    } else if (top > 0 && scrollView_->getContentSize().height > contentHeight - top) {
        // After the list has shrunk, the pane may look past its end. With content 300 high, a pane
        // of 200 and top 150, only 150 is left to show, so the view moves to the end; with top 80,
        // 220 is left and it stays.
        scrollView_->lookAt(0, contentHeight, false);
    }
}

void TaskMenu_MainUIList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    // A negative tag becomes a huge number as size_t and fails the range test, and the last test
    // drops a task that has gone since the row was drawn.
    if (const size_t index = component->getTag(); name == kGoButton && index < shown_.size() && shown_[index]) {
        pursue(*shown_[index]);
    }
}

// Each way is tried only when those before it declined, and a true result means that the touch is
// dealt with. The order matters, as these calls act and don't just test: they may warn, open a
// screen or send a message. The pop-up menu comes last, and a forecast doesn't get one.
void TaskMenu_MainUIList::pursue(TaskData& task) {
    if (quests::tasks().willAutoRun(&task)) {
        if (isInDungeon()) {
            // The path is given in tiles and the arrows take points: tile (10, 5) becomes (320,
            // 160).
            pointArrowsAt({task.autoPathing.x * kTileSize, task.autoPathing.y * kTileSize});
        }
    } else if (isAboveHero(task)) {
        adviseOnLevels(task);
    } else if (!divertOutsideCity(task) && !willOpenUI(task) && !needCheckTask(task) &&
               task.kind != TaskData::kForecast) {
        TaskPopMenuManager::instance()->push(task.id);
    }
}

// Returns true when it has dealt with the touch. In a major city that is no guild hall it declines
// every task; elsewhere it also declines completed ones, except that abroad the refine and daily
// screens still bring a warning.
bool TaskMenu_MainUIList::divertOutsideCity(const TaskData& task) {
    const bool abroad = !quests::record().getIsMajorCity();
    const bool inGuildHall = quests::record().getMapType() == kMapTypeLegion;
    const bool open = !task.isCompleted();
    const auto offerToLeave = [this] {
        PopUpUI::createPopUpUI(kLeaveAction, "cancel", kGoToCity.text(), this)->enqueue();
    };

    if (abroad && open && isAmong(task.openUiId, kScreensOpenAnywhere)) {
        willOpenUI(task);
    } else if (abroad && open && !isAmong(task.openUiId, kDungeonScreens)) {
        warn(kGoToCity);
    } else if ((abroad || inGuildHall) && open) {
        // Reached abroad for a dungeon screen, the others having been handled above, and in a
        // guild hall that counts as a major city, whatever the screen.
        offerToLeave();
    } else if (abroad && task.openUiId == kRefineScreen) {
        warn(kRefineInCity);
    } else if (abroad && task.openUiId == kDailyScreen) {
        warn(kGoToCity);
    } else {
        return false;
    }
    return true;
}

bool TaskMenu_MainUIList::willOpenUI(const TaskData& task) {
    if (!task.isOpenUI()) {
        return false;
    }
    ScreenData data;
    if (isAmong(task.openUiId, kScreensOfOneDungeon)) {
        const auto* dungeon = dynamic_cast<const TaskOpenUIData_Dungeon*>(task.openUiData.get());
        if (!dungeon) {
            // Without dungeon data the screen isn't opened, and false lets pursue go on to its
            // next way.
            return false;
        }
        data.dungeon = {static_cast<int16_t>(dungeon->param1), static_cast<int16_t>(dungeon->param2),
                        static_cast<int16_t>(dungeon->param3)};
    }
    return GotoUI::withMainAndSubIndex(task.openUiId, 0, data) != 0;
}

bool TaskMenu_MainUIList::needCheckTask(const TaskData& task) {
    const bool needed = task.taskState == TaskData::kUnderWay && isInDungeon();
    if (needed) {
        // The answer comes to onReceived, which decides what to show; until then the true result
        // keeps pursue from opening the menu.
        NewSendHandler::sendNetMsg(new NetMsgDailyTaskCheck(task.id), this);
    }
    return needed;
}

void TaskMenu_MainUIList::onReceived(NormalNetMsg* message) {
    const auto* check = message->as<NetMsgDailyTaskCheck>();
    if (!check) {
        return;
    }
    const NetMsgDailyTaskCheckData& found = check->getData();
    if (!check->succeeded()) {
        warn(check->getWarningText());
    } else if (found.kind == NetMsgDailyTaskCheckData::kShowTheWay) {
        isInDungeon() ? pointArrowsAt({}) : warn(found.text);
    } else if (found.kind != NetMsgDailyTaskCheckData::kNothingToDo) {
        // The value in the answer is used as the id of the task to pop up, which need not be the
        // one asked about.
        TaskPopMenuManager::instance()->push(found.value);
    }
}

void TaskMenu_MainUIList::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) != kLeaveAction) {
        return;
    }
    // The place and the battle are looked at when the player answers, not when the dialog was
    // queued, so the message fits where the hero is now. The guild hall is tested first and has
    // its own message, in battle or not.
    if (quests::record().getMapType() == kMapTypeLegion) {
        NewSendHandler::sendNetMsg(new LegionMapLeaveNetMsg);
    } else if (isPartyInBattle()) {
        NewSendHandler::sendNetMsg(new BackToHomeMapPosMsg);
    } else {
        NewSendHandler::sendNetMsg(new GoBackMajorCityNetMsg);
    }
}

}  // namespace velora
