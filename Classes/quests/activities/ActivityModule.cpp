/*
 * Shows the activities of one week day with one row unfolded, keeps the server's clock running and
 * sends the player's joins. The reply to requestData fills units_, loadActiviesList picks the
 * day's entries into shown_, and the row list calls back to makeRow, heightOf and fillRow for what
 * it needs. A tap on a header goes through expand and setUnFoldAnimat, which start a timer that
 * changes the heights step by step. The list is disabled meanwhile, and endFolding has to run to
 * enable it again.
 */
#include "Classes/quests/activities/ActivityModule.h"

#include <algorithm>
#include <utility>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/activities/PhyActivityPopup.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "huodong/ui_huodong.gui.xml";
constexpr const char* kClock = "sjd";
constexpr const char* kRow = "1";
constexpr int kFunction = 1200;
constexpr uint32_t kDaysInWeek = 7;
constexpr float kClockInterval = 5;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kFoldInterval = 0.05f;
constexpr float kFoldStep = 100;

const NativeScreen kRoute({kFunction}, [](const ScreenRequest&) { return ActivityModule::create(); });

}  // namespace

ActivityModule::ActivityModule() = default;
ActivityModule::~ActivityModule() = default;

bool ActivityModule::init() {
    // Without the layout or its list the window does not open, so the other methods use list_
    // unchecked. rows_ stays null if the template row is missing, and is tested before each use.
    list_ = loadLayout(kLayout) ? quests::scrollView(*this, "hdk") : nullptr;
    if (!list_) {
        return false;
    }
    // Every row is a copy, tagged with its index in the day's list; the template answers to none.
    if (engine::Node* pattern = getUENode(kRow)) {
        pattern->setTag(engine::Node::kNoTag);
        unfoldedHeight_ = pattern->getContentSize().height;
        const engine::Node* header = ui::Descendants(pattern).getUENode("cn");
        // Without a header both heights are equal, and folding has no way to go.
        foldedHeight_ = header ? header->getContentSize().height : unfoldedHeight_;
        rows_ = std::make_unique<ui::RecycledRows>(
            list_, engine::Point(pattern->getPositionX(), 0),
            [this](int tag, int height) { return makeRow(tag, height); },
            [this](engine::Node& row, int index) { fillRow(row, index); },
            [this](int index) { return heightOf(index); });
    }
    growFromTouch();
    if (engine::Node* days = getUENode("nkk")) {
        // The day buttons stay hidden until showDays knows from the reply which day it is.
        days->setChildrenVisible(false);
        ui::UEPToggleButton::mutexCheckedState(days->getChildren(), this, &ActivityModule::changeWeekDay);
    }
    // Hides the template only; the ActivityItem constructor makes each copy visible.
    setShown(kRow, false);
    readDetailScreens();
    NewSendHandler::listenTo<ActivityJoinNotify>(this);
    return true;
}

void ActivityModule::readDetailScreens() {
    for (const int kind : GlobalConfig::getNumbers(kActivityConfig, "detail_goto", "ids")) {
        const int screen =
            quests::numberIn(GlobalConfig::getString(kActivityConfig, "detail_goto", std::to_string(kind), "z"));
        // Entries that are not positive are left out, so 0 can stand for "no details" in
        // detailScreenOf.
        if (kind > 0 && screen > 0) {
            detailScreens_[kind] = screen;
        }
    }
}

void ActivityModule::requestData() {
    quests::requestAnew(pending_, this);
}

// The reply to a join opens nothing by itself. It only notes whether the join succeeded, and the
// ActivityJoinNotify that follows opens the screen in switchJoinUi. Other replies that failed are
// dropped.
void ActivityModule::onReceived(NormalNetMsg* message) {
    if (message->as<ActivityJoinNetMsg>()) {
        joinAnswered_ = message->succeeded();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &ActivityModule::fillData, &ActivityModule::switchJoinUi,
                            &ActivityModule::showStamina);
    }
}

// The list is loaded last: it compares start times with clock_ and the day with today_, and it
// rebuilds shown_, whose indexes belonged to the previous units_.
void ActivityModule::fillData(ActivityListNetMsg& reply) {
    units_ = std::move(reply.units);
    today_ = reply.weekDay;
    startClock(reply.serverTime);
    showDays();
    loadActiviesList(today_);
}

