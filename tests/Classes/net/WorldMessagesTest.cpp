/*
 * Builds message bodies field by field and checks what the world messages read from them: units
 * entering view, unit templates, moves, combat and map entry. The plain tests decode a body
 * directly or compare the bytes that a request writes, while the WorldMessages cases go through a
 * test server, because the result byte travels beside the body and not in it. Helpers returning a
 * Wire hold the part that several kinds share, and a test appends the tail of its kind. Fields
 * have no names on the wire, so the checked ones mostly get distinct values: a swapped or skipped
 * read then shows as a wrong number.
 */
#include "Classes/net/world/CombatMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/net/world/MoveMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/net/world/ViewMessages.h"
#include "Classes/player/EntityId.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::entity;
using rig::Wire;
using testing::ElementsAre;
using WorldMessages = rig::NetTest;

// The head that the view bodies here begin with: an id carrying the type, then x 10, y 11 and
// direction 2. What must follow depends on the type.
Wire viewHead(uint8_t type) {
    return Wire().u64(entity(type, 5)).u16(10).u16(11).u8(2);
}

// Appends, in wire order, mode 700, level 12, flag 3, HP 40 of 50, MP 6 of 7, speed 150, the enemy
// byte 9, death and the first-show byte 4. Pets and hired fighters add their own fields after
// these.
Wire fighter(uint8_t type, uint8_t death = 1) {
    return viewHead(type).u32(700).u8(12).u16(3).u32(40).u32(50).u32(6).u32(7).u16(150).u8(9).u8(death).u8(4);
}

TEST(EntityIds, TheTopByteIsTheType) {
    uint64_t id = 0x0123456789ABCDEF;
    EntityId::setType(id, 5);
    // Just the top byte changes, 0x01 to 0x05; the 56 bits below it stay.
    EXPECT_EQ(id, 0x0523456789ABCDEFu);
    EXPECT_EQ(EntityId::createFromType(238), 0xEE00000000000000u);
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The bytes passed make no difference here: eight nonzero ones give the same id as a null
    // pointer.
    EXPECT_EQ(EntityId::createFromBytes(bytes), EntityId::createFromBytes(nullptr));
    std::vector<int> sprites;
    for (int type = 0; type < 256; ++type) {
        if (EntityId::isSprite(entity(type, 1))) {
            sprites.push_back(type);
        }
    }
    EXPECT_THAT(sprites, ElementsAre(1, 2, 3, 17, 25, 27));
}

TEST(ViewMessages, FightersShareOneBody) {
    for (const uint8_t type : {1, 2, 25}) {
        const auto m = decode<UnitEnterViewNetMsg>(fighter(type));
        // The extra parentheses are needed: the preprocessor would otherwise split the macro's
        // arguments at the commas inside the braces.
        EXPECT_THAT((std::vector<uint32_t>{m->getX(), m->getY(), m->getDirection(), m->getModeId(), m->getLv(),
                                           m->getFlag(), m->getHp(), m->getMaxHp(), m->getMp(), m->getMaxMp(),
                                           m->getSpeed(), m->getIsEnemy(), m->getDeath(), m->getfristShow()}),
                    ElementsAre(10, 11, 2, 700, 12, 3, 40, 50, 6, 7, 150, 9, 1, 4));
    }
    // Death is not a plain nonzero test: 1 reads as dead, 2 as alive.
    EXPECT_FALSE(decode<UnitEnterViewNetMsg>(fighter(1, 2))->getDeath());
}

TEST(ViewMessages, TheTypeOfTheIdSelectsTheRest) {
    // An NPC has a shorter body than a fighter: enemy 1, level 30 and maximum HP 99 are read, and
    // with no speed sent the getter gives 0.
    const auto npc = decode<UnitEnterViewNetMsg>(viewHead(0).u32(8).u8(1).u8(30).u32(99));
    EXPECT_EQ(std::tuple(npc->getIsEnemy(), npc->getLv(), npc->getMaxHp(), npc->getSpeed()), std::tuple(1, 30, 99u, 0));
    const auto pet = decode<UnitEnterViewNetMsg>(fighter(26).u8(0).str("a").str("b").u8(0).u8(0).u8(1).u64(3).u16(24));
    EXPECT_TRUE(pet->isMine);
    EXPECT_EQ(pet->getZ(), 24);
    // The master's name comes before the unit's own, so Ann is the master and Bo the hired
    // fighter.
    const auto hired = decode<UnitEnterViewNetMsg>(fighter(27).u8(2).str("Ann").str("Bo").u64(77).u16(5));
    EXPECT_EQ(std::tuple(hired->getMasterName(), hired->getName(), hired->getMercenaryId()),
              std::tuple("Ann", "Bo", 77u));
    const auto trap = decode<UnitEnterViewNetMsg>(viewHead(4).u16(1).u16(2).u64(3));
    EXPECT_EQ(std::tuple(trap->getSound(), trap->getAnimi(), trap->getOwnerUnitId()), std::tuple(1, 2, 3u));
    // An ore's mode id is the last field, 5, whereas a fighter's comes straight after the head.
    const auto ore = decode<UnitEnterViewNetMsg>(viewHead(5).str("Ore").u16(1).u16(2).str("Hard").u16(3).u32(4).u32(5));
    EXPECT_EQ(std::tuple(ore->getName(), ore->getDis(), ore->getTime(), ore->getModeId()),
              std::tuple("Ore", "Hard", 3, 5u));
    // For type 3 this message needs nothing after the head, and HP stays 0; the player's full body
    // is read by PlayerEnterViewNetMsg below.
    EXPECT_EQ(decode<UnitEnterViewNetMsg>(viewHead(3))->getHp(), 0u);

    const auto player = decode<PlayerEnterViewNetMsg>(
        viewHead(3).u32(700).u8(12).u16(3).u32(40).u32(50).u32(6).u32(7).u16(150).u8(9).u16(1000).u8(2).u8(1));
    EXPECT_EQ(std::tuple(player->getDegree(), player->getDeath(), player->getIsFriendEmeny()),
              std::tuple(1000, false, true));
}

