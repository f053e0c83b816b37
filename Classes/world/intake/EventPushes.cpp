#include <algorithm>
#include <memory>
#include <optional>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/arena/ArenaResultUI.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/arena/records/BattlefieldMessages.h"
#include "Classes/arena/records/BraveHallsMessages.h"
#include "Classes/battle/panels/UIBossHpShow.h"
#include "Classes/dungeons/UnderCityResultUI.h"
#include "Classes/dungeons/UnderCityUiHp.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"
#include "Classes/gameui/dialogs/PopUpUI2.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/guild/LegionDefendersResultUI.h"
#include "Classes/guild/LegionStrongholdResult.h"
#include "Classes/guild/LegionStrongholdScore.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/guild/records/LegionStateMessages.h"
#include "Classes/net/contests/GuildBattleMessages.h"
#include "Classes/net/contests/PvpMessages.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/quests/trade/TradeMainUI.h"
#include "Classes/quests/trade/TradeMapInfo.h"
#include "Classes/quests/trade/TradeRobUI.h"
#include "Classes/social/records/ChatManager.h"
#include "Classes/social/records/ChatMessages.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/ScreenPlace.h"
#include "Classes/world/WorldNotifications.h"
#include "Classes/world/WorldRequests.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/ScreenFollow.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr TextId kRaidFloor{TextTable::Legion, 221};
constexpr TextId kOfferNextFloor{TextTable::Legion, 302};
constexpr int kRaidScreen = 594;
constexpr uint32_t kFortressBattleSeconds = 180;
constexpr int kOkIcon = 48;
/// A count-down on screen stands in the middle of its width, a fifth of its height from its foot.
constexpr ScreenPlace kCountDownPlace{{0.5f, 0.2f}, {}};

template <class Panel>
void stopClockOf(GameWorld& /*world*/) {
    if (Panel* panel = Panel::getInstance()) {
        panel->stopClock();
    }
}

/// The duel's clock is put away until the next fight's clock is pushed, as the arena's map hides it until its fight
/// begins. The brave halls' maps show the same clock from the start, and only the push of a fight's start shows it
/// again: their result only stops it, as put away it would stay hidden through a next fight that their count-down
/// times.
void stopTheDuelsClock(GameWorld& /*world*/) {
    if (BraveHallsInfo* clock = BraveHallsInfo::getInstance()) {
        clock->stopClock();
        clock->setShowTime(false);
    }
}

void stopTheRobberysClock(GameWorld& /*world*/) {
    if (auto* countdown = GameScene::getInstance()->getChildByTag<TradeMapInfo>(GameScene::kMapInfoTag)) {
        countdown->removeFromParent();
    }
}

void stopTheDungeonsClock(GameWorld& world) {
    world.stopDungeonClock(std::nullopt);
}

/// A message that tells how a fight has ended, and how the fight's clock stops. Each opens a result of its own (a
/// window, a dialog, the script's screen of a battlefield or of the brave halls), and whatever it opens, the fight is
/// over: the danger's red edge ends, and its clock stops where it stood rather than run on behind the result. The
/// rematch and the finals are fought on the arena's map, under the duel's clock; the brave halls show the same clock on
/// a map of their own.
struct FightEnd {
    uint16_t result;
    void (*stopClock)(GameWorld& world);
};

constexpr FightEnd kFightEnds[] = {
    {PVPBattleResultNetMsg::kResponse, stopTheDuelsClock},
    {PVPRemateBattleResultNetMsg::kResponse, stopTheDuelsClock},
    {PVPFinalBattleResultNetMsg::kResponse, stopTheDuelsClock},
    {PVPFinalBattleResult1NetMsg::kResponse, stopTheDuelsClock},
    {BraveHallsResultNetMsg::kResponse, stopClockOf<BraveHallsInfo>},
    {BattlefieldResultNetMsg::kResponse, stopClockOf<BattlefieldFight>},
    {LegionBattleResultNetMsg::kResponse, stopClockOf<LegionDefenderInfo>},
    {LegionStrongholdResultNetMsg::kResponse, stopClockOf<LegionStrongholdScore>},
    {LegionZeroScoreNotify::kResponse, stopClockOf<LegionStrongholdScore>},
    {TradeRobResultNetMsg::kResponse, stopTheRobberysClock},
    {UnderCityResultAndRewardNetMsg::kResponse, stopTheDungeonsClock},
};

}  // namespace

