
/*
 * Registers the reward, bounty and caravan windows, and an announcement of a new function that
 * works on the HUD's shortcut bar instead of giving a node.
 */
#include "Classes/app/MainController.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/DailyAwardUI.h"
#include "Classes/quests/rewards/OnlineRewardMainUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

using velora::ChildMenuUI;

const NamedWindow kDailyGift("DailyAwardUI", [] { return velora::DailyAwardUI::create(); });
const NamedWindow kOnlineRewards("OnlineRewardMainUI", [] { return velora::OnlineRewardMainUI::create(); });
// This and the caravan below share one frame and differ only in the page asked for.
const NamedWindow kBountyBoard("TaskMenu_DailyReward", [] {
    return ChildMenuUI::createChildMenuUI(ChildMenuUI::kBountyFrame, ChildMenuUI::kBountyBoard);
});
const NamedWindow kTrade("TradeMainUI", [] {
    return ChildMenuUI::createChildMenuUI(ChildMenuUI::kBountyFrame, ChildMenuUI::kCaravan);
});

/// The sample locks nothing, so this takes the activities' icon away and announces it anew.
const NamedWindow kNewFunction("NewFunction", []() -> engine::Node* {
    constexpr int kActivities = 1200;
    // Without a shortcut bar nothing is announced, yet openWindow still returns true and counts
    // the name as opened.
    if (auto* bar = velora::hudPart(&velora::MainUI::getShortCutBar)) {
        bar->showCutBar(kActivities, false);
        velora::MainController::userData->setNewFunctionData(kActivities);
    }
    return nullptr;
});

}  // namespace
}  // namespace desktop