// The decoded message is a temporary that dies at the end of its statement, so the getters below
// work only because takeInfo hands the record over to the caller.
TEST(UnitTemplates, EachKindDecodesAndOutlivesItsMessageOnceTaken) {
    const auto npc = decode<NPCInfoNetMsg>(Wire().u32(1).u16(2).u16(3).u16(4).str("Ida").str("Smith"))->takeInfo();
    EXPECT_EQ(std::tuple(npc->getScaleValue(), npc->getAnim(), npc->getTitle()), std::tuple(2, 3, "Smith"));

    const auto player = decode<PlayerInfoNetMsg>(Wire().u32(1).str("Ann").u8(2).u8(3).u8(4))->takeInfo();
    // No field sent holds 10, so the scale does not come from the body.
    EXPECT_EQ(std::tuple(player->getPro(), player->getScaleValue(), player->getShadowId()), std::tuple(3, 10, 1));

    const auto hired =
        decode<MercenaryInfoNetMsg>(Wire().u64(1).str("Bo").u8(2).u8(3).u8(4).u32(7).u32(0).u32(0x10009).u32(6))
            ->takeInfo();
    // Two values differ from those sent: 7 comes back as show index 5007, and 0x10009 loses its
    // bits above the low 16, leaving weapon 9.
    EXPECT_EQ(std::tuple(hired->getShowIndex(), hired->getWeaponIndex(), hired->getMasterId()),
              std::tuple(5007u, 9, 6u));
}

// The first byte picks the shape: 0 carries a monster record, 1 a player-like one, and 2 ends the
// body at once with no monster record.
TEST(UnitTemplates, ARobotLooksLikeAMonsterOrAPlayer) {
    const auto monster =
        decode<RobotInfoNetMsg>(Wire().u8(0).u32(1).u16(0).u8(2).str("Rat").u16(3).u16(4).u16(5).str("x").u32(6).u8(7));
    EXPECT_EQ(monster->getInfo(), nullptr);
    EXPECT_EQ(std::tuple(monster->getMonsterInf()->getAnim(), monster->getMonsterInf()->getDeadEffect()),
              std::tuple(4, 7));

    // A count of 3, then pairs of an 8-bit position and a 16-bit value. The position is the index
    // into getDis, so 20 lands at 2 and 180 at 18, not at 0 and 1.
    const Wire parts = Wire().u8(3).u8(2).u16(20).u8(18).u16(180).u8(19).u16(190);
    const auto robot =
        decode<RobotInfoNetMsg>(
            Wire().u8(1).u64(9).str("R").u8(1).u8(2).u8(3).u32(4).add(parts).u16(5).u16(-6).u32(7).u16(8))
            ->takeInfo();
    // The horse offset is signed: -6 travels as 0xFFFA and must not come back as 65530.
    EXPECT_EQ(std::tuple(robot->getDis()[2], robot->getDis()[18], robot->getHorseOffset(), robot->getShadowId()),
              std::tuple(20, 180, -6, 8));
    EXPECT_EQ(decode<RobotInfoNetMsg>(Wire().u8(2))->getMonsterInf(), nullptr);
}