/// The messages about the player's guild, contests, dungeons and events.
class GameWorld::EventPushes {
public:
    explicit EventPushes(GameWorld& world) : world_(world) {}

    bool receive(NormalNetMsg& message) {
        using Self = EventPushes;
        return message.succeeded() &&
               message.dispatchTo(this, &Self::onGuildAlert, &Self::onGuildData, &Self::onGuildChange,
                                  &Self::onGuildInvitation, &Self::onRaidOpen, &Self::onRaidFloor, &Self::onRaidOver,
                                  &Self::onRaidTime, &Self::onNextFloor, &Self::onWarTargets, &Self::onWarPortal,
                                  &Self::onWarChat, &Self::onFortressTime, &Self::onRematchResult, &Self::onFinalResult,
                                  &Self::onLastFinalResult, &Self::onArenaResult, &Self::onDuelAhead,
                                  &Self::onCountDown, &Self::onCountDownOver, &Self::onGuidePoint, &Self::onStamina,
                                  &Self::onPartyHealth, &Self::onParty, &Self::onBossButton, &Self::onBossHealth,
                                  &Self::onWayHome, &Self::onRobberyTime, &Self::onRobberyOver,
                                  &Self::onStrongholdScores, &Self::onStrongholdResult, &Self::onStrongholdNothing,
                                  &Self::onFortressResult, &Self::onDungeonResult);
    }

private:
    // The battles of guilds. A failed push carries nothing to show, and never comes this far.

    void onStrongholdScores(LegionStrongholdScoreNotifyNetMsg& scores) {
        if (LegionStrongholdScore* board = LegionStrongholdScore::getInstance()) {
            board->init(&scores);
        }
    }

    void onStrongholdResult(LegionStrongholdResultNetMsg& result) {
        GameScene::getInstance()->addUIComponent(LegionStrongholdResult::create(result), false);
    }

    void onStrongholdNothing(LegionZeroScoreNotify& notice) {
        GameScene::getInstance()->addUIComponent(LegionStrongholdNotify::create(notice), false);
    }

    void onFortressResult(LegionBattleResultNetMsg& result) {
        GameScene::getInstance()->addUIComponent(LegionDefendersResultUI::createLegionDefendersResultUI(&result),
                                                 false);
    }

    // Robberies

    void onRobberyTime(TradeRobCountDownNetMsg& countdown) {
        GameScene::getInstance()->createMapInfo(
            TradeMapInfo::createTradeMapInfo(vl::clampTo<int>(countdown.getTime())));
    }

    void onRobberyOver(TradeRobResultNetMsg& result) {
        openWindow(TradeRobResult::createTradeRobResultUI(&result));
        record_.setAutoOpenUiId(TradeMainUI::kFunction);
    }

    // The guild

    void onGuildAlert(LegionHandlerAlertMsg& alert) {
        const uint8_t type = alert.getAlertType();
        const bool both = type == LegionHandlerAlertMsg::kInBoth;
        if ((both || type == LegionHandlerAlertMsg::kInChat) && !alert.getAlertStr().empty()) {
            ChatManager::getInstance()->clientAddMsgToLegionChannel(alert.getAlertStr());
        }
        if (both || type == LegionHandlerAlertMsg::kInDialog) {
            PopUpUI::createPopUpUI("legionAlert_ok", "", alert.getAlertStr(), &world_)->enqueue();
        }
    }

