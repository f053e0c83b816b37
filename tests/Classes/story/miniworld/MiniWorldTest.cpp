/*
 * Plays the objects that a mini world's script works with against a real mini world and checks
 * what comes of their calls: maps, units, skills, camera and waits, and how names, hit figures and
 * maps are drawn inside the world's frame. Each call on a script object leaves an event in that
 * object's own list; most tests run these events by hand on the test's thread, so they decide the
 * order themselves. A map has to be loaded before units are made on it, and a unit or a skill has
 * to be handed over before the world can answer about it. The later fixtures differ: one runs
 * whole Lua scripts on the worker and waits frame by frame for their results, the other opens the
 * small world over the game's town.
 */
#include <functional>
#include <memory>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/effects/FlySkill.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/EntityId.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/miniworld/MiniWorld.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/story/miniworld/script/MiniWorldLuaExecutor.h"
#include "Classes/story/miniworld/script/MiniWorldScriptAPI.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/CameraFocusData.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/text/CharMapLabel.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

// The sample's small walled court, and the start cell of its map.
constexpr int kCourt = 3;
// Counted in tiles of 32 points. A unit placed on a tile stands in its middle, so the hero's start
// is (15 * 32 + 16, 19 * 32 + 16), or (496, 624).
constexpr int kStartX = 15;
constexpr int kStartY = 19;
constexpr int kGoblin = 1001;

using Event = ScriptApiData::Event;

/// The script's objects without a running script: their events are kept but not queued, and the test plays them.
class ScriptObjectsTest : public rig::GameTest {
protected:
    // Made without a world, so the tests of this fixture can look at recorded events but have no
    // map or units to play them on.
    std::unique_ptr<MiniWorldLuaExecutor> executor = MiniWorldLuaExecutor::create("", nullptr);

    // The cast is unchecked: the object must have recorded at least one event, and its newest must
    // be a Kind. Call it right after the call that recorded the event, before the same object
    // records another.
    template <class Kind>
    static Kind& last(const ScriptApiData& object) {
        return static_cast<Kind&>(*object.getEventList().back());
    }
};

// The top byte of a unit's number tells its kind (17, 1 and 4 here), and the rest is one counter
// that the kinds share, starting at 0x10000 for a new executor. Making the units in another order
// would change the expected numbers.
TEST_F(ScriptObjectsTest, UnitsAreNumberedAcrossKindsAndValuesAreKeptAsTheScriptGaveThem) {
    const MiniLuaUnit player(executor.get());
    MiniLuaUnit monster(executor.get(), kGoblin, 3, 4, 1, false, true);
    const MiniLuaUnit trap(executor.get(), 1, 2, 3, 4);
    EXPECT_EQ(player.getUnitId(), (uint64_t{17} << 56) | 0x10000);
    EXPECT_EQ(monster.getUnitId(), (uint64_t{1} << 56) | 0x10001);
    EXPECT_EQ(trap.getUnitId(), (uint64_t{4} << 56) | 0x10002);

    // A direction is kept as an unsigned byte, so -1 is read back as 255. The skill's values below
    // are wider and signed: -1 stays -1, and 65535 does not wrap.
    monster.setDirectory(-1);
    EXPECT_EQ(last<MiniLuaUnit::SetVEvent>(monster).value, 255);
    MiniLuaSkill skill(executor.get());
    skill.setNeedItemNum(-1);
    EXPECT_EQ(last<MiniLuaSkill::SetVEvent>(skill).intValue, -1);
    skill.setShowIcon(65535);
    EXPECT_EQ(last<MiniLuaSkill::SetVEvent>(skill).intValue, 65535);
    skill.setRange(2, 1, -1);
    EXPECT_EQ(last<MiniLuaSkill::SetRangeEvent>(skill).offset, -1);

    // Looking an event up by its kind finds the first one recorded, 5, and not the later 9.
    // Replaying the skill into a slot goes the other way, as the next test shows with the target
    // type, where the last call counts.
    skill.setCD(5);
    skill.setCD(9);
    EXPECT_EQ(static_cast<const MiniLuaSkill::SetVEvent*>(skill.getSkillEvent(MiniLuaSkill::kCD))->floatValue, 5);
    // Putting a skill on a unit writes the number into the skill object itself: a fast skill takes
    // the position it is given, and an attack skill becomes 23. One skill object handed over twice
    // therefore carries just the later number.
    monster.addFastSkill(&skill, 3);
    EXPECT_EQ(skill.getSkillId(), 3);
    monster.addAttackSkill(&skill);
    EXPECT_EQ(skill.getSkillId(), 23);
}

