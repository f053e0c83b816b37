/*
 * Runs the bounty board: its rows, its refresh buttons and the requests behind them. Touches and
 * confirmed dialogs turn into requests through store_; a successful reply goes into store_ first
 * and is then drawn from there, so the rows never read a message directly. Between replies, update
 * keeps the countdown and the refresh buttons current. The rows are recycled, so drawing one has
 * to set everything that differs between tasks.
 */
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
#include "ui/lists/RecycledRows.h"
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
// While no more than this many tasks on the board are handed in, a refresh asks before it replaces
// the others.
constexpr int kMostHandedInToAsk = 2;
constexpr uint16_t kStarFrame = 23;
constexpr float kStarOverlap = 5;

constexpr TextId kHandedIn{TextTable::TaskList, 30};
constexpr TextId kNotHandedIn{TextTable::TaskList, 31};
constexpr TextId kVipNeeded{TextTable::TaskList, 32};
constexpr TextId kDayUsedUp{TextTable::TaskList, 54};
constexpr TextId kNoMoreTasks{TextTable::TaskList, 55};

void addStar(engine::Node& stars, int index) {
    ui::UIComponent* star = atlas::picture("beibao", kStarFrame);
    // Stars overlap by 5: at a width of 30 they stand at 0, 25 and 50.
    star->setPositionX(static_cast<float>(index) * (star->getContentSize().width - kStarOverlap));
    stars.addChild(star, 0, index);
}

/// The stars that a row has are shown again, in their order, whatever task the row showed before.
void showStars(engine::Node& stars, int count) {
    // Each child of the node counts as a star. Going from three stars to five shows the three and
    // adds indices 3 and 4; going from three to two hides the last.
    const int made = static_cast<int>(stars.getChildren().size());
    for (int index = 0; index < made; ++index) {
        stars.getChildren()[index]->setVisible(index < count);
    }
    for (int index = made; index < count; ++index) {
        addStar(stars, index);
    }
}

void celebrate(Sound sound, EffectType effect) {
    playSound(sound);
    // The sound plays even without a scene, the effect needs one.
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addEffect(effect, 0);
    }
}

}  // namespace

TaskMenu_DailyReward::TaskMenu_DailyReward() : tasks_(&quests::tasks()) {
    // Holds back the task detail pop-up for as long as the board lives. The destructor must undo
    // it, or the pop-up would stay off after the board has gone.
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
    // The order matters: base set-up, then the layout, then the list inside it. A failure of any
    // of them leaves list_ null.
    list_ = init() && loadLayout(kLayout) ? quests::scrollView(*this, "gdk") : nullptr;
    if (!list_) {
        return false;
    }
    quests::makePage(*getSurface());
    // These stay hidden until there is data: update and updateRefreshBtn show the refresh parts
    // after the first reply, and the template itself is only copied.
    for (const char* name : {kRow, kPaidRefresh, kFreeRefresh, "rw", "sysj", "sysj1"}) {
        setShown(name, false);
    }
    // The rows are copies of the hidden template, at its x, one below the other from the top of the list.
    const engine::Node* rowTemplate = getUENode(kRow);
    // The template's x is read before the list is emptied below.
    const engine::Point firstPlace(rowTemplate ? rowTemplate->getPositionX() : 0, 0);
    list_->removeAllComponent();
    rows_ = std::make_unique<ui::RecycledRows>(
        list_, firstPlace, [this](int tag) -> engine::Node* { return copyTemplate(kRow, tag); },
        [this](engine::Node& row, int index) {
            if (const auto& details = store_.getDetails(); index < std::ssize(details)) {
                drawRow(ui::Descendants(&row), details[index]);
            }
        });
    // A row goes on showing its task when the board is drawn again, so that the guide's button stays with it.
    rows_->identifyEntries([this](int index) {
        const auto& details = store_.getDetails();
        // An index past the end gets a negative id, 0 giving -1 and 3 giving -4. Such ids differ
        // from one another and from the task ids, which are unsigned.
        return index < std::ssize(details) ? static_cast<int64_t>(details[index].taskId) : -1 - int64_t{index};
    });
    // Sent once rows_ exists, because the reply leads to refreshUI, which uses it unchecked.
    store_.reqDetails(this);
    scheduleUpdate();
    return true;
}

void TaskMenu_DailyReward::refreshUI() {
    const auto& details = store_.getDetails();
    rows_->setCount(static_cast<int>(details.size()));
    if (!details.empty()) {
        // With two of five tasks handed in a refresh still asks first; with three it goes straight
        // through. An empty board keeps the previous answer.
        needQuery_ = std::ranges::count_if(details, &TaskDetail_DailyReward::isCommitted) <= kMostHandedInToAsk;
    }
    setText("rw1", quests::fraction(store_.getCompletedCount(), store_.getLimitCount()));
    // From now on update may draw; before the first data it would show a countdown that means
    // nothing.
    refreshed_ = true;
}