void ActivityModule::switchJoinUi(ActivityJoinNotify& joined) {
    // The screen follows the reply to a join that this window still waits for: after one that went unanswered (the
    // player was told so), a late acceptance opens nothing unasked.
    if (!std::exchange(joinAnswered_, false)) {
        return;
    }
    GotoUI::withMainAndSubIndex(static_cast<int>(joined.mainIndex), static_cast<int>(joined.subIndex));
}

void ActivityModule::showStamina(PhyPowerActiveNetMsg& reply) {
    if (auto* popup = PhyActivityPopup::create(&reply)) {
        addComponent(popup);
    }
}

// 25500 seconds give 7 hours and a rest of 300 seconds, thus "07:05"; 90000 give "25:00".
std::string ActivityModule::secondToATime(uint32_t seconds, bool colon) {
    return engine::format("%02u%c%02u", seconds / 3600, colon ? ':' : ' ', seconds % 3600 / 60);
}

void ActivityModule::startClock(uint32_t seconds) {
    clock_ = seconds;
    // Each reply restarts the interval, so the next tick counts from the time just received.
    unschedule(&ActivityModule::updateTime);
    schedule(&ActivityModule::updateTime, kClockInterval);
    // Shows the time at once; 0 seconds plus the allowance for early ticks is cut down to 0, so
    // the clock does not advance.
    updateTime(0);
    if (engine::Node* label = getUENode(kClock)) {
        const auto blink = [this](bool colon) {
            return act::sequence(act::delay(kBlinkSeconds), act::call([this, colon] { showTime(colon); }));
        };
        // Ends the blinking begun by an earlier reply before a new one starts. One round takes a
        // second, half of it without the colon.
        label->stopAllActions();
        label->runAction(act::repeatForever(act::sequence(blink(false), blink(true))));
    }
}

void ActivityModule::updateTime(float seconds) {
    constexpr float kEarlyTick = 0.2f;
    // The server's clock may start at the latest 32 bits hold; it stops there rather than come round to midnight.
    clock_ = vl::addClamped(clock_, static_cast<uint32_t>(seconds + kEarlyTick));
    showTime(true);
}

void ActivityModule::showTime(bool colon) const {
    setText(kClock, secondToATime(clock_, colon));
}

void ActivityModule::showDays() const {
    for (uint32_t number = 1; number <= kDaysInWeek; ++number) {
        // Button 7 stands for day 0, which makes it the earliest day in these comparisons. With
        // today_ at 3, buttons 7, 1 and 2 show their "zz" form for a day gone by, and 3 to 6 the
        // "z" form.
        const uint32_t day = number % kDaysInWeek;
        const std::string coming = "z" + std::to_string(number);
        setShown("z" + coming, day < today_);
        setShown(coming, day >= today_);
        if (day == today_) {
            setChecked(coming, true);
        }
    }
}

void ActivityModule::changeWeekDay(ui::UEPToggleButton* toggle) {
    // The day is the last character of the button's name: "z3" gives 3 and "z7" gives 0. A button
    // without a name yields '0', which fails the range test.
    if (const char digit = toggle->getName().empty() ? '0' : toggle->getName().back(); digit >= '1' && digit <= '7') {
        list_->cancelInertiaMoving(true, false);
        loadActiviesList((digit - '0') % kDaysInWeek);
    }
}