TEST_F(ScriptObjectsTest, ASkillIsReplayedIntoItsSlotAndConfigurationAndRenumbered) {
    // A skill with nothing set but its number shows what a slot starts from. The item count starts
    // at -1 and not at 0, and the slot is not available until the script says so.
    MiniLuaSkill bare(executor.get());
    bare.setSkillId(7);
    const engine::Ref<SkillFast> plain = engine::Ref<SkillFast>::adopt(UtilExt::createSkillFast(&bare));
    EXPECT_EQ(plain->getId(), 7u);
    EXPECT_EQ(plain->getNeedUseItemNum(), -1);
    EXPECT_EQ(plain->getTotalCD(), 0);
    EXPECT_EQ(plain->getTargetType(), 0);
    EXPECT_FALSE(plain->isAvailable());

    MiniLuaSkill skill(executor.get());
    // The display keeps whole seconds, so the fraction is dropped and 1.5 is read back as 1.
    skill.setChannelTime(1.5f);
    skill.setTargetType(3);
    skill.setTargetType(0);  // the last one counts
    skill.setFlyEffect(202, 103);
    skill.setDamage(40, 60, 100);
    skill.setEffectTime(3, 1);
    skill.setExecutorEffect(103, 105);
    skill.setCure(5, 9, 0);
    const engine::Ref<SkillFast> slot = engine::Ref<SkillFast>::adopt(UtilExt::createSkillFast(&skill));
    EXPECT_EQ(slot->getSkillDisplay()->getChannelTime(), 1);
    EXPECT_EQ(slot->getTargetType(), 0);
    EXPECT_EQ(slot->getSkillDisplay()->getFlyEffectRes(), 202);
    EXPECT_EQ(slot->getSkillDisplay()->getFlyEffectSound(), 103);
    // The same list of events is replayed a second time for this record. The slot takes the target
    // type, the channel time and the flying effect; the extra configuration takes damage, cure,
    // the effect on the target and the times. For the effect time, the first argument comes back
    // from getMaxTime and the second from getTime.
    const engine::Ref<SkillExtraConfig> extra =
        engine::Ref<SkillExtraConfig>::adopt(UtilExt::createSkillExtraConfig(&skill));
    EXPECT_EQ(extra->getDamagedMin(), 40);
    EXPECT_EQ(extra->getDamagedMax(), 60);
    EXPECT_EQ(extra->getDamagedCrit(), 100);
    EXPECT_EQ(extra->getMaxTime(), 3);
    EXPECT_EQ(extra->getTime(), 1);
    EXPECT_EQ(extra->getEffectRes(), 103);
    EXPECT_EQ(extra->getEffectSound(), 105);
    EXPECT_EQ(extra->getCureMax(), 9);

    // A server of the test's own, so the numbers it hands out do not depend on any skill added
    // elsewhere.
    SkillServer server;
    MiniLuaSkill attack(executor.get());
    attack.setSkillId(250);
    SkillFast* first = server.addSkill(&attack);
    EXPECT_EQ(server.addSkill(&attack), first);  // the normal attack keeps its number and its one configuration
    EXPECT_EQ(attack.getSkillId(), 250);
    // A skill that is not the normal attack loses the number it came with: 7 becomes 501, and
    // later additions count on from there, even for a skill that was added before. A skill's
    // number is therefore worth reading only after addSkill.
    server.addSkill(&bare);
    EXPECT_EQ(bare.getSkillId(), 501);
    server.addSkill(&skill);
    EXPECT_EQ(skill.getSkillId(), 502);
    server.addSkill(&skill);
    EXPECT_EQ(skill.getSkillId(), 503);  // renumbered again
}

/// A mini world on the sample's court, played event by event.
class MiniWorldTest : public ScriptObjectsTest {
protected:
    // The members below are already built when this body runs, so the world can be used here. The
    // server has to be started before its executor is fetched, because the next line calls
    // straight into that executor to tell it which mini world it serves.
    MiniWorldTest() {
        world->setContentSize({960, 640});
        MainController::userData->setServerStart();
        MainController::userData->getServerExecutor()->setMiniWorld(world);
    }
    // A destructor's body runs before the members are destroyed, so the local server stops while
    // the script executor and the map object still exist.
    ~MiniWorldTest() override { MainController::userData->setServerStop(); }

    // Runs just the newest event of the object, on the calling thread. Two setters in a row
    // followed by one play would leave the first without effect, which is why the tests play after
    // each setter. A new unit can be played at once, because its constructor has already recorded
    // the event that creates it.
    template <class Kind>
    Kind& play(ScriptApiData& object) {
        auto& event = last<Kind>(object);
        object.runScriptApi(&event);
        return event;
    }

    // Takes the first event and not the newest, since a test may have recorded others on the map
    // before loading it, such as a scale. That first event comes from the map's constructor and
    // gives the world its map data, which the change of map then loads.
    void loadCourt() {
        map.runScriptApi(map.getEventList().front().get());
        map.changeMap();
        play<MiniLuaMap::MapEventChangeMap>(map);
    }

    /// Loads the court, makes the hero and the goblin there, the camera left where it is, and names the goblin
    /// "Goblin" over his head; the goblin's figure, null if he did not come.
    UnitSprite* courtWithAGoblin(MiniLuaUnit& hero, MiniLuaUnit& goblin) {
        loadCourt();
        play<MiniLuaUnit::CreateUserEvent>(hero);
        play<MiniLuaUnit::CreateMonsterEvent>(goblin);
        // With the automatic camera on, moving the hero could move the map under him instead, and
        // a test that places him at an exact point of the screen would miss it.
        world->setAutoCamera(false);
        step(5);
        // The cast gives null both when no unit has this number and when the unit is of another
        // type, so callers check the result before they use it.
        auto* monster = dynamic_cast<UnitSprite*>(world->findSpriteByUnitId(goblin.getUnitId()));
        if (monster) {
            monster->setUnitName("Goblin");
            monster->setShowName(true);
        }
        return monster;
    }

    /// Steps the world's own update, as its schedule does.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // One step counts as one update of the world. The test of the frame wait relies on
            // this: a wait of 10 has to end after ten steps.
            world->update(kFrameSeconds);
            EngineTest::frames();
        }
    }

    // The order of these three matters, since members are initialised as they are declared: the
    // executor needs the world, and the map needs the executor. This executor hides the one of the
    // base fixture, which has no world, so the units and skills made in these tests belong to the
    // one that can play them.
    MiniWorld* world = show(MiniWorld::create({0, 0}));
    std::unique_ptr<MiniWorldLuaExecutor> executor = MiniWorldLuaExecutor::create("", world);
    MiniLuaMap map{executor.get(), kCourt, kStartX, kStartY};
};

