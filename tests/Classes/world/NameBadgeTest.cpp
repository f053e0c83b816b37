#include <string>

#include "Classes/app/GameScene.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using engine::Point;

constexpr uint64_t kCaptain = rig::entity(0, 7);
/// A function of his menu that shows a badge over his name.
constexpr uint32_t kBadgedFunctions = 2 | 1 << 25;
constexpr int kFramesWatched = 16;

class NameBadgeTest : public rig::WorldTest {
protected:
    /// Whether, in the frame last drawn, the captain's badge lies on his name where both show. It says so, and why not
    /// when it cannot tell.
    static testing::AssertionResult badgeClearOfTheName(const Npc& captain) {
        const engine::Node* name = captain.getChildByTag(Unit::kNameTag);
        const engine::Node* badge = captain.getChildByTag(Npc::kIconTag);
        if (!name || !badge || badge->getChildren().empty()) {
            return testing::AssertionFailure() << "no name or no badge";
        }
        if (!name->isVisible() || !badge->isVisible()) {
            return testing::AssertionSuccess();
        }
        const engine::Rect ink = decorations::inkOnScreen(*name);
        const engine::Rect mark = decorations::pictureOnScreen(*badge->getChildren().front());
        if (decorations::textsMeet(ink, mark)) {
            return testing::AssertionFailure()
                   << "the badge at " << mark.origin.x << ", " << mark.origin.y << " (" << mark.size.width << " x "
                   << mark.size.height << ") lies on the name at " << ink.origin.x << ", " << ink.origin.y << " ("
                   << ink.size.width << " x " << ink.size.height << ")";
        }
        return testing::AssertionSuccess();
    }

    /// Frame after frame, the badge stays off the name.
    void watch(const Npc& captain) {
        for (int frame = 1; frame <= kFramesWatched; ++frame) {
            frames(1);
            EXPECT_TRUE(badgeClearOfTheName(captain)) << "frame " << frame;
        }
    }

    Npc* captainBesideTheHero() {
        auto* captain = spawn<Npc>({.id = kCaptain, .tile = {30, 20}, .name = "Captain Hale"});
        if (captain) {
            world().getGameMap()->setSpiritPosition(captain, hero().getPosition() + Point(200, 0));
        }
        return captain;
    }
};

// The badge over an NPC's name stands clear of it in every frame drawn, also in the first frames after he comes into
// view with it, after a new size of the screen on that frame, and after a change of map with one.
TEST_F(NameBadgeTest, AnNpcsBadgeStandsClearOfHisNameInEveryFrameAfterAnArrivalAndANewSize) {
    {
        SCOPED_TRACE("the badge comes with him");
        Npc* captain = captainBesideTheHero();
        ASSERT_NE(captain, nullptr);
        captain->setFunctionFlag(kBadgedFunctions);
        watch(*captain);
    }
    {
        SCOPED_TRACE("a new size on the frame the badge comes");
        Npc* captain = world().findUnit<Npc>(kCaptain);
        ASSERT_NE(captain, nullptr);
        captain->removeChildByTag(Npc::kIconTag);
        captain->setFunctionFlag(kBadgedFunctions);
        resizeWindow(800, 480);
        watch(*captain);
    }
    {
        SCOPED_TRACE("an arrival and a new size on its frame");
        travel(rig::townMap());
        Npc* captain = captainBesideTheHero();
        ASSERT_NE(captain, nullptr);
        captain->setFunctionFlag(kBadgedFunctions);
        resizeWindow(1280, 720);
        watch(*captain);
        resizeWindow(800, 480);
        watch(*captain);
    }
}

}  // namespace
}  // namespace velora
