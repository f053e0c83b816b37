/*
 * Checks how units turn queued action packets into motion, and how routes are planned round walls.
 * The movement tests fill a unit's action list by hand, let the unit process it, and read back its
 * position, facing, velocity and aim. The route tests run on a small tile map with one wall and
 * either ask for a route directly or let a unit plan its own. The packet queue links the two
 * halves: planning writes moves and a final stop into it, and processing acts on them.
 */
#include <gmock/gmock.h>

#include "Classes/units/kinds/IncidentalImage.h"
#include "Classes/units/kinds/Robot.h"
#include "Classes/units/single/SinglePlayer.h"
#include "Classes/world/map/A_Star.h"
#include "tests/support/game/UnitTest.h"

namespace velora {
namespace {

using engine::Point;
using MovementTest = rig::UnitTest;

// The speed is fixed at 100, so a velocity straight along an axis is expected to be 100 or -100.
// The defaults agree with each other: an angle of 0 gives direction 3.
ActPack packet(int8_t kind, Point point, int16_t direction = 3, int32_t angle = 0) {
    return {.kind = kind, .point = point, .direction = direction, .speed = 100, .angle = angle};
}

TEST(Directions, FollowFromHeadingsAndMoves) {
    // The pairs sit on both sides of each change: 15 to 104 gives 0, 105 to 165 gives 1, 166 to
    // 254 gives 2, and the rest gives 3. The quarters are not equal in size. A negative angle
    // wraps round, so -90 counts as 270.
    const std::pair<int, int> facings[] = {{0, 3},   {14, 3},  {15, 0},  {104, 0}, {105, 1}, {165, 1},
                                           {166, 2}, {254, 2}, {255, 3}, {359, 3}, {-90, 3}};
    for (const auto& [degree, direction] : facings) {
        EXPECT_EQ(UnitSprite::getDirFromDegree(degree), direction) << degree;
    }
    // The signs of the two parts decide. A move without an x part is treated like one to the left,
    // so even no move at all gives 1.
    const std::pair<Point, int> moves[] = {{{10, 10}, 0},   {{10, -10}, 3}, {{-10, 10}, 1},
                                           {{-10, -10}, 2}, {{0, 10}, 1},   {{0, 0}, 1}};
    for (const auto& [to, direction] : moves) {
        EXPECT_EQ(Unit::getMoveDirection(0, 0, to.x, to.y), direction);
    }
}

TEST_F(MovementTest, ALoneMoveGoesOnUntilAStopIsNear) {
    Monster* goblin = addGoblin();
    goblin->getActList() = {packet(ActPack::kMove, {100, 100}, 0, 90)};
    goblin->actProcess();
    EXPECT_TRUE(goblin->getMoveData()->moving);
    // An angle of 90 points up the map, where y gets smaller.
    EXPECT_NEAR(goblin->getMoveData()->velocityY, -100, 0.1);

    // The stop is 80 away from the move's point (100, 100), too far to end the walk. At y 35 only
    // 15 are left, so the unit stops and takes the direction 1 that the stop packet carries.
    goblin->getActList().push_back(packet(ActPack::kStopAtEnd, {100, 20}, 1));
    goblin->actProcess();
    EXPECT_TRUE(goblin->getMoveData()->moving);

    goblin->setPosition(100, 35);
    goblin->actProcess();
    EXPECT_FALSE(goblin->getMoveData()->moving);
    EXPECT_FALSE(goblin->isMoving());
    EXPECT_EQ(goblin->getDirection(), 1);
}

TEST_F(MovementTest, TheWalkKeepsPaceWithTheSpeedButNeverSlowsBelowFiveFramesASecond) {
    // Notes each interval before handing it on to the real method, so the walker behaves as usual.
    struct Paced : Monster {
        void setAnimSpeed(float interval) override {
            paces.push_back(interval);
            Monster::setAnimSpeed(interval);
        }
        std::vector<float> paces;
    };
    auto* walker = addGoblin<Paced>();
    const float base = walker->getBaseAnimSpeed();
    const auto usual = static_cast<int>(walker->getBaseSpeed());
    // Walks once and then empties the list, so that the second update brings the walker to a
    // stand. After a changed pace that sets the base interval again.
    const auto walkAt = [&](int speed) {
        ActPack move = packet(ActPack::kMove, {900, 100}, 0, 0);
        move.speed = static_cast<int16_t>(speed);
        walker->getActList() = {move};
        walker->update(0);
        walker->getActList().clear();
        walker->update(0);
    };
    // The first walk only settles the walker; whatever it recorded is thrown away.
    walkAt(usual);
    walker->paces.clear();
    walkAt(usual);  // at the usual speed the base pace stands
    walkAt(2 * usual);
    walkAt(usual / 100);
    // Twice the speed halves the interval, and the stand restores it. A hundredth of the speed
    // would stretch it a hundredfold, but it is held at 0.2 seconds, and the stand restores it
    // again. The walk at the usual speed adds nothing.
    EXPECT_THAT(walker->paces, testing::ElementsAre(base / 2, base, 0.2f, base));
}

TEST_F(MovementTest, APassedWaypointIsDroppedAndTheLastLegIsReaimed) {
    Monster* goblin = addGoblin();
    goblin->getActList() = {packet(ActPack::kMove, {200, 100}), packet(ActPack::kMove, {110, 100}),
                            packet(ActPack::kStopAtEnd, {0, 100})};
    goblin->actProcess();

    // The first move is gone and the second now leads to the stop. Its velocity points at the
    // stop's smaller x, with the full speed of 100, and no longer follows the angle 0 in the
    // packet.
    ASSERT_EQ(goblin->getActList().size(), 2u);
    EXPECT_EQ(goblin->getActList()[0].kind, ActPack::kReaimedMove);
    EXPECT_EQ(goblin->getDirection(), 2);
    EXPECT_NEAR(goblin->getMoveData()->velocityX, -100, 0.1);
}

TEST_F(MovementTest, ABlinkLeavesAfterImagesThatFade) {
    Monster* goblin = addGoblin();
    goblin->getActList() = {packet(ActPack::kBlink, {200, 100})};
    goblin->actProcess();

    EXPECT_EQ(goblin->getPosition(), Point(200, 100));
    ASSERT_EQ(stage->effects.size(), 3u);
    // The first image stands a quarter of the way along the jump: 100 + 100 / 4 = 125.
    EXPECT_EQ(stage->effects[0]->getPosition(), Point(125, 100));
    goblin->createIncidentalImageEx(0, 0, 1.5f, 0.3f);
    pass(2);
    // Only the goblin itself is left; the images of the blink and the one added by hand have
    // removed themselves.
    EXPECT_EQ(stage->getChildrenCount(), 1);
}

TEST_F(MovementTest, AFaintAfterImageGoesAtOnceAndARestartedOneFadesFromOpaque) {
    Monster* goblin = addGoblin();
    // The references keep both images alive after they leave the stage, so their parents can still
    // be asked for.
    const engine::Ref faint = IncidentalImage::initIncidentalImage(goblin->getRoleShow()->copySpriteSelf(), 0.1f);
    const engine::Ref restarted = IncidentalImage::initIncidentalImage(goblin->getRoleShow()->copySpriteSelf(), 0.1f);
    restarted->doInGameAnimation();
    stage->addChild(faint);
    stage->addChild(restarted);
    frames(1);
    EXPECT_EQ(faint->getParent(), nullptr);
    pass(0.2f);
    EXPECT_NE(restarted->getParent(), nullptr);
    pass(0.5f);
    // Eighteen steps of 0.05 lead from 1 down to 0.1, the value at which the faint image went at
    // once.
    EXPECT_EQ(restarted->getParent(), nullptr) << "eighteen steps of 0.05";
}

TEST_F(MovementTest, AnAttackTakesItsAimAndMayKeepTheFacing) {
    Monster* goblin = addGoblin();
    const Monster* victim = addGoblin({0, 0});
    // `kKeepDirection` travels in the direction field. The victim stands up and to the left, so
    // without it the goblin would have a reason to turn away from 3.
    ActPack attack = packet(ActPack::kAttack, {}, ActPack::kKeepDirection);
    attack.skillId = kNormalAttackSkill;
    attack.setAim(victim->getUnitId());
    goblin->getActList() = {attack};
    goblin->actProcess();

    EXPECT_EQ(goblin->getAim(), victim);
    EXPECT_TRUE(goblin->isFireAction());
    EXPECT_EQ(goblin->getDirection(), 3);
    EXPECT_FALSE(goblin->forceWait());
}

TEST_F(MovementTest, ASwingThatPlaysAfterItsTargetFellTakesNoAim) {
    Monster* goblin = addGoblin();
    Monster* fallen = addGoblin({0, 0});
    fallen->toDeath();
    ActPack attack = packet(ActPack::kAttack, {}, ActPack::kKeepDirection);
    attack.skillId = kNormalAttackSkill;
    attack.setAim(fallen->getUnitId());
    goblin->getActList() = {attack};
    goblin->actProcess();

    EXPECT_EQ(goblin->getAim(), nullptr) << "its frame would stand over the corpse";
    EXPECT_TRUE(goblin->isFireAction()) << "the swing itself still plays";
}

TEST_F(MovementTest, TheDeadDropTheirPackets) {
    Monster* goblin = addGoblin();
    // The death comes before the list is filled, so it is the processing that has to ignore the
    // packet, not the death that clears it.
    goblin->toDeath();
    goblin->getActList() = {packet(ActPack::kMove, {200, 100})};
    goblin->actProcess();

    EXPECT_FALSE(goblin->isMoving());
    EXPECT_FALSE(goblin->getMoveData()->moving);
}

TEST_F(MovementTest, ARobotSnapsOnlyToAFinalStop) {
    Robot* robot = add(Robot::initRobot(), EntityId::kRobot);
    // A stop with another packet behind it is not final, so the robot stays where it was.
    robot->getActList() = {packet(ActPack::kStopAtEnd, {150, 40}), packet(ActPack::kMove, {300, 100})};
    robot->actProcess();
    EXPECT_EQ(robot->getPosition(), Point(100, 100));

    robot->getActList() = {packet(ActPack::kStopAtEnd, {150, 40})};
    robot->actProcess();
    // The x is taken as sent, but a y of 40 comes out as 71: the robot does not simply copy the
    // point.
    EXPECT_EQ(robot->getPosition(), Point(150, 71));
}

/// Ten tiles by ten, with a wall down column 5 that leaves the last two rows open.
class RouteTest : public rig::UnitTest {
protected:
    // Indexed by column first, then by row; 0 is open ground. With tiles of 32, the wall spans x
    // 160 to 192 and leaves a gap from y 256 down.
    static std::vector<std::vector<int>> terrain() {
        std::vector columns(10, std::vector(10, 0));
        std::fill_n(columns[5].begin(), 8, 0xFF0000);
        return columns;
    }

