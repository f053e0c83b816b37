/*
 * Plays the battle controls with touches, drags and taps on a running world, and reads the outcome
 * from the hero, the buttons and the requests that reach the test server. Touches on the wheel end
 * up in the hero's move data, taps on the target button in the hero's aim, and the aim in turn
 * decides what the attack button does. Skill buttons draw the cooldown that the hero's Fast
 * records hold, so tests set those records directly where they need an exact time.
 */
#include "Classes/app/MainController.h"
#include "Classes/battle/controls/OkButton.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/kinds/Monster.h"
#include "tests/support/game/WorldTest.h"

namespace {

using namespace velora;
using namespace rig;
using engine::Point;

WireRole warrior() {
    return {.shortcuts = {WireSkill{.id = 1002, .icon = 2, .targetType = 4, .coolDown = 30}.inSlot(0),
                          WireSkill{.id = 1003, .icon = 7, .targetType = 4, .coolDown = 30}.inSlot(1)}};
}

class ControlsTest : public WorldTest {
public:
    ControlsTest() : WorldTest({}, warrior()) {}

    static RightPad& pad() { return *MainUI::current()->getRightPad(); }
    static Point middleOf(const engine::Node* node) {
        return node->convertToWorldSpace(node->getContentSize().center());
    }
    Monster* goblin(uint32_t number, uint16_t column) {
        return spawn<Monster>({.id = entity(1, number), .tile = {column, 28}, .name = "Goblin"});
    }
};

TEST_F(ControlsTest, TheJoystickWalksTheHeroUntilItIsLetGo) {
    const Point origin = TouchWheel::getInstance()->getOriginPoint();
    const Point start = hero().getPosition();
    press(origin);
    moveTo(origin + Point(200, 0));
    pass(0.3f);
    moveTo(origin + Point(0, 200));
    EXPECT_GT(hero().getPositionX(), start.x + 40);
    pass(0.2f);
    EXPECT_LT(hero().getPositionY(), start.y - 20) << "the map's y points down";

    lift(origin + Point(0, 200));
    const Point end = hero().getPosition();
    pass(0.5f);
    EXPECT_EQ(hero().getPosition(), end);
    // A drag may run 200 from the centre, but a touch that begins 76 from it is not the wheel's.
    EXPECT_FALSE(TouchWheel::getInstance()->onWheelActive(TouchWheel::kBegan, origin + Point(76, 0), true));
}

TEST_F(ControlsTest, TheServerCanTakeTheJoystickFromThePlayer) {
    TouchWheel* wheel = TouchWheel::getInstance();
    const Point origin = wheel->getOriginPoint();
    for (const uint32_t mask : {User::kStopMoving, User::kNoMovement, User::kNoControl}) {
        press(origin);
        moveTo(origin + Point(200, 0));
        ASSERT_TRUE(wheel->isActive());
        ASSERT_TRUE(hero().getMoveData()->moving);

        server.push(0x910B, Wire().u32(mask));
        // The finger is still down here: the wheel must let go by itself when the mask arrives,
        // and stop the hero with it.
        frames(1);
        EXPECT_FALSE(wheel->isActive()) << mask;
        EXPECT_FALSE(hero().getMoveData()->moving) << mask;

        lift(origin + Point(200, 0));
        // An empty mask gives control back, so that the next round can start from a walking hero.
        server.push(0x910B, Wire().u32(0));
        frames(1);
    }
}

TEST_F(ControlsTest, TheJoystickSteersByQuadrantAtTheNearestTenDegrees) {
    TouchWheel* wheel = TouchWheel::getInstance();
    const Point origin = wheel->getOriginPoint();
    // Halves round away from 0, and there is no dead zone: the centre itself steers.
    const struct {
        // The offset (40, 39.6) lies at 44.7 degrees and gives 40, (39.6, 40) at 45.3 gives 50,
        // and (20, -20) at exactly -45 gives -50. The direction follows the signs of the offset
        // and not the rounded heading: (40, 0) and (0, 0) share heading 0 but face 0 and 1.
        Point offset;
        float heading;
        int direction;
    } cases[] = {
        {{40, 0}, 0, 0},      {{0, 40}, 90, 1},     {{-40, 0}, 180, 1},  {{0, -40}, -90, 2}, {{20, -20}, -50, 3},
        {{40, 39.6f}, 40, 0}, {{39.6f, 40}, 50, 0}, {{-20, 20}, 140, 1}, {{0, 0}, 0, 1},
    };
    for (const auto& [offset, heading, direction] : cases) {
        ASSERT_TRUE(wheel->onWheelActive(TouchWheel::kBegan, origin, true));
        wheel->onWheelActive(TouchWheel::kMoved, origin + offset, true);
        EXPECT_TRUE(hero().getMoveData()->moving);
        EXPECT_EQ(hero().getMoveData()->heading, heading) << offset.x << "," << offset.y;
        EXPECT_EQ(hero().getDirection(), direction) << offset.x << "," << offset.y;
        wheel->onWheelActive(TouchWheel::kEnded, origin + offset, true);
        EXPECT_FALSE(hero().getMoveData()->moving);
        EXPECT_EQ(hero().getMoveData()->heading, 0);
        EXPECT_FALSE(wheel->isActive());
    }
}

TEST_F(ControlsTest, ASkillCoolsDownAndTheOthersShareAShortWait) {
    SkillButton* used = pad().getSkillButton(0);
    SkillButton* other = pad().getSkillButton(1);
    EXPECT_FALSE(pad().getSkillButton(4)->isVisible());
    tapAt(middleOf(used));
    frames(2);
    EXPECT_GT(used->getCover(), 90);
    // The second skill was not used: its cover is the short wait that a use puts on the others.
    EXPECT_GT(other->getCover(), 0);

    hero().getFast(0)->setCanCoolDown(true);
    // Cooldowns count tenths of a second: 30 is 3 s, so after 1.5 s half the cover is left, and
    // the shorter shared wait is over.
    hero().getFast(0)->resetCd(30);
    pass(1.5f);
    EXPECT_NEAR(used->getCover(), 50, 8);
    EXPECT_EQ(other->getCover(), 0);
    saveScreenshot("hud-cooldown");

    const int parts = used->getChildrenCount();
    ASSERT_TRUE(passUntil([&] { return used->getCover() == 0; }));
    frames(2);
    EXPECT_EQ(used->getChildrenCount(), parts + 1) << "one flash";
}

TEST_F(ControlsTest, TheTargetButtonGoesRoundTheNearestEnemies) {
    // Spawned out of order of distance, so that the order of creation cannot give the expected
    // round.
    const Monster* far = goblin(1, 22);
    const Monster* near = goblin(2, 17);
    const Monster* middle = goblin(3, 19);
    // Nearer than the monsters but no enemy, so the button must pass it over.
    spawn({.id = entity(0, 4), .tile = {16, 28}});

    for (const Monster* expected : {near, middle, far, near}) {
        tap("TargetButton");
        EXPECT_EQ(hero().getAim(), expected);
    }
}

TEST_F(ControlsTest, ALoneBossIsChosenAgainWhateverItsDistance) {
    Monster* ogre = goblin(1, 90);
    ogre->setTemplateType(3);  // a boss, by the sample's table of monster types
    for (int round = 0; round < 2; ++round) {
        // With no aim to go on from, each round has to find the boss afresh; otherwise a target
        // that was merely kept would pass.
        hero().setAim(nullptr);
        tap("TargetButton");
        EXPECT_EQ(hero().getAim(), ogre) << round;
    }
}

TEST_F(ControlsTest, OnlyAMonsterIsTakenForABossAndABossInReachComesOnceARound) {
    Monster* const ogre = goblin(1, 20);
    ogre->setTemplateType(3);  // a boss, by the sample's table of monster types
    const Monster* near = goblin(2, 17);
    const Monster* far = goblin(3, 22);
    // A boss's record on a unit that is no monster by its id: not one of those the button goes round.
    Monster* totem = goblin(4, 18);
    totem->setTemplateType(3);
    totem->setUId(entity(EntityId::kTrap, 4));

    // The boss at column 20 leads although the monster at 17 is nearer, and is not met a second
    // time on the way from 17 to 22. The list names its type because ogre points to a Monster and
    // the others to a const one, from which no common type is deduced.
    for (const Monster* expected : std::initializer_list<const Monster*>{ogre, near, far, ogre, near}) {
        tap("TargetButton");
        EXPECT_EQ(hero().getAim(), expected);
    }
}

TEST_F(ControlsTest, TheAttackButtonFollowsTheTargetAndAttacks) {
    hero().setAim(spawn({.id = entity(0, 4), .tile = {13, 28}}));
    EXPECT_EQ(OkButton::sm_uButtonStatus, OkButton::kTalk);
    hero().setAim(goblin(1, 17));
    EXPECT_EQ(OkButton::sm_uButtonStatus, OkButton::kAttack);

    tap("OkButton");
    pass(1);
    server.expectAmongOthers(0x9102);
}

TEST_F(ControlsTest, EnergyFliesToTheOrbAndADragSpendsIt) {
    UserData& record = *MainController::userData;
    record.addSkillDisplayConfig(static_cast<int32_t>(record.getNormalAttackSkillId()),
                                 std::make_unique<SkillDisplay>());
    hero().setAim(goblin(1, 17));
    const OkButton* button = pad().getOkBtn();
    pad().createSoulEnergy(hero().getPosition(), 60);
    ASSERT_TRUE(passUntil([&] { return button->getShownEnergy() == 60; }));
    saveScreenshot("hud-orb-filling");

    // The orb holds 60 already, so the 100 that follow fill it; useSkillButton() turns true once
    // enough has arrived.
    pad().createSoulEnergy(hero().getPosition(), 100);
    ASSERT_TRUE(passUntil([&] { return pad().useSkillButton(); }));
    pass(0.5f);
    saveScreenshot("hud-orb-full");

    const Point firstSlot = button->convertToWorldSpace({-45, 75});
    drag(firstSlot, firstSlot + Point(0, 10));
    pass(1);
    EXPECT_TRUE(pad().useSkillButton()) << "one slot is not enough";

    drag(firstSlot, button->convertToWorldSpace({-35, 5}));
    // More energy sets off just before the orb is cleared: clearEnergy() has to stop what is still
    // in flight too, or it would land later and leave the count above 0.
    pad().createSoulEnergy(hero().getPosition(), 30);
    pad().clearEnergy();
    pass(4);
    server.expectAmongOthers(0x9102);
    EXPECT_EQ(button->getShownEnergy(), 0);
    EXPECT_FALSE(sees("Parabola"));
}

/// The first skill has a variant with a rune; the second has none.
WireRole runeWarrior() {
    // The first skill names this id as its runeSkillId and carries the record itself through
    // add(). The cooldown of 60 against 30 tells the test which of the two fills the slot.
    const WireSkill variant{.id = 2002, .icon = 9, .targetType = 4, .coolDown = 60};
    return {.shortcuts = {
                WireSkill{.id = 1002, .icon = 2, .targetType = 4, .coolDown = 30, .runeSkillId = 2002}.inSlot(0).add(
                    variant.own()),
                WireSkill{.id = 1003, .icon = 7, .targetType = 4, .coolDown = 30}.inSlot(1)}};
}

class RuneControlsTest : public WorldTest {
public:
    RuneControlsTest() : WorldTest({}, runeWarrior()) {}
};

TEST_F(RuneControlsTest, TheRuneVariantTakesOverTheSameSlotAndKeepsItsCooldown) {
    RightPad& pad = *MainUI::current()->getRightPad();
    // slot and skill are one object, and the swap fills it in place, so both pointers see the
    // variant's id and total without being fetched again.
    Fast* slot = hero().getFast(0);
    const auto* skill = dynamic_cast<SkillFast*>(slot);
    ASSERT_NE(skill, nullptr);
    slot->setCdNow(40);

    pad.showSkillRunnes(true);
    EXPECT_EQ(hero().getFast(0), slot);
    EXPECT_EQ(skill->getId(), 2002u);
    EXPECT_EQ(skill->getTotalCD(), 60);
    EXPECT_EQ(slot->getCdNow(), 40);
    const engine::Node* star = pad.getSkillButton(0)->getChildByTag(1000);
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->isVisible());
    EXPECT_NE(pad.getSkillButton(0)->getChildByTag(999), nullptr);
    EXPECT_EQ(pad.getSkillButton(1)->getChildByTag(1000), nullptr) << "a skill without a rune has no marks";