    void onGuildData(LegionBaseDataNetMsg& state) { guild::takeGuild(state); }

    void onGuildChange(LegionInfoChangeNetMsg& change) {
        guild::takeGuild(change);
        if (change.getReason() == LegionInfoChangeNetMsg::kLeft) {
            NotificationLeaveLegion::create()->post();
        } else if (change.getReason() == LegionInfoChangeNetMsg::kAccepted) {
            NotificationAgreeAddLegion::create(change.getLegionName())->post();
        }
    }

    /// Each invitation waits behind the dialogs already queued, and keeps its record for both answers.
    void onGuildInvitation(LegionInviteInfoNetMsg& invitation) {
        const auto record = std::make_shared<LegionInviteData>(invitation.getInviteData());
        PopUpNodeWithLink* dialog =
            PopUpNodeWithLink::createPopUpUI("legion_join_ok", "legion_join_no", record->desc, &world_, &world_);
        dialog->setOKActionData(record);
        dialog->setCancelActionData(record);
        dialog->setLinkData(record);
        dialog->enqueue(DialogFrom::player);
    }

    // Its raids and wars

    void countDownFrom(int seconds) {
        world_.raidCountdown_ = true;
        world_.raidSecondsLeft_ = seconds;
    }

    void onRaidOpen(GetLegionState&) { GotoUI::withMainAndSubIndex(kRaidScreen); }
    void onRaidOver(LegionRaidOKMsg&) { countDownFrom(1); }
    void onRaidTime(LegionRiadTimeRushMsg& reply) { countDownFrom(vl::clampTo<int>(reply.getShowTime())); }

    void onRaidFloor(LegionRaidMsg& floor) {
        countDownFrom(floor.seconds);
        world_.raidCountdownLabel_->setString(kRaidFloor.format(int{floor.firstValue}, int{floor.secondValue}));
    }

    void onNextFloor(GetLegionNextFloorTips&) {
        PopUpUI::createPopUpUI("gotoNextFloor", "cancel", kOfferNextFloor.text(), &world_)->enqueue();
    }

    void onWarTargets(GVGTargetListNetMsg& list) {
        if (MainUI* hud = MainUI::current()) {
            hud->showGVGTaskPanel(true, list.getTargetList());
        }
    }

    void onWarPortal(GVGShowPortalNetMsg& notice) { world_.gameMap->showPortalByIdName(notice.getPortalIdName()); }

    void onWarChat(GVGChatNetMsg& chat) {
        if (scene_) {
            scene_->postMessage(chat.getContent(), true, 0);
        }
    }

    void onFortressTime(LegionDefenderBattleTimeNetMsg& time) {
        record_.setBattleShowTime(static_cast<float>(time.getShowTime()));
        record_.setBattleShowTimeLimit(kFortressBattleSeconds);
    }

    // The arena

    void showResult(const char* action, const PVPNamedResultNetMsg& result) {
        PopUpUI2* dialog = PopUpUI2::createPopUpUI(action, result.getname(), &world_);
        dialog->setOkIcon(kOkIcon);
        dialog->setShowCloseButton(false);
        dialog->enqueue();
    }

    void onRematchResult(PVPRemateBattleResultNetMsg& result) { showResult("PopUpRemateOk", result); }
    void onFinalResult(PVPFinalBattleResultNetMsg& result) { showResult("PopUpFinalsOk", result); }
    void onLastFinalResult(PVPFinalBattleResult1NetMsg& result) { showResult("PopUpFinals1Ok", result); }

    /// Kept until the duel's map has loaded behind the versus splash.
    void onDuelAhead(PVPNotifyEnterFlashInfo& announcement) { world_.m_FlashData = announcement.getArenaFlashData(); }

