/*
 * Keeps the battle mercenary's portrait in step with three things: an id, the record fetched by
 * it, and a weak link to the unit on the map. Unit notifications set these and let
 * setMercenaryUIVisible decide whether the portrait stands; updatePetPortraitInfo then fills in
 * name, level, death mark and health from whatever is there. The unit may be gone while the record
 * stays, so a dead mercenary can keep its portrait and count down to its rebirth. initPetPortrait
 * has to succeed first, as the later methods use the health bar without testing it.
 */
#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/TouchHeroIcon.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/world/WorldNotifications.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

using hud::record;

constexpr const char* kPortrait = "hb";
constexpr const char* kHead = "hbtouxiang";
constexpr const char* kName = "hbmz";
constexpr const char* kLevel = "dengji1";
constexpr const char* kHpBar = "xue3";
constexpr const char* kDeathMark = "swt";
constexpr const char* kCountdown = "djs";

constexpr int kHeadTag = 1;
constexpr int kMercenaryScreen = 200;
constexpr uint32_t kInBattle = 1;

bool isDead(const MercenaryBaseInfo& info) {
    return info.getDeathState() != MercenaryBaseInfo::kAlive;
}

}  // namespace

bool TouchHeroIcon::initPetPortrait() {
    if (surface_->getUELabel(kName)) {
        mercenaryHpBar_ = hud::replaceByBar(surface_->getUEImageBox(kHpBar), "zjm_2.png", true);
    }
    return mercenaryHpBar_ != nullptr;
}

// Null until both the record and its inner info are there, so callers test the result before
// reading from it.
MercenaryBaseInfo* TouchHeroIcon::mercenaryInfo() const {
    return mercenary_ && mercenary_->getMercenaryInfo() ? mercenary_->getBaseInfo() : nullptr;
}

void TouchHeroIcon::updatePetPortraitInfo() {
    const MercenaryBaseInfo* info = mercenaryInfo();
    if (mercenaryId_ == 0 || !info) {
        return;
    }
    if (info->getName() != shownMercenaryName_) {
        surface_->setText(kName, shownMercenaryName_ = info->getName());
    }
    // The level is also written again when its label is found empty, even though the number has
    // not changed.
    if (info->getLevel() != shownMercenaryLevel_ || (info->getLevel() != 0 && surface_->getText(kLevel).empty())) {
        surface_->setText(kLevel, shownMercenaryLevel_ = info->getLevel());
    }

    const bool dead = isDead(*info);
    if (contentVisible_) {
        countdownShowing_ = dead;
        // Zero means that no countdown has been started: clearing it while the mercenary lives
        // lets its next death start a new one.
        if (!dead) {
            rebirthSeconds_ = 0;
        } else if (rebirthSeconds_ == 0) {
            startRebirthCountdown(*info);
        }
    }
    surface_->setShown(kDeathMark, contentVisible_ && dead);
    if (!(contentVisible_ && dead) && !surface_->getText(kCountdown).empty()) {
        surface_->setText(kCountdown, "");
    }
    if (mercenary_->getMercenaryInfo()->getMercenaryAttribute()) {
        updateMercenaryHealth(dead);
    }
}

void TouchHeroIcon::updateMercenaryHealth(bool dead) {
    // Emptied before the unit is looked for, because a dead mercenary's unit may have left the map
    // already. Without a unit, a living mercenary's bar keeps its last reading.
    if (dead) {
        mercenaryHpBar_->setPercentage(0);
    }
    if (!mercenaryUnit_) {
        return;
    }
    const int32_t hp = mercenaryUnit_->getHP();
    const int32_t maximum = mercenaryUnit_->getMaxHP();
    mercenaryHpBar_->setPercentage(dead ? 0 : hud::percentOf(hp, maximum));
    const bool low = isLow(hp, maximum);
    if (!low) {
        // The exchange makes the sound play once for each fall into the low range: at 400 of 1000
        // hit points it sounds, at 350 it stays silent, and only a rise above 400 arms it again.
        // Death is tested first, so it does not set the flag.
        mercenaryLow_ = false;
    } else if (!dead && !std::exchange(mercenaryLow_, true)) {
        playSound(Sound::Danger);
    }
    showBloodWarning(false, low && contentVisible_ && !dead);
}

void TouchHeroIcon::startRebirthCountdown(const MercenaryBaseInfo& info) {
    rebirthStamp_ = engine::Clock::nowSeconds();
    // The server's times are any 64-bit figures: their end is held at the last second there is.
    const uint64_t due = vl::addClamped(info.getReliveTime(), info.getDeadTime());
    const auto now = static_cast<uint64_t>(std::max<int64_t>(rebirthStamp_, 0));
    // Compared before subtracting, because the unsigned difference would wrap once the time is
    // past. With a sum of 1300 and a clock at 1100, 200 seconds are left; at 1400 the result is 0.
    rebirthSeconds_ = due > now ? static_cast<float>(due - now) : 0;
}

