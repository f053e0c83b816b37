/*
 * Drives a GameWorld with the packets a server would send, with taps, passing time, dialog actions
 * and a script, and checks what becomes of the units, the hero, the HUD and the requests sent in
 * return. Most tests first bring units into view with spawn, then push a packet or call the world
 * directly, and let frames pass where the outcome needs them. A unit's id joins its kind and a
 * number, and templates or looks must be known before the units that need them can appear. Some
 * rules depend on the settings and memory level, which those tests set first.
 */
#include <functional>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/SkillDisplay.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/effects/LineEffect.h"
#include "Classes/battle/effects/State.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/net/world/CombatMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/units/kinds/Robot.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using engine::Point;
using rig::entity;
using rig::kHeroId;
using rig::Tile;
using rig::Wire;
using rig::WireUnit;
using testing::ElementsAre;

// The first argument is the kind of unit, the second its number within the kind. The tests use 0
// for NPCs, 1 for monsters, 2 for a boss, 3 for players, 5 for materials, 25 for robots, 26 for
// pets and 27 for mercenaries. For kind 0 the id equals the bare number.
constexpr uint64_t kGoblin = entity(1, 5);
constexpr uint64_t kPeddler = entity(0, 6);
constexpr uint64_t kHerb = entity(5, 8);
// A player's number is his role id, so packets and lookups that go by role find Bob under 9.
constexpr uint64_t kBob = entity(3, 9);

/// The hero stands on tile (15, 28).
class GameWorldTest : public rig::WorldTest {
protected:
    static UserData& record() { return *MainController::userData; }

    // Keeps the order of the world's own list, which the sorting tests rely on. The hero is part
    // of it.
    static std::vector<uint64_t> idsInView() {
        std::vector<uint64_t> ids;
        for (const Unit* unit : world().getAllSprite()) {
            ids.push_back(unit->getUnitId());
        }
        return ids;
    }

    // Allows 20 pixels, less than a tile of 32, since a walk may end a little off the exact point.
    static bool isNear(const Unit* unit, Point point) { return unit->getPosition().distanceTo(point) < 20; }

    // A route of two steps. The flag tells whether the goal is on this map or the last step is a
    // portal to go on from, and the closing 0 means that no unit waits at the end.
    static Wire route(Tile from, Tile to, bool ends) {
        return Wire().u16(2).u16(from.x).u16(from.y).u16(to.x).u16(to.y).u8(ends).u64(0);
    }

    // The part that adding and removing a state have in common; the callers append the rest.
    static Wire state(uint64_t unitId, uint64_t stateId, uint32_t weapon = 0) {
        return Wire().u64(unitId).u64(stateId).u8(0).u32(weapon);
    }
    // The number 77 is the state's id in the sense of getStateFromID, the same for every state
    // added here. What tells one state from another is stateId, which getStateFromUID looks for.
    void addState(uint64_t unitId, uint64_t stateId, uint32_t weapon = 0) {
        Wire body = state(unitId, stateId, weapon).u32(77).u32(3).u16(5).str("Ward");
        server.push(0x9108, body.u16(4).u16(0).u16(301).u8(0).u32(155));
    }
    // The same message type as for adding: the 1 passed to push makes it a removal.
    void removeState(uint64_t unitId, uint64_t stateId, uint32_t weapon = 0) {
        server.push(0x9108, state(unitId, stateId, weapon).u32(0), 1);
    }
};

TEST_F(GameWorldTest, TheHeroStandsAtItsBornTileAndTheWorldAsksForWhatItNeeds) {
    // The centre of tile (15, 28): 15 * 32 + 16 = 496 and 28 * 32 + 16 = 912.
    EXPECT_EQ(hero().getPosition(), Point(496, 912));
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId));

    std::vector<uint16_t> types;
    for (const rig::ClientFrame& request : entryRequests) {
        types.push_back(request.type);
    }
    const uint16_t expected[] = {0x3517, 0x6EAB, 0x9012, 0x2B40, 0x331E, 0xA302, 0x4800};
    // Drops the requests that this test does not care about and keeps the order of the others. One
    // of the expected types sent twice would still fail the comparison.
    std::erase_if(types, [&](uint16_t type) { return std::ranges::count(expected, type) == 0; });
    EXPECT_THAT(types, testing::ElementsAreArray(expected));

    spawn({.id = kGoblin, .tile = {21, 26}, .name = "Goblin"});
    spawn({.id = kPeddler, .tile = {12, 24}, .name = "Snik"});
    spawn({.id = kHerb, .tile = {14, 33}, .name = "Kingsleaf"});
    spawn({.id = kBob, .tile = {19, 31}, .name = "Bob"});
    spawn({.id = entity(26, 1), .tile = {17, 29}, .mine = true});
    pass(0.5f);
    EXPECT_EQ(idsInView().size(), 6u);
    saveScreenshot("world");
}

TEST_F(GameWorldTest, AUnitNeedsItsTemplateLoadsInItsTurnAndLeaves) {
    const WireUnit far{.id = kGoblin, .tile = {25, 28}, .name = "Goblin"};
    const WireUnit near{.id = entity(1, 6), .tile = {17, 28}, .name = "Renamed"};
    // Without a template for its kind the unit is not created, and the packet is not kept for
    // later: it has to be sent again below.
    server.push(0x9006, far.enterView());
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId));

    server.push(0x9003, far.templateBody());
    // Both monsters are of one kind, so this second template comes too late to rename it, and the
    // second monster is called Goblin as well.
    server.push(0x9003, near.templateBody());
    server.push(0x9006, far.enterView());
    server.push(0x9006, near.enterView());
    // The nearer monster is listed before the farther one, although it entered after it.
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId, near.id, far.id));
    // Held weakly, so that the check at the end can see the monster destroyed once it has left the
    // view.
    const engine::Weak<Monster> first = world().findUnit<Monster>(far.id);
    const Monster* second = world().findUnit<Monster>(near.id);
    EXPECT_EQ(second->getUnitName(), "Goblin");
    EXPECT_EQ(second->getPosition(), Point(560, 912));
    EXPECT_TRUE(second->isEnemy());

    frames();
    EXPECT_TRUE(first->isVisible());
    // The monster that entered first is shown first; the other waits its turn until the first has
    // left.
    EXPECT_FALSE(second->isVisible());
    server.push(0x9007, Wire().u64(far.id));
    frames();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(first, nullptr);
}

// In a town where players keep passing, each new look and kind of monster was kept until the map changed, and every
// one that came and every unit that entered the view searched them all.
TEST_F(GameWorldTest, TheLooksOfPassersByAreKeptToTheMostTheFirstOfAKeyWinsAndThoseInViewStay) {
    spawn({.id = kBob, .tile = {19, 28}, .name = "Bob"});
    const auto passerBy = [](uint32_t number, const std::string& name) {
        return WireUnit{.id = entity(3, 100000 + number), .name = name};
    };
    const auto kind = [](uint32_t number, const std::string& name) {
        return WireUnit{.id = entity(1, number), .look = static_cast<uint16_t>(number), .name = name};
    };
    // Enough to go 500 past the limit, so that the oldest looks have to give way.
    const uint32_t passing = GameWorld::kMostPlayerLooks + 500;
    for (uint32_t number = 1; number <= passing; ++number) {
        server.push(0x900E, passerBy(number, "P" + std::to_string(number)).templateBody());
        server.push(0x9003, kind(number, "M" + std::to_string(number)).templateBody());
    }
    const auto& looks = record().getPlayerInfo();
    EXPECT_EQ(looks.size(), GameWorld::kMostPlayerLooks);
    EXPECT_EQ(record().getMonsterInfo().size(), GameWorld::kMostMonsterKinds);

    // Bob, in view, keeps his look; the oldest passers-by went, and the rest stay in the order they came.
    ASSERT_TRUE(world().getPlayerModeByRoleId(9));
    EXPECT_EQ(world().getPlayerModeByRoleId(9)->getName(), "Bob");
    // Bob holds one place, which leaves the passers-by one fewer than the limit. With 500 too
    // many, numbers 1 to 501 went and 502 is the oldest kept.
    const uint32_t oldestKept = passing - GameWorld::kMostPlayerLooks + 2;
    EXPECT_FALSE(world().getPlayerModeByRoleId(100000 + oldestKept - 1));
    std::vector<std::string> names;
    for (const auto& look : looks) {
        names.push_back(look->getName());
    }
    EXPECT_EQ(names.front(), "Bob");
    EXPECT_EQ(names[1], "P" + std::to_string(oldestKept));
    EXPECT_EQ(names.back(), "P" + std::to_string(passing));
    // No monster is in view, so nothing holds a place among the kinds: the latest ones fill the
    // list, and the one just before them is gone.
    EXPECT_FALSE(world().getMonsterMode(passing - GameWorld::kMostMonsterKinds));
    EXPECT_EQ(world().getMonsterMode(passing - GameWorld::kMostMonsterKinds + 1)->getName(),
              "M" + std::to_string(passing - GameWorld::kMostMonsterKinds + 1));

    // A look or a kind sent again is not taken while the first is kept; once it has gone, it is taken anew.
    server.push(0x900E, passerBy(passing, "Impostor").templateBody());
    server.push(0x9003, kind(passing, "Impostor").templateBody());
    EXPECT_EQ(world().getPlayerModeByRoleId(100000 + passing)->getName(), "P" + std::to_string(passing));
    EXPECT_EQ(world().getMonsterMode(passing)->getName(), "M" + std::to_string(passing));
    // The first passer-by's look went long ago, so the same role id can now come in under a new
    // name.
    const WireUnit back = passerBy(1, "Back");
    spawn(back);
    EXPECT_EQ(world().getPlayerFromRoleId(100001)->getUnitName(), "Back");
}

