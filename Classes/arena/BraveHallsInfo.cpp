/*
 * Runs the clock of a duel from what the server says. Entering the scene asks for the seconds
 * left; the answer, and the two message types that the constructor listens to, arrive in
 * `onReceived`, which sets the clock or puts up the count-down dial. Between messages `update`
 * lets the base class count. A weak pointer finds the live panel, while a separate owning
 * reference, set by `keep` and dropped by `releaseKept`, holds one that `keep` had to make.
 */
#include "Classes/arena/BraveHallsInfo.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/arena/ArenaKit.h"
#include "Classes/arena/records/BraveHallsMessages.h"
#include "Classes/battle/panels/BattleBeginCountDown.h"
#include "Classes/net/LinkLost.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/contests/GuildBattleMessages.h"
#include "Classes/net/contests/PvpMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/MapType.h"
#include "platform/engine/base/Clock.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

constexpr int kDuelLowLimit = 60;
constexpr int kFortressLowLimit = 180;
constexpr uint8_t kCountingDown = 1;
constexpr uint8_t kFighting = 2;

engine::Weak<BraveHallsInfo> instance;
engine::Ref<BraveHallsInfo>& kept() {
    return arena::keptPanel<BraveHallsInfo>(LoginStore::braveHallsPanel);
}

}  // namespace

BraveHallsInfo* BraveHallsInfo::create(int seconds, int lowLimit) {
    return engine::initialised(new BraveHallsInfo(seconds, lowLimit), &BraveHallsInfo::init);
}

BraveHallsInfo* BraveHallsInfo::getInstance() {
    return instance;
}

// The arguments matter only when a panel has to be made: a live one comes back as it is, with its
// own clock and visibility.
BraveHallsInfo* BraveHallsInfo::keep(uint8_t mapType, int seconds, int lowLimit) {
    if (!instance) {
        kept() = create(seconds, lowLimit);
        if (kept() && mapType == kMapTypeArena) {
            kept()->setShowTime(false);
        }
    }
    // Returns the weak pointer rather than `kept()`, because a live panel may have come from
    // `create` and then is not held there.
    return instance;
}

void BraveHallsInfo::releaseKept() {
    kept() = nullptr;
}

BraveHallsInfo::BraveHallsInfo(int seconds, int lowLimit) : BattleTimeShowBase(static_cast<float>(seconds), lowLimit) {
    // Registers as soon as it is constructed, so `keep` can return `instance` right after
    // `create`. A later panel takes the place of an earlier one.
    instance = this;
    NewSendHandler::listenTo<LegionDefenderBattleTimeNetMsg, PVPNotifyToFightStateNetMsg>(this);
}

void BraveHallsInfo::reqBraveHallsCountDown() {
    NewSendHandler::sendNetMsg(new BraveHallsCountDownNetMsg, this);
}

void BraveHallsInfo::onEnter() {
    BattleTimeShowBase::onEnter();
    // Asked again at each entry, so the seconds given to the constructor stand only until the
    // answer comes.
    reqBraveHallsCountDown();
    scheduleUpdate();
}

void BraveHallsInfo::update(float seconds) {
    if (linkLost()) {
        stopClock();
        // Leaves before the base class can take this frame off the clock.
        return;
    }
    BattleTimeShowBase::update(seconds);
}

void BraveHallsInfo::onExit() {
    BattleTimeShowBase::onExit();
    unscheduleUpdate();
}

void BraveHallsInfo::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    if (const auto* countdown = message->as<BraveHallsCountDownNetMsg>()) {
        refreshShow(static_cast<float>(countdown->seconds), kDuelLowLimit);
    } else if (const auto* fight = message->as<PVPNotifyToFightStateNetMsg>()) {
        if (fight->getCurState() == kFighting) {
            refreshShow(static_cast<float>(fight->getCountDown()), kDuelLowLimit);
            // Brings back the time that `keep` hid on an arena map.
            setShowTime(true);
        } else if (fight->getCurState() == kCountingDown) {
            // A push that comes after the moment it announces starts the fight at once.
            const int64_t left = static_cast<int64_t>(fight->getCountDown()) +
                                 static_cast<int64_t>(MainController::userData->getLoadingTime()) -
                                 engine::Clock::nowSeconds();
            // In this state the message carries a moment, not a duration: with a moment of 1000, a
            // loading time of 5 and a clock at 1002, 3 seconds are left. The sum is signed and 64
            // bits wide so that a late push goes below 0 and is raised to 0 here.
            BattleBeginCountDown* dial = BattleBeginCountDown::createUI(static_cast<float>(std::max<int64_t>(left, 0)));
            dial->setPosition(0, ui::UEEditDecode::getRealUsedScreenSize().height);
            dial->setAnchorPoint({0, 0});  // turned about its corner, as it is placed
            dial->setScaleY(-1);
            addChild(dial);
        }
    } else if (const auto* fortress = message->as<LegionDefenderBattleTimeNetMsg>()) {
        refreshShow(static_cast<float>(fortress->getShowTime()), kFortressLowLimit);
    }
}

}  // namespace velora