TEST_F(MiniWorldTest, TheSceneGivesTheMapAndItsPortals) {
    SceneMapInfo info;
    ASSERT_TRUE(MiniWorld::parserMapConfigTo(kCourt, &info));
    EXPECT_EQ(info.projectName, "scene_000003");
    EXPECT_EQ(info.objectId, "000003");
    ASSERT_EQ(info.portals.size(), 1u);
    EXPECT_EQ(info.portals[0]->getMapId(), 2);
    EXPECT_EQ(info.portals[0]->getMapName(), "Goblin Meadow");
    EXPECT_TRUE(info.portals[0]->getMapCanPK());  // the meadow is not safe

    // Neither unit says where it leads. The first has no abilities element and is passed over; the
    // second has an empty one, which is enough to make it a portal with default values.
    rig::mountFiles({{"vista2d/project.vista2d.save/scenes/77.xml", R"(<root><com.tessel.rpg.scene.Scene>
        <scene__node><cpj__project__name>p</cpj__project__name><cpj__object__id>o</cpj__object__id></scene__node>
        <scene__units>
          <com.tessel.rpg.scene.Immutable><x>1</x><y>2</y></com.tessel.rpg.scene.Immutable>
          <com.tessel.rpg.scene.Immutable><x>70000</x><y>5.9</y><abilities/></com.tessel.rpg.scene.Immutable>
        </scene__units></com.tessel.rpg.scene.Scene></root>)"}});
    // The record is reused on purpose: the names are overwritten, but portals are appended. The
    // one portal of the court and the one found here make two, so a caller that wants a single
    // scene's portals needs a fresh record.
    ASSERT_TRUE(MiniWorld::parserMapConfigTo(77, &info));
    EXPECT_EQ(info.projectName, "p");
    ASSERT_EQ(info.portals.size(), 2u);  // the first scene's stay
    const auto& unknown = *info.portals[1];
    EXPECT_EQ(unknown.getMapId(), 0);
    EXPECT_TRUE(unknown.getMapCanPK());
    EXPECT_EQ(unknown.getMapName(), "UnknowName");
    // Coordinates are cut to whole numbers and kept in 16 bits: 70000 - 65536 = 4464, and 5.9
    // becomes 5.
    EXPECT_EQ(unknown.getPortalCoord().front(), engine::Point(4464, 5));
    EXPECT_FALSE(MiniWorld::parserMapConfigTo(78, &info));
}

TEST_F(MiniWorldTest, AMapChangeLoadsTheSceneAndReleasesTheScript) {
    // The scale is played while no map is loaded yet. The world has to remember it and apply it to
    // the map that comes later. Visibility, in contrast, is set below on a map that is already
    // there.
    map.setScale(2);
    play<MiniLuaMap::MapEventSetScale>(map);
    loadCourt();
    ASSERT_NE(world->getGameMap(), nullptr);
    EXPECT_TRUE(last<MiniLuaMap::MapEventChangeMap>(map).done);
    EXPECT_EQ(world->getGameMap()->getMapScale(), 2);
    map.setVisible(false);
    play<MiniLuaMap::MapEventSetVisible>(map);
    EXPECT_FALSE(world->getGameMap()->isVisible());

    MiniLuaUnit hero(executor.get());
    play<MiniLuaUnit::CreateUserEvent>(hero);
    ASSERT_NE(world->getUser(), nullptr);
    EXPECT_EQ(world->getUser()->getUnitId(), hero.getUnitId());
    EXPECT_EQ(world->getUser()->getPosition(), engine::Point(kStartX * 32 + 16, kStartY * 32 + 16));

    // A second map takes its units away; their entries stay, empty, until the world is restored.
    map.changeMap();
    // The hero goes together with the map he stood on, so pointers to units taken before a change
    // of map must not be used after it.
    play<MiniLuaMap::MapEventChangeMap>(map);
    EXPECT_EQ(world->getUser(), nullptr);
    ASSERT_EQ(world->getAllSprite().size(), 1u);
    EXPECT_EQ(world->getAllSprite().front(), nullptr);
    // Updates the world while its list of units holds an empty entry. Whatever walks that list has
    // to allow for null.
    step();
    world->restoreMiniWorld();
    EXPECT_TRUE(world->getAllSprite().empty());
}

TEST_F(MiniWorldTest, AUnitWalkingToAPointSetsTheHerosHeadingAndNotItsOwn) {
    loadCourt();
    MiniLuaUnit hero(executor.get());
    play<MiniLuaUnit::CreateUserEvent>(hero);
    const SingleUser* user = world->getUser();
    Player* robot = Player::initPlayer();
    robot->setUId(EntityId::createFromType(EntityId::kRobot) + 9);
    robot->setPosition(user->getPosition());
    world->addSp(robot, false, true, 3);
    robot->setMoveSpeed(100);
    // The robot starts with a heading of 0, and its goal has the hero's x, so its course is purely
    // vertical. Angles count upwards as positive while the map's y grows downwards, which makes
    // straight down -90; that value can come only from the course and not from the starting data.
    robot->setMoveData(0, true, 0);
    robot->setMoveToX(user->getPositionX());
    robot->setMoveToY(user->getPositionY() + 200);  // straight down the map, whose y grows downwards
    step();
    EXPECT_EQ(user->getMoveData()->heading, -90);
    EXPECT_EQ(robot->getMoveData()->heading, 0);
}

TEST_F(MiniWorldTest, TheHeroSlidesAlongAWallItWalksInto) {
    loadCourt();
    MiniLuaUnit hero(executor.get());
    play<MiniLuaUnit::CreateUserEvent>(hero);
    SingleUser* user = world->getUser();
    GameMap* court = world->getGameMap();
    // Find a free tile whose upper neighbour is blocked while the tiles to its right are free.
    engine::Point start;
    // The default point stands for nothing found yet and also ends the outer loop. No hit can be
    // mistaken for it, since the smallest start the search can give is (144, 136).
    for (int x = 4; x < 48 && start == engine::Point(); ++x) {
        for (int y = 4; y < 30; ++y) {
            if (!court->isBlock(x, y) && court->isBlock(x, y - 1) && !court->isBlock(x + 1, y) &&
                !court->isBlock(x + 1, y - 1)) {
                // Placed 8 points below the edge of the blocked tile and not in the middle of its
                // own, so the hero meets the wall after a short way up.
                start = {x * 32.0f + 16, y * 32.0f + 8};
                break;
            }
        }
    }
    ASSERT_NE(start, engine::Point());
    world->setPosition(user, start);
    user->setPosition(start);
    user->setMoveSpeed(200);
    user->getRoleShow()->changeDir(0);
    // A heading of 90 is straight up and has no sideways part. Any gain in x in the steps below
    // therefore comes from sliding along the wall, towards the free tiles on the right.
    user->setMoveData(0, true, 90);
    user->getRoleShow()->changeDir(0);
    const float before = user->getPosition().x;
    EXPECT_FALSE(user->getIsOnTheMove());
    step(3);
    EXPECT_GT(user->getPosition().x, before);
    EXPECT_TRUE(user->getIsOnTheMove());

    // Clearing the flag in the move data does not change getIsOnTheMove by itself; the next update
    // of the world carries it over, hence the step before the check.
    user->getMoveData()->moving = false;
    step();
    EXPECT_FALSE(user->getIsOnTheMove());
}

TEST_F(MiniWorldTest, TheHeroFiresAtTheNearestEnemyWhichTakesTheHitAndTheCasterTheBuff) {
    loadCourt();
    MiniLuaUnit hero(executor.get());
    play<MiniLuaUnit::CreateUserEvent>(hero);
    // The hero is in camp 1 and the goblins are in camp 100, which lets the search for a target
    // take them as enemies.
    hero.setAICamp(1);
    play<MiniLuaUnit::SetVEvent>(hero);
    // Gives the caller the script's object, which has to live on because the test asks it for its
    // unit number later. Each setter is played at once, as play runs nothing but the newest event.
    const auto monster = [&](int x, int y) {
        auto unit = std::make_unique<MiniLuaUnit>(executor.get(), kGoblin, x, y, 1, false, true);
        play<MiniLuaUnit::CreateMonsterEvent>(*unit);
        unit->setAICamp(100);
        play<MiniLuaUnit::SetVEvent>(*unit);
        unit->setMaxHp(500);
        play<MiniLuaUnit::SetVEvent>(*unit);
        unit->setHp(500);
        play<MiniLuaUnit::SetVEvent>(*unit);
        return unit;
    };
    // The farther goblin is made first, so a search that simply took the first enemy in the list
    // would fail. Both stand within the skill's range of 8, at 6 and 3 tiles, which leaves the
    // distance to decide.
    const auto far = monster(kStartX + 6, kStartY);
    const auto near = monster(kStartX + 3, kStartY);
    step(5);

    MiniLuaSkill skill(executor.get());
    skill.setAvailable(true);
    skill.setIsActive(true);
    skill.setTargetType(0);
    skill.setTargetRange(8);
    skill.setNeedItemNum(-1);
    skill.setFlyEffect(202, 103);
    skill.setFireEffect(301, 0);
    skill.setExecutorEffect(103, 0);
    skill.setDamage(50, 50, 0);
    skill.setEffectTime(2, 1);
    hero.addFastSkill(&skill, 0);
    play<MiniLuaUnit::AddFastSkillEvent>(hero);
    // Fast skill position 0 was the number until the event was played; adding the skill to the
    // server then gave it 500. The skill is fired after that, when the server already knows it.
    EXPECT_EQ(skill.getSkillId(), 500);
    hero.doFastSkill(&skill);
    play<MiniLuaUnit::DoFastSkilEvent>(hero);

    auto* nearUnit = dynamic_cast<UnitSprite*>(world->findSpriteByUnitId(near->getUnitId()));
    auto* farUnit = dynamic_cast<UnitSprite*>(world->findSpriteByUnitId(far->getUnitId()));
    EXPECT_EQ(world->getUser()->getAim(), nearUnit);
    bool flew = false;
    // Stops at the first loss of hit points, or after 200 steps if the shot never lands. The
    // flying effect is a unit of the world for just part of that time, so each step looks for it
    // and the result is remembered. Empty entries in the list do no harm, since casting a null
    // pointer gives null.
    for (int frame = 0; frame < 200 && nearUnit->getHP() == 500; ++frame) {
        step();
        flew = flew || std::ranges::any_of(world->getAllSprite(), [](const auto& unit) {
                   return dynamic_cast<FlySkill*>(unit.get()) != nullptr;
               });
    }
    EXPECT_TRUE(flew);
    EXPECT_LT(nearUnit->getHP(), 500);
    EXPECT_EQ(farUnit->getHP(), 500);
    EXPECT_FALSE(world->getUser()->getStates().empty());

    // Asked with no step since the states were checked, so the skill's effect is still on the hero
    // and the answer has to be that it has not ended.
    hero.isBuffEnded(&skill);
    play<MiniLuaUnit::IsBuffEndedEvent>(hero);
    EXPECT_FALSE(last<MiniLuaUnit::IsBuffEndedEvent>(hero).result);
}

TEST_F(MiniWorldTest, AFrameWaitCountsTheWorldsUpdatesAndRemovalsLeaveHoles) {
    loadCourt();
    MiniWorldScriptAPI api(executor.get());
    api.waitByFrame(10);
    // The same event is run again and again: the first run starts the wait, and later ones ask
    // whether it is over. It has to be run once before the first step, or the updates until then
    // would not count.
    auto& wait = last<MiniWorldScriptAPI::WaitFrameEvent>(api);
    api.runScriptApi(&wait);
    int updates = 0;
    // The limit of 20 keeps a wait that never finishes from hanging the test; the count would then
    // be 20 and the check below fails.
    while (wait.state != Event::kFinished && updates < 20) {
        step();
        ++updates;
        api.runScriptApi(&wait);
    }
    EXPECT_EQ(updates, 10);
    // With no wait under way the world's count is -1, which keeps it apart from a wait that has 0
    // frames left.
    EXPECT_EQ(world->getWaitFrame(), -1);

    MiniLuaUnit hero(executor.get());
    play<MiniLuaUnit::CreateUserEvent>(hero);
    MiniLuaUnit goblin(executor.get(), kGoblin, kStartX + 2, kStartY, 1, false, true);
    play<MiniLuaUnit::CreateMonsterEvent>(goblin);
    // The camera is pointed at the goblin so that its removal can be seen to clear the focus as
    // well; otherwise the camera would go on holding a unit that has left the world.
    world->getCameraFocus()->setFocusUnit(world->findSpriteByUnitId(goblin.getUnitId()));
    api.removeAllMonster();
    api.runScriptApi(&last<MiniWorldScriptAPI::RemoveAllMonsterEvent>(api));
    EXPECT_EQ(world->findSpriteByUnitId(goblin.getUnitId()), nullptr);
    // The hero and the emptied entry of the goblin. Removal does not shorten the list, so its size
    // is no count of the living units, and the search for an enemy below has to get past the hole.
    EXPECT_EQ(world->getAllSprite().size(), 2u);
    EXPECT_EQ(world->getCameraFocus()->getFocusUnit(), nullptr);
    EXPECT_EQ(world->getTargetToNearEnemy(world->getUser(), 640, 2), nullptr);
    step();
}

TEST_F(MiniWorldTest, TheProfessionIsTheWorldsAnswerAndOnlyTheCallsThatPlayHandAnythingOver) {
    world->setUserPro(3);
    MiniWorldScriptAPI api(executor.get());
    // The call returns at once with 0 but still records its question. The world's answer goes into
    // the event when that is run, which is where 3 turns up.
    EXPECT_EQ(api.getUserPro(), 0);  // no script runs, so nothing waits for the world's answer
    auto& question = last<MiniWorldScriptAPI::GetUserProEvent>(api);
    api.runScriptApi(&question);
    EXPECT_EQ(std::pair(question.result.load(), question.state), std::pair(3, int32_t{Event::kFinished}));

    // Counts the events on the interface object so far. The four calls that return null add none,
    // and neither does createTripUnit, although it does return an object; the one extra event at
    // the end is that of removeAllMonster.
    const size_t handed = api.getEventList().size();
    EXPECT_EQ(api.createAPC(kGoblin, 1, 1, 0, true), nullptr);
    EXPECT_EQ(api.createAPCPlayer(1, kGoblin, 1, 1, 0), nullptr);
    EXPECT_EQ(api.getMercenaryFromResId(kGoblin, 1, 1, 0), nullptr);
    EXPECT_EQ(api.createTriggerZone(1, 1, 2, 2), nullptr);
    EXPECT_NE(api.createTripUnit(4, 5, 1, 1), nullptr);
    api.removeAllMonster();  // hands over, and does not wait
    EXPECT_EQ(api.getEventList().size(), handed + 1);

    // Each call makes a new script object with a number of its own, so a script should keep the
    // first hero it gets instead of asking again.
    auto* first = static_cast<MiniLuaUnit*>(api.getUser());
    auto* second = static_cast<MiniLuaUnit*>(api.getUser());
    EXPECT_NE(first->getUnitId(), second->getUnitId());
}

TEST_F(MiniWorldTest, QueuedMovesCameraAndReachFollowTheirRules) {
    // The limit itself is outside: a distance of 2.9 is near, and exactly 3 is not.
    EXPECT_TRUE(MiniWorld::isNearBy({2.9f, 0}, {0, 0}));
    EXPECT_FALSE(MiniWorld::isNearBy({3.0f, 0}, {0, 0}));
    // Directions 0 to 2 give a quarter turn more each, from 90 to 270. Direction 3 comes round to
    // 0, and 7, beyond the four, gives 0 as well.
    for (const auto& [direction, degrees] : {std::pair{0, 90}, {1, 180}, {2, 270}, {3, 0}, {7, 0}}) {
        EXPECT_EQ(MiniWorld::dirctionToDegree(direction), degrees) << direction;
    }

    loadCourt();
    MiniLuaUnit hero(executor.get());
    play<MiniLuaUnit::CreateUserEvent>(hero);
    SingleUser* user = world->getUser();
    // A number that belongs to no unit gets profession 1, while the hero's own number gets
    // whatever the world was last told, here 21.
    EXPECT_EQ(world->getPro(0x1234), 1);
    world->setUserPro(21);
    EXPECT_EQ(world->getPro(user->getUnitId()), 21);

    // A robot's free angle becomes its direction's; a monster keeps it; the world's own player queues nothing.
    const auto queued = [&](uint8_t type) {
        Player* unit = Player::initPlayer();
        unit->setUId(EntityId::createFromType(type) + 9);
        // Direction 1 stands for 180 degrees, and 1000 is an angle that no direction gives. What
        // comes back thus tells whether the angle was replaced (180), kept (1000) or never queued
        // (-1, from the line below).
        world->addMove(unit, ActPack::kMove, {64, 64}, 1, 120, 1000);
        return unit->getActList().empty() ? -1 : unit->getActList().back().angle;
    };
    EXPECT_EQ(queued(EntityId::kRobot), 180);
    EXPECT_EQ(queued(EntityId::kMonster), 1000);
    EXPECT_EQ(queued(EntityId::kSecondPlayer), -1);

    MiniLuaCamera camera(executor.get());
    // Moving the camera to a unit turns the automatic camera off, and following one turns it on
    // again and sets the focus, so the later of the two calls decides.
    camera.moveToUnit(&hero, 1);
    camera.runScriptApi(&last<MiniLuaCamera::MoveToUnitEvent>(camera));
    EXPECT_FALSE(world->getAutoCamera());
    camera.followUnit(&hero, 1);
    camera.runScriptApi(&last<MiniLuaCamera::FollowUnitEvent>(camera));
    EXPECT_TRUE(world->getAutoCamera());
    EXPECT_EQ(world->getCameraFocus()->getFocusUnit(), user);

    // Too far from a unit to talk to it, the hero goes up to it; a player is reached from much further.
    Npc* npc = Npc::initNpc();
    npc->setUId(EntityId::createFromType(EntityId::kNpc) + 5);
    // 100 points away is just beyond the 96, or three tiles, at which the hero stops following.
    // The player below stands at 600 and still needs no walk.
    npc->setPosition(user->getPosition() + engine::Point(100, 0));
    user->setAim(npc);
    world->doInteract(user, npc);
    ASSERT_NE(user->getFollow(), nullptr);
    EXPECT_EQ(user->getFollow()->getRange(), 96);
    // Cleared so that the check on the player sees a follow only if the second interaction starts
    // one.
    user->setFollow(nullptr);
    Player* stranger = Player::initPlayer();
    stranger->setUId(EntityId::createFromType(EntityId::kPlayer) + 6);
    stranger->setPosition(user->getPosition() + engine::Point(600, 0));
    world->doInteract(user, stranger);
    EXPECT_EQ(user->getFollow(), nullptr);
}

// The small world draws only inside its frame, whose edges cut the names over its units as the screen's cut the game
// world's: a goblin's name that the right edge cuts by a point gives way whole until it is whole inside again, and the
// hero's name gives way alone at the top edge, as in the game's world.
TEST_F(MiniWorldTest, ANameThatTheEdgeOfTheWorldsFrameCutsGivesWayWhole) {
    MiniLuaUnit hero(executor.get());
    MiniLuaUnit goblin(executor.get(), kGoblin, kStartX + 3, kStartY, 1, false, true);
    UnitSprite* monster = courtWithAGoblin(hero, goblin);
    SingleUser* user = world->getUser();
    ASSERT_TRUE(monster && user);
    user->setUnitName("Galdor");
    user->setShowName(true);
    step();
    const engine::Node* name = monster->getChildByTag(Unit::kNameTag);
    const engine::Node* heros = user->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && heros && name->isVisible() && heros->isVisible());

    // The world's own rectangle taken to screen coordinates, so it can be compared directly with
    // the measured ink of the names.
    const engine::Rect frame = world->nodeToWorldTransform().apply(engine::Rect({}, world->getContentSize()));
    // Shows how far one point of the map reaches on the screen along each axis, scale and
    // direction included. Subtracting the origin leaves the scroll position out, so the values
    // stay right when the map scrolls.
    const engine::Point origin = world->getGameMap()->convertToWorldSpace({0, 0});
    const engine::Point across = world->getGameMap()->convertToWorldSpace({1, 0}) - origin;
    const engine::Point down = world->getGameMap()->convertToWorldSpace({0, 1}) - origin;
    ASSERT_NE(across.x, 0);
    ASSERT_NE(down.y, 0);
    // Moves the unit so that the point of the screen that it draws at `from` is drawn at `to`.
    const auto shift = [&](UnitSprite* unit, engine::Point from, engine::Point to) {
        // Turns a distance on the screen back into one on the map. If one map point covers 2
        // screen points, a move of 10 on the screen is 5 on the map; a negative down.y also turns
        // the sign round. The checks above keep both divisors from being 0.
        unit->setPosition(unit->getPosition() + engine::Point((to.x - from.x) / across.x, (to.y - from.y) / down.y));
        step();
    };
    // The right edge of the name first lies one point outside the frame, where the name must hide,
    // then one point inside, where it must return. The ink is measured anew each time, because the
    // last shift moved it.
    for (const float past : {1.0f, -1.0f}) {
        SCOPED_TRACE(past);
        const engine::Rect ink = decorations::inkOnScreen(*name);
        shift(monster, {ink.getMaxX(), ink.getMidY()}, {frame.getMaxX() + past, frame.getMidY()});
        // Proves that the name really is where the check needs it. The tolerance of 0.1 is far
        // below the one point that separates cut from whole.
        ASSERT_NEAR(decorations::inkOnScreen(*name).getMaxX(), frame.getMaxX() + past, 0.1f);
        EXPECT_EQ(name->isVisible(), past < 0);
    }
    for (const float past : {1.0f, -1.0f}) {
        SCOPED_TRACE(past);
        const engine::Rect ink = decorations::inkOnScreen(*heros);
        // Centred sideways, so the top edge alone can cut the hero's name.
        shift(user, {ink.getMidX(), ink.getMaxY()}, {frame.getMidX(), frame.getMaxY() + past});
        ASSERT_NEAR(decorations::inkOnScreen(*heros).getMaxY(), frame.getMaxY() + past, 0.1f);
        EXPECT_EQ(heros->isVisible(), past < 0);
    }
}

// A map smaller than the small world's frame is drawn large enough to fill it, as the game's world fills the screen,
// whether or not its script sets a scale: no band of nothing shows beside it.
TEST_F(MiniWorldTest, AMapSmallerThanTheFrameFillsIt) {
    // Set before the court is loaded, so the map is fitted to this frame from the start and not to
    // the fixture's 960 by 640.
    world->setContentSize({4000, 3000});
    loadCourt();
    const GameMap* shown = world->getGameMap();
    ASSERT_TRUE(shown && shown->getMap());
    // Guards the premise: a map as wide as the frame would fill it without being enlarged, and the
    // checks below would show nothing.
    ASSERT_LT(shown->getMapWidth(), 4000);
    const float scale = shown->getMap()->getScale();
    // A map 2000 points wide, for example, would have to be drawn at 2 or more. Half a point is
    // allowed for rounding.
    EXPECT_GE(shown->getMapWidth() * scale, 4000 - 0.5f);
    EXPECT_GE(shown->getMapHeight() * scale, 3000 - 0.5f);
}

// The figures of hits rise across the names in the small world as in the game's: one that lies across the goblin's
// name is drawn faint under it, by the game world's own door, and whole once he has stepped away.
TEST_F(MiniWorldTest, AFigureOfAHitIsDrawnFaintAcrossANameThatShows) {
    MiniLuaUnit hero(executor.get());
    MiniLuaUnit goblin(executor.get(), kGoblin, kStartX + 3, kStartY, 1, false, true);
    UnitSprite* monster = courtWithAGoblin(hero, goblin);
    ASSERT_NE(monster, nullptr);
    step();
    const engine::Node* name = monster->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && name->isVisible());

    world->addDamageNum({.kind = DamagedData::kHit, .value1 = 570, .spread = {1, 1}},
                        monster->getPosition() + engine::Point(0, 120));
    const NumEffectShow* figure = nullptr;
    // Searches the whole tree, so the test does not depend on which layer the world puts the
    // figure in. It is a std::function because the lambda calls itself by name.
    const std::function<void(const engine::Node&)> find = [&](const engine::Node& node) {
        for (const engine::Node* child : node.getChildren()) {
            if (const auto* shown = dynamic_cast<const NumEffectShow*>(child)) {
                figure = shown;
            }
            find(*child);
        }
    };
    find(*world);
    ASSERT_NE(figure, nullptr);
    // Joins the screen boxes of the figure's parts. It is worked out again at each call, since the
    // figure keeps moving while the world is stepped.
    const auto areaOf = [&] {
        engine::Rect area;
        for (const engine::Node* part : figure->getChildren()) {
            decorations::widen(area, decorations::boxOnScreen(*part));
        }
        return area;
    };
    // Takes the last digit label among the parts as the measure of the whole figure. The -1 for a
    // figure without one lies outside the range of a drawn share.
    const auto shownOf = [&] {
        const engine::Node* digits = nullptr;
        for (const engine::Node* part : figure->getChildren()) {
            digits = dynamic_cast<const engine::CharMapLabel*>(part) ? part : digits;
        }
        return digits ? decorations::drawnShare(*digits) : -1.0f;
    };
    const engine::Point origin = world->getGameMap()->convertToWorldSpace({0, 0});
    const engine::Point scale = world->getGameMap()->convertToWorldSpace({1, 1}) - origin;
    // The way from the middle of the name to the middle of the figure, in screen points. The
    // goblin is moved by it, converted to map points, so that his name comes to lie under the
    // figure.
    const engine::Point by = areaOf().center() - decorations::inkOnScreen(*name).center();
    monster->setPosition(monster->getPosition() + engine::Point(by.x / scale.x, by.y / scale.y));
    step();
    ASSERT_TRUE(name->isVisible());
    // The figure may have moved on during the step, so the overlap is confirmed before its
    // faintness is judged.
    ASSERT_TRUE(decorations::textsMeet(areaOf(), decorations::inkOnScreen(*name)));
    EXPECT_LT(shownOf(), 0.4f);

    // Dividing by the scale, sign included, moves him 200 points on the screen whatever the map's
    // scale, which takes the name clear of the figure.
    monster->setPosition(monster->getPosition() + engine::Point(0, 200 / scale.y));
    step();
    ASSERT_FALSE(decorations::textsMeet(areaOf(), decorations::inkOnScreen(*name)));
    EXPECT_EQ(shownOf(), 1);
}