void TouchHeroIcon::getReBornTime(float) {
    // It stops at one second, until the server says that the mercenary lives.
    if (const int64_t now = engine::Clock::nowSeconds(); rebirthSeconds_ > 1 && now != rebirthStamp_) {
        // Takes off the clock time really passed, not one second per call, so a late call loses
        // nothing: 90 seconds left and a clock two seconds on give 88.
        rebirthSeconds_ = std::max(rebirthSeconds_ - static_cast<float>(now - rebirthStamp_), 1.0f);
        rebirthStamp_ = now;
        NotificationMercenaryRebornUpdated::create(rebirthSeconds_)->post();
    }
    if (!countdownShowing_) {
        surface_->setText(kCountdown, "");
    } else if (contentVisible_ && rebirthSeconds_ > 0) {
        const auto left = vl::clampTo<int64_t>(rebirthSeconds_);
        // 3725 seconds show as 01:02:05: 3725 / 3600 is 1, 62 % 60 is 2, and 3725 % 60 is 5.
        surface_->setText(kCountdown,
                          vl::stringFormat("{0%02d}:{1%02d}:{2%02d}", left / 3600, left / 60 % 60, left % 60));
    }
}

void TouchHeroIcon::setMercenaryUIVisible() {
    bool show = contentVisible_ && (mercenaryUnit_ || mercenaryId_ != 0);
    const uint64_t inBattle = record().getCurBattleMercenaryID();
    // Takes over the mercenary that the player's record names as in battle when the portrait has
    // no record yet or holds another id. This waits while the content is hidden, and happens when
    // it is shown again.
    if (contentVisible_ && inBattle != 0 && (!mercenary_ || mercenaryId_ != inBattle)) {
        mercenaryId_ = inBattle;
        mercenary_ = MercenaryList::getInstance()->getMercenaryDataByID(inBattle);
        show = show || mercenary_;
    }
    surface_->setShown(kPortrait, show);
    surface_->setShown(kHead, show);
    if (show) {
        refreshMercenaryPortrait();
    } else {
        showBloodWarning(false, false);
    }
}

void TouchHeroIcon::refreshMercenaryPortrait() {
    const MercenaryBaseInfo* info = mercenaryInfo();
    if (!info) {
        return;
    }
    // The path last shown is kept, so the picture is replaced only when the head really changes.
    if (std::string path = UtilExt::getMercenayIconInMainUI(info->getHeadId()); path != shownMercenaryHead_) {
        shownMercenaryHead_ = std::move(path);
        hud::showPicture(surface_->getUEImageBox(kHead), shownMercenaryHead_, kHeadTag);
    }
}

void TouchHeroIcon::openMercenary() const {
    const MercenaryBaseInfo* info = mercenaryInfo();
    if (info && !isDead(*info)) {
        GotoUI::withMainAndSubIndex(kMercenaryScreen);
    } else if (info) {
        openWindow(MercenaryRebornFromMainUI::create(info->getReliveDiamond(), info->getUId()));
    }
}

void TouchHeroIcon::onUnitLeft(NotificationSpLeaveView& left) {
    if (!mercenaryUnit_ || left.unit != mercenaryUnit_.get()) {
        return;
    }
    // The id has to be read before the link to the unit is dropped below.
    mercenaryId_ = mercenaryUnit_->getMercenaryId();
    mercenary_ = MercenaryList::getInstance()->getMercenaryDataByID(mercenaryId_);
    // A mercenary no longer in battle is forgotten here and in the player's record; otherwise
    // setMercenaryUIVisible would take it up again from there. One still in battle keeps its
    // portrait without a unit.
    if (const MercenaryBaseInfo* info = mercenaryInfo(); !info || info->getMercenaryState() != kInBattle) {
        mercenaryId_ = 0;
        record().setCurBattleMercenaryID(0);
    }
    mercenaryUnit_.reset();
    setMercenaryUIVisible();
}

void TouchHeroIcon::onMercenaryCreated(NotificationCreateMercenary& created) {
    const MercenaryData* inBattle = MercenaryList::getInstance()->getCurMercenary();
    if (inBattle && created.unit && inBattle->getBaseInfo()->getUId() == created.unit->getMercenaryId()) {
        // Recorded before the portrait is refreshed, since setMercenaryUIVisible reads this id to
        // choose the record.
        record().setCurBattleMercenaryID(created.unit->getMercenaryId());
        mercenaryUnit_ = created.unit;
        setMercenaryUIVisible();
    }
}

void TouchHeroIcon::onMercenaryData(NotificationUpdateMercenaryData& update) {
    mercenary_ = update.data;
}

// Starts the count from the new death at once, even over an older count or while the content is
// hidden, where updatePetPortraitInfo would not start one.
void TouchHeroIcon::onMercenaryDead(NotificationMercenaryDead&) {
    if (const MercenaryBaseInfo* info = mercenaryInfo()) {
        startRebirthCountdown(*info);
    }
}

}  // namespace velora
