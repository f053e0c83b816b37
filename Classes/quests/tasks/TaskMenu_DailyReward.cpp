#include "Classes/quests/tasks/TaskMenu_DailyReward.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/tasks/TaskDetailUIHandler.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "xuanshang/ui_xs_1.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kAcceptButton = "rewn";
constexpr const char* kHandInButton = "rewn1";
constexpr const char* kPaidRefresh = "refresh";
constexpr const char* kFreeRefresh = "freeRefresh";
constexpr const char* kNoRefresh = "freeRefresh1";
constexpr const char* kRefreshAction = "confirmRefresh";
constexpr const char* kFastAction = "confirmFastComplete";
constexpr int kTag = 1001;
constexpr int kRechargeScreen = 2000;
constexpr int kMostHandedInToAsk = 2;
constexpr uint16_t kStarFrame = 23;
constexpr float kStarOverlap = 5;
constexpr uint32_t kQualityColors[] = {0xFFFFFF, 0x3D84DC, 0xFF00FF, 0xF19C9F, 0xEB6100};

constexpr TextId kHandedIn{TextTable::TaskList, 30};
constexpr TextId kNotHandedIn{TextTable::TaskList, 31};
constexpr TextId kVipNeeded{TextTable::TaskList, 32};
constexpr TextId kDayUsedUp{TextTable::TaskList, 54};
constexpr TextId kNoMoreTasks{TextTable::TaskList, 55};

void addStar(engine::Node& stars, int index) {
    ui::UIComponent* star = atlas::picture("beibao", kStarFrame);
    star->setPositionX(static_cast<float>(index) * (star->getContentSize().width - kStarOverlap));
    stars.addChild(star, 0, index);
}

void showStars(engine::Node& stars, int count) {
    stars.setChildrenVisible(false);
    for (int index = 0; index < count; ++index) {
        if (engine::Node* star = stars.getChildByTag(index)) {
            star->setVisible(true);
        } else {
            addStar(stars, index);
        }
    }
}

void celebrate(Sound sound, EffectType effect) {
    playSound(sound);
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addEffect(effect, 0);
    }
}

}  // namespace

TaskMenu_DailyReward::TaskMenu_DailyReward() : tasks_(&quests::tasks()) {
    tasks_->setCanPopTaskDetail(false);
    NewSendHandler::listenTo<VipLvChangeNotify>(this);
}

TaskMenu_DailyReward::~TaskMenu_DailyReward() {
    if (tasks_) {
        tasks_->setCanPopTaskDetail(true);
    }
}

bool TaskMenu_DailyReward::initSelf() {
    setTag(kTag);
    list_ = init() && loadLayout(kLayout) ? quests::scrollView(*this, "gdk") : nullptr;
    if (!list_) {
        return false;
    }
    quests::makePage(*getSurface());
    for (const char* name : {kRow, kPaidRefresh, kFreeRefresh, "rw", "sysj", "sysj1"}) {
        setShown(name, false);
    }
    store_.reqDetails(this);
    scheduleUpdate();
    return true;
}

void TaskMenu_DailyReward::refreshUI() {
    const auto& details = store_.getDetails();
    for (int index = 0; index < std::ssize(details); ++index) {
        drawRow(ui::Descendants(quests::showRow(getSurface(), *list_, kRow, index)), details[index]);
    }
    quests::hideRowsFrom(*list_, details.size());
    list_->resetBounds();
    if (!details.empty()) {
        needQuery_ = std::ranges::count_if(details, &TaskDetail_DailyReward::isCommitted) <= kMostHandedInToAsk;
    }
    setText("rw1", quests::fraction(store_.getCompletedCount(), store_.getLimitCount()));
    refreshed_ = true;
}

void TaskMenu_DailyReward::drawRow(const ui::NamedComponents& row, const TaskDetail_DailyReward& detail) {
    TaskDetailUIHandler::fillDataToTaskDetailUI(&detail, {.itemListener = this,
                                                          .nameLabel = row.getUELabel("rwm"),
                                                          .targetLabel = row.getUELabel("task_desc"),
                                                          .rewardItemCanvas1 = row.getUECanvas("wpk"),
                                                          .amountLabel1 = row.getUELabel("jl5"),
                                                          .amountLabel2 = row.getUELabel("jl8")});
    row.setTextColor(
        "rwm", UtilExt::getColor(kQualityColors[detail.quality < std::size(kQualityColors) ? detail.quality : 0]));
    row.setText("rwjl", (detail.isCommitted() ? kHandedIn : kNotHandedIn).text());
    row.setShown("jl7", detail.reward.amount2 != 0);
    row.setShown("jl8", detail.reward.amount2 != 0);
    row.setShown("rwwc", detail.isCommitted());
    drawRowButtons(row, detail);
    if (engine::Node* stars = row.getUENode("stars")) {
        showStars(*stars, detail.starLevel + 1);
    }
}