/// Scripts on the world's worker.
class MiniWorldScriptTest : public rig::GameTest {
protected:
    MiniWorldScriptTest() { world->setContentSize({960, 640}); }

    // Runs a frame before each look at the condition. The script's worker depends on the world to
    // play its events, so waiting without frames would leave the script stuck at its first call
    // that needs an answer.
    bool runUntil(const std::function<bool()>& condition) {
        return waitFor([&] {
            frames();
            return condition();
        });
    }

    MiniWorld* world = show(MiniWorld::create({0, 0}));
};

// Ends with a line break, so the test can append more Lua to it. The hero starts on tile (15, 19)
// and is sent to (17, 19), next to the goblin on (18, 19).
constexpr const char* kOpening = R"(
api = ScriptExecutorLua:getGameFunInterface()
local map = api:setMapData(3, 15, 19, 0)
map:changeMap()
local hero = api:getUser()
hero:setAICamp(1)
local goblin = api:createMonster(1001, 18, 19, 1, false, true)
goblin:setAICamp(100)
hero:moveTo(17, 19, 3)
api:waitAll()
)";

TEST_F(MiniWorldScriptTest, AScriptBuildsItsSceneOnTheWorkerAndAStopJoinsIt) {
    rig::mountFiles({{"luascript/walk.lua", kOpening},
                     {"luascript/forever.lua", std::string(kOpening) + "while true do api:waitByFrame(1) end\n"}});
    world->startMiniWorldWithLua("luascript/walk.lua");
    ASSERT_TRUE(runUntil([&] { return world->getUser() && world->getAllSprite().size() == 2; }));
    ASSERT_NE(world->getGameMap(), nullptr);
    // Tile 16 or beyond is enough, that is x from 512 on, since he started on tile 15. The end of
    // the automatic run shows that the walk is over and not just under way.
    ASSERT_TRUE(runUntil([&] {
        return static_cast<int>(world->getUser()->getPosition().x) / 32 >= 16 && !world->getUser()->getAutoRun();
    }));

    // Another script on the same layer; this one never ends, until it is stopped in the middle of a wait.
    world->startMiniWorldWithLua("luascript/forever.lua");
    // Checked without a frame in between: starting a script clears what the last one built before
    // the call returns.
    EXPECT_EQ(world->getUser(), nullptr);
    ASSERT_TRUE(runUntil([&] { return world->getUser() != nullptr; }));
    frames(5);
    // Once this returns, the map is gone and so is the local server's executor, so code that
    // fetches the executor from the user data must expect null outside a running mini world.
    world->stopMiniWorldWithLua();
    EXPECT_FALSE(world->isRunning());
    EXPECT_EQ(world->getGameMap(), nullptr);
    EXPECT_EQ(MainController::userData->getServerExecutor(), nullptr);
}

