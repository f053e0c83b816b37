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

const NativeScreen kRoute({kFunction}, [](const ScreenRequest&) { return ActivityModule::create(); });

}  // namespace

bool ActivityModule::init() {
    list_ = loadLayout(kLayout) ? quests::scrollView(*this, "hdk") : nullptr;
    if (!list_) {
        return false;
    }
    growFromTouch();
    if (engine::Node* days = getUENode("nkk")) {
        days->setChildrenVisible(false);
        ui::UEPToggleButton::mutexCheckedState(days->getChildren(), this, &ActivityModule::changeWeekDay);
    }
    setShown(kRow, false);
    readDetailScreens();
    NewSendHandler::listenTo<ActivityJoinNotify>(this);
    return true;
}

void ActivityModule::readDetailScreens() {
    for (const int kind : GlobalConfig::getNumbers(kActivityConfig, "detail_goto", "ids")) {
        const int screen =
            quests::numberIn(GlobalConfig::getString(kActivityConfig, "detail_goto", std::to_string(kind), "z"));
        if (kind > 0 && screen > 0) {
            detailScreens_[kind] = screen;
        }
    }
}

void ActivityModule::requestData() {
    quests::requestAnew(pending_, this);
}

void ActivityModule::onReceived(NormalNetMsg* message) {
    if (message->as<ActivityJoinNetMsg>()) {
        joinAnswered_ = message->succeeded();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &ActivityModule::fillData, &ActivityModule::switchJoinUi,
                            &ActivityModule::showStamina);
    }
}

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

std::string ActivityModule::secondToATime(uint32_t seconds, bool colon) {
    return engine::format("%02u%c%02u", seconds / 3600, colon ? ':' : ' ', seconds % 3600 / 60);
}

void ActivityModule::startClock(uint32_t seconds) {
    clock_ = seconds;
    unschedule(&ActivityModule::updateTime);
    schedule(&ActivityModule::updateTime, kClockInterval);
    updateTime(0);
    if (engine::Node* label = getUENode(kClock)) {
        const auto blink = [this](bool colon) {
            return act::sequence(act::delay(kBlinkSeconds), act::call([this, colon] { showTime(colon); }));
        };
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
    if (const char digit = toggle->getName().empty() ? '0' : toggle->getName().back(); digit >= '1' && digit <= '7') {
        list_->cancelInertiaMoving(true, false);
        loadActiviesList((digit - '0') % kDaysInWeek);
    }
}

void ActivityModule::loadActiviesList(uint32_t day) {
    selectedDay_ = day;
    removeAllItemFromParent();
    list_->lookAt(0, 0, false);
    nextUnit_ = 0;
    filling_ = true;
    placeNextItem();
}

void ActivityModule::removeAllItemFromParent() {
    for (const ActivityItem* item : std::exchange(shown_, {})) {
        list_->removeComponent(item->getNode(), false);
    }
    expanded_ = upcoming_ = folding_ = unfolding_ = nullptr;
    endFolding();
}

void ActivityModule::visit() {
    if (filling_) {
        placeNextItem();
    }
    MenuController::visit();
}

void ActivityModule::placeNextItem() {
    while (nextUnit_ < units_.size()) {
        const ActivityUnit& unit = units_[nextUnit_++];
        ActivityItem* item = std::ranges::count(unit.weekDays, selectedDay_) != 0 ? createActivityItem(unit) : nullptr;
        if (!item || item->getNode()->getParent()) {
            continue;
        }
        item->setUnFold(false);
        list_->addComponent(item->getNode());
        shown_.push_back(item);
        resetPositon();
        if (selectedDay_ == today_ && !expanded_ && unit.state == ActivityUnit::kUnderWay) {
            expanded_ = item;
        }
        if (selectedDay_ == today_ && !upcoming_ && unit.state == ActivityUnit::kNotStarted &&
            unit.startTime > clock_) {
            upcoming_ = item;
        }
        return;
    }
    filling_ = false;
    expanded_ = expanded_ ? expanded_ : upcoming_;
    scrollsToExpanded_ = expanded_ != nullptr;
    setUnFoldAnimat(expanded_, true);
}

ActivityItem* ActivityModule::createActivityItem(const ActivityUnit& unit) {
    if (!items_.contains(unit.id)) {
        vl_uiedit::UEComponent* node = copyTemplate(kRow, static_cast<int>(unit.id));
        if (!node || !GlobalConfig::addConfig(kActivityConfig) || !ActivityItem(node).isWhole()) {
            engine::logWarning("Activity %u is left out: its row's layout or %s is missing", unit.id, kActivityConfig);
            return nullptr;
        }
        items_.try_emplace(unit.id, node)
            .first->second.describe(unit,
                                    secondToATime(unit.startTime, true) + "-" + secondToATime(unit.endTime, true));
    }
    uint8_t state = unit.state;
    if (selectedDay_ != today_) {
        state = selectedDay_ < today_ ? ActivityUnit::kOver : ActivityUnit::kNotStarted;
    }
    ActivityItem& item = items_.at(unit.id);
    item.showState(unit.kind, state, detailScreenOf(unit.kind, state));
    return &item;
}

int ActivityModule::detailScreenOf(uint32_t kind, uint8_t state) const {
    const bool offered =
        state != ActivityUnit::kUnderWay && (kind != ActivityUnit::kBossRaid || selectedDay_ == today_);
    return offered && detailScreens_.contains(kind) ? detailScreens_.at(kind) : 0;
}

void ActivityModule::resetPositon() const {
    float y = 0;
    for (const ActivityItem* item : shown_) {
        item->getNode()->setPositionY(y);
        y += item->getNode()->getContentSize().height;
    }
    list_->resetBounds();
}

void ActivityModule::expand(ActivityItem* item) {
    if (item != expanded_) {
        playSound(Sound::TagOpen);
        setUnFoldAnimat(std::exchange(expanded_, item), false);
        setUnFoldAnimat(item, true);
    }
}

void ActivityModule::setUnFoldAnimat(ActivityItem* item, bool unfold) {
    if (!item) {
        return;
    }
    if (unfold) {
        item->beginUnfolding();
    }
    (unfold ? unfolding_ : folding_) = item;
    list_->setEnable(false);
    list_->setEnableChildren(false);
    schedule(&ActivityModule::actionFoldAndUnFold, kFoldInterval);
}

void ActivityModule::actionFoldAndUnFold(float) {
    if (folding_ && !folding_->step(false)) {
        folding_ = nullptr;
    }
    if (unfolding_ && !unfolding_->step(true)) {
        unfolding_ = nullptr;
    }
    resetPositon();
    if (!folding_ && !unfolding_) {
        endFolding();
    }
}

void ActivityModule::endFolding() {
    unschedule(&ActivityModule::actionFoldAndUnFold);
    list_->setEnable(true);
    list_->setEnableChildren(true);
    if (std::exchange(scrollsToExpanded_, false) && expanded_) {
        const engine::Point place = expanded_->getNode()->getPosition();
        list_->lookAt(place.x, place.y, false);
    }
}

void ActivityModule::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
        return;
    }
    const auto found = items_.find(component->getTag());
    if (found == items_.end()) {
        return;
    }
    auto& [id, item] = *found;
    if (name == "cn") {
        expand(&item);
    } else if (name == "an1") {
        join(id, item.getKind());
    } else if (name == "xqan" && item.getDetailScreen() != 0) {
        GotoUI::withMainAndSubIndex(item.getDetailScreen());
    }
}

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