void TaskMenu_DailyReward::drawRow(const ui::NamedComponents& row, const TaskDetail_DailyReward& detail) {
    // Only the components named here are filled. The description and the two buttons stay null and
    // are skipped, since a row has its own set of buttons.
    TaskDetailUIHandler::fillDataToTaskDetailUI(&detail, {.itemListener = this,
                                                          .nameLabel = row.getUELabel("rwm"),
                                                          .targetLabel = row.getUELabel("task_desc"),
                                                          .rewardItemCanvas1 = row.getUECanvas("wpk"),
                                                          .amountLabel1 = row.getUELabel("jl5"),
                                                          .amountLabel2 = row.getUELabel("jl8")});
    // The daily reward counts its qualities from one below the items' table: its 1 is their blue.
    const int quality = detail.quality < 5 ? detail.quality + 1 : 0;
    // A quality of 1 becomes 2 and 4 becomes 5, while 5 and above fall back to 0.
    row.setTextColor("rwm", UtilExt::getColor(UtilExt::getTABLE_ITEMCOLOR(quality)));
    row.setText("rwjl", (detail.isCommitted() ? kHandedIn : kNotHandedIn).text());
    // The second amount and its companion vanish together when it is zero, and are shown again
    // when the row passes to a task that has one.
    row.setShown("jl7", detail.reward.amount2 != 0);
    row.setShown("jl8", detail.reward.amount2 != 0);
    row.setShown("rwwc", detail.isCommitted());
    drawRowButtons(row, detail);
    if (engine::Node* stars = row.getUENode("stars")) {
        // Star levels count from 0, so level 0 shows one star.
        showStars(*stars, detail.starLevel + 1);
    }
}

void TaskMenu_DailyReward::drawRowButtons(const ui::NamedComponents& row, const TaskDetail_DailyReward& detail) const {
    const bool offered = detail.accepted == TaskData::kOffered;
    // What remains when a task is neither on offer, complete nor handed in. Only then does the VIP
    // level choose between the two fast-completion parts; a level equal to the limit is enough.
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
    // The store gets the frame's seconds before updateRefreshBtn reads the time left, so the
    // buttons go by its state after this call.
    setText("sysj1", store_.getRefreshTimeString(seconds));
    updateRefreshBtn();
}

// One of three states shows: the day used up, a paid refresh with its countdown while time is
// left, or a free refresh once it has reached 0. The first outranks the other two.
void TaskMenu_DailyReward::updateRefreshBtn() const {
    const bool costs = store_.getRefreshTime() > 0;
    setText("hfs", Money{store_.getRefreshCost()});
    for (const char* name : {kPaidRefresh, "sysj", "sysj1"}) {
        setShown(name, !isDayUsedUp() && costs);
    }
    setShown(kFreeRefresh, !isDayUsedUp() && !costs);
    setShown(kNoRefresh, isDayUsedUp());
}

// Also warns the player when it refuses, so it belongs in the answer to a touch and not in drawing
// code.
bool TaskMenu_DailyReward::canRefresh() const {
    if (isDayUsedUp()) {
        warn(kDayUsedUp);
    }
    return !isDayUsedUp();
}

engine::Node* TaskMenu_DailyReward::getPlayerHelpNode(const std::string& name) {
    // The name carries the number of the row. No number, or no row at that place, gives null.
    const int index = quests::numberIn(name);
    engine::Node* row = index == -1 ? nullptr : rows_->rowAt(index);
    return row ? ui::Descendants(row).getUEButton(kAcceptButton) : nullptr;
}

void TaskMenu_DailyReward::onTaskDataUpdated(const std::vector<TaskData*>& tasks) {
    // Changes to other kinds of task do not redraw the board.
    if (tasks_->getCurTaskChangedData()->getRewardTaskChanged()) {
        store_.updateAll(tasks);
        refreshUI();
    }
}

void TaskMenu_DailyReward::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "fh" || name == kFreeRefresh) {
        if (canRefresh()) {
            // The query's reply opens a dialog, and confirming it sends the actual refresh;
            // without the query the refresh is sent at once.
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
        // The second argument tells the two ways of completing apart: 0 hands in a finished task,
        // 1 asks for fast completion.
        store_.reqComplete(taskId, 0, this);
    } else if (name == "fh1" || name == "fh2") {
        store_.reqComplete(taskId, 1, this);
    }
}

void TaskMenu_DailyReward::onReceived(NormalNetMsg* message) {
    // A failed reply never reaches the store, so the board keeps its last good state.
    if (!message->succeeded()) {
        return;
    }
    // Has to come before the switch, since the redraw and the dialog texts below are read from the
    // store.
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
            // A query changes nothing on the board. It only opens a dialog, whose action name
            // comes back through messageAction.
            confirm(store_.getFastCompleteText(), kFastAction, "back");
            break;
        case NetMsgDailyTaskRefreshQuery::kResponse:
            confirm(store_.getRefreshText(), kRefreshAction, "back");
            break;
        case VipLvChangeNotify::kResponse:
            // Whether a row offers fast completion depends on the VIP level, so the board is
            // requested anew and redrawn by the reply.
            store_.reqDetails(this);
            break;
    }
}

void TaskMenu_DailyReward::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kRefreshAction) {
        store_.confirmRefreshList(this);
    } else if (action == kFastAction) {
        // The dialog knows no row, so the task is the one that the store keeps as its current
        // query.
        store_.reqComplete(store_.getCurQueryId(), 1, this);
    } else if (action == "goRecharge") {
        quests::record().setAutoOpenUiId(kRechargeScreen);
    }
}

void TaskMenu_DailyReward::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    // The reward cells that TaskDetailUIHandler fills name this board as their listener and report
    // under this action; others are ignored.
    if (actionName(event) == TaskDetailUIHandler::kRewardAction) {
        quests::showItemOf(source, *this);
    }
}

}  // namespace velora