void ActivityModule::loadActiviesList(uint32_t day) {
    selectedDay_ = day;
    // Cleared before endFolding, which would otherwise scroll to a row of the previous list.
    // endFolding also stops a fold still under way and enables the list again.
    expanded_ = folding_ = unfolding_ = -1;
    endFolding();
    list_->lookAt(0, 0, false);
    shown_.clear();
    for (size_t index = 0; index < units_.size(); ++index) {
        if (std::ranges::count(units_[index].weekDays, selectedDay_) != 0) {
            shown_.push_back(index);
        }
    }
    // Today, the first activity under way unfolds, or else the first still to come.
    int upcoming = -1;
    // On any day but today the loop does not run and no row unfolds. It stops at the first
    // activity under way; given one that is over, one to come and one under way, index 2 unfolds,
    // not 1.
    for (int index = 0; selectedDay_ == today_ && index < std::ssize(shown_) && expanded_ < 0; ++index) {
        const ActivityUnit& unit = units_[shown_[static_cast<size_t>(index)]];
        if (unit.state == ActivityUnit::kUnderWay) {
            expanded_ = index;
        } else if (upcoming < 0 && unit.state == ActivityUnit::kNotStarted && unit.startTime > clock_) {
            upcoming = index;
        }
    }
    expanded_ = expanded_ >= 0 ? expanded_ : upcoming;
    // The scroll waits for endFolding, when the row has reached its full height.
    scrollsToExpanded_ = expanded_ >= 0;
    if (expanded_ >= 0) {
        // Comes before setCount, so that the rows are laid out with this one still at its folded
        // height and about to grow.
        setUnFoldAnimat(expanded_, true);
    }
    if (rows_) {
        rows_->setCount(static_cast<int>(shown_.size()));
    }
}

engine::Node* ActivityModule::makeRow(int tag, int height) {
    // The texts are loaded along with the row because showState reads its words from them.
    vl_uiedit::UEComponent* node = GlobalConfig::addConfig(kActivityConfig) ? copyTemplate(kRow, tag) : nullptr;
    if (!node || !ActivityItem(node).isWhole()) {
        engine::logWarning("Activities are left out: their row's layout or %s is missing", kActivityConfig);
        return nullptr;
    }
    // The item has to be made before the node is resized, since it takes the node's present size
    // as the unfolded one. Made afterwards, a row requested 60 high would also unfold to 60. The
    // item holds a reference that keeps the node alive while it is in the map.
    items_.try_emplace(node, node);
    node->setContentSize({node->getContentSize().width, static_cast<float>(height)});
    return node;
}

// The pointer leads into units_ and is good only until the next list arrives. An index outside the
// day's list, such as a negative tag, gives null.
const ActivityUnit* ActivityModule::unitAt(int index) const {
    return index >= 0 && index < std::ssize(shown_) ? &units_[shown_[static_cast<size_t>(index)]] : nullptr;
}

uint8_t ActivityModule::shownState(const ActivityUnit& unit) const {
    if (selectedDay_ == today_) {
        return unit.state;
    }
    return selectedDay_ < today_ ? ActivityUnit::kOver : ActivityUnit::kNotStarted;
}

int ActivityModule::heightOf(int index) const {
    float height = index == expanded_ ? unfoldedHeight_ : foldedHeight_;
    // A row on its way goes by its current height even if it is also the expanded one. Without
    // this it would jump to its goal at once.
    if (index == unfolding_) {
        height = unfoldingHeight_;
    } else if (index == folding_) {
        height = foldingHeight_;
    }
    return static_cast<int>(std::lround(height));
}

void ActivityModule::fillRow(engine::Node& row, int index) {
    const auto found = items_.find(&row);
    const ActivityUnit* unit = unitAt(index);
    if (found == items_.end() || !unit) {
        return;
    }
    ActivityItem& item = found->second;
    item.describe(*unit, secondToATime(unit->startTime, true) + "-" + secondToATime(unit->endTime, true));
    const uint8_t state = shownState(*unit);
    item.showState(unit->kind, state, detailScreenOf(unit->kind, state));
    if (index == unfolding_ || index == folding_) {
        // Passes the same rounded height that the list was given, so the row's content and its
        // place in the list agree.
        item.showPartly(index == unfolding_, static_cast<float>(heightOf(index)));
    } else {
        item.setUnFold(index == expanded_);
    }
}

// An activity under way offers no details, and a boss raid offers them only while today is shown.
// The result is 0 whenever there is nothing to open.
int ActivityModule::detailScreenOf(uint32_t kind, uint8_t state) const {
    const bool offered =
        state != ActivityUnit::kUnderWay && (kind != ActivityUnit::kBossRaid || selectedDay_ == today_);
    return offered && detailScreens_.contains(kind) ? detailScreens_.at(kind) : 0;
}