/// The small world opened over the game's town, as the host's table opens it beside the HUD.
class MiniWorldOverTheTownTest : public rig::WorldTest {
protected:
    // Closes the window that smallWorldAt opened while the executor and the court, destroyed after
    // this body, still exist.
    ~MiniWorldOverTheTownTest() override { gameScene().removeAllUIComponent(); }

    /// The small world, its court loaded, with its frame's left edge at `edge` on the screen and its middle at the
    /// height of `edge`.
    MiniWorld* smallWorldAt(engine::Point edge) {
        small = MiniWorld::create({0, 0});
        small->setContentSize({300, 300});
        openWindow(small);
        engine::Node* layer = small->getParent();
        // The layer's coordinates need not be those of the screen, so the point is converted
        // first. Taking off 150, half the height of 300, puts the middle of the left edge at that
        // point.
        small->setPosition(layer->convertToNodeSpace(edge) - engine::Point(0, 150));
        executor = MiniWorldLuaExecutor::create("", small);
        court = std::make_unique<MiniLuaMap>(executor.get(), kCourt, kStartX, kStartY);
        // The first event hands over the map data and the newest, recorded by changeMap, loads the
        // map; they have to run in this order.
        court->runScriptApi(court->getEventList().front().get());
        court->changeMap();
        court->runScriptApi(court->getEventList().back().get());
        return small;
    }

