/*
 * Shows the time left in a battlefield fight and the progress of both camps. The panel listens for
 * its messages from construction on; onReceived() turns them into state, and update() counts the
 * time down between them. The start info gives the player's camp, which decides the label each
 * camp's progress goes to, so it has to come before the progress does. A single panel is shared:
 * keep() makes it and holds it, while getInstance() only looks it up.
 */
#include "Classes/arena/BattlefieldFight.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/arena/ArenaKit.h"
#include "Classes/arena/records/BattlefieldMessages.h"
#include "Classes/battle/panels/BattleBeginCountDown.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "zhanchang/ui_zhanchang2.gui.xml";
constexpr const char* kTime = "tx2";
constexpr const char* kOwnProgress = "tx4";
constexpr const char* kOtherProgress = "tx6";
constexpr const char* kInfoForm = "BattlefieldInfoListUI.showUnderCityMainUIForm";
constexpr TextId kProgress{TextTable::Battlefield, 3};
/// From here on the time is red.
constexpr int kLastSeconds = 149;
/// What a fight that starts unannounced loses to the way in.
constexpr float kUnannouncedDelay = 4;
constexpr int kCountDownDepth = 2;
constexpr int kCountDownTag = 2;

// This does not keep the panel alive; the reference behind kept() does.
engine::Weak<BattlefieldFight> instance;
engine::Ref<BattlefieldFight>& kept() {
    return arena::keptPanel<BattlefieldFight>(LoginStore::battlefieldPanel);
}

}  // namespace

// Null when no panel exists; keep() is the call that makes one.
BattlefieldFight* BattlefieldFight::getInstance() {
    return instance;
}

BattlefieldFight* BattlefieldFight::keep() {
    if (!instance) {
        // The constructor sets `instance`, so it is filled by the time it is returned.
        kept() = create();
    }
    return instance;
}

void BattlefieldFight::releaseKept() {
    // Lets go of this reference only; the panel lives on while something else, such as a parent
    // node, holds it.
    kept() = nullptr;
}

BattlefieldFight::BattlefieldFight() {
    instance = this;
    NewSendHandler::listenTo<BattlefieldStartInfoNetMsg, BattlefieldStartNetMsg, BattlefieldProgressNetMsg,
                             BattlefieldRuleNetMsg, BattlefieldReliveNetMsg>(this);
}

bool BattlefieldFight::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    // The panel only displays figures, so its surface and the panel itself are closed to touches.
    getSurface()->setforceDisableAllTouch(true);
    getSurface()->setTouchEnable(false);
    setEnable(false);
    return true;
}

void BattlefieldFight::onEnter() {
    MenuController::onEnter();
    scheduleUpdate();
}

void BattlefieldFight::onExit() {
    MenuController::onExit();
    // The countdown runs only while the panel is on stage; the time left stands still from here
    // until onEnter().
    unscheduleAll();
}

// Clears the numbers only. The labels keep their text until the next update, and the camp, the
// rule and the status stay.
void BattlefieldFight::resetShow() {
    secondsLeft_ = 0;
    progress_ = {};
}

void BattlefieldFight::update(float seconds) {
    updateTimeInfo(seconds);
}

void BattlefieldFight::updateTimeInfo(float seconds) {
    if (secondsLeft_ <= 0) {
        secondsLeft_ = 0;
        return;
    }
    secondsLeft_ -= seconds;
    const int whole = vl::clampTo<int>(secondsLeft_);
    // update() runs every frame, but the text need change only once a second.
    if (whole == shownSecond_) {
        return;
    }
    shownSecond_ = whole;
    // The time is counted down in every status but written only during the fight.
    if (status_ != kFighting) {
        return;
    }
    // The seconds are padded to two digits: 150 gives "2:30" in white, 149 gives "2:29" in red,
    // and 65 gives "1:05".
    setText(kTime, engine::format("%d:%02d", whole / 60, whole % 60),
            shownSecond_ > kLastSeconds ? vl::COLOR_WHITE : UtilExt::kTextRed);
}

void BattlefieldFight::updateProgressInfo(uint8_t campIndex) {
    if (campIndex == ownCamp_) {
        setText(kOwnProgress, kProgress.format(progress_[ownCamp_], rule_));
    } else {
        // The camps are 0 and 1, so 1 minus the player's own is the other side. If the player is
        // in camp 1, progress for camp 0 goes to the second label.
        setText(kOtherProgress, kProgress.format(progress_[1 - ownCamp_], rule_));
    }
}

// Turns the camp numbers 1 and 2 of the messages into the indexes 0 and 1. Other numbers are
// logged and refused, which keeps them from indexing progress_.
bool BattlefieldFight::campIndex(uint8_t camp, uint8_t& index) {
    if (camp != 1 && camp != 2) {
        engine::log("BattlefieldFight: camp %d is neither side", camp);
        return false;
    }
    index = static_cast<uint8_t>(camp - 1);
    return true;
}

void BattlefieldFight::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    uint8_t index = 0;
    if (const auto* start = message->as<BattlefieldStartInfoNetMsg>()) {
        // Checked before anything is stored, so a message with a wrong camp changes nothing.
        if (!campIndex(start->getCamp(), index)) {
            return;
        }
        status_ = start->getStatus();
        secondsLeft_ = static_cast<float>(start->getWaitTime());
        ownCamp_ = index;
        if (status_ != kReady) {
            return;
        }
        const auto sinceLoading = static_cast<float>(engine::Clock::nowSeconds() -
                                                     static_cast<int64_t>(MainController::userData->getLoadingTime()));
        // Takes off the time that has passed since loading: a wait of 30 seconds with 12 gone
        // leaves 18, and one with 40 gone is held at 0.
        secondsLeft_ = std::max(secondsLeft_ - sinceLoading, 0.0f);
        LuaCodeExecutor::runFunction(kInfoForm, 0, 0, -1);
        BattleBeginCountDown* dial = BattleBeginCountDown::createUI(secondsLeft_);
        dial->setPosition(0, ui::UEEditDecode::getRealUsedScreenSize().height);
        dial->setAnchorPoint({0, 0});  // turned about its corner, as it is placed
        dial->setScaleY(-1);
        addChild(dial, kCountDownDepth, kCountDownTag);
    } else if (const auto* fight = message->as<BattlefieldStartNetMsg>()) {
        // Reads the old status, so it must stand before the next line. If the status is still 0, a
        // time of 600 starts at 596; after a start info with another status it starts at the full
        // 600.
        secondsLeft_ = static_cast<float>(fight->getWaitTime()) - (status_ == 0 ? kUnannouncedDelay : 0);
        status_ = kFighting;
    } else if (const auto* progress = message->as<BattlefieldProgressNetMsg>()) {
        if (campIndex(progress->getCamp(), index)) {
            progress_[index] = progress->getValue();
            updateProgressInfo(index);
        }
    } else if (const auto* rule = message->as<BattlefieldRuleNetMsg>()) {
        rule_ = rule->getRule();
        // The rule is part of both lines, so both are written again.
        updateProgressInfo(ownCamp_);
        updateProgressInfo(static_cast<uint8_t>(1 - ownCamp_));
    }
}

void BattlefieldFight::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

}  // namespace velora