// A tap on the row already unfolded does nothing, so a row is closed only by opening another. If
// none was open, the exchange yields -1, which setUnFoldAnimat ignores.
void ActivityModule::expand(int index) {
    if (index != expanded_) {
        playSound(Sound::TagOpen);
        setUnFoldAnimat(std::exchange(expanded_, index), false);
        setUnFoldAnimat(index, true);
        if (rows_) {
            rows_->setCount(static_cast<int>(shown_.size()));
        }
    }
}

void ActivityModule::setUnFoldAnimat(int index, bool unfold) {
    if (index < 0) {
        return;
    }
    // From where it stands: folded, unfolded, or on its way the other way.
    const float from = index == folding_     ? foldingHeight_
                       : index == unfolding_ ? unfoldingHeight_
                       : unfold              ? foldedHeight_
                                             : unfoldedHeight_;
    if (unfold) {
        // The row leaves the opposite slot, or heightOf and the timer would treat it as going both
        // ways.
        folding_ = folding_ == index ? -1 : folding_;
        unfolding_ = index;
        unfoldingHeight_ = from;
    } else {
        unfolding_ = unfolding_ == index ? -1 : unfolding_;
        folding_ = index;
        foldingHeight_ = from;
    }
    list_->setEnable(false);
    list_->setEnableChildren(false);
    schedule(&ActivityModule::actionFoldAndUnFold, kFoldInterval);
}

// Both rows move in the same tick. With heights of 60 and 300, a folding row goes 300, 200, 100,
// 60, and a fourth tick sets its index to -1. That last tick is needed, because fillRow gives a
// row its final look through setUnFold only when it is no longer on its way. The test for equality
// is exact, since max and min return the goal itself.
void ActivityModule::actionFoldAndUnFold(float) {
    // A step at a time; the step that finds a row at its goal ends its way.
    if (folding_ >= 0) {
        if (foldingHeight_ == foldedHeight_) {
            folding_ = -1;
        } else {
            foldingHeight_ = std::max(foldingHeight_ - kFoldStep, foldedHeight_);
        }
    }
    if (unfolding_ >= 0) {
        if (unfoldingHeight_ == unfoldedHeight_) {
            unfolding_ = -1;
        } else {
            unfoldingHeight_ = std::min(unfoldingHeight_ + kFoldStep, unfoldedHeight_);
        }
    }
    if (rows_) {
        // The count is the same as before; the call is there to have the rows laid out with their
        // new heights.
        rows_->setCount(static_cast<int>(shown_.size()));
    }
    if (folding_ < 0 && unfolding_ < 0) {
        endFolding();
    }
}

void ActivityModule::endFolding() {
    unschedule(&ActivityModule::actionFoldAndUnFold);
    list_->setEnable(true);
    list_->setEnableChildren(true);
    // The flag is used up here, so the list scrolls once after loading and stays where it is when
    // the player unfolds a row later.
    if (std::exchange(scrollsToExpanded_, false) && expanded_ >= 0 && rows_) {
        const engine::Point place = rows_->placeOf(expanded_);
        list_->lookAt(place.x, place.y, false);
    }
}

void ActivityModule::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
        return;
    }
    // The component's tag is the index in the day's list; a tag that fits no activity is ignored.
    const int index = component->getTag();
    const ActivityUnit* unit = unitAt(index);
    if (!unit) {
        return;
    }
    // Worked out anew from the day shown, by the same rule as in fillRow, so a tap opens only a
    // screen that the row may offer.
    const uint8_t state = shownState(*unit);
    if (name == "cn") {
        expand(index);
    } else if (name == "an1") {
        join(unit->id, unit->kind);
    } else if (const int screen = detailScreenOf(unit->kind, state); name == "xqan" && screen != 0) {
        GotoUI::withMainAndSubIndex(screen);
    }
}

// A boss raid closes this window and is handed to a script. The other two keep it open for their
// reply: stamina comes back to showStamina, any other join to onReceived, which waits for the
// notification.
void ActivityModule::join(uint32_t id, uint32_t kind) {
    if (kind == ActivityUnit::kBossRaid) {
        setClosed();
        LuaCodeExecutor::runFunction("bossRaid.showBossRaidUIForm");
    } else if (kind == ActivityUnit::kStamina) {
        request(new PhyPowerActiveNetMsg(id));
    } else {
        request(new ActivityJoinNetMsg(id));
    }
}

}  // namespace velora
