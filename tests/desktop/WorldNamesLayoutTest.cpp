#include <gmock/gmock.h>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/Unit.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "desktop/replay/Layout.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/WorldTest.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The layout check's rule for a name of the world that stands right by a control of the HUD, over the town.
class WorldNamesByTheHudTest : public rig::WorldTest {
protected:
    WorldNamesByTheHudTest() { engine::Director::instance().noteClips(); }

    static constexpr uint64_t kPeddler = rig::entity(0, 9);

    /// The peddler's name, null with a failure where he has none.
    engine::Node* peddlersName() {
        spawn({.id = kPeddler, .tile = {30, 20}, .name = "Snik the Peddler"});
        engine::Node* name = world().getSpFromId(kPeddler)->getChildByTag(velora::Unit::kNameTag);
        EXPECT_NE(name, nullptr);
        return name;
    }

    /// Moves the peddler so that the left end of his name's letters lies at that point of the screen, at its middle's
    /// height.
    void putNameFrom(engine::Point screen) {
        velora::Unit* unit = world().getSpFromId(kPeddler);
        const engine::Node* name = unit->getChildByTag(velora::Unit::kNameTag);
        const engine::Point spot = unit->getPosition();
        const float pointsPerUnit = onScreen(spot).y - onScreen(spot + engine::Point(0, 1)).y;
        const engine::Rect ink = velora::decorations::inkOnScreen(*name);
        const engine::Point shift{(screen.x - ink.getMinX()) / pointsPerUnit,
                                  (ink.getMidY() - screen.y) / pointsPerUnit};
        world().getGameMap()->setSpiritPosition(unit, spot + shift);
    }
};

// The joystick takes its touches through the world rather than by a hit test of its own, but the HUD's walk counts it
// a control by its ring, and the world's names keep their gap from it: a name just right of the ring, on none of it,
// reads as its caption and is named until the world has it give way, as it does by the next frame. One that stands
// clear by more than the gap is not named, and stays shown.
TEST_F(WorldNamesByTheHudTest, ANameRightByTheJoysticksRingIsNamedButNotOneClearOfIt) {
    engine::Node* name = peddlersName();
    ASSERT_NE(name, nullptr);
    const engine::Node* ring = velora::TouchWheel::getInstance()->getPlayerHelpNode("");
    ASSERT_TRUE(ring && ring->isVisible());
    const engine::Rect box = velora::screenBoxOf(*ring);
    const auto byTheRing = HasSubstr("\"Snik the Peddler\" stands right by the HUD's");

    putNameFrom({box.getMaxX() + 3, box.getMidY()});
    ASSERT_FALSE(velora::decorations::inkOnScreen(*name).intersectsRect(box)) << "the name lies on none of the ring";
    EXPECT_THAT(desktop::layoutFaults(), Contains(byTheRing));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_THAT(desktop::layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))))
        << "the world has the name give way";

    putNameFrom({box.getMaxX() + 40, box.getMidY()});
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    EXPECT_THAT(desktop::layoutFaults(), Not(Contains(byTheRing)));
}

// A name of the world in the dark band of the shade of the banner that greets the player on a map, beside its words,
// reads as one more line of the banner, and is named until the world has it wait for the banner, as it does by the
// next frame. One just under the band is not named.
TEST_F(WorldNamesByTheHudTest, ANameInTheBannersDarkBandIsNamedButNotOneJustUnderIt) {
    engine::Node* name = peddlersName();
    ASSERT_NE(name, nullptr);
    velora::MainController::userData->setMapPromptStr1("Emberwatch");
    velora::MainController::userData->setMapPromptStr2("(Capital)");
    velora::GameScene::getInstance()->showChangeMapPrompt(1);
    settle();
    const velora::PassMapPrompt* banner = nullptr;
    for (const engine::Node* child : velora::GameWorld::current()->getParent()->getChildren()) {
        banner = banner ? banner : dynamic_cast<const velora::PassMapPrompt*>(child);
    }
    ASSERT_NE(banner, nullptr);
    const engine::Rect band = banner->bandOnScreen().area;
    ASSERT_GT(band.size.width, 0);
    const auto inTheBand = HasSubstr("\"Snik the Peddler\" stands in the band of the banner \"Emberwatch\"");

    // Where it has just come in, before the world has weighed it.
    putNameFrom({band.getMinX() + 4, band.getMidY()});
    name->setVisible(true);
    EXPECT_THAT(desktop::layoutFaults(), Contains(inTheBand));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible()) << "the world has the name wait for the banner";
    EXPECT_THAT(desktop::layoutFaults(), Not(Contains(HasSubstr("Snik the Peddler"))));

    // Shown again under the band's lower edge, short of it.
    putNameFrom({band.getMinX() + 4, band.getMinY() - 12});
    name->setVisible(true);
    ASSERT_FALSE(velora::decorations::textsMeet(velora::decorations::inkOnScreen(*name), band));
    EXPECT_THAT(desktop::layoutFaults(), Not(Contains(inTheBand)));
}

}  // namespace
