/*
 * Ties the world to the scenes, the HUD and the player's record: it turns notifications into badge
 * and title changes, counts the hero's compatriots and keeps the raid clock. `raidSecondsLeft_`
 * serves two clocks: `LegionRaidsTimeUp` counts it up on the two undercity map types and down
 * elsewhere, and `stopDungeonClock` may overwrite it. Badges from the record and from
 * notifications both reach the shortcut bar through `updateCornerInfo`.
 */
#include <algorithm>
#include <array>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/net/role/PersonalAttributeNetMsg.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldNotifications.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "platform/engine/text/Label.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr TextId kTimeInDungeon{TextTable::UnderCity, 676};
constexpr TextId kSecondsLeft{TextTable::UnderCity, 651};
constexpr uint32_t kRed = UtilExt::kTextRed;

constexpr int16_t kMostCompatriotsShown = 50;

/// The badges of the main menu and of the HUD's shortcut bar.
constexpr int kMenuFrame = 0;
constexpr int kBarFrame = 1;
constexpr int kMenuBadges[] = {1,  2,  3,  4,  5,  11, 13, 15, 16, 18, 19, 23, 24,
                               25, 26, 27, 28, 29, 30, 31, 33, 38, 39, 42, 300};
constexpr int kBarBadges[] = {7, 8, 9, 10, 14, 21, 22, 32, 34, 35, 36, 37, kCornerTypeStrengthen};

/// Left, right, up and down, each well off the screen.
constexpr std::array<engine::Point, 4> kCueOffsets{{{-1280, 0}, {1280, 0}, {0, -640}, {0, 640}}};

void showDungeonTime(engine::Label& label, int seconds) {
    label.setString(kTimeInDungeon.text() + UIUtils::standardTimeWithSeccons(static_cast<float>(seconds)));
}

bool isOnFrame(int badgeId, int frame) {
    return (frame == kMenuFrame && std::ranges::count(kMenuBadges, badgeId) > 0) ||
           (frame == kBarFrame && std::ranges::count(kBarBadges, badgeId) > 0);
}

}  // namespace

// A message of any other type falls through both casts and is ignored. A title change is dropped
// while there is no hero.
void GameWorld::onNotificated(NotificationMsg& notification) {
    if (const auto* badge = dynamic_cast<NotificationCornerInfoUpdated*>(&notification)) {
        if (badge->cornerType == kCornerTypeStrengthen) {
            updateCornerInfo(badge->cornerType, badge->value);
        }
    } else if (const auto* change = dynamic_cast<NotificationUpdateTitle*>(&notification); change && user) {
        user->setTitle(change->title);
    }
}

void GameWorld::backToSelectRole() {
    MainController::getInstance()->backToLoginScene(MainController::kRolePage);
}

// The login info is cleared before the home page opens; `backToSelectRole` keeps it, since the
// account stays the same there.
void GameWorld::backToLogin() {
    MainController::getInstance()->getAccountData()->clearCurLoginInfo();
    MainController::getInstance()->backToLoginScene(MainController::kHomePage);
}

void GameWorld::sendMicroblogSucceed() {
    SendHandler::WeiboConfirm(1);
}

// Says whether one more unit of `nation` may be taken in, and counts it if it is the hero's.
// Foreigners pass uncounted. With a maximum of 50 and `limited` set, a count of 49 becomes 50 and
// the next call is refused, leaving the count as it is; without `limited` it may go past 50.
bool GameWorld::checkNationCounter(int8_t nation, bool limited) {
    if (static_cast<uint8_t>(nation) != user->getNation()) {
        return true;
    }
    if (limited && nationCounter_ >= nationCounterMax_) {
        return false;
    }
    ++nationCounter_;
    return true;
}

void GameWorld::removeNationCounter(int8_t nation) {
    // The test for zero keeps the count from going negative when more compatriots leave than were
    // counted.
    if (nationCounter_ > 0 && static_cast<uint8_t>(nation) == user->getNation()) {
        --nationCounter_;
    }
}

void GameWorld::setNationCounterMax() {
    nationCounterMax_ = kMostCompatriotsShown;
}

void GameWorld::initCornerInfoFrame(int frame) {
    // This is a copy, so the loop stays valid even if the record's own map changes meanwhile.
    const auto badges = MainController::userData->getCornerInfoMap();
    for (const auto& [id, count] : badges) {
        if (isOnFrame(static_cast<int>(id), frame)) {
            updateCornerInfo(static_cast<int>(id), count);
        }
    }
}

void GameWorld::updateCornerInfo(int badgeId, int count) {
    if (count > 0 && isOnFrame(badgeId, kBarFrame)) {
        // The bar is looked up afresh for each update, and the update is dropped when there is
        // none.
        if (MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar)) {
            bar->updateCornerInfo(badgeId, count);
        }
    }
}

void GameWorld::updateSuperscript() {
    const UserData& record = *MainController::userData;
    NotificationMailCountUpdated::create(vl::sumOfCounts(record.getNewMailNum(), record.getFriendInfoNum()))->post();
}

// Each call counts as one second whatever time has passed, so it has to be scheduled once a
// second.
void GameWorld::LegionRaidsTimeUp(float) {
    const UserData& record = *MainController::userData;
    if (record.getMapType() == kMapTypeUndercity || record.getMapType() == kMapTypeUndercityHero) {
        if (!record.getDemoStory() && !dungeonClockStopped_) {
            // It counts on from where the server's raid time left it, which may be the longest an int holds.
            raidSecondsLeft_ = vl::addClamped(raidSecondsLeft_, 1);
            showDungeonTime(*raidCountdownLabel_, raidSecondsLeft_);
        }
    } else if (raidCountdown_ && raidSecondsLeft_ > 0) {
        // Counts down before it tests, so 2 left warns with 1, and the next call reaches 0, ends
        // the countdown and shows nothing.
        raidCountdown_ = --raidSecondsLeft_ > 0;
        if (raidCountdown_) {
            TopMessage::getInstance()->setWarning(kSecondsLeft.format(raidSecondsLeft_), kRed, 0);
        }
    }
}

// Without `seconds` the label keeps the last time shown; with them, the given time replaces the
// one counted here.
void GameWorld::stopDungeonClock(std::optional<uint32_t> seconds) {
    dungeonClockStopped_ = true;
    const uint8_t mapType = MainController::userData->getMapType();
    if (seconds && (mapType == kMapTypeUndercity || mapType == kMapTypeUndercityHero)) {
        // A `uint32_t` may exceed an int: 3,000,000,000 is held at 2,147,483,647 rather than
        // turning negative.
        raidSecondsLeft_ = vl::clampTo<int>(*seconds);
        showDungeonTime(*raidCountdownLabel_, raidSecondsLeft_);
    }
}

void GameWorld::showDirArrowAnim(int direction, float) {
    // Any direction but 0 to 3 keeps the former target, and the arrow is set towards that again.
    // With the hero at (500, 300), direction 1 aims at (1780, 300).
    if (direction >= 0 && direction < std::ssize(kCueOffsets)) {
        dirArrowTarget_ = user->getPosition() + kCueOffsets[direction];
    }
    GameWayArrow::GetInstance()->setArrows(dirArrowTarget_, true, 2);
}

void GameWorld::startStory(const std::string& name, bool first, uint8_t delay) {
    // A name for which no script path is found starts no story.
    if (const std::string path = UtilExt::getLuaPath(name); !path.empty()) {
        MainController::userData->setStoryExecutor(path, first, delay, GameScene::getInstance(), nullptr, false);
    }
}

}  // namespace velora
