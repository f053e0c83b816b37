#include <gmock/gmock.h>

#include "Classes/arena/ArenaResultUI.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/social/friends/NearPlayerUI.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "tests/support/game/WorldTest.h"

namespace {

/// A window that leaves the HUD its touches, opened over the town.
class HudCutLayoutTest : public rig::WorldTest {};

// A window that leaves the HUD its touches but covers the middle of the screen, as the players nearby, cannot stand
// clear of the top icons on a small screen: it takes the touches beside itself instead, and its shade lies, so that
// what of the HUD its edges leave in view reads as out of play and takes no tap.
TEST_F(HudCutLayoutTest, AWindowThatCannotStandClearOfTheHudHoldsItBackUnderItsShade) {
    engine::Node* window = open(velora::NearPlayerUI::createNearPlayerUI());
    server.expectAmongOthers(0x220A);
    server.reply(0x220B, rig::Wire().u16(1).u32(1001).str("Ann").u16(42).u8(1).u8(0).str("").u8(0).u8(0));
    settle();
    const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(centre("TouchHeroIcon/nk2"));
    EXPECT_TRUE(taker && (taker == window || window->findChildRecursion(taker)))
        << "the portrait beside it is held back";
    EXPECT_NE(velora::WindowShade::lyingUnder(*window), nullptr);
}

// The result of a duel stands over the middle of the arena's map, where the skill pad stands out from under its
// edges on a small screen: it holds the HUD back under its shade once it shows.
TEST_F(HudCutLayoutTest, ADuelsResultHoldsTheHudBackUnderItsShade) {
    velora::ArenaResultUI* screen = velora::ArenaResultUI::create();
    screen->setBattleScore(1200);
    screen->setScoreValue(-16);
    screen->setRankName("Gold");
    screen->setOpponentPlayerName("Brannoc");
    open(screen);
    pass(10);
    const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(centre("TouchHeroIcon/nk2"));
    EXPECT_TRUE(taker && (taker == screen || screen->findChildRecursion(taker)))
        << "the portrait beside it is held back";
    EXPECT_NE(velora::WindowShade::lyingUnder(*screen), nullptr);
}

}  // namespace
