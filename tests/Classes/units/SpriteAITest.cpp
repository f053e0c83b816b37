/*
 * Runs SpriteAI on small XML scripts and compares the orders it gives with the expected list. The
 * fixture mounts a script as AI7, connects the AI to a Puppet and initialises it; updateAI() then
 * passes time. Puppet answers the AI's questions from plain fields that a test may change between
 * updates, and it notes orders without carrying them out, so the unit moves only when a test moves
 * it.
 */
#include "Classes/units/ai/SpriteAI.h"

#include <gmock/gmock.h>

#include <set>

#include "Classes/units/ai/AIActionListener.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/framework/MountedFiles.h"

namespace velora {
namespace {

using engine::Point;
using testing::ElementsAre;

/// A unit on an open plain that notes its orders.
struct Puppet : AIActionListener {
    Point getBornPoint() const override { return {10, 10}; }
    Point getCurrentPoint() const override { return tile; }
    // In pixels, unlike the two points above, which are in tiles of 32 pixels.
    Point getTargetPoint(uint8_t) const override { return friendAt; }
    int32_t getTargetHP(uint8_t) const override { return 1; }
    bool aiTargetCanPK() const override { return enemyAlive; }
    bool isMoving() const override { return false; }
    bool canMoveToGrid(int column, int row) const override { return !blocked.contains({column, row}); }
    bool haveTarget(uint8_t) const override { return true; }
    bool isTargetInRange(uint8_t, uint16_t range) const override { return (tile * 32).distanceTo(friendAt) <= range; }
    // Sight depends on the flag alone; range and vision play no part in these tests.
    bool searchTarget(uint8_t, uint16_t, int16_t) override { return enemyAlive; }
    void removeTarget(uint8_t) override { orders.push_back("forget"); }
    bool lockAttackEnemy(uint8_t) override { return false; }
    void standSprite() override { orders.push_back("stand"); }
    void aiAttackEnemy(int16_t camp) override { orders.push_back("attack " + std::to_string(camp)); }
    void moveSprite(Point target, uint8_t direction, bool findPath) override {
        orders.push_back((findPath ? "path " : "step ") + std::to_string(direction));
        // Holds the latest target only, whereas the orders pile up.
        goal = target;
    }

    Point tile{10, 10};
    Point friendAt;
    Point goal;
    bool enemyAlive = false;
    std::set<std::pair<int, int>> blocked;
    std::vector<std::string> orders;
};

class SpriteAITest : public rig::EngineTest {
protected:
    // The listener is set first because initAIData() already gives the first order.
    void load(const std::string& actions, const std::string& conditions) {
        rig::mountFiles({{"newtxt/ai.xml", "<r><AI7><actions>" + actions + "</actions><conditions>" + conditions +
                                               "</conditions></AI7></r>"}});
        ai.setAIActionListener(&unit);
        ai.initAIData(7);
    }

    static std::string action(const std::string& attributes, std::initializer_list<int> conditions = {}) {
        std::string xml = "<a " + attributes + "><conditionId>";
        for (const int id : conditions) {
            xml += "<c id='" + std::to_string(id) + "'/>";
        }
        return xml + "</conditionId></a>";
    }

    static std::string condition(const std::string& attributes, const std::string& candidates) {
        return "<c " + attributes + "><actionId>" + candidates + "</actionId></c>";
    }