void TaskMenu_DailyReward::drawRowButtons(const ui::NamedComponents& row, const TaskDetail_DailyReward& detail) const {
    const bool offered = detail.accepted == TaskData::kOffered;
    const bool underWay = !offered && !detail.isComplete() && !detail.isCommitted();
    const bool vip = quests::record().getVipInfo().m_nVipLv >= store_.getVipLimit();
    row.setShown(kAcceptButton, offered);
    row.setShown(kHandInButton, detail.isComplete());
    row.setShown("an", underWay && vip);
    row.setShown("an2", underWay && !vip);
    row.setText("hfs1", Money{detail.fastCompleteCost});
    row.setText("hfs2", kVipNeeded.format(store_.getVipLimit()));
}

void TaskMenu_DailyReward::update(float seconds) {
    if (!refreshed_) {
        return;
    }
    setShown("rw", true);
    setText("sysj1", store_.getRefreshTimeString(seconds));
    updateRefreshBtn();
}

void TaskMenu_DailyReward::updateRefreshBtn() const {
    const bool costs = store_.getRefreshTime() > 0;
    setText("hfs", Money{store_.getRefreshCost()});
    for (const char* name : {kPaidRefresh, "sysj", "sysj1"}) {
        setShown(name, !isDayUsedUp() && costs);
    }
    setShown(kFreeRefresh, !isDayUsedUp() && !costs);
    setShown(kNoRefresh, isDayUsedUp());
}

bool TaskMenu_DailyReward::canRefresh() const {
    if (isDayUsedUp()) {
        warn(kDayUsedUp);
    }
    return !isDayUsedUp();
}

engine::Node* TaskMenu_DailyReward::getPlayerHelpNode(const std::string& name) {
    const int index = quests::numberIn(name);
    return index == -1 ? nullptr : ui::Descendants(list_->getComponentByTag(index)).getUEButton(kAcceptButton);
}

void TaskMenu_DailyReward::onTaskDataUpdated(const std::vector<TaskData*>& tasks) {
    if (tasks_->getCurTaskChangedData()->getRewardTaskChanged()) {
        store_.updateAll(tasks);
        refreshUI();
    }
}

void TaskMenu_DailyReward::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "fh" || name == kFreeRefresh) {
        if (canRefresh()) {
            needQuery_ ? store_.reqRefreshListQuery(this) : store_.confirmRefreshList(this);
        }
    } else if (name == kNoRefresh) {
        warn(kNoMoreTasks);
    } else if (const size_t row = component->getTag(); row < store_.getDetails().size()) {
        onRowButton(name, store_.getDetails()[row].taskId);
    }
}

void TaskMenu_DailyReward::onRowButton(const std::string& name, uint32_t taskId) {
    if (name == kAcceptButton) {
        store_.canAcceptMore() ? store_.reqAccept(taskId, this) : warn(kNoMoreTasks);
    } else if (name == kHandInButton) {
        store_.reqComplete(taskId, 0, this);
    } else if (name == "fh1" || name == "fh2") {
        store_.reqComplete(taskId, 1, this);
    }
}

void TaskMenu_DailyReward::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    store_.onReceiveNetMsg(message);
    switch (message->getResponseType()) {
        case BountyBoardRequest::kResponse:
            refreshUI();
            break;
        case NetMsgDailyTaskAccept::kResponse:
            refreshUI();
            celebrate(Sound::TaskGet, kEffectMissionAccept);
            break;
        case NetMsgDailyTaskFastCompleteConfirm::kResponse:
            refreshUI();
            celebrate(Sound::TaskCommit, kEffectMissionComplete);
            break;
        case NetMsgDailyTaskFastCompleteQuery::kResponse:
            confirm(store_.getFastCompleteText(), kFastAction, "back");
            break;
        case NetMsgDailyTaskRefreshQuery::kResponse:
            confirm(store_.getRefreshText(), kRefreshAction, "back");
            break;
        case VipLvChangeNotify::kResponse:
            store_.reqDetails(this);
            break;
    }
}

void TaskMenu_DailyReward::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kRefreshAction) {
        store_.confirmRefreshList(this);
    } else if (action == kFastAction) {
        store_.reqComplete(store_.getCurQueryId(), 1, this);
    } else if (action == "goRecharge") {
        quests::record().setAutoOpenUiId(kRechargeScreen);
    }
}

void TaskMenu_DailyReward::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    if (actionName(event) == TaskDetailUIHandler::kRewardAction) {
        quests::showItemOf(source, *this);
    }
}

}  // namespace velora