// Every player's mercenary has a look of its own, and the server may name NPC kinds without end: both were kept until
// the map changed.
TEST_F(GameWorldTest, TheLooksOfMercenariesAndTheKindsOfNpcsAreKeptToTheMost) {
    spawn({.id = kBob, .tile = {19, 28}, .name = "Bob"});
    // The first field is the mercenary's own record and the last its master's role id, by which
    // the world can tell whether the master is in view.
    const auto look = [](uint64_t mercenary, uint32_t master, const std::string& name) {
        return Wire().u64(mercenary).str(name).u8(1).u8(1).u8(0).u32(3001).zeros(4).u32(0).u32(master);
    };
    // Bob's and the hero's first, then one of each passer-by.
    server.push(0x9014, look(1, 9, "Bob's"));
    server.push(0x9014, look(2, rig::kHeroRoleId, "Mine"));
    const uint32_t passing = GameWorld::kMostMercenaryLooks + 500;
    for (uint32_t number = 1; number <= passing; ++number) {
        // The offset of 100 keeps these records clear of 1 and 2, which belong to Bob and the
        // hero.
        server.push(0x9014, look(100 + number, 100000 + number, "R" + std::to_string(number)));
        const WireUnit npc{
            .id = entity(0, number), .look = static_cast<uint16_t>(number), .name = "N" + std::to_string(number)};
        server.push(0x9002, npc.templateBody());
    }
    EXPECT_EQ(record().getMercenaryShowInfo().size(), GameWorld::kMostMercenaryLooks);
    EXPECT_EQ(record().getNpcInfo().size(), GameWorld::kMostNpcKinds);

    // Those of the masters in view stay; of the others the oldest went.
    EXPECT_EQ(world().getMercenaryModeByMercenaryId(1)->getName(), "Bob's");
    EXPECT_EQ(world().getMercenaryModeByMercenaryId(2)->getName(), "Mine");
    // Two places are held, by Bob's mercenary and the hero's, so the oldest other look kept is
    // number 503, one later than it would be with a single place held.
    const uint32_t oldestKept = passing - GameWorld::kMostMercenaryLooks + 3;
    EXPECT_FALSE(world().getMercenaryModeByMercenaryId(100 + oldestKept - 1));
    EXPECT_EQ(world().getMercenaryModeByMercenaryId(100 + oldestKept)->getName(), "R" + std::to_string(oldestKept));
    const uint32_t oldestKind = passing - GameWorld::kMostNpcKinds + 1;
    EXPECT_FALSE(world().getNpcMode(oldestKind - 1));
    EXPECT_EQ(world().getNpcMode(oldestKind)->getName(), "N" + std::to_string(oldestKind));
}

TEST_F(GameWorldTest, TheHeroDoesNotLeaveItsOwnView) {
    spawn({.id = kGoblin, .tile = {21, 26}, .name = "Goblin"});
    // The same packet takes the goblin away further down, so it is the hero's id that makes the
    // world ignore it here.
    server.push(0x9007, Wire().u64(kHeroId));
    frames();
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId, kGoblin));
    EXPECT_NE(hero().getParent(), nullptr) << "taken off the map";
    server.push(0x9007, Wire().u64(kGoblin));
    frames();
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId));
}

// Each would have stood beside the hero for good, past the most units in view: a unit leaves the view by its id, which
// finds the hero.
TEST_F(GameWorldTest, NoOtherPlayerEntersTheViewUnderTheHerosId) {
    for (const uint16_t column : {16, 17, 18}) {
        spawn({.id = kHeroId, .tile = {column, 28}, .name = "Impostor"});
    }
    spawn({.id = kBob, .tile = {19, 28}, .name = "Bob"});
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId, kBob));
    // A lookup by the hero's id must lead to the hero himself, or packets meant for him would
    // reach the wrong unit.
    EXPECT_EQ(world().getSpFromId(kHeroId), &hero());
    EXPECT_EQ(hero().getUnitName(), "Ann");
}

TEST_F(GameWorldTest, EachSortIsOneBubblePass) {
    const uint16_t lastColumns[] = {25, 22, 19};
    for (uint16_t i = 0; i < 3; ++i) {
        spawn({.id = entity(0, i + 1), .tile = {static_cast<uint16_t>(16 + i), 28}});
    }
    for (uint16_t i = 0; i < 3; ++i) {
        // Moving a unit like this does not reorder the list. The three now stand 10, 7 and 4 tiles
        // from the hero, listed as 1, 2, 3 with the farthest first.
        world().getSpFromId(entity(0, i + 1))->setPosition(Tile{lastColumns[i], 28}.centre());
    }
    world().sortAllsprite(0);
    // One pass carries unit 1, the farthest, past 2 and 3 to the end but leaves 2 before 3; the
    // next pass swaps those. The order is thus right only after several calls.
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId, 2, 3, 1));
    world().sortAllsprite(0);
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId, 3, 2, 1));
}

TEST_F(GameWorldTest, ARobotCopiesAPlayersLookWhenItHasOneAndElseAMonsters) {
    const uint64_t copy = entity(25, 3);
    // The look that the robot copies goes by the robot's unit id and has to arrive before the
    // robot. The 13 comes back below as the second piece of equipment and the 2 as the mount.
    Wire look = Wire().u8(1).u64(copy).str("Mirror").u8(1).u8(2).u8(1).u32(0);
    look.u8(1).u8(1).u16(13).u16(2).u16(4).u32(0).u16(1);
    server.push(0x9011, look);
    const auto* mirror = spawn<Robot>({.id = copy, .tile = {18, 28}, .hostile = true});
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->getUnitName(), "Mirror");
    EXPECT_EQ(mirror->getRoleId(), 1001u);
    EXPECT_EQ(mirror->getPlayerSprite()->getEquipArray()[1], 13u);
    EXPECT_EQ(mirror->getPlayerSprite()->getHorse(), 2);
    EXPECT_EQ(mirror->getUnitTouchPriority(), GameWorld::kHostilePlayerTouch);
    EXPECT_EQ(record().getRobotId(), copy);

    // No player's look was sent for this one, so its name comes from the template, and it leaves
    // the recorded robot id alone.
    const auto* brute = spawn<Robot>({.id = entity(25, 4), .tile = {19, 28}, .look = 1002, .name = "Brute"});
    ASSERT_NE(brute, nullptr);
    EXPECT_EQ(brute->getUnitName(), "Brute");
    EXPECT_EQ(brute->getUnitTouchPriority(), GameWorld::kFriendlyPlayerTouch);
    EXPECT_EQ(record().getRobotId(), copy);
}

TEST_F(GameWorldTest, AnotherPlayersMercenaryAppearsOnceItsLookIsKnownAndItsLookIsKeptUpToDate) {
    const uint64_t rook = entity(27, 2);
    // The record's id, not the unit's, ties the mercenary to its look: the entry packet carries
    // both, and the look only this one.
    const uint64_t rookRecord = 77;
    Wire entry = Wire().u64(rook).u16(18).u16(28).u8(2).u32(1).u8(30).u16(0).u32(90).u32(100).u32(0).u32(0);
    entry.u16(0).u8(1).u8(0).u8(0).u8(1).str("Bob").str("Rook").u64(rookRecord).u16(0);
    server.push(0x9006, entry);
    EXPECT_EQ(world().getSpFromId(rook), nullptr);

    const auto look = [&](const char* name) {
        return Wire().u64(rookRecord).str(name).u8(1).u8(1).u8(0).u32(3001).zeros(4).u32(0).u32(9);
    };
    server.push(0x9014, look("Rook"));
    // The first entry was dropped for want of a look, so the server has to send it again.
    server.push(0x9006, entry);
    pass(0.5f);
    const auto* unit = world().findUnit<MercenaryUnit>(rook);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getUnitName(), "Rook");
    EXPECT_EQ(unit->getMasterId(), 9u);
    EXPECT_EQ(unit->getHP(), 90);
    EXPECT_TRUE(unit->isVisible());

    // Unlike a player's look, a mercenary's is replaced when it is sent again. It takes the place
    // of the old one, so the count stays at 1.
    server.push(0x9014, look("Rook the Bold"));
    EXPECT_EQ(world().getMercenaryModeByMercenaryId(rookRecord)->getName(), "Rook the Bold");
    EXPECT_EQ(record().getMercenaryShowInfo().size(), 1u);
}

TEST_F(GameWorldTest, TheHerosOwnMercenaryComesFightingOrLiesDeadAndHidden) {
    const uint64_t fighter = entity(27, 11);
    const uint64_t fallen = entity(27, 12);
    // The roster gives the figures of both mercenaries. The packets below only tie a roster id to
    // a unit id and a tile, so the roster has to come first.
    server.push(0x6E01, rig::roster({{.id = 1, .headId = 3001, .state = 1, .actionMode = 3},
                                     {.id = 2, .name = "Wren", .headId = 3002, .dead = true}}));
    server.push(0x9015, Wire().u64(1).u64(fighter).u16(17).u16(28));
    server.push(0x9015, Wire().u64(2).u64(fallen).u16(18).u16(28));

    const auto* bran = world().findUnit<MercenaryUnit>(fighter);
    const auto* wren = world().findUnit<MercenaryUnit>(fallen);
    ASSERT_TRUE(bran && wren);
    EXPECT_EQ(bran->getUnitName(), "Bran");
    EXPECT_EQ(bran->getMasterId(), rig::kHeroRoleId);
    EXPECT_EQ(bran->getPosition(), Point(560, 912));
    EXPECT_TRUE(bran->isVisible());
    EXPECT_TRUE(wren->getDead());
    EXPECT_FALSE(wren->isVisible());
    // The dead one still counts among those in battle, though it is not shown.
    EXPECT_EQ(hero().getMercenaryBattle().size(), 2u);
    // Only the living one became the hero's fighting mercenary, which the attack button never picks.
    EXPECT_EQ(world().checkTouchUnit(GameWorld::kPickAutomatically, hero().getPosition(), {960, 640}), nullptr);
}