    MiniWorld* small = nullptr;
    // Declared before the court, which is built on it: members are destroyed in reverse order, so
    // the court goes first.
    std::unique_ptr<MiniWorldLuaExecutor> executor;
    std::unique_ptr<MiniLuaMap> court;
};

// A townsman's name that the edge of the small world's frame cuts, the world's map drawn over the rest of it, gives
// way whole, as at a window's edge, where "Hea" of "Healer Wynn" stood beside the frame; one clear of the frame shows.
TEST_F(MiniWorldOverTheTownTest, ATownsNameThatTheEdgeOfTheSmallWorldsFrameCutsGivesWayWhole) {
    Unit* healer = spawn<Npc>({.id = rig::entity(0, 7), .tile = {30, 20}, .name = "Healer Wynn"});
    ASSERT_NE(healer, nullptr);
    // Moved beside the hero, so that he and his name are on the screen whatever tile he was
    // spawned on.
    this->world().getGameMap()->setSpiritPosition(healer, hero().getPosition() + engine::Point(200, 0));
    pass(0.5f);
    const engine::Node* name = healer->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && name->isVisible());
    const engine::Rect ink = decorations::inkOnScreen(*name);
    // The frame's left edge runs through the middle of the name, so one half would be covered and
    // the other would stand free.
    MiniWorld* yard = smallWorldAt({ink.getMidX(), ink.getMidY()});
    ASSERT_TRUE(yard->getGameMap());
    const engine::Rect frame = decorations::boxOnScreen(*yard);
    ASSERT_NEAR(frame.getMinX(), ink.getMidX(), 0.5f);
    // The name lies wholly between the frame's lower and upper edges, so the left edge is the one
    // that cuts it.
    ASSERT_TRUE(frame.getMinY() < ink.getMinY() && frame.getMaxY() > ink.getMaxY());
    pass(0.1f);
    EXPECT_FALSE(name->isVisible());

    const engine::Node* layer = yard->getParent();
    // Puts the frame's left edge 2 points to the right of the name at the same height, so the
    // townsman stays put and just the cut goes away.
    yard->setPosition(layer->convertToNodeSpace({ink.getMaxX() + 2, frame.getMinY()}));
    pass(0.1f);
    EXPECT_TRUE(name->isVisible());
}

}  // namespace
}  // namespace velora
