#include <gmock/gmock.h>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/arena/ArenaResultUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/social/friends/NearPlayerUI.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "tests/support/game/ArenaWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/forms/VLFormBase.h"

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
    // It has no close of its own: the back key is the way out left to the player once no tap beside it reaches the
    // HUD, and it takes the HUD's taps back with it.
    const engine::Weak<engine::Node> shown = window;
    pressBack();
    pass(60);
    EXPECT_EQ(shown.get(), nullptr) << "the back key closes it";
    const engine::Node* after = engine::TouchDispatcher::instance().takerAt(centre("TouchHeroIcon/nk2"));
    EXPECT_TRUE(after && node("TouchHeroIcon")->findChildRecursion(after)) << "the portrait takes its tap again";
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

// The arena's window stands over the middle of the town at its full size, the top icons and the skill pad out from
// under its edges on a small screen: once its overview has come it holds the HUD back under its shade, and its own
// close still takes the player's tap.
TEST_F(HudCutLayoutTest, TheArenaHoldsTheHudBackUnderItsShade) {
    const engine::Weak<velora::ArenaUI> arena = open(velora::ArenaUI::create());
    server.expect(0x5C29);
    server.reply(0xD05A, rig::arena::WireArena{}.wire());
    settle();
    ASSERT_TRUE(arena.get());
    const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(centre("TouchHeroIcon/nk2"));
    EXPECT_TRUE(taker && (taker == arena.get() || arena->findChildRecursion(taker)))
        << "the portrait beside it is held back";
    EXPECT_NE(velora::WindowShade::lyingUnder(*arena.get()), nullptr);
    tap("ArenaUI/close");
    pass(60);
    EXPECT_EQ(arena.get(), nullptr) << "its close still closes it";
}

// The sample's scripted Hall of Fame stands over the middle of the screen, where the HUD's portrait and top icons stand
// out from under its edges: the script holds the HUD back under its shade as the game's own windows do. Its layout
// takes every touch beside its parts, so the portrait takes no tap either way: held back, it is dimmed as well, and
// reads as out of play rather than as a button that does nothing.
TEST_F(HudCutLayoutTest, TheScriptedHallOfFameHoldsTheHudBackUnderItsShade) {
    const engine::Point portrait = centre("TouchHeroIcon/nk2");
    const auto brightness = [](uint32_t colour) {
        return (colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF);
    };
    const uint32_t before = brightness(pixel(portrait));
    ASSERT_GT(before, 90u) << "the portrait shows light enough to tell it dimmed";
    engine::Node* parent = open(ui::VLFormBase::create());
    velora::LuaCodeExecutor::runFunction("HallOfFame.showUIForm", parent);
    settle();
    const engine::Node* taker = engine::TouchDispatcher::instance().takerAt(portrait);
    EXPECT_TRUE(taker && parent->findChildRecursion(taker)) << "the portrait beside it takes no tap";
    // The shade lets through a little more than half of what lies beneath.
    EXPECT_LT(brightness(pixel(portrait)), before * 6 / 10) << "the portrait beside it is dimmed";
    bool shaded = false;
    for (const engine::Node* child : parent->getChildren()) {
        shaded = shaded || velora::WindowShade::lyingUnder(*child) != nullptr;
    }
    EXPECT_TRUE(shaded) << "its shade lies under it";
}

}  // namespace