TEST_F(GameWorldTest, MonstersAndPlayersWalkWhereTheServerSays) {
    const Unit* goblin = spawn({.id = kGoblin, .tile = {20, 28}});
    const Unit* bob = spawn({.id = kBob, .tile = {20, 27}});
    // The walk is sent as both kinds of the message, one after the other, and must still end at
    // the same place. The goblin's goal is given in tiles, Bob's in pixels and under his role id.
    for (const uint8_t kind : {1, 2}) {
        server.push(0x9101, Wire().u16(24).u16(28).u8(3).u16(200).u64(kGoblin).u16(0), kind);
        server.push(0x9111, Wire().u16(560).u16(880).u8(1).u16(200).u32(9).u16(1000), kind);
    }
    pass(2);
    EXPECT_TRUE(isNear(goblin, {784, 912}));
    EXPECT_TRUE(isNear(bob, {560, 880}));
}

// A heading sent with a move survives for a robot and is dropped to 0 for a monster.
TEST_F(GameWorldTest, AMoveKeepsItsHeadingOnlyWhereTheKindOfUnitAllows) {
    Unit* goblin = spawn({.id = kGoblin, .tile = {20, 28}});
    Unit* robot = spawn({.id = entity(25, 4), .tile = {18, 28}});
    const auto moveTo = [&](uint64_t unitId, uint16_t column, uint16_t heading) {
        server.push(0x9101, Wire().u16(column).u16(28).u8(3).u16(200).u64(unitId).u16(heading), 1);
    };
    moveTo(kGoblin, 24, 45);
    EXPECT_EQ(goblin->getActList().back().angle, 0);
    moveTo(entity(25, 4), 22, 45);
    EXPECT_EQ(robot->getActList().back().angle, 45);

    // Blocks the tile that the robot was placed on. It cannot walk from there, so the move puts it
    // straight on the centre of its goal with nothing left to act out.
    world().gameMap->getMap()->setBlock(18, 28, 1, 1);
    moveTo(entity(25, 4), 22, 45);
    EXPECT_TRUE(robot->getActList().empty());
    EXPECT_EQ(robot->getPosition(), Tile(22, 28).centre());

    // Has an id but was never added to the world, so addMove leaves it without an act.
    engine::Ref<Player> stranger = Player::initPlayer();
    stranger->setUId(entity(17, 2));
    world().addMove(stranger, ActPack::kMove, {100, 100}, 1, 200, GameWorld::kNoHeading);
    EXPECT_TRUE(stranger->getActList().empty());
    world().addMove(&hero(), ActPack::kMove, {100, 100}, 1, 200, GameWorld::kNoHeading);
    EXPECT_EQ(hero().getActList().back().angle, 180);
}

// A walker pressed against a wall is moved sideways when the way beside him is free: right first,
// then left.
TEST_F(GameWorldTest, AWalkerSlidesRoundACornerAndTheServerCanPutItBack) {
    struct Case {
        const char* name;
        std::vector<Tile> blocked;
        float slide;
    };
    // The blocks add up, for nothing clears them between cases. The first closes the tile below
    // the hero, the second also the one below and to the right, and the third the tile to his
    // left, after which neither side will do. In 0.1 seconds he slides 22 pixels.
    const Case cases[] = {
        {"right is tried first", {{15, 29}}, 22},
        {"then left", {{16, 29}}, -22},
        {"or neither", {{14, 28}}, 0},
    };
    for (const Case& wall : cases) {
        for (const Tile tile : wall.blocked) {
            world().gameMap->getMap()->setBlock(tile.x, tile.y, 1, 1);
        }
        world().setPosition(&hero(), {496, 912});
        hero().setMoveData(2, true, 270);
        // Leaves him heading straight down, so that any change of x comes from the slide.
        hero().getMoveData()->velocityX = 0;
        // The last free point above the wall: the tile in row 29 begins at y 928, so he stands at
        // 927.
        const Point against = world().gameMap->moveTo({496, 912}, {496, 960});
        world().setPosition(&hero(), against);
        world().playerMove(0.1f);
        EXPECT_EQ(hero().getPosition(), against + Point(wall.slide, 0)) << wall.name;
    }

    hero().stopMoving();
    // The server's word on the hero's place counts over the client's own: he ends at exactly the
    // point sent.
    server.push(0x9114, Wire().u16(700).u16(900).u8(1), 1);
    pass(0.3f);
    EXPECT_EQ(hero().getPosition(), Point(700, 900));
}

TEST_F(GameWorldTest, ATapOnTheGroundRunsThereAndReportsTheWay) {
    const Point goal = Tile{22, 30}.centre();
    tapMap(goal);
    ASSERT_TRUE(passUntil([] { return !hero().getAutoRun(); }));
    pass(0.5f);
    EXPECT_TRUE(isNear(&hero(), goal));
    const std::vector<rig::ClientFrame> sent = server.takeRequests();
    ASSERT_FALSE(sent.empty());
    const rig::ClientFrame& last = sent.back();
    EXPECT_EQ(last.type, 0x9100);
    // The last report must tell where the hero really stopped, so its x is compared with his own
    // position and not with the point tapped.
    EXPECT_EQ(last.body.numberAt(2, 2), static_cast<uint64_t>(hero().getPositionX()));
}

TEST_F(GameWorldTest, ATapOnAMonsterAimsAndASecondWalksUpAndAttacks) {
    const Unit* goblin = spawn({.id = kGoblin, .tile = {23, 28}});
    tapUnit(goblin);
    EXPECT_EQ(hero().getAim(), goblin);
    pass(0.5f);
    // The first tap only chooses the aim; no attack may go out before the second.
    server.expectNothing();

    tapUnit(goblin);
    pass(2);
    EXPECT_EQ(server.expectAmongOthers(0x9102).body, Wire().u64(kGoblin).u32(1001));
    // The hero starts 8 tiles, or 256 pixels, away and has to come within three tiles before he
    // strikes.
    EXPECT_LE(GameWorld::getDistance(&hero(), goblin), 96u);

    // A dead monster must not remain the aim, nor the hero go on following it.
    world().deadProcess(kGoblin);
    EXPECT_EQ(hero().getAim(), nullptr);
    EXPECT_FALSE(hero().isFollowTarget());
}

// The same two steps as with a monster: the first tap aims without opening the menu, the second
// walks up to within three tiles and opens it.
TEST_F(GameWorldTest, ATapOnAnNpcAimsAndASecondWalksUpAndTalks) {
    const Unit* peddler = spawn({.id = kPeddler, .tile = {20, 28}});
    tapUnit(peddler);
    EXPECT_EQ(hero().getAim(), peddler);
    EXPECT_FALSE(sees("NpcMenu"));

    tapUnit(peddler);
    EXPECT_TRUE(hero().isFollowTarget());
    EXPECT_TRUE(passUntil([] { return sees("NpcMenu"); }));
    EXPECT_LE(GameWorld::getDistance(&hero(), peddler), 96u);
}

TEST_F(GameWorldTest, ATapOnAHerbGathersIt) {
    tapUnit(spawn({.id = kHerb, .tile = {20, 28}}));
    // The time is above 0 once the hero has reached the herb and the gathering has begun.
    ASSERT_TRUE(passUntil([] { return hero().getGatherTime() > 0; }));
    EXPECT_EQ(server.expectAmongOthers(0x910E).body, Wire().u64(kHerb).u16(3003));

    server.push(0x9010, Wire().u64(kHerb).u16(30));
    EXPECT_TRUE(passUntil([] { return !world().isGather(); }));
}

// Three units share one tile, so distance cannot decide between them and only the order of kinds
// does. Mode 0 is a finger on the map, mode 1 the attack button.
TEST_F(GameWorldTest, AmongUnitsInOnePlaceTheFingerAndTheButtonPreferDifferentOnes) {
    const Tile tile{19, 28};
    const Unit* goblin = spawn({.id = kGoblin, .tile = tile});
    const Unit* peddler = spawn({.id = kPeddler, .tile = tile});
    auto* bob = spawn<Player>({.id = kBob, .tile = tile, .hostile = true});
    const auto tapped = [&] { return world().checkTouchUnit(0, tile.centre() - Point(0, 20)); };
    const auto picked = [&] { return world().checkTouchUnit(1, hero().getPosition(), {960, 640}); };
    EXPECT_EQ(tapped(), peddler);
    EXPECT_EQ(picked(), goblin);

    // After this message the button puts a hostile player before a monster. The flag set on Bob
    // next protects him, and the choice falls back to the goblin.
    server.push(0xAC00, Wire().u64(kHeroId).u16(0));
    EXPECT_EQ(picked(), bob);
    bob->setPVPFlag(1);
    EXPECT_EQ(picked(), goblin);
    world().deadProcess(kGoblin);
    EXPECT_EQ(picked(), peddler);
    // The herb stands farther off than the peddler and is still preferred by the button, so kind
    // goes before distance.
    const Unit* herb = spawn({.id = kHerb, .tile = {25, 30}});
    EXPECT_EQ(picked(), herb);
    // A boss wins outright, even over a material.
    auto* boss = spawn<Monster>({.id = entity(2, 7), .tile = {24, 30}});
    // Type 3 is what makes it a boss for the choice.
    boss->setTemplateType(3);
    EXPECT_EQ(picked(), boss);
}