    void onArenaResult(PVPBattleResultNetMsg& result) {
        ArenaResultUI* screen = ArenaResultUI::create();
        screen->setBattleScore(vl::clampTo<int>(result.getScore()));
        screen->setScoreValue(static_cast<int32_t>(result.getScoreValue()));
        screen->setRankPicId(result.getRankPicId());
        screen->setIsRankup(result.getIsLvup());
        screen->setLastRankPicId(result.getLastRankPicId());
        screen->setRankName(result.getRankName());
        screen->setOpponentPlayerName(result.getOppentPlayerName());
        screen->setEnemyRoleID(result.getRoleId());
        openWindow(screen);
    }

    // Dungeons and events

    void onCountDown(CountDownStartNetMsg& start) {
        if (!scene_) {
            return;
        }
        const engine::Point point = kCountDownPlace.on(ui::seenScreen());
        scene_->createCountDown(start.getTime(), static_cast<int>(point.x), static_cast<int>(point.y));
        if (engine::Node* dial = scene_->getChildByTag(GameScene::kCountDownTag)) {
            keepOnScreen(*dial, kCountDownPlace);
        }
    }

    void onCountDownOver(CountDownOverNetMsg&) {
        if (scene_) {
            scene_->createCountDown(0, 0, 0);
        }
    }

    void onGuidePoint(GetMoterPointMsg& tile) {
        const bool timed = record_.getMapType() != kMapTypeUndercity;
        GameWayArrow::GetInstance()->setArrows(tiles::cornerOf({tile.x, tile.y}), timed, 2);
    }

    void onStamina(GetPower& stamina) {
        if (MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar)) {
            bar->refreshPhysical(stamina.current, stamina.maximum);
        }
        record_.setNowStrength(stamina.current);
    }

    void onDungeonResult(UnderCityResultAndRewardNetMsg& result) {
        // The dungeon is cleared: its result, and after it the cards that it offers.
        const UnderCityResult* run = result.getResultData();
        if (!run) {
            return;
        }
        // Its clock stopped as the result arrived; it shows the time that the server took the run to be.
        world_.stopDungeonClock(run->getTotalTime());
        if (scene_) {
            scene_->addUIComponent(UnderCityResultUI::createUnderCityResultUI(&result), false);
        }
    }

    void onPartyHealth(UnderCityeHeroMerHpMsg& health) {
        if (UnderCityUiHp* panel = hudPart(&MainUI::getUnderCityHp)) {
            panel->updataHP(&health);
        }
    }

    void onParty(UnderCityeHeroMerMsg& party) {
        if (UnderCityUiHp* panel = hudPart(&MainUI::getUnderCityHp)) {
            panel->updataUI(&party);
        }
    }

    void onBossButton(BossButtonMsg& button) {
        if (MainUIShortcutBar* bar = hudPart(&MainUI::getShortCutBar)) {
            bar->showCutBar(MainUIShortcutBar::kWorldBossFunction, button.show != 0);
        }
    }

    void onBossHealth(UIbossHpMsg& health) {
        if (UIBossHpShow* panel = hudPart(&MainUI::getuiBossHp)) {
            panel->setInfo(&health);
        }
    }

    void onWayHome(BackToHomeMapPosMsg& home) {
        world_.setAutoRun(static_cast<uint16_t>(home.getHomeMapId()), home.getHomeMapPosX(), home.getHomeMapPosY());
    }

    GameWorld& world_;
    UserData& record_ = *MainController::userData;
    GameScene* scene_ = GameScene::getInstance();
};

bool GameWorld::receiveEventPush(NormalNetMsg& message) {
    return EventPushes(*this).receive(message);
}

void GameWorld::hearFightsEnd(const NetPackage& package) {
    const auto* fight = std::ranges::find(kFightEnds, package.getType(), &FightEnd::result);
    // A failed result tells of no fight that ended.
    if (fight == std::end(kFightEnds) || package.getResult() != 0) {
        return;
    }
    AttackWarning::endWithTheFight();
    fight->stopClock(*this);
}

}  // namespace velora