TEST_F(WorldMessages, TheResultByteOfMovesAndAttributeUpdatesIsData) {
    NewSendHandler::sendNetMsg(new MoveNetMsg(5, 1000, 640, 2, 1, 150, 90));
    // The fifth argument, 1, leaves as the frame's result and is absent from the body, which goes
    // from direction 2 straight to speed 150 (0x96, 0). Numbers are little-endian: 1000 is 0xE8,
    // 3.
    EXPECT_EQ(server.expect(0x9100, Wire({5, 0, 0xE8, 3, 0x80, 2, 2, 0x96, 0, 0x5A, 0})).result, 1);

    rig::Inbox inbox;
    NewSendHandler::listenTo<UnitMoveNetMsg, PlayerMoveNetMsg, AttributeUpdateNetMsg>(&inbox);
    server.push(0x9101, Wire().u16(10).u16(3).u8(1).u16(150).u64(8).u16(45), 11);
    const auto* unit = inbox.last<UnitMoveNetMsg>();
    // A unit's position is sent in cells and read as the middle of a 32-wide cell: 10 * 32 + 16 =
    // 336 and 3 * 32 + 16 = 112. Result 11 does not stop delivery and stays readable.
    EXPECT_EQ(std::tuple(unit->getX(), unit->getY(), unit->getUnitId(), unit->getResult()),
              std::tuple(336, 112, 8u, 11));
    server.push(0x9111, Wire().u16(40000).u16(3).u8(1).u16(150).u32(8).u16(1000), 2);
    // A player's position, unlike a unit's, is not scaled, and it is unsigned: 40000 would be
    // negative in 16 signed bits.
    EXPECT_EQ(inbox.last<PlayerMoveNetMsg>()->getX(), 40000);
    server.push(0x9107, Wire().u64(8).u32(30), 4);
    EXPECT_EQ(inbox.last<AttributeUpdateNetMsg>()->getValue(), 30u);
}

TEST_F(WorldMessages, OnlyOneGatheringFailureCarriesAText) {
    rig::Inbox inbox;
    // Both replies carry the same body with the text x, so the result alone decides: 255 keeps the
    // text, 3 leaves it empty.
    for (const auto& [result, text] : {std::pair(255, "x"), std::pair(3, "")}) {
        NewSendHandler::sendNetMsg(new GatherNetMsg(6, 3003), &inbox);
        server.expect(0x910E, Wire().u64(6).u16(3003));
        server.reply(0x910F, Wire().u64(6).str("x"), result);
        EXPECT_EQ(inbox.messages.back()->getWarningText(), text);
    }
}

TEST(CombatMessages, AnAttackNamesItsTargetFirst) {
    // The constructor takes the target second, but the body writes it first.
    EXPECT_EQ(bodyOf(UserAttackNetMsg(250, 9)), Wire().u64(9).u32(250));
    const auto attack = decode<AttackEffectNetMsg>(Wire().u64(1).u64(2).u32(3).u16(4).u16(5).u8(6));
    // The direction is not the raw byte: 6 is sent and 2 comes back.
    EXPECT_EQ(std::tuple(attack->getStruckerId(), attack->getY(), attack->getDirection()), std::tuple(2u, 5, 2));
}

TEST(CombatMessages, TheKindOfDamageSelectsItsValues) {
    const auto damage = [](uint8_t kind) { return Wire().u64(1).u64(2).u8(kind); };
    // Taken rather than borrowed, since the record is used after its message is gone. The checks
    // below that call getDamagedData read it within the same statement, while the message still
    // lives.
    const auto hit = decode<UserDamagedNetMsg>(damage(1).u32(30).u32(1).u32(4).u8(2))->takeDamagedData();
    EXPECT_EQ(std::tuple(hit->attackerId, hit->targetId, hit->value1, hit->value2, hit->value3),
              std::tuple(1u, 2u, 30, 1, 4));
    EXPECT_TRUE(hit->isHit() && hit->getIsShock() && hit->hurtsSelf);
    EXPECT_FALSE(decode<UnitDamagedNetMsg>(damage(3).u32(5).u32(1))->getDamagedData()->hurtsSelf);
    // These kinds carry a single value; kind 18 below carries none, and its number is still kept.
    for (const uint8_t kind : {2, 4, 5}) {
        EXPECT_EQ(decode<APCandRobotDamagedNoticeNetMsg>(damage(kind).u32(5))->getDamagedData()->value1, 5);
    }
    EXPECT_EQ(decode<UnitDamagedNetMsg>(damage(18))->getDamagedData()->kind, 18);

    const auto state = decode<DamageStateNoticeNetMsg>(Wire().u64(7).u16(300));
    const DamagedData* record = state->getDamagedData();
    // No kind is sent in this notice: the record gets kind 2, and the 16-bit state becomes its
    // first value.
    EXPECT_EQ(std::tuple(state->getRoleID(), record->kind, record->value1), std::tuple(7u, 2, 300));
    EXPECT_THAT(record->stackIndex, testing::AllOf(testing::Ge(0), testing::Le(6)));
}