TEST_F(GameWorldTest, SearchesFindTheNearestThatFitsWithinRange) {
    // Three tiles away, exactly 96 pixels: the range includes its end, so 96 finds the goblin and
    // 95 does not.
    const Unit* near = spawn({.id = kGoblin, .tile = {18, 28}});
    const Unit* bob = spawn({.id = kBob, .tile = {16, 28}, .hostile = true});
    // Nearer than the goblin but dead, so the searches have to pass it over.
    spawn({.id = entity(1, 20), .tile = {16, 29}, .dead = true});
    // As far to the left as the goblin is to the right. The goblin, which came first, has to win
    // the tie.
    spawn({.id = entity(1, 21), .tile = {12, 28}});
    const Unit* peddler = spawn({.id = kPeddler, .tile = {15, 24}});

    EXPECT_EQ(world().getTargetToNearEnemy(&hero(), 96, GameWorld::kMonsters), near);
    EXPECT_EQ(world().getTargetToNearEnemy(&hero(), 95, GameWorld::kMonsters), nullptr);
    EXPECT_EQ(world().getTargetToNearEnemy(&hero(), 96, GameWorld::kFighters), bob);
    EXPECT_EQ(world().getRandomTargetToNearEnemy(&hero(), 640, GameWorld::kPlayers), bob);
    EXPECT_EQ(world().getTargetToNearNPC(128), peddler);
    EXPECT_EQ(world().getSpFromTemId(2001), peddler);
    EXPECT_EQ(world().getPlayerFromRoleId(rig::kHeroRoleId), &hero());
}

// Takes away one obstacle after another: no enemy, then a protected one, then a major city. The
// last call succeeds because Bob stands two tiles away, within the reach of three.
TEST_F(GameWorldTest, ASkillIsRefusedWithItsReason) {
    auto* attack = static_cast<SkillFast*>(hero().getFast(kNormalAttackSlot));
    EXPECT_FALSE(world().doSkillFast(attack, true));
    EXPECT_EQ(warning(), "There is no enemy nearby.");

    auto* bob = spawn<Player>({.id = kBob, .tile = {17, 28}, .hostile = true});
    bob->setPVPFlag(1);
    hero().setAim(bob);
    EXPECT_FALSE(world().doSkillFast(attack, true));
    EXPECT_EQ(warning(), "That target is protected.");

    bob->setPVPFlag(0);
    record().setMajorCity(true);
    EXPECT_FALSE(world().doSkillFast(attack, true));
    record().setMajorCity(false);
    EXPECT_TRUE(world().doSkillFast(attack, true));
}

TEST_F(GameWorldTest, ASkillOnAnEnemyWalksUpToItsOwnReach) {
    auto* attack = static_cast<SkillFast*>(hero().getFast(kNormalAttackSlot));
    auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {25, 28}});
    hero().setAim(goblin);
    // Starts with a range of 8, so that the check below shows the skill putting its own in its
    // place.
    hero().setFollow(std::make_unique<FollowTarget>(goblin, 8));
    EXPECT_TRUE(world().doSkillFast(attack, true));
    EXPECT_EQ(hero().getFollow()->getSkillFast(), attack);
    // Three tiles, the reach of the normal attack.
    EXPECT_FLOAT_EQ(hero().getFollow()->getRange(), 96);
}

// A skill pressed while it cools down returns false but is still attached to the walk towards the
// aim. For the normal attack that happens silently, while another skill also gives a warning.
TEST_F(GameWorldTest, ASkillThatIsCoolingDownWaitsOnTheWalkAndOnlyTheNormalAttackGoesUnexplained) {
    auto* attack = static_cast<SkillFast*>(hero().getFast(kNormalAttackSlot));
    auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {25, 28}});
    hero().setAim(goblin);
    hero().setFollow(std::make_unique<FollowTarget>(goblin, 8));
    attack->setCdNow(0.5f);
    EXPECT_FALSE(world().doSkillFast(attack, true));
    EXPECT_EQ(hero().getFollow()->getSkillFast(), attack);
    EXPECT_EQ(warning(), "");
    // Pressed again while it already waits on the walk, it counts as accepted although the
    // cooldown has not run out.
    EXPECT_TRUE(world().doSkillFast(attack, true)) << "already on its way";

    // Puts skill 1002 into slot 2, for comparison with the normal attack.
    server.push(0x3400, Wire().u8(0).u8(2).add(rig::WireSkill{.id = 1002}.wire()));
    auto* strike = static_cast<SkillFast*>(hero().getFast(2));
    strike->setCdNow(0.5f);
    EXPECT_FALSE(world().doSkillFast(strike, true));
    EXPECT_EQ(hero().getFollow()->getSkillFast(), strike);
    EXPECT_NE(warning(), "");
}

TEST_F(GameWorldTest, ARunToAnotherMapTakesThePortalAndGoesOnAfterLoading) {
    world().setAutoRun(1, 40, 29);
    // The byte after the map tells whether a tile is asked for: 1 here, and 0 in the test of
    // refusals, where both coordinates are 0.
    server.expect(0x9300, Wire().u16(1).u8(1).u16(40).u16(29));
    // The meadow's way home, on the grass south of the road's west end.
    server.reply(0x9301, route({15, 28}, {13, 34}, false));
    // The route does not end on this map, so on reaching its last step the hero asks for the
    // change of map himself.
    ASSERT_TRUE(passUntil([] { return hero().getIsSendChangeMap(); }));
    server.expectAmongOthers(0x9004);

    spawn({.id = kGoblin, .tile = {8, 28}});
    // A figure unlike his full health, to show that he keeps his health across the change of map.
    hero().setHP(321);
    travel(rig::townMap());
    EXPECT_EQ(hero().getHP(), 321);
    // The change of map clears the units in view and also the kinds of monster, so the goblin's
    // template is gone too.
    EXPECT_THAT(idsInView(), ElementsAre(kHeroId));
    EXPECT_EQ(world().getMonsterMode(1001), nullptr);
    // The run goes on by asking once for a new route from the map just entered; the second leg
    // then leads to the goal.
    EXPECT_EQ(std::ranges::count(entryRequests, 0x9300, &rig::ClientFrame::type), 1);

    server.reply(0x9301, route({37, 29}, {40, 29}, true));
    // An auto run map of 0 means that the run is over.
    EXPECT_TRUE(passUntil([] { return hero().getAutoRunMapId() == 0; }));
    EXPECT_TRUE(isNear(&hero(), Tile{40, 29}.centre()));
}

// The player was told that the server does not answer, but it took the hero through in the end: the world goes where
// the server has put the hero, rather than stay on a map that the server has left.
TEST_F(GameWorldTest, APortalThatTheServerAnswersAfterTheWaitRanOutStillLeadsThrough) {
    world().setAutoRun(1, 40, 29);
    server.reply(0x9301, route({15, 28}, {13, 34}, false));
    ASSERT_TRUE(passUntil([] { return hero().getIsSendChangeMap(); }));
    server.expectAmongOthers(0x9004);
    // Longer than the client waits for an answer. The hero is still on map 2 when the warning
    // comes.
    pass(11);
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    EXPECT_EQ(record().getMapId(), 2);

    // The late answer is still taken, and the waiting flag goes with it once the map has changed.
    server.reply(0x9005, {});
    travel(rig::townMap());
    EXPECT_EQ(record().getMapId(), 1);
    EXPECT_FALSE(hero().getIsSendChangeMap());
    EXPECT_EQ(std::ranges::count(entryRequests, 0x9004, &rig::ClientFrame::type), 0) << "no way back at once";
}

// A route of fewer than two steps leaves nothing to walk, so the run is over at once. Otherwise
// the hero stops within 16 pixels of a place, half a tile, or within 96 of a unit, three tiles.
TEST_F(GameWorldTest, ARouteOnThisMapEndsAtOnceWithoutStepsAndStopsShortOfAUnitItLeadsTo) {
    struct Case {
        const char* name;
        Wire reply;
        float range;  ///< 0 for a run that is over
    };
    const Case cases[] = {
        {"no steps", Wire().u16(0).u8(0).u64(0), 0},
        {"one step", Wire().u16(1).u16(22).u16(28).u8(1).u64(0), 0},
        {"to a place", route({15, 28}, {22, 28}, true), 16},
        {"to a unit", Wire().u16(2).u16(15).u16(28).u16(22).u16(28).u8(1).u64(kPeddler), 96},
    };
    for (const Case& run : cases) {
        world().setAutoRun(2, 22, 28);
        server.reply(0x9301, run.reply);
        if (run.range == 0) {
            EXPECT_EQ(hero().getAutoRunMapId(), 0) << run.name;
            EXPECT_EQ(hero().getAutoRun(), nullptr) << run.name;
        } else {
            ASSERT_NE(hero().getAutoRun(), nullptr) << run.name;
            EXPECT_EQ(hero().getAutoRun()->getRange(), run.range) << run.name;
        }
        // Ends the run that this case left behind, so that the next one starts from rest.
        hero().cancelAutoRun();
    }
}

