#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/arena/ArenaResultUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/social/friends/NearPlayerUI.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Layout.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/engine/PartOver.h"
#include "tests/support/game/ArenaWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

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

/// The layout check's rule for a control of the HUD cut by a window: a window of one plain frame, laid over the town
/// where each case asks.
class HudCutRuleTest : public rig::WorldTest {
protected:
    HudCutRuleTest() { engine::Director::instance().noteClips(); }

    /// Opens a window whose one frame lies over that box of the screen.
    engine::Node* openAFrameOver(const engine::Rect& screen) {
        engine::Node* window = open(ui::UESurfaceNode::create());
        auto* frame = engine::make<vl_uiedit::UEComponent>();
        frame->setLayerRect(vl::UILayerRect::createWithColor(vl::COLOR_BLACK, vl::COLOR_BLACK));
        rig::partOver(window, frame, screen);
        settle();
        return window;
    }
};

// A window's edge across a control of the HUD leaves a part of it in view: the player taps the part that he sees, or
// reads a button cut in two. A window clear of it, or over the whole of it, leaves nothing half shown, and a shade
// over it, the window's own, tells him that the HUD is out of play.
TEST_F(HudCutRuleTest, AWindowOverPartOfAHudControlIsNamedButNotOneClearOfItOverItWholeOrUnderAShade) {
    const engine::Rect portrait = velora::screenBoxOf(*node("TouchHeroIcon/nk2"));
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const auto cut = HasSubstr("cuts the HUD's \"nk2\"");
    const float right = portrait.getMaxX() + 20;
    struct Case {
        const char* what;
        engine::Rect frame;
        bool shaded;
        bool named;
    };
    for (const Case& each :
         {Case{"its edge down the portrait's middle",
               {portrait.getMidX(), screen.getMinY(), screen.getMaxX() - portrait.getMidX(), screen.size.height},
               false,
               true},
          Case{"its edge across the portrait's foot",
               {screen.getMinX(), screen.getMinY(), screen.size.width, portrait.getMidY() - screen.getMinY()},
               false,
               true},
          Case{"clear of the portrait",
               {right, screen.getMinY(), screen.getMaxX() - right, screen.size.height},
               false,
               false},
          Case{
              "its edge grazing the portrait",
              {portrait.getMaxX() - 1, screen.getMinY(), screen.getMaxX() - portrait.getMaxX() + 1, screen.size.height},
              false,
              false},
          Case{"over the whole portrait", screen, false, false},
          Case{"over the whole portrait under its shade", screen, true, false},
          Case{"its edge down the portrait's middle under its shade",
               {portrait.getMidX(), screen.getMinY(), screen.getMaxX() - portrait.getMidX(), screen.size.height},
               true,
               false}}) {
        SCOPED_TRACE(each.what);
        engine::Node* window = openAFrameOver(each.frame);
        if (each.shaded) {
            velora::WindowShade::layUnder(*window);
            settle();
        }
        EXPECT_EQ(each.named, testing::Value(desktop::layoutFaults(), Contains(cut)));
        window->removeFromParent();
        settle();
    }
}

// An edge that lies on a control only by the slack of rounding and outlines cuts nothing, though it reaches a point
// that the rule looks at: the portrait, drawn small with all its pictures, with a window on the last strip of it.
TEST_F(HudCutRuleTest, AnEdgeOnlyGrazingASmallHudControlIsNotNamed) {
    engine::Node* group = node("TouchHeroIcon");
    const engine::Node* portrait = node("TouchHeroIcon/nk2");
    const engine::Point corner = velora::screenBoxOf(*portrait).origin;
    group->setScale(group->getScale() * 24 / velora::screenBoxOf(*portrait).size.width);
    // Where it stood on the screen, its lower left corner kept.
    const engine::Node* holder = group->getParent();
    group->setPosition(group->getPosition() + holder->convertToNodeSpace(corner) -
                       holder->convertToNodeSpace(velora::screenBoxOf(*portrait).origin));
    settle();
    const engine::Rect small = velora::screenBoxOf(*portrait);
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const auto cut = HasSubstr("cuts the HUD's \"nk2\"");
    for (const float graze : {1.8f, 8.0f}) {
        SCOPED_TRACE(graze);
        const float edge = small.getMaxX() - graze;
        engine::Node* window = openAFrameOver({edge, screen.getMinY(), screen.getMaxX() - edge, screen.size.height});
        EXPECT_EQ(graze > 2, testing::Value(desktop::layoutFaults(), Contains(cut)));
        window->removeFromParent();
        settle();
    }
}

// The HUD's controls are those of the game's own walk, which the notices and windows stand clear of. The joystick
// takes its touches through the world, not by a hit test of its own, yet its ring is a control the player sees: a
// window's edge down its middle is named. The skill pad's catchers of a thumb's miss take a touch but draw nothing: an
// edge across them, clear of the pad's buttons, cuts nothing that shows.
TEST_F(HudCutRuleTest, TheJoysticksRingIsJudgedAsAControlAndThePadsEmptyCatchersAreNot) {
    const std::vector<velora::HudControl> controls = velora::controlsOfTheHud();
    const auto wheel = std::ranges::find(controls, false, &velora::HudControl::hitTested);
    ASSERT_NE(wheel, controls.end()) << "the joystick shows in town";
    const engine::Rect ring = wheel->box;
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    engine::Node* window = openAFrameOver(
        {ring.getMidX(), screen.getMinY(), screen.getMaxX() - ring.getMidX(), ring.getMaxY() - screen.getMinY()});
    EXPECT_THAT(desktop::layoutFaults(), Contains(HasSubstr("cuts the HUD's \"TouchWheel\"")));
    window->removeFromParent();
    settle();

    // A strip down the screen's right edge, beside the pad's buttons and below the top icons: over part of the
    // catchers, which reach the edge, and clear of every control that draws.
    float left = screen.getMinX();
    float top = screen.getMaxY();
    float catchersTop = screen.getMinY();
    for (const velora::HudControl& control : controls) {
        if (desktop::probe::nameOrClassOf(control.node) == "Catcher") {
            catchersTop = std::max(catchersTop, control.box.getMaxY());
        }
    }
    for (const velora::HudControl& control : controls) {
        if (desktop::probe::nameOrClassOf(control.node) == "Catcher") {
            continue;
        }
        if (control.box.getMinY() < catchersTop) {
            left = std::max(left, control.box.getMaxX());
        } else {
            top = std::min(top, control.box.getMinY());
        }
    }
    ASSERT_GT(catchersTop, screen.getMinY()) << "the pad has its catchers";
    ASSERT_LT(left + 4, screen.getMaxX());
    openAFrameOver({left + 4, screen.getMinY(), screen.getMaxX() - left - 4, std::min(top, catchersTop + 20) - 4});
    EXPECT_THAT(desktop::layoutFaults(), testing::Not(Contains(HasSubstr("cuts the HUD's"))));
}

}  // namespace