    // The planning calls take no map as an argument, so this finder has to exist while a test
    // runs, although no test names it.
    A_Star finder{10, 10, terrain()};
};

TEST_F(RouteTest, AFreeLineIsAMoveAndAStop) {
    ActQueue route;
    // Both points lie left of the wall, so no turn is needed: the move carries the start and the
    // stop carries the end.
    FollowTarget::caculateAutoRunRoots(route, {20, 100}, {120, 100});

    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0].kind, ActPack::kMove);
    EXPECT_EQ(route[0].point, Point(20, 100));
    EXPECT_EQ(route[1].kind, ActPack::kStopAtEnd);
    EXPECT_EQ(route[1].point, Point(120, 100));
}

TEST_F(RouteTest, ARunRoundsTheWallAndAFollowStopsATileShort) {
    ActQueue run;
    FollowTarget::caculateAutoRunRoots(run, {48, 48}, {272, 48});
    EXPECT_EQ(run.back().point, Point(272, 48));
    EXPECT_TRUE(std::ranges::any_of(run, [](const ActPack& pack) { return pack.point.y > 8 * 32; }));

    FollowTarget follow(addGoblin({272, 48}), 96);
    EXPECT_TRUE(follow.isNeedAStar({48, 48}));
    EXPECT_EQ(follow.roots.back().point.distanceTo({272, 48}), 32);
    // Clearing the route does not lift the pause between two plans, so the second request is
    // turned down even with nothing left to follow.
    follow.removeAllRoots();
    EXPECT_FALSE(follow.isNeedAStar({48, 48})) << "too soon after the last plan";
}