TEST_F(GameWorldTest, RefusalsOfARouteOrAMapLeaveTheHeroWhereItIs) {
    world().setAutoRun(3, 0, 0);
    server.expect(0x9300, Wire().u16(3).u8(0).u16(0).u16(0));
    server.reply(0x9301, {}, 1);
    EXPECT_EQ(warning(), "There is no way there.");
    EXPECT_EQ(hero().getAutoRunMapId(), 0);

    // A refused change of map or entry must not touch what the client already knows: the map, the
    // name and the scene stay as they are.
    server.refuse(0x9001, "Closed");
    server.refuse(0x2101, "Closed");
    EXPECT_EQ(record().getMapId(), 2);
    EXPECT_EQ(record().getName(), "Ann");
    EXPECT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_GAME);
}

TEST_F(GameWorldTest, AUnitShowsItsNewestStatesUpToTheMostAndTheViewItsNearestUnits) {
    constexpr uint64_t kFirstState = 1000;
    // Ids 1000 to 1999, so the newest is 1999. The newest one dropped is 1999 less the limit,
    // which the second lookup checks.
    for (uint64_t state = kFirstState; state < kFirstState + 1000; ++state) {
        addState(kHeroId, state);
    }
    settle();
    EXPECT_EQ(hero().getStates().size(), UnitSprite::kMostStates);
    EXPECT_NE(hero().getStateFromUID(kFirstState + 999), nullptr);
    EXPECT_EQ(hero().getStateFromUID(kFirstState + 999 - UnitSprite::kMostStates), nullptr);

    // What the hero fights and its team mate stand farther than any of the grid below, and stay all the same.
    auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {45, 28}});
    hero().setAim(goblin);
    auto* bob = spawn<Player>({.id = kBob, .tile = {45, 30}});
    bob->setTeamMate(true);

    // A grid of monsters around the hero's tile (15, 28), more than the view keeps.
    const size_t monsters = GameWorld::kMostUnitsInView + 50;
    std::vector<WireUnit> units;
    for (int y = 20; units.size() < monsters; ++y) {
        // Rows of 20 from row 20 downwards, so that the grid surrounds the hero at unequal
        // distances.
        for (int x = 5; x < 25 && units.size() < monsters; ++x) {
            units.push_back({.id = entity(1, 100 + static_cast<uint32_t>(units.size())),
                             .tile = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)}});
        }
    }
    // The monsters share one kind, so one template serves the whole grid.
    server.push(units.front().templateType(), units.front().templateBody());
    for (const WireUnit& unit : units) {
        server.push(unit.enterViewType(), unit.enterView());
    }
    settle();
    const std::vector<uint64_t> kept = idsInView();
    ASSERT_EQ(kept.size(), GameWorld::kMostUnitsInView);
    EXPECT_EQ(kept.front(), kHeroId);
    EXPECT_EQ(world().getSpFromId(kGoblin), goblin);
    EXPECT_EQ(world().getSpFromId(kBob), bob);
    // Measured in tiles from the hero's tile.
    const auto distance = [](const WireUnit& unit) { return std::hypot(unit.tile.x - 15.0, unit.tile.y - 28.0); };
    double farthestKept = 0;
    double nearestDropped = 1e9;
    for (const WireUnit& unit : units) {
        const bool shown = std::ranges::count(kept, unit.id) != 0;
        EXPECT_EQ(shown, world().getSpFromId(unit.id) != nullptr);
        if (shown) {
            farthestKept = std::max(farthestKept, distance(unit));
        } else {
            nearestDropped = std::min(nearestDropped, distance(unit));
        }
    }
    // Allows one tile of slack, so monsters at almost the same distance may fall on either side of
    // the limit.
    EXPECT_LE(farthestKept, nearestDropped + 1);
}

TEST_F(GameWorldTest, StatesComeAndGoAndTheLastOfAWeaponPutsItAway) {
    const PlayerSprite* avatar = hero().getPlayerSprite();
    addState(kHeroId, 100, 13);
    // Two states lend the same weapon, so removing one must leave it in hand and only the second
    // removal puts it away. The look then goes back to its own weapon, 10.
    addState(kHeroId, 101, 13);
    ASSERT_EQ(hero().getStates().size(), 2u);
    EXPECT_NE(hero().getStateFromID(77), nullptr);
    removeState(kHeroId, 100, 13);
    EXPECT_EQ(avatar->getSkillWeapon(), 13u);
    removeState(kHeroId, 101, 13);
    EXPECT_EQ(avatar->getSkillWeapon(), 0u);
    EXPECT_EQ(avatar->getEquipArray()[1], 10u);
    EXPECT_TRUE(hero().getStates().empty());

    // Without its template, another player goes back to the weapon that its unit knows.
    const auto* bob = spawn<Player>({.id = kBob, .tile = {17, 28}});
    addState(kBob, 102, 13);
    // Takes the looks away first, so that the weapon has to come from the unit itself.
    record().removePlayerInfo();
    removeState(kBob, 102, 13);
    EXPECT_EQ(bob->getPlayerSprite()->getSkillWeapon(), 0u);
}

// At level 0 the setting decides: at 2 a plain effect on Bob is hidden while the hero's own stays,
// and the goblin's shows even at 0. At level 1 an animated effect on a player becomes a light one
// chosen by profession (51004 for 11, 51003 for 1) or none (31). At level 2 only the hero's plain
// effect is left, and not at setting 1.
TEST_F(GameWorldTest, AStatesEffectFollowsTheMemoryLevelTheSettingAndItsBearer) {
    auto* bob = spawn<Player>({.id = kBob, .tile = {17, 28}});
    spawn({.id = kGoblin, .tile = {18, 28}});
    constexpr uint16_t kPlain = 401;
    constexpr uint16_t kAnimated = 403;  // in the table of animated effects
    constexpr uint16_t kLight = 51004;   // what stands in for a fighter's animated ones
    struct Case {
        uint8_t limit;
        int shown;
        uint64_t bearer;
        uint8_t bobsProfession;
        uint16_t effect;
        int expected;
    };
    const Case cases[] = {
        {0, 3, kBob, 11, kPlain, kPlain},    {0, 0, kGoblin, 11, kPlain, kPlain}, {0, 2, kBob, 11, kPlain, 0},
        {0, 2, kHeroId, 11, kPlain, kPlain}, {0, 1, kHeroId, 11, kPlain, 0},      {1, 2, kHeroId, 11, kPlain, kPlain},
        {1, 3, kGoblin, 11, kLight, kLight}, {1, 2, kGoblin, 11, kLight, 0},      {1, 1, kBob, 11, kAnimated, kLight},
        {1, 1, kBob, 1, kAnimated, 51003},   {1, 3, kBob, 31, kAnimated, 0},      {1, 3, kGoblin, 11, kAnimated, 0},
        {1, 3, kBob, 11, kPlain, 0},         {2, 3, kHeroId, 11, kPlain, kPlain}, {2, 1, kHeroId, 11, kPlain, 0},
        {2, 3, kBob, 11, kAnimated, 0},      {2, 3, kGoblin, 11, kLight, 0},
    };
    uint64_t stateId = 500;
    for (const Case& rule : cases) {
        PublicConst::getInstance()->resLimitedLevel = rule.limit;
        GameSetData::getInstance()->setSkillShowLevel(rule.shown);
        bob->setPro(rule.bobsProfession);
        // A new id for each case, so that the lookup finds the state just added. The 155 is in
        // tenths of a second, hence the 15.5 below.
        world().spStateAdd(++stateId, rule.bearer, 7, 0, "Ward", 4, 12, rule.effect, 155, 1, 0);
        const State* state = world().findUnit<UnitSprite>(rule.bearer)->getStateFromUID(stateId);
        ASSERT_NE(state, nullptr) << stateId;
        EXPECT_EQ(state->effectId, rule.expected) << stateId;
        EXPECT_EQ(state->soundId, rule.expected == 0 ? 0 : 12) << stateId;
        // Hidden or not, it counts down.
        EXPECT_FLOAT_EQ(state->remaining, 15.5f) << stateId;
        EXPECT_FALSE(state->permanent) << stateId;
    }
    // A duration of 0 makes the state permanent.
    world().spStateAdd(++stateId, kGoblin, 7, 0, "Ward", 4, 0, kPlain, 0, 1, 0);
    EXPECT_TRUE(world().findUnit<UnitSprite>(kGoblin)->getStateFromUID(stateId)->permanent);
    faults.take();  // the sample has no pictures for the light effects
}

TEST_F(GameWorldTest, AnAttackerBecomesTheAimAndItsProjectileFliesUntilItHits) {
    Unit* goblin = spawn({.id = kGoblin, .tile = {24, 28}});
    world().spActAddAttack(4, {24, 28}, 1, kGoblin, 250, nullptr, kHeroId, 0, 0);
    EXPECT_EQ(hero().getAim(), goblin);

    world().createFlySkill(goblin, &hero(), 1102, 202, 0, 103, 0, 0);
    // The projectile is itself a unit in the world's list: hero, goblin and projectile make three
    // until it hits.
    EXPECT_EQ(idsInView().size(), 3u);
    EXPECT_TRUE(passUntil([] { return idsInView().size() == 2; }, 3));
}

