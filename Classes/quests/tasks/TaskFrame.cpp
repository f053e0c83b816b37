/*
 * Holds the task list at the edge of the HUD and passes questions about single tasks on to it. The
 * layout supplies the surface and the height of the list, which showTask creates on first use. The
 * frame as a whole hides while the main menu is shown and returns when it goes.
 */
#include "Classes/quests/tasks/TaskFrame.h"

#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/tasks/TaskMenu_MainUIList.h"
#include "Classes/world/MapType.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_zhujiemian_renwu.gui.xml";
constexpr engine::Point kSurfacePlace{0, 180};
constexpr engine::Point kListPlace{5, 183};
constexpr int kListOrder = 2;

engine::Weak<TaskFrame> instance;

}  // namespace

TaskFrame* TaskFrame::getInstance() {
    return instance;
}

bool TaskFrame::init() {
    using ui::UEEditDecode;
    // A newer frame takes the place of an older one here, even before its layout has been loaded.
    instance = this;
    surface_ = UEEditDecode::getInstance()->createFromFile(kLayout);
    if (!surface_ || !surface_->getUECanvas("totalcontainers")) {
        return false;
    }
    addChild(surface_);
    surface_->setTouchEnable(false);
    surface_->setPosition(kSurfacePlace);
    showTask();
    // With a screen height of 720 and an offset of 10, y is 700. The negative scale below turns
    // the vertical axis over, so the places of the surface and the list count downwards from
    // there.
    setPosition({UEEditDecode::getRealZeroPositon().x,
                 UEEditDecode::getRealUsedScreenSize().height - 2 * UEEditDecode::getRealOffetPoint().y});
    setScaleY(-1);
    observeNotifications(this, &TaskFrame::onNotificated);
    return true;
}

void TaskFrame::showTask() {
    if (taskList_) {
        taskList_->setVisible(true);
        return;
    }
    const auto* pane = surface_->getUENode(TaskMenu_MainUIList::kPane);
    // If the pane is missing or the list cannot be made, taskList_ stays null and the next call
    // tries again.
    taskList_ = pane ? TaskMenu_MainUIList::create(pane->getHeigh()) : nullptr;
    if (taskList_) {
        taskList_->setPosition(kListPlace);
        addChild(taskList_, kListOrder);
    }
}

engine::Node* TaskFrame::getPlayerHelpNode(const std::string& taskId) {
    if (!taskList_) {
        return nullptr;
    }
    // Scrolled before the lookup, so the node is handed out with the list already at its top. The
    // list moves even if the task is not found.
    taskList_->scrollToTop();
    return taskList_->getTaskNodeById(taskId);
}

int TaskFrame::getTaskAccept(const std::string& taskId) const {
    return taskList_ ? taskList_->getTaskAccept(taskId) : -1;
}

int TaskFrame::getTaskState(const std::string& taskId) const {
    return taskList_ ? taskList_->getTaskState(taskId) : -1;
}

void TaskFrame::onNotificated(NotificationShowMainMenuUI& menu) {
    // On this kind of map the menu has no say over the frame, whose visibility stays as it is.
    if (quests::record().getMapType() == kMapTypTrialTower) {
        return;
    }
    // Shown again through the HUD, which keeps the frame hidden while the guild war's targets stand in its place.
    if (auto* hud = dynamic_cast<MainUI*>(getParent())) {
        hud->setTaskFrameVisible(!menu.getVisible());
    } else {
        setVisible(!menu.getVisible());
    }
}

}  // namespace velora