TEST_F(RouteTest, AUnitWithNoWayStandsStill) {
    Monster* goblin = addGoblin();
    // The map is only 10 * 32 = 320 wide, so no route can lead there.
    goblin->doMoveTo({5000, 100});
    goblin->actProcess();

    EXPECT_FALSE(goblin->getMoveData()->moving);
    EXPECT_FALSE(goblin->isMoving());
}

TEST_F(RouteTest, AnAttackerGoesToTheFirstTileOfItsWayThatIsWellWithinReach) {
    const Monster* goblin = addGoblin({16, 16});
    const Point target(144, 16);
    // The way runs over tile centres at x 16, 48, 80, 112 and 144, and a margin of 20 is taken off
    // the reach. For a reach of 60, the tile at 80 is still 64 away and the one at 112 is 32 away,
    // below 40, so it is chosen.
    const std::tuple<uint32_t, Point, Point> cases[] = {
        {0, target, target},         // no reach: onto the target
        {128, target, target},       // exactly at reach: the target too
        {60, target, {112, 16}},     // the first tile nearer than 40
        {100, target, {80, 16}},     // the first tile nearer than 80
        {10, target, {48, 16}},      // a reach below the margin takes the first tile
        {60, {5000, 16}, {16, 16}},  // no way there: stay
        {200, target, {16, 16}},     // too near, with nowhere to stand further back: stay
    };
    for (const auto& [reach, to, expected] : cases) {
        EXPECT_EQ(goblin->getVaildAtkPoint(to, reach), expected) << reach << " to " << to.x;
    }
}

TEST_F(RouteTest, ALocalPlayerFindsItsOwnWay) {
    auto* player = add(SinglePlayer::initSinglePlayer(), EntityId::kPlayer, {48, 48});
    player->autoMoveTo({272, 48}, 120);
    player->actProcess();

    EXPECT_EQ(player->getActList().back().kind, ActPack::kStopAtEnd);
    EXPECT_EQ(player->getMoveSpeed(), 120);
    // The target is at the same height behind the wall, so moving down shows that the player heads
    // for the gap.
    EXPECT_GT(player->getMoveData()->velocityY, 0);

    // The fastest that the server's move sends is the fastest that a unit walks, never a speed below none.
    player->autoMoveTo({48, 48}, UINT16_MAX);
    // A plain conversion of 65535 to a signed 16-bit speed would give -1; the speed is held at
    // 32767 instead.
    EXPECT_EQ(player->getMoveSpeed(), INT16_MAX);
}

}  // namespace
}  // namespace velora