// Outside a dungeon the first four sounds of another unit's skill are silenced and the finishing
// one stays. Its target type and range come through unchanged.
TEST_F(GameWorldTest, AnotherUnitsAttackIsHeardInFullOnlyInADungeonAndAPlainOneHasNoLook) {
    auto look = std::make_unique<SkillDisplay>();
    // Five different sounds, so that the lists below show which of them came through.
    look->setChargeEffectSound(1);
    look->setChannelEffectSound(2);
    look->setFireEffectSound(3);
    look->setFlyEffectSound(4);
    look->setFinishEffectSound(5);
    look->setTargetType(1);
    look->setRange(6);
    record().addSkillDisplayConfig(1102, std::move(look));
    const auto attack = [&](uint32_t skillId) {
        server.push(0x9104, Wire().u64(kGoblin).u64(kHeroId).u32(skillId).u16(20).u16(28).u8(1));
        const ActPack& act = world().getSpFromId(kGoblin)->getActList().back();
        EXPECT_EQ(act.point, (Tile{20, 28}.centre()));
        EXPECT_EQ(act.aim, kHeroId);
        // Even for skill 250, which has no configured look, the act carries a display, with its
        // values at 0.
        const SkillDisplay& shown = *act.skillDisplay;
        return std::vector<int>{shown.getChargeEffectSound(),
                                shown.getChannelEffectSound(),
                                shown.getFireEffectSound(),
                                shown.getFlyEffectSound(),
                                shown.getFinishEffectSound(),
                                act.targetType,
                                act.range};
    };
    spawn({.id = kGoblin, .tile = {21, 28}});
    EXPECT_THAT(attack(1102), ElementsAre(0, 0, 0, 0, 5, 1, 6));
    EXPECT_THAT(attack(250), ElementsAre(0, 0, 0, 0, 0, 0, 0));

    travel({.mapType = kMapTypeUndercity});
    // The change of map cleared the view, so the goblin has to come again.
    spawn({.id = kGoblin, .tile = {21, 28}});
    EXPECT_THAT(attack(1102), ElementsAre(1, 2, 3, 4, 5, 1, 6));
    server.push(0x9104, Wire().u64(kHeroId).u64(kGoblin).u32(1102).u16(20).u16(28).u8(1));
    EXPECT_TRUE(hero().getActList().empty()) << "the hero's own attacks are its own business";
}

TEST_F(GameWorldTest, ASecondSoulLineTakesThePlaceOfTheFirst) {
    spawn({.id = kGoblin, .tile = {20, 28}});
    world().addAbsorbSoulEffect(kGoblin);
    // Held weakly, because the first line may be destroyed when the second replaces it. The check
    // accepts either that or a line taken off its parent.
    const engine::Weak<LineEffect> first = world().absorbSoulEffect;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getParent(), nullptr);
    world().addAbsorbSoulEffect(kGoblin);
    EXPECT_TRUE(first == nullptr || first->getParent() == nullptr);
    ASSERT_NE(world().absorbSoulEffect, nullptr);
    EXPECT_NE(world().absorbSoulEffect->getParent(), nullptr);
    world().removeAbsorbSoulEffect();
    EXPECT_EQ(world().absorbSoulEffect, nullptr);
}

TEST_F(GameWorldTest, HitsWearAMonsterDownButOnlyTheServerKillsIt) {
    const auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {17, 28}, .hp = 100});
    const auto hit = [&](uint32_t amount) {
        server.push(0x9106, Wire().u64(kHeroId).u64(kGoblin).u8(1).u32(amount).u32(0).u32(0).u8(0));
    };
    hit(70);
    // This hit would bring the goblin from 30 to 0. It is not taken off, since death has to come
    // from the server.
    hit(30);
    EXPECT_EQ(goblin->getHP(), 30);
    pass(0.3f);
    saveScreenshot("hit");

    // Kind 2 sets the most health, not the health itself. A new maximum of 20 pulls the goblin's
    // 30 down to 20.
    server.push(0x9107, Wire().u64(kGoblin).u32(20), 2);
    EXPECT_EQ(goblin->getHP(), 20);
    server.push(0x9903, Wire().u64(kGoblin));
    EXPECT_TRUE(goblin->getDead());
    server.push(0x9903, Wire().u64(kHeroId));
    server.push(0x9904, Wire().u64(kHeroId));
    EXPECT_FALSE(hero().getDead());
}

// The hero who falls, as in a duel that he loses before its result comes, leaves the light of the death where he stood,
// and the skills that he cannot use go from the pad until he rises.
TEST_F(GameWorldTest, AFallenHerosSkillsGoFromThePadUntilHeRises) {
    RightPad* pad = hudPart(&MainUI::getRightPad);
    ASSERT_NE(pad, nullptr);
    // A visible pad with no buttons to show does not count.
    const auto skillsShown = [&] { return pad->isVisible() && pad->buttonsBox().has_value(); };
    pad->showSkillButton(true);
    ASSERT_TRUE(skillsShown());

    server.push(0x9903, Wire().u64(kHeroId));
    ASSERT_TRUE(hero().getDead());
    // The hero's figure is hidden and the death effect stands in its place as a child of the hero;
    // rising shows the figure again.
    EXPECT_FALSE(hero().getRoleShow()->isVisible());
    EXPECT_NE(hero().getChildByTag(Unit::kDeathEffectTag), nullptr);
    EXPECT_FALSE(skillsShown());

    server.push(0x9904, Wire().u64(kHeroId));
    EXPECT_FALSE(hero().getDead());
    EXPECT_TRUE(hero().getRoleShow()->isVisible());
    EXPECT_TRUE(skillsShown());
}

// Nothing shows the pad, or a button of it, while the hero lies dead: not a skill set into a slot as he lies there, nor
// the HUD shown again as a window closes, nor a window giving back the pad that it hid as he fell, nor a script. He
// rises to the pad as they asked, the new skill on it, and to none where the last of them hid it.
TEST_F(GameWorldTest, NothingShowsTheSkillPadWhileTheHeroLiesDead) {
    RightPad* pad = hudPart(&MainUI::getRightPad);
    ASSERT_NE(pad, nullptr);
    constexpr int kNewSlot = RightPad::kSlotCount - 1;
    // A node is on screen only if it and everything above it are visible, so a hidden parent is
    // enough to make this false.
    const auto shows = [&](const engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return true;
    };
    pad->showSkillButton(true);
    ASSERT_FALSE(shows(pad->getSkillButton(kNewSlot)));
    // A window that would cut it hides it a while, as an NPC's words do.
    hud::holdBack(*pad);
    server.push(0x9903, Wire().u64(kHeroId));
    ASSERT_TRUE(hero().getDead());

    // A copy of the normal attack goes into a slot that was empty before, so its button has to
    // appear later without any further call.
    const auto skill = engine::makeRef<SkillFast>();
    skill->fastCopy(static_cast<SkillFast*>(hero().getFast(kNormalAttackSlot)));
    hero().changeFast(skill.get(), kNewSlot);
    hud::giveBack(*pad);
    EXPECT_FALSE(shows(pad));
    MainUI::current()->showUINode(true, false, false, false, false, false, false, false, false);
    pad->setVisible(true);
    EXPECT_FALSE(shows(pad));
    EXPECT_FALSE(shows(pad->getSkillButton(kNewSlot)));
    EXPECT_FALSE(pad->buttonsBox().has_value());
    // Where the button would stand, the pad must not claim a touch, or it would swallow taps on
    // the map while unseen.
    EXPECT_FALSE(pad->guards(pad->convertToWorldSpace(pad->getSkillButton(kNewSlot)->getPosition())));
    EXPECT_EQ(pad->getPlayerHelpNode(std::to_string(kNewSlot)), nullptr);

    server.push(0x9904, Wire().u64(kHeroId));
    EXPECT_TRUE(shows(pad));
    EXPECT_TRUE(shows(pad->getSkillButton(kNewSlot)));
    EXPECT_EQ(pad->getPlayerHelpNode(std::to_string(kNewSlot)), pad->getSkillButton(kNewSlot));
    EXPECT_TRUE(pad->guards(pad->convertToWorldSpace(pad->getSkillButton(kNewSlot)->getPosition())));

    // Falls a second time, with the pad hidden by request meanwhile: rising must respect that and
    // not simply show it.
    server.push(0x9903, Wire().u64(kHeroId));
    hud::setShown(pad, false);
    server.push(0x9904, Wire().u64(kHeroId));
    EXPECT_FALSE(shows(pad));
}

// The hero rises by a rebirth or arrives whole on another map, as the town after a lost duel or the next duel's court,
// and the pad is his again there, with a skill set into a slot as he lay dead. Nothing else tells him alive: his health
// told again on the map where he fell leaves him there, the pad hidden.
TEST_F(GameWorldTest, TheHeroArrivesOnAnotherMapWithHisSkillPad) {
    // Runs once by a plain change of map and once with the connection lost in between, since the
    // hero's state takes a different way in each.
    for (const bool reconnected : {false, true}) {
        SCOPED_TRACE(reconnected ? "the link lost as he lay dead" : "taken to another map");
        hudPart(&MainUI::getRightPad)->showSkillButton(true);
        server.push(0x9903, Wire().u64(kHeroId));
        ASSERT_TRUE(hero().getDead());
        // Full health alone does not raise him; he stays dead until the change of map.
        server.push(0x9107, Wire().u64(kHeroId).u32(hero().getMaxHP()), AttributeUpdateNetMsg::kHp);
        EXPECT_FALSE(hudPart(&MainUI::getRightPad)->isVisible());

        if (reconnected) {
            reconnect();
        }
        travel({.mapType = kMapTypeUndercity});
        EXPECT_FALSE(hero().getDead());
        // Looked up again after the journey rather than kept from before it.
        const RightPad* pad = hudPart(&MainUI::getRightPad);
        ASSERT_NE(pad, nullptr);
        EXPECT_TRUE(pad->isVisible());
        EXPECT_TRUE(pad->buttonsBox().has_value());
    }
}