    slot->setCdNow(25);
    pad.showSkillRunnes(true);  // already shown: nothing is copied again
    EXPECT_EQ(skill->getId(), 2002u);
    EXPECT_EQ(slot->getCdNow(), 25);

    pad.showSkillRunnes(false);
    EXPECT_EQ(hero().getFast(0), slot);
    EXPECT_EQ(skill->getId(), 1002u);
    EXPECT_EQ(skill->getTotalCD(), 30);
    EXPECT_EQ(slot->getCdNow(), 25);
    // The mark is hidden and not removed, so star can still be read.
    EXPECT_FALSE(star->isVisible());
}

TEST_F(ControlsTest, ATownHasNoSkillButtons) {
    travel(townMap());
    EXPECT_FALSE(sees("SkillButton"));
    EXPECT_FALSE(sees("TargetButton"));
    EXPECT_EQ(OkButton::sm_uButtonStatus, OkButton::kIdle);
    EXPECT_TRUE(sees("TouchWheel"));
}

// The pad keeps from the map the touches that miss its buttons by a little, between them and about them, but only
// where buttons show: in a town, which shows the attack button alone, a tap on the ground beside it walks.
TEST_F(ControlsTest, ThePadKeepsNearMissesFromTheMapOnlyAboutTheButtonsThatShow) {
    const auto walks = [this](Point point) {
        // A walk still under way would move the hero whatever became of the tap, so it has to end
        // before the position is noted.
        EXPECT_TRUE(passUntil([] { return !hero().getAutoRun(); })) << "the last walk ends";
        pass(0.3f);
        const Point stood = hero().getPosition();
        tapAt(point);
        pass(0.5f);
        return hero().getPosition() != stood;
    };
    // Measured before the journey: in the town the first slot is hidden, yet its old centre is
    // tapped there to show that the ground under it walks.
    const engine::Rect first = pad().getSkillButton(0)->boundingBox();
    const engine::Rect attack = pad().getOkBtn()->boundingBox();
    for (const Point beside : {Point(first.getMaxX() + 4, first.getMidY()), Point(first.getMidX(), first.getMaxY() + 6),
                               Point(attack.getMaxX() + 6, attack.getMidY())}) {
        EXPECT_FALSE(walks(beside)) << "a near miss at " << beside.x << "," << beside.y;
    }
    EXPECT_TRUE(walks({480, 320})) << "the ground walks";

    travel(townMap());
    ASSERT_FALSE(pad().getSkillButton(0)->isVisible());
    for (const Point ground : {Point(850, 170), Point(780, 100), Point(880, 220), Point(760, 200), first.center()}) {
        EXPECT_TRUE(walks(ground)) << "the ground at " << ground.x << "," << ground.y;
    }
    EXPECT_FALSE(walks({attack.getMinX() - 6, attack.getMidY()})) << "a near miss of the attack button";
}

}  // namespace