    // Declared before the AI, so it is destroyed after it and the listener pointer stays valid for
    // the AI's whole life.
    Puppet unit;
    SpriteAI ai;
};

TEST_F(SpriteAITest, FightsWhatItSeesAndStandsAgainWhenThatIsDead) {
    load(action("id='0' aType='0' sTime='5'", {0}) + action("id='1' aType='2' tCamp='-1'", {1}),
         condition("id='0' cType='1' tType='2' vision='99'", "<n id='1' rand='100'/>") +
             condition("id='1' cType='0'", "<n id='0' rand='100'/>"));
    ai.updateAI(1);
    unit.enemyAlive = true;
    // The enemy is in sight during the stopped update, so an AI that ignored stopAI() would add an
    // attack to the list.
    ai.stopAI();
    ai.updateAI(1);
    ai.resumeAI();
    ai.updateAI(1);
    unit.enemyAlive = false;
    ai.updateAI(1);

    EXPECT_THAT(unit.orders, ElementsAre("stand", "attack -1", "attack -1", "forget", "stand"));
}

TEST_F(SpriteAITest, ThresholdsAreCumulativeAndARollAboveAllChangesNothing) {
    load(action("id='0' aType='0'", {0}) + action("id='1' aType='2' tCamp='1'") + action("id='2' aType='2' tCamp='2'"),
         condition("id='0' cType='0'", "<n id='1' rand='30'/><n id='2' rand='80'/>"));
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 500; ++i) {
        // Goes back to action 0 and notes a "stand", which remains the last order when the roll
        // changes nothing.
        ai.initAIData(7);
        ai.updateAI(0);
        ++outcomes[unit.orders.back()];
    }
    // Thresholds 30 and 80 leave 30, 50 and 20 percent of 500 rolls: 150, 250 and 100. The widest
    // standard deviation is about 11, so a margin of 40 seldom fails by chance.
    EXPECT_NEAR(outcomes["attack 1"], 150, 40);
    EXPECT_NEAR(outcomes["attack 2"], 250, 40);
    EXPECT_NEAR(outcomes["stand"], 100, 40);
}

TEST_F(SpriteAITest, SkipsUnknownKindsAndReferencesToNothing) {
    // Each unknown kind shares its id with a valid entry after it, which must still be taken.
    // Condition 9 and action 9 do not exist; the roll passes over that candidate to the next one
    // with the same threshold.
    load(action("id='0' aType='0'", {9, 0}) + action("id='1' aType='3'") + action("id='1' aType='2' tCamp='4'"),
         condition("id='0' cType='8'", "") +
             condition("id='0' cType='0'", "<n id='9' rand='100'/><n id='1' rand='100'/>"));
    ai.updateAI(0);

    EXPECT_THAT(unit.orders, ElementsAre("stand", "attack 4"));
}

TEST_F(SpriteAITest, AMissingAIIsReportedAndStaysStopped) {
    // Without load() the AI has no listener, so the failed start must manage without one.
    rig::mountFiles({{"newtxt/ai.xml", "<r><AI1/></r>"}});
    ai.initAIData(7);

    EXPECT_THAT(messageBoxes(), ElementsAre("init AI7 failed!"));
    EXPECT_FALSE(ai.isAIRunning());

    // Every monster of that kind that enters the view asks for it again.
    for (int entered = 0; entered < 2000; ++entered) {
        ai.initAIData(7);
    }
    EXPECT_THAT(messageBoxes(), ElementsAre("init AI7 failed!"));
    EXPECT_FALSE(ai.isAIRunning());
}

TEST_F(SpriteAITest, APatrolKeepsToFreeTilesInItsRangeAndReturnsFromOutside) {
    // Set before load(), which already starts the patrol. Three neighbours are blocked, so the way
    // to column 11 is left, and the goal is the edge of the range: 10 + 2 = 12.
    unit.blocked = {{10, 9}, {10, 11}, {9, 10}};
    load(action("id='0' aType='1' range='2'"), "");
    EXPECT_EQ(unit.goal, Point(12 * 32, 10 * 32));

    // Five tiles from the born point with a range of 2: the unit is sent home by path finding
    // instead of a step.
    unit.tile = {15, 10};
    ai.initAIData(7);
    EXPECT_EQ(unit.goal, Point(10 * 32, 10 * 32));
    EXPECT_THAT(unit.orders, ElementsAre("step 3", "path 0"));
}

TEST_F(SpriteAITest, APatrolWhoseWeightsAreAllZeroTakesTheFirstCandidate) {
    // One tile off the born point with range 0, the unit must still get a step, in the first
    // direction tried.
    unit.tile = {11, 10};
    load(action("id='0' aType='1' range='0'"), "");

    EXPECT_THAT(unit.orders, ElementsAre("step 1"));
}

TEST_F(SpriteAITest, AFollowerWalksAfterItsFriendTwiceASecondUntilItIsNear) {
    // The unit stays at pixel (320, 320). This friend and the next are each about 130 away, beyond
    // the range of 120, in different directions, so the direction tells which position an order
    // was based on.
    unit.friendAt = {330, 320 + 130};
    load(action("id='0' aType='4' range='120'"), "");
    ai.updateAI(0.3f);
    unit.friendAt = {320 - 130, 330};
    ai.updateAI(0.3f);
    // Now 100 away and within range: the 0.6 seconds that follow would be long enough for another
    // order, but none may come.
    unit.friendAt = {420, 320};
    ai.updateAI(0.6f);

    EXPECT_THAT(unit.orders, ElementsAre("path 2", "path 1"));
}

}  // namespace
}  // namespace velora