// In this update kind 5 is the speed, 4 the level and 2 the most health. The mercenary ignores a
// new speed, while the goblin and the hero take it.
TEST_F(GameWorldTest, OnlyWalkersTakeANewSpeedAndALevelShowsItself) {
    auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {17, 28}, .speed = 40});
    const uint64_t bran = entity(27, 11);
    server.push(0x6E01, rig::roster({{.id = 1, .headId = 3001, .state = 1}}));
    server.push(0x9015, Wire().u64(1).u64(bran).u16(16).u16(28));
    auto* mercenary = world().findUnit<MercenaryUnit>(bran);
    ASSERT_NE(mercenary, nullptr);
    const int16_t mercenarySpeed = mercenary->getMoveData()->getSpeed();
    const auto update = [&](uint64_t unitId, uint8_t kind, uint32_t value) {
        server.push(0x9107, Wire().u64(unitId).u32(value), kind);
    };
    update(kGoblin, 5, 75);
    update(kHeroId, 5, 90);
    // Differs from the present speed by 50, so a value wrongly taken would show.
    update(bran, 5, mercenarySpeed + 50);
    EXPECT_EQ(goblin->getMoveData()->getSpeed(), 75);
    EXPECT_EQ(hero().getMoveData()->getSpeed(), 90);
    EXPECT_EQ(mercenary->getMoveData()->getSpeed(), mercenarySpeed);

    update(kGoblin, 4, 12);
    EXPECT_EQ(goblin->getLevel(), 12);
    update(kGoblin, 2, 150);
    EXPECT_EQ(goblin->getMaxHP(), 150);
    // A higher maximum does not heal: the goblin stays at 100 of 150.
    EXPECT_EQ(goblin->getHP(), 100);
    // Kinds 6 and 7 must leave its health and speed alone.
    update(kGoblin, 6, 1);
    update(kGoblin, 7, 1);
    EXPECT_EQ(goblin->getHP(), 100);
    EXPECT_EQ(goblin->getMoveData()->getSpeed(), 75);
}

// Figures of the server beyond what a unit keeps are held at the most it keeps, never wrapped to a small one.
TEST_F(GameWorldTest, FiguresBeyondWhatAUnitHoldsAreHeldAtItsMost) {
    auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {17, 28}, .hp = UINT32_MAX});
    EXPECT_EQ(goblin->getHP(), INT32_MAX);
    // The hero's own mercenary takes its figures from the roster.
    const uint64_t bran = entity(27, 11);
    server.push(0x6E01, rig::roster({{.id = 1, .headId = 3001, .state = 1, .hp = 0x80000000u}}));
    server.push(0x9015, Wire().u64(1).u64(bran).u16(17).u16(28));
    const auto* mercenary = world().findUnit<MercenaryUnit>(bran);
    ASSERT_NE(mercenary, nullptr);
    EXPECT_EQ(mercenary->getHP(), INT32_MAX);
    EXPECT_EQ(mercenary->getMaxHP(), INT32_MAX);
    // A hit whose amount reads as below none heals, up to the most a unit holds, not round to a negative figure.
    server.push(0x9106, Wire().u64(kHeroId).u64(kGoblin).u8(1).u32(0x80000000).u32(0).u32(0).u8(0));
    EXPECT_EQ(goblin->getHP(), INT32_MAX);
    const struct {
        uint8_t kind;
        uint32_t value;
        // Reads the figure only when called, after the update has arrived, and in 64 bits, so that
        // the comparison itself cannot wrap.
        std::function<int64_t()> shown;
        int64_t expected;
    } cases[] = {
        {2, UINT32_MAX, [&] { return goblin->getMaxHP(); }, INT32_MAX},
        {0, 0x80000000u, [&] { return goblin->getHP(); }, INT32_MAX},
        {4, 0x10000u, [&] { return goblin->getLevel(); }, UINT16_MAX},
        {5, 0x10000u, [&] { return goblin->getMoveData()->getSpeed(); }, INT16_MAX},
        {5, UINT32_MAX, [&] { return goblin->getMoveData()->getSpeed(); }, INT16_MAX},
    };
    for (const auto& [kind, value, shown, expected] : cases) {
        server.push(0x9107, Wire().u64(kGoblin).u32(value), kind);
        EXPECT_EQ(shown(), expected) << int{kind} << " " << value;
    }
    // A walk at a speed beyond what a unit keeps goes at the fastest, not backwards.
    const Unit* bob = spawn({.id = kBob, .tile = {20, 27}});
    // Read as a signed 16-bit number this speed would be -1.
    server.push(0x9101, Wire().u16(24).u16(28).u8(3).u16(UINT16_MAX).u64(kGoblin).u16(0), 1);
    server.push(0x9111, Wire().u16(560).u16(880).u8(1).u16(UINT16_MAX).u32(9).u16(1000), 1);
    EXPECT_EQ(goblin->getActList().back().speed, INT16_MAX);
    EXPECT_EQ(bob->getActList().back().speed, INT16_MAX);
    // Gold beyond what an int holds drops the most coins, not none.
    server.push(0x3520, Wire().u64(kGoblin).u8(1).u32(UINT32_MAX));
    EXPECT_EQ(count("AwardMoney"), 100u);
}

TEST_F(GameWorldTest, DropsThatComeFasterThanTheirCoinsFlyLeaveOnlyTheLatestOnTheMap) {
    // A gold drop of 1 is one coin, which waits on the map until the drop's coins have all landed.
    for (size_t drop = 0; drop < 5 * GameWorld::kMostAwardsShown; ++drop) {
        server.push(0x3520, Wire().u64(kHeroId).u8(1).u32(1));
    }
    EXPECT_EQ(count("AwardMoney"), GameWorld::kMostAwardsShown);
    pass(30);
    EXPECT_EQ(count("AwardMoney"), 0u);
}

TEST_F(GameWorldTest, TheDungeonClockGoesOnFromTheLongestRaidTimeWithoutWrapping) {
    travel({.mapType = kMapTypeUndercity});
    server.push(0x38C1, Wire().u32(UINT32_MAX));
    pass(2.5f);
    // The longest an int holds, 2^31 - 1 seconds, which the clock's float rounds to 2^31.
    EXPECT_TRUE(sees("\"Time: 596523:14:08\""));
}

TEST_F(GameWorldTest, TheLookOfASkillIsAskedForUntilItIsKnown) {
    spawn({.id = kGoblin, .tile = {17, 28}});
    const Wire effect = Wire().u64(kHeroId).u64(kGoblin).u32(1002).u16(0);
    server.push(0x9109, effect);
    server.expect(0xAB02, Wire().u32(1002));
    // A failed answer must not count as known: the next effect asks again, and only the good
    // answer below ends the asking.
    server.reply(0xAB03, {}, 1);
    server.push(0x9109, effect);
    server.expect(0xAB02);
    server.reply(0xAB03, Wire().u32(1002).zeros(12).u8(2).zeros(8).u8(0).u8(0).u8(3).u16(0).u16(101));
    server.push(0x9109, effect);
    server.expectNothing();
    EXPECT_EQ(record().getSkillDisplayConfig(1002)->getFinishEffectRes(), 101);
}

TEST_F(GameWorldTest, WhoseEffectsAreHiddenFollowsTheSettingsAndTheMemoryLevel) {
    spawn({.id = entity(26, 1), .tile = {16, 28}, .mine = true});
    // The hero, Bob, a monster, the hero's own pet, another's pet and another's mercenary. Each
    // letter of a result stands for the unit at that place, x for hidden.
    const uint64_t units[] = {kHeroId, kBob, kGoblin, entity(26, 1), entity(26, 2), entity(27, 2)};
    struct Case {
        int shown;
        uint8_t limit;
        std::string hidden;
    };
    for (const Case& rule :
         {Case{3, 0, "......"}, {1, 0, "xxxxxx"}, {2, 0, "xx..xx"}, {3, 1, "..xxxx"}, {3, 2, ".xxxxx"}}) {
        GameSetData::getInstance()->setSkillShowLevel(rule.shown);
        PublicConst::getInstance()->resLimitedLevel = rule.limit;
        std::string hidden;
        for (const uint64_t id : units) {
            hidden += world().isCanHideSkillUnit(id) ? 'x' : '.';
        }
        EXPECT_EQ(hidden, rule.hidden) << rule.shown << ' ' << int{rule.limit};
    }
}

TEST_F(GameWorldTest, AnEquipmentRecordChangesTheUnitAndItsTemplateAndDropsSlotsThatDoNotExist) {
    const auto* bob = spawn<Player>({.id = kBob, .tile = {17, 28}});
    const auto slot = [](uint8_t number, uint16_t look) { return Wire().u8(number).zeros(3).u16(look).zeros(4); };
    // Slot 200 does not exist and is dropped, but its bytes have to be read past all the same, or
    // slot 1 after it would not get its 13. The mount, 2, and its offset, -4, follow the slots.
    Wire body = Wire().u32(9).u8(2).add(slot(200, 5)).add(slot(1, 13)).u16(2).u16(-4).u32(0).u16(1);
    server.push(0x9008, body.str("Goblin Bane").str("Lanterns").u32(0).u32(0).u8(3).u32(12).u8(0));
    pass(0.5f);

    const PlayerInfo* look = world().getPlayerModeByRoleId(9);
    EXPECT_EQ(look->getDis()[1], 13);
    // The offset goes into the player's look, while the unit itself keeps 0, as checked below.
    EXPECT_EQ(look->getHorseOffset(), -4);
    EXPECT_EQ(bob->getEquipArray()[1], 13u);
    EXPECT_EQ(bob->getPlayerSprite()->getHorse(), 2);
    EXPECT_EQ(bob->getHorseOffset(), 0);
    EXPECT_EQ(bob->getTitle(), "Goblin Bane");
    EXPECT_EQ(bob->getLegionName(), "Lanterns");
}