TEST(CombatMessages, ASkillDisplayHasEachSoundBeforeItsResource) {
    const Wire windUp = Wire().u16(1).u16(2).u16(3).u16(4).u16(5).u16(6);
    const auto d =
        decode<SkillDisplayConfigNetMsg>(
            Wire().u32(99).add(windUp).u8(7).u16(8).u16(9).u16(10).u16(11).u8(12).u8(13).u8(14).u16(15).u16(16))
            ->takeSkillDisplay();
    const auto resources = [](const SkillDisplay& s) {
        return std::vector<int>{s.getChargeEffectRes(), s.getChannelEffectRes(), s.getFireEffectRes(),
                                s.getFlyEffectRes(), s.getFinishEffectRes()};
    };
    EXPECT_THAT(resources(*d), ElementsAre(3, 6, 9, 11, 16));
    EXPECT_EQ(std::tuple(d->getActFrame(), d->getFinishAction(), d->getRange()), std::tuple(7, 12, 14));

    SkillDisplay copy;
    copy.copySkillDisplay(d.get());
    // The copy leaves the action frame behind: the source has 7, the copy 0.
    EXPECT_EQ(copy.getActFrame(), 0);
    rig::readWhole(Wire(windUp).u16(70).u16(20).u16(1).u16(2), [&](NetPackage* p) { copy.readSkillDisplay(p); });
    EXPECT_EQ(copy.getCDMaxTime(), 70);
    // The shorter body replaces the charge, channel and fire resources, so fire goes from 9 to 2.
    // It has no fly or finish fields, so 11 and 16 remain from the copy made before.
    EXPECT_THAT(resources(copy), ElementsAre(3, 6, 2, 11, 16));
    copy.clearEffectRes();
    EXPECT_THAT(resources(copy), testing::Each(0));
    // Clearing zeroes the five resources but not the sounds.
    EXPECT_EQ(copy.getFinishEffectSound(), 15);
}

// Ends with the prompt type, so that a test can append the tail which that type calls for. Each
// default monster entry is a pair whose second number is the resource: 7, 101 and 8, 102 give 101
// and 102.
Wire enterMap(uint16_t prompt, const Wire& monsters = Wire().u16(2).u16(7).u16(101).u16(8).u16(102)) {
    const Wire unused = Wire().u16(1).u16(0).u8(0).str("skip").u16(2).zeros(8);
    Wire body = Wire().u64(77).u16(3).u16(4).u8(1).u8(0).u8(2).u8(3).u16(40000).u16(6).u16(7).str("Vale");
    body.add(monsters).u16(1).u16(0).u16(201).add(unused);
    return body.u8(1).u32(2).u32(5).str("intro").u8(0).str("rain").u8(2).u32(17).u16(prompt);
}

TEST(MapMessages, EnteringAMap) {
    const auto map = decode<EnterMapNetMsg>(enterMap(0));
    EXPECT_TRUE(map->getCanPK() && map->getMajorCity() && map->getShowHorse() && map->getFirst());
    EXPECT_EQ(std::tuple(map->getMapId(), map->getMapName(), map->getStoryPath(), map->getWIconId()),
              std::tuple(40000, "Vale", "intro", 17));
    EXPECT_THAT(map->getMonsterRes(), ElementsAre(101, 102));
    EXPECT_THAT(map->getNPCRes(), ElementsAre(201));
    // A count with its top bit set, -32768 in signed 16 bits, gives no monsters instead of 32768
    // entries to read.
    EXPECT_EQ(decode<EnterMapNetMsg>(enterMap(0, Wire().u16(0x8000)))->getMonsterResNum(), 0);
    EXPECT_EQ(bodyOf(ChangeMapNetMsg(12, 40, 3)), Wire({0x0C, 0, 0x28, 0, 3}));
}

TEST(MapMessages, ThePromptTypeSelectsTheEnd) {
    // The weather fields close the body for each prompt type tried here, after whatever that type
    // adds; prompt 0 above ends without them.
    const Wire weather = Wire().str("Storm").u8(1).u32(2).u32(3);
    EXPECT_EQ(decode<EnterMapNetMsg>(enterMap(3).str("Owls").u8(200).add(weather))->getHoldLegionIcon(), 200);
    EXPECT_EQ(decode<EnterMapNetMsg>(enterMap(10).u32(2).str("II").str("Crypt").add(weather))->getUnderCityName(),
              "Crypt");
    EXPECT_EQ(decode<EnterMapNetMsg>(enterMap(13).add(weather))->getWElePro2(), 3u);
    const auto fort = decode<EnterMapNetMsg>(enterMap(100).u32(4).str("Keep").u8(2).add(weather));
    // This tail has no chapter, and the getter answers -1, which differs from a chapter 0.
    EXPECT_EQ(std::tuple(fort->getIsEnemyMap(), fort->getUnderCityChapter(), fort->getWName()),
              std::tuple(true, -1, "Storm"));
}

}  // namespace
}  // namespace velora