TEST_F(GameWorldTest, SettingsAndShortMemoryHideMountsAndPetsAndBringThemBack) {
    const PlayerSprite* rider = spawn<Player>({.id = kBob, .tile = {17, 28}})->getPlayerSprite();
    // Gives Bob mount 2, with 4 as the one to show when memory is short.
    server.push(0x6000, Wire().u32(9).u16(2).u16(4).u32(0).u16(1));
    const Unit* own = spawn({.id = entity(26, 1), .tile = {16, 28}, .mine = true});
    const Unit* other = spawn({.id = entity(26, 2), .tile = {18, 28}});
    pass(0.5f);
    GameSetData& settings = *GameSetData::getInstance();

    // Level 2 hides the mounts and pets of others and spares the hero's own pet. Another's pet
    // that arrives meanwhile is not created at all, while the one already there is only hidden and
    // can come back.
    settings.setHorseShowLevel(2);
    settings.setPetShowLevel(2);
    EXPECT_EQ(rider->getHorse(), 0);
    EXPECT_TRUE(own->isVisible());
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(spawn({.id = entity(26, 3), .tile = {18, 28}}), nullptr);

    settings.setHorseShowLevel(3);
    settings.setPetShowLevel(3);
    EXPECT_EQ(rider->getHorse(), 2);
    EXPECT_TRUE(other->isVisible());

    for (const auto& [limit, mount] : {std::pair{1, 4}, {2, 0}, {0, 2}}) {
        PublicConst::getInstance()->resLimitedLevel = static_cast<uint8_t>(limit);
        // A new memory level does not reach the riders by itself, so the mounts are worked out
        // again: 4 at level 1, none at level 2 and the usual 2 at level 0.
        world().resetHorseShow();
        EXPECT_EQ(rider->getHorse(), mount) << limit;
    }
}

TEST_F(GameWorldTest, RawCommandsChangeSlotsThePurseAndUnits) {
    server.push(0x3400, Wire().u8(0).u8(2).add(rig::WireSkill{.id = 1002, .coolDown = 40}.wire()));
    server.push(0x3407, Wire().u8(2).u8(0).u32(0));
    EXPECT_EQ(hero().getFast(2)->getId(), 1002u);
    EXPECT_FALSE(hero().getFast(2)->isAvailable());
    server.push(0x3401, Wire().u8(2));
    server.push(0x3401, Wire().u8(24));
    EXPECT_TRUE(!hero().getFast(2) || hero().getFast(2)->isNull());

    // The message carries the change and the new total, and the purse takes the total: 4970 after
    // -30, and 95 after -5. The message of kind 3 must leave both sums alone.
    server.push(0x350C, Wire().u8(4).u32(-30).u32(4970).str(""));
    server.push(0x350C, Wire().u8(2).u32(-5).u32(95).str(""));
    server.push(0x350C, Wire().u8(3).u32(1));
    EXPECT_EQ(record().getMoney(), 4970);
    EXPECT_EQ(record().getDiamond(), 95);

    const Unit* goblin = spawn({.id = kGoblin, .tile = {18, 28}});
    // Changes the goblin's side, so that it is no longer an enemy of the hero.
    server.push(0x9400, Wire().u64(kGoblin).u8(1));
    EXPECT_FALSE(goblin->isEnemy());
    EXPECT_EQ(goblin->getAICamp(), 0);

    server.push(0x6503, Wire().u8(1).str("Sealed"));
    EXPECT_TRUE(sees("\"Sealed\""));
    pass(1.7f);
    EXPECT_FALSE(sees("\"Sealed\""));
}

// The types dropped do not form one unbroken range: 0x9500 and 0xA100 lie between dropped ones and
// are still read.
TEST_F(GameWorldTest, TheDemoStoryDropsWhatConcernsUnits) {
    for (const uint16_t type : {0x8F00, 0x9006, 0x9903, 0xA002, 0xADFF}) {
        EXPECT_FALSE(GameWorld::isMustReadMsg(type)) << type;
    }
    for (const uint16_t type : {0x2101, 0x9500, 0xA100, 0xAE00}) {
        EXPECT_TRUE(GameWorld::isMustReadMsg(type)) << type;
    }
    record().setDemoStory(true);
    EXPECT_EQ(spawn({.id = kGoblin, .tile = {18, 28}}), nullptr);
    // Would take control away from the hero, but is dropped like the goblin's arrival.
    server.push(0x910B, Wire().u32(User::kNoControl));
    EXPECT_TRUE(hero().canControl());
}

TEST_F(GameWorldTest, ScriptsReachTheWorldThroughTheScene) {
    spawn({.id = kGoblin, .tile = {18, 28}});
    // Counts the hero and the goblin, reads a constant and lets the script choose an aim. The true
    // that comes back is backed by the hero's aim below.
    const std::string answer = rig::runLua(R"(
        local world = GameScene:getInstance():getGameWorld()
        return #world:getAllSprite(), kMapTypeWorldBoss, world:changeTargetToNearEnemy(world.user, 640, 2)
    )");
    EXPECT_EQ(answer, "2 21 true");
    EXPECT_EQ(hero().getAimId(), kGoblin);
}

TEST_F(GameWorldTest, AScriptsDialogAnswersTheVotesAndCallsOfADungeonTeam) {
    const struct {
        const char* button;
        uint16_t type;
        Wire body;
    } answers[] = {
        {"enterui", 0x4304, Wire().u32(7).u32(1)},       {"canceluc", 0x4304, Wire().u32(7).u32(0)},
        {"kickout_ok", 0x4310, Wire().u32(1)},           {"kickout_no", 0x4310, Wire().u32(0)},
        {"callfriend_ok", 0x4315, Wire().u32(7).u32(1)}, {"callfriend_no", 0x4315, Wire().u32(7).u32(0)},
        {"pkrobot_surrender", 0x434D, Wire()},
    };
    // The dialog is stood in for by an action with the button's name. Its tag, 7, goes into the
    // answers that concern a certain request, while the kick-out votes and the surrender do
    // without it.
    for (const auto& [button, type, body] : answers) {
        ui::Action action(button);
        action.setTag(7);
        ui::ActionEvent event{nullptr, &action};
        world().itemAction(nullptr, &event);
        server.expect(type, body);
    }
    server.expectNothing();
}

// A script's dialog that asks the player to invite another as a friend: the player who agrees waits for the
// server's word under the spinner, and is told that the invitation went, as good news, or why it did not.
TEST_F(GameWorldTest, AFriendInvitationAgreedToInADialogTellsWhatCameOfIt) {
    constexpr uint32_t kGoodNews = 0xFFFF00;
    // Presses the dialog's button, checks the invitation sent for role 7 and sees that the player
    // is shown waiting before any answer comes.
    const auto agree = [this] {
        ui::Action action("friend_ok");
        action.setTag(7);
        ui::ActionEvent event{nullptr, &action};
        world().itemAction(nullptr, &event);
        server.expect(0x2200, Wire().u8(0).u32(7).str("").u8(0));
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the player waits with no sign";
    };
    agree();
    server.reply(0x2201, Wire().str("You have invited Ann."));
    settle();
    EXPECT_EQ(warning(), "You have invited Ann.");
    EXPECT_EQ(warningColour(), kGoodNews);
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());

    // Lets the first message go, so that the next one read is the answer to the second invitation.
    pass(6);
    agree();
    server.refuse(0x2201, "There is no such player.");
    settle();
    EXPECT_EQ(warning(), "There is no such player.");
    EXPECT_NE(warningColour(), kGoodNews);
}

TEST_F(GameWorldTest, AnItemInItsSlotWaitsOutItsCoolDown) {
    auto* potion = engine::make<ItemFast>();
    potion->setId(300);
    potion->setAvailable(true);
    // Slot 6, the number that the request at the end has to carry.
    hero().changeFast(potion, 6);
    const auto press = [&] {
        ui::Action action("fast");
        action.setActionData(potion);
        ui::ActionEvent event{nullptr, &action};
        world().itemAction(nullptr, &event);
    };
    // While the cooldown runs, pressing the item gives a warning and sends nothing; at 0 the same
    // press sends the request.
    potion->setCdNow(0.5f);
    press();
    EXPECT_EQ(warning(), "That is not ready yet.");
    server.expectNothing();
    potion->setCdNow(0);
    press();
    server.expect(0x3402, Wire().u8(6).u64(0));
}

TEST_F(GameWorldTest, ATouchThatAWindowOrTheHudTakesNeitherWalksNorMarksTheMap) {
    // The body of a title's notice takes its touch to open the titles; last, for that window covers the rest.
    const std::pair<int, const char*> takers[] = {{ItemObtain::kItem, "ItemShow"},
                                                  {ItemObtain::kItem, "TargetButton"},
                                                  {ItemObtain::kTitle, "ItemObtain/totalcontainers"}};
    for (const auto& [notice, taker] : takers) {
        open(ItemObtain::creat(notice, 1, 2, "Fang", 2, 0));
        tap(taker);
        pass(0.1f);
        // The touch went to the window or the HUD, so no run may begin and no mark may appear on
        // the ground.
        EXPECT_EQ(hero().getAutoRun(), nullptr) << taker;
        EXPECT_EQ(MapTouchUnit::getInstance()->getChildrenCount(), 0u) << taker;
        pass(3);  // the notice has gone, and the next name finds only the next one
    }
}

}  // namespace
}  // namespace velora
