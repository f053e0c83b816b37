/*
 * Steps the game's local skill server through whole casts inside a real world and checks what
 * reaches the units: HP, MP, cooldown, placed units and the count of casts still running. The
 * first fixture owns a server bound to the world and moves it on by fixed small steps, so a test
 * registers a skill, starts a cast by unit ids, runs some seconds and reads the result. The
 * derived fixture uses instead the executor kept in the player data, which must be started and
 * given a world before use, and lets the running scene drive it. A skill id keeps the first
 * configuration it was given, so tests that need other figures take another id. The record
 * formulas behind damage and cures are checked first, without a world.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "Classes/app/MainController.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/local/SingleAPCPlayer.h"
#include "Classes/battle/local/SkillServer.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/single/SingleUser.h"
#include "platform/engine/base/Random.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::entity;

// Further skills in a test take kStrike + n, because a second configuration under a known id is
// ignored.
constexpr uint32_t kStrike = 7;
// The camp decides who is a friend: a monster moved to the hero's camp can no longer be hit by an
// enemy skill.
constexpr uint8_t kHeroCamp = 1;
constexpr uint8_t kMonsterCamp = 100;

// Percentage and critical rate count in ten-thousandths: 50 at 20000 plus a bonus of 7 gives 50 *
// 2 + 7 = 107. A critical hit is worth half as much again, rounded down: 0 less a defence of -5 is
// 5, and 5 * 1.5 = 7.5 becomes 7. A result that defence brings to zero or below is no hit but a
// kState record of 0.
TEST(LocalBattleRecordsTest, DamageAndHealFollowTheirFormulas) {
    engine::Random::pin(1);
    struct Case {
        int min, max, crit, defence, percentage, bonus;
        uint8_t kind;
        int32_t value;
        int32_t critical;
    };
    // The random sequence is pinned, and its draws are not 0: a rate of 0 is never critical here.
    const Case cases[] = {
        {100, 100, 0, 30, 10000, 0, DamagedData::kHit, 70, 0},
        {100, 100, 0, 100, 10000, 0, DamagedData::kState, 0, 0},
        {10, 20, 0, 500, 10000, 0, DamagedData::kState, 0, 0},
        {0, 0, 10000, -5, 10000, 0, DamagedData::kHit, 7, 1},
        {50, 50, 0, 0, 20000, 7, DamagedData::kHit, 107, 0},
        // Large bases are scaled in 64 bits.
        {300000, 300000, 0, 0, 10000, 0, DamagedData::kHit, 300000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        // The caller owns the record that createDmg returns, so each one is held in a unique_ptr.
        const std::unique_ptr<DamagedData> damage(
            UtilExt::createDmg(c.min, c.max, c.crit, c.defence, c.percentage, c.bonus));
        EXPECT_EQ(damage->kind, c.kind);
        EXPECT_EQ(damage->value1, c.value);
        EXPECT_EQ(damage->value2, c.critical);
    }
    for (int draw = 0; draw < 50; ++draw) {
        const std::unique_ptr<DamagedData> ranged(UtilExt::createDmg(10, 20, 0, 0, 10000, 0));
        EXPECT_GE(ranged->value1, 10);
        EXPECT_LT(ranged->value1, 20);  // the maximum is never drawn
    }

    // Native damage skips the floor at zero, so -30 stays a hit of -30, and its critical doubles
    // the value where the other formulas add half.
    const std::unique_ptr<DamagedData> fixed(UtilExt::createNativeDmg(-30, -30, 0));
    EXPECT_EQ(fixed->kind, DamagedData::kHit);
    EXPECT_EQ(fixed->value1, -30);
    const std::unique_ptr<DamagedData> doubled(UtilExt::createNativeDmg(40, 40, 10000));
    EXPECT_EQ(doubled->value1, 80);

    // A cure of nothing gives no record at all, unlike damage of nothing, so callers must check
    // for null. A critical cure adds half: 40 becomes 60.
    EXPECT_EQ(UtilExt::createCure(0, 0, 0, 10000, 0), nullptr);
    const std::unique_ptr<DamagedData> cure(UtilExt::createCure(40, 40, 10000, 10000, 0));
    EXPECT_EQ(cure->kind, DamagedData::kRecoveryHp);
    EXPECT_EQ(cure->value1, 60);
    EXPECT_EQ(cure->value2, 1);
}

/// The local battle in the real game world, with hostile monsters beside the hero. The game scene drives the
/// executor's server on its own slow tick; these tests step a server of their own in small steps.
class LocalBattleTest : public rig::WorldTest {
protected:
    // Small against the 0.3 s start delay of a cast, so that a test can stop just before or just
    // after a hit.
    static constexpr float kStep = 0.05f;

    // The server finds casters and targets only through the world bound here. With MP set to 100,
    // the default cost of 30 leaves exactly 70.
    LocalBattleTest() {
        skills.setGameWorld(&world());
        hero().setAICamp(kHeroCamp);
        hero().setMaxMP(100);
        hero().setMP(100);
    }

    // The unit is spawned on a fixed tile and then moved to the exact pixel position, since the
    // range and area tests turn on single pixels. Each monster in one world needs its own number,
    // which goes into its entity id.
    Monster* monster(uint32_t number, engine::Point position, int32_t hp = 1000) {
        auto* unit = spawn<Monster>({.id = entity(1, number), .tile = {17, 28}, .hostile = true, .hp = 1000});
        unit->setPosition(position);
        unit->setAICamp(kMonsterCamp);
        unit->setMaxHP(hp);
        unit->setHP(hp);
        return unit;
    }

    // The defaults describe an instant hit on one enemy within three tiles. Charge and channel are
    // given in tenths of a second, while maxTime, interval and coolDown are handed on as they
    // stand.
    struct Skill {
        uint8_t targetType = UnitSprite::kAtEnemy;
        uint8_t targetRange = 3;
        engine::Size area{};
        int damage = 100;
        int cure = 0;
        uint16_t chargeTenths = 0;
        uint16_t channelTenths = 0;
        float maxTime = 0;
        float interval = 0;
        int needMP = 30;
        float coolDown = 50;
    };

    SkillServer& server() { return skills; }

    // Registers a skill and returns the slot that the server keeps for the id. For a known id that
    // is the first slot, not the one filled here, so callers must work with the returned pointer.
    // Minimum and maximum are set alike to take chance out of damage and cures.
    static SkillFast* configure(SkillServer& server, uint32_t id, const Skill& skill) {
        auto* slot = engine::make<SkillFast>();
        slot->setId(id);
        slot->setTargetType(skill.targetType);
        slot->setTargetRange(skill.targetRange);
        slot->setSkillRange(skill.area);
        slot->setNeedMP(skill.needMP);
        slot->getSkillDisplay()->setChargeTime(skill.chargeTenths);
        slot->getSkillDisplay()->setChannelTime(skill.channelTenths);
        slot->getSkillDisplay()->setCDMaxTime(skill.coolDown);
        auto* extra = engine::make<SkillExtraConfig>();
        extra->setSkillId(static_cast<int32_t>(id));
        extra->setDamagedMin(skill.damage);
        extra->setDamagedMax(skill.damage);
        extra->setCureMin(skill.cure);
        extra->setCureMax(skill.cure);
        extra->setMaxTime(skill.maxTime);
        extra->setTime(skill.interval);
        return server.addSkillConfig(id, slot, extra);
    }
    SkillFast* configure(uint32_t id, const Skill& skill) { return configure(skills, id, skill); }

    // Only ids are passed on, with 0 for no target; the server looks the units up itself, so a
    // unit may leave the world while its cast runs.
    void use(uint32_t skillId, const Unit* target) {
        skills.useSkillLogic(skillId, hero().getUnitId(), target ? target->getUnitId() : 0);
    }
    void run(float seconds) {
        // Stopping at half a step absorbs the rounding error of repeated subtraction: 0.5 s makes
        // ten steps, where a comparison with 0 could add an eleventh.
        for (float left = seconds; left > kStep / 2; left -= kStep) {
            skills.update(kStep);
        }
    }
    size_t running() const { return skills.getRunningCount(hero().getUnitId()); }

    SkillServer skills;
};

// The script side must see the same results as C++: a hit of 100 less a defence of 30 prints its
// kind and 70, and the null of an empty cure arrives as nil.
TEST_F(LocalBattleTest, ScriptsRollTheSameRecords) {
    EXPECT_EQ(rig::runLua("local d = UtilExt:createDmg(100, 100, 0, 30, 10000, 0) return d.kind, d.value1"), "1 70");
    EXPECT_EQ(rig::runLua("return UtilExt:createCure(0, 0, 0, 10000, 0) == nil"), "true");
}

// The hit is due at 0.3 + 1 = 1.3 s, between the two checks at 1.2 s and 1.5 s. An uncut charge
// would land only at 1.8 s and fail the second check. MP is taken when the hit lands, not when the
// cast begins.
TEST_F(LocalBattleTest, AChargedHitLandsAfterTheDelayAndWholeSecondsAndPaysOnce) {
    SkillFast* slot = configure(kStrike, {.chargeTenths = 15});
    EXPECT_FALSE(slot->isPlayerOwned());
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(64, 0));

    use(kStrike, goblin);
    run(1.2f);  // the start delay of 0.3 s, and a charge cut from 1.5 s to 1 s
    EXPECT_EQ(goblin->getHP(), 1000);
    EXPECT_EQ(hero().getMP(), 100);
    run(0.3f);
    EXPECT_EQ(goblin->getHP(), 900);
    EXPECT_EQ(hero().getMP(), 70);
    // Steps remain after the hit, yet the cooldown still reads its full 50: updating the skill
    // server does not run it down.
    EXPECT_EQ(slot->getCdNow(), 50);
    EXPECT_EQ(running(), 0u);
}

// A tile is 32 pixels, so a range of 3 reaches 96: the monster at 96 is hit and the one at 97 is
// not. The friend stands well within range and is spared for its camp alone. Casts that miss still
// finish, but take no MP.
TEST_F(LocalBattleTest, AnEnemySkillAtAFriendOrOutOfRangeMissesForFree) {
    configure(kStrike, {});
    Monster* friendly = monster(1, hero().getPosition() + engine::Point(64, 0));
    friendly->setAICamp(kHeroCamp);
    Monster* far = monster(2, hero().getPosition() + engine::Point(97, 0));
    Monster* near = monster(3, hero().getPosition() + engine::Point(0, 96));

    for (Monster* target : {friendly, far}) {
        use(kStrike, target);
        run(0.5f);
        EXPECT_EQ(target->getHP(), 1000);
    }
    EXPECT_EQ(hero().getMP(), 100);
    EXPECT_EQ(running(), 0u);

    use(kStrike, near);
    run(0.5f);
    EXPECT_EQ(near->getHP(), 900);
}

// The distance to the target is cut to whole tiles and compared with the area, so both sides reach
// equally far. From x = 96, both 191 and 1 are 95 pixels away, which is 2 whole tiles and a hit;
// 192 and 0 are 96 away, which is 3 and a miss.
TEST_F(LocalBattleTest, AnAreaCountsWholeTilesAroundTheTarget) {
    configure(kStrike, {.targetType = UnitSprite::kAtAnyUnit, .targetRange = 50, .area = {2, 1}});
    Monster* centre = monster(1, {96, 96});
    struct Case {
        float x;
        bool hit;
    };
    const Case cases[] = {{160, true}, {191, true}, {192, false}, {1, true}, {0, false}};
    std::vector<Monster*> others;
    for (uint32_t i = 0; i < std::size(cases); ++i) {
        others.push_back(monster(10 + i, {cases[i].x, 96}));
    }
    hero().setPosition({96, 160});
    const int32_t heroHp = hero().getHP();

    use(kStrike, centre);
    run(0.5f);
    EXPECT_EQ(centre->getHP(), 900);
    for (uint32_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].x);
        EXPECT_EQ(others[i]->getHP(), cases[i].hit ? 900 : 1000);
    }
    EXPECT_EQ(hero().getHP(), heroHp);  // the caster is its own friend
}

// Each trigger belongs to a new count of whole intervals in the time left, and a count of 0
// triggers nothing. With 3 s at one a second the counts are 3 in the first frame, 2 as soon as any
// time has passed, and 1 after a second: three hits. With 0.5 s the count starts at 0, so there is
// none.
TEST_F(LocalBattleTest, TriggersFollowTheCountOfWholeIntervalsLeft) {
    struct Case {
        float maxTime;
        float interval;
        int hits;
    };
    // Three seconds at one a second: the first frame, the next, and once a second has passed; the effect ends in the
    // frame that uses the time up. An interval of 0, or a tiny negative one from a script, triggers once.
    const Case cases[] = {{3, 1, 3}, {2, 0, 1}, {2, -1e-30f, 1}, {0.5f, 1, 0}};
    uint32_t number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxTime);
        // Each case takes a new id and a new monster; under a reused id the server would keep the
        // timing of the first case.
        configure(kStrike + number, {.damage = 10, .maxTime = c.maxTime, .interval = c.interval});
        Monster* goblin = monster(number, hero().getPosition() + engine::Point(32, 0));
        use(kStrike + number, goblin);
        run(4);
        EXPECT_EQ(goblin->getHP(), 1000 - 10 * c.hits);
        EXPECT_EQ(running(), 0u);
        ++number;
    }
}

// A hit that defence would cancel still takes 1 HP: 10 against 500 leaves 999, although createDmg
// alone would give 0. The same cast raises the caster from 50 to 90, while the struck monster gets
// nothing of the cure.
TEST_F(LocalBattleTest, DefenceNeverStopsAHitAndHealsReachOnlyTheAreaCaster) {
    configure(kStrike, {.targetType = UnitSprite::kAtAnyUnit, .area = {1, 1}, .damage = 10, .cure = 40});
    Monster* armoured = monster(1, hero().getPosition() + engine::Point(32, 0));
    armoured->setSingleAttackAttribute({{0, 0, 0, 0, 0, 0, 0, 500, 0, 0}});
    hero().setHP(50);

    use(kStrike, armoured);
    run(0.5f);
    EXPECT_EQ(armoured->getHP(), 999);
    EXPECT_EQ(hero().getHP(), 90);
}

// Certain resource numbers in a configuration switch on extra behaviour. They are written to the
// registered records after configure() and before the use that reads them.
TEST_F(LocalBattleTest, SpecialResourcesPlaceTripsLaunchProjectilesAndPayAtTheEnd) {
    SkillFast* trips = configure(kStrike, {.damage = 10, .maxTime = 1, .interval = 0.5f});
    server().getSkillConfig(kStrike)->getSkillExtraConfig()->setEffectRes(SkillServer::kTripPair);
    trips->getSkillDisplay()->setFlyEffectRes(SkillServer::kProjectile);
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(32, 0));
    // Trips are recognised by their id alone: type 4 with the low 16 bits from 5001 up. They must
    // be gone once the effect has ended.
    const auto placed = [&] {
        return std::ranges::count_if(world().getAllSprite(), [](const auto& unit) {
            return EntityId::getType(unit->getUnitId()) == 4 && (unit->getUnitId() & 0xFFFF) >= 5001;
        });
    };
    const auto flying = [&] {
        return std::ranges::count_if(world().getAllSprite(),
                                     [](const auto& unit) { return unit->getUnitType() == EntityId::kProjectile; });
    };
    use(kStrike, goblin);
    run(0.4f);
    EXPECT_EQ(placed(), 2);
    EXPECT_GE(flying(), 1);
    run(1);
    EXPECT_EQ(placed(), 0);
    EXPECT_EQ(goblin->getHP(), 980);  // counts 2 and 1

    // Paying at the end: even an enemy skill that misses its friend costs its MP.
    SkillFast* late = configure(kStrike + 1, {.needMP = 40});
    // With this number the cost falls due when the cast finishes, whether or not it struck, which
    // is the opposite of the free miss of an ordinary enemy skill.
    late->getSkillDisplay()->setFinishEffectRes(SkillServer::kPayOnFinish);
    goblin->setAICamp(kHeroCamp);
    const int32_t mp = hero().getMP();
    use(kStrike + 1, goblin);
    run(0.5f);
    EXPECT_EQ(hero().getMP(), mp - 40);
    EXPECT_EQ(goblin->getHP(), 980);
    faults.take();  // the sample draws none of these special numbers
}

// The counter moves at the use itself, with no update between, and starts over at the fifth: 1, 2,
// 3, 4, 0, 1. Neither a normal attack nor the same skill used by another hero changes it.
TEST_F(LocalBattleTest, TheStoryHerosTypedSkillsCountForTheRunes) {
    configure(kStrike, {.targetType = UnitSprite::kAtSelf})->setSkillType(SkillFast::kOrdinarySkill);
    configure(kStrike + 1, {.targetType = UnitSprite::kAtSelf});  // a normal attack
    const engine::Ref<SingleUser> storyHero = SingleUser::initSingleUser();
    storyHero->setUId(entity(3, 77));
    world().addSp(storyHero, true, true, AddSpriteListener::kUnitContainer);
    for (const int count : {1, 2, 3, 4, 0, 1}) {
        skills.useSkillLogic(kStrike, storyHero->getUnitId(), 0);
        EXPECT_EQ(skills.getSkillSuccessCount(), count);
    }
    skills.useSkillLogic(kStrike + 1, storyHero->getUnitId(), 0);
    skills.useSkillLogic(kStrike, hero().getUnitId(), 0);  // not the story's hero
    EXPECT_EQ(skills.getSkillSuccessCount(), 1);
}

TEST_F(LocalBattleTest, AFireRainFallsAheadOfTheCasterAndADashEndsOnTheTarget) {
    configure(kStrike, {.damage = 10, .maxTime = 1, .interval = 1});
    server().getSkillConfig(kStrike)->getSkillExtraConfig()->setEffectRes(SkillServer::kFireRain);
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(64, 0));
    hero().getRoleShow()->changeDir(3);  // facing right
    // The explicit return type is needed because the two returns, a reference held by the world
    // and nullptr, would not deduce to one type.
    const auto rain = [&]() -> Unit* {
        for (const auto& unit : world().getAllSprite()) {
            if (unit->getUnitType() == EntityId::kSkillEffect && (unit->getUnitId() & 0xFFFF) == 5201) {
                return unit;
            }
        }
        return nullptr;
    };
    use(kStrike, goblin);
    run(0.4f);
    ASSERT_NE(rain(), nullptr);
    // The rain lies 240 pixels ahead in the direction faced, with its x cut to a whole pixel, so
    // the expected value is cut in the same way.
    EXPECT_EQ(rain()->getPosition().x, std::trunc(hero().getPosition().x + 240));
    run(1.5f);
    EXPECT_EQ(rain(), nullptr);

    // The dash is chosen by the icon number in the skill's show record. It moves the caster to
    // exactly the target's position, not beside it.
    SkillFast* dash = configure(kStrike + 1, {});
    dash->getSkillShow()->setIcon(SkillServer::kDashOntoTarget);
    hero().setAim(goblin);
    use(kStrike + 1, goblin);
    run(0.5f);
    EXPECT_EQ(hero().getPosition(), goblin->getPosition());
    faults.take();  // the sample draws none of these special numbers
}

// Both casts are still in their start delay when the break comes, but only the one with a charge
// ahead is dropped. The 3 s that follow outlast its 0.3 + 2 s, so a surviving charge would have
// left 800 HP instead of 900.
TEST_F(LocalBattleTest, ABreakEndsOnlyCastsThatStillChargeOrChannel) {
    configure(kStrike, {.chargeTenths = 20});
    configure(kStrike + 1, {});
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(32, 0));

    use(kStrike, goblin);
    use(kStrike + 1, goblin);
    skills.cancelSkill(&hero());  // during the start delay
    EXPECT_EQ(running(), 1u);
    run(3);
    EXPECT_EQ(goblin->getHP(), 900);
    EXPECT_EQ(running(), 0u);

    // A dead caster loses every cast.
    use(kStrike + 1, goblin);
    // Death must be set before the cancel: for a living caster this cast, having no charge or
    // channel, would go on.
    hero().setDead(true);
    skills.cancelSkill(&hero());
    EXPECT_EQ(running(), 0u);
}

// A cast whose caster is gone is dropped without striking, and a use by an id that no unit has
// starts nothing.
TEST_F(LocalBattleTest, ACasterThatLeavesTheWorldLosesItsCasts) {
    configure(kStrike, {});
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(32, 0));
    Monster* caster = monster(2, hero().getPosition() + engine::Point(0, 32));
    // Read before the removal, so that the later checks need not touch a unit that has left the
    // world.
    const uint64_t casterId = caster->getUnitId();
    skills.useSkillLogic(kStrike, casterId, goblin->getUnitId());
    skills.useSkillLogic(kStrike, 0x7777, goblin->getUnitId());  // nobody
    EXPECT_EQ(skills.getRunningCount(0x7777), 0u);
    EXPECT_EQ(skills.getRunningCount(casterId), 1u);
    world().removeSp(caster);
    run(1);
    EXPECT_EQ(skills.getRunningCount(casterId), 0u);
    EXPECT_EQ(goblin->getHP(), 1000);
}

// A missing world is not taken for a missing caster: the cast neither lands nor is dropped, though
// 1 s is far longer than its delay, and it strikes once a world is bound again.
TEST_F(LocalBattleTest, UsesWaitWhileNoWorldIsBound) {
    configure(kStrike, {});
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(32, 0));
    use(kStrike, goblin);
    skills.setGameWorld(nullptr);
    run(1);
    EXPECT_EQ(running(), 1u);
    skills.setGameWorld(&world());
    run(0.5f);
    EXPECT_EQ(goblin->getHP(), 900);
}

/// The executor that the player data keeps, driven by the game scene.
class BattleExecutorTest : public LocalBattleTest {
protected:
    // The start has to come first, since it provides the executor that is then given the world.
    // Every later start needs the world bound again.
    BattleExecutorTest() {
        MainController::userData->setServerStart();
        executor()->setGameWorld(&world());
    }

    static ServerExecutor* executor() { return MainController::userData->getServerExecutor(); }
    // Hides the base fixture's server of the same name. The two-argument configure() still
    // registers with the base's own server, so these tests pass this one in explicitly.
    static SkillServer& server() { return *executor()->getSkillServer(); }
};

TEST_F(BattleExecutorTest, TheSceneDrivesThePlayersUsesAndANewStartForgetsThem) {
    configure(server(), kStrike, {});
    Monster* goblin = monster(1, hero().getPosition() + engine::Point(32, 0));
    ServerExecutor::userAttack(kStrike, goblin->getUnitId());
    pass(1);
    EXPECT_EQ(goblin->getHP(), 900);

    ServerExecutor::userAttack(kStrike, goblin->getUnitId());
    // Starting again while a use is under way discards the use and all registered skills, so the
    // goblin stays at 900 even with the world bound again.
    MainController::userData->setServerStart();
    EXPECT_EQ(server().getSkillConfig(kStrike), nullptr);
    EXPECT_EQ(server().getRunningCount(hero().getUnitId()), 0u);
    executor()->setGameWorld(&world());
    pass(1);
    EXPECT_EQ(goblin->getHP(), 900);

    // A known id keeps its first slot.
    SkillFast* first = configure(server(), kStrike, {});
    EXPECT_EQ(configure(server(), kStrike, {.damage = 5}), first);

    // After a stop there is no executor instance, and a use by the player must then be harmless.
    MainController::userData->setServerStop();
    EXPECT_EQ(ServerExecutor::getInstance(), nullptr);
    ServerExecutor::userAttack(kStrike, goblin->getUnitId());  // nothing to do it
}

// Registering a skill also registers its rune variant under the variant's own id, and the skill's
// slot points to that same slot. The link through getOwnFast exists only on the main skill. A
// channel of 1.5 s is cut to 1.
TEST_F(BattleExecutorTest, AStorySkillIsKeptUnderItsIdWithItsRuneVariant) {
    const engine::Ref<SSkill> skill = engine::makeRef<SSkill>(nullptr);
    const engine::Ref<SSkill> rune = engine::makeRef<SSkill>(nullptr);
    skill->setSkillId(41);
    skill->setChannelTime(1.5f);
    skill->setDamage(10, 20, 0);
    rune->setSkillId(42);
    skill->setRunesSkill(rune);

    SkillFast* slot = server().addSkill(skill);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getId(), 41u);
    EXPECT_FALSE(slot->isPlayerOwned());
    EXPECT_EQ(slot->getSkillDisplay()->getChannelTime(), 1);
    EXPECT_EQ(server().getSkillConfig(41)->getSkillExtraConfig()->getDamagedMax(), 20);
    ASSERT_NE(slot->getRunnesFast(), nullptr);
    EXPECT_EQ(slot->getRunnesFast()->getSkillType(), SkillFast::kRuneVariant);
    EXPECT_EQ(slot->getRunnesFast(), server().getSkillConfig(42)->getSkillFast());
    EXPECT_NE(slot->getOwnFast(), nullptr);
    EXPECT_EQ(server().getSkillConfig(42)->getSkillFast()->getOwnFast(), nullptr);

    // Changing the story skill and adding it again alters nothing: the known id returns its slot,
    // and the maximum stays 20 rather than 2.
    skill->setDamage(1, 2, 0);
    EXPECT_EQ(server().addSkill(skill), slot);  // the first registration stands
    EXPECT_EQ(server().getSkillConfig(41)->getSkillExtraConfig()->getDamagedMax(), 20);
}

// The story's figures are unsigned and the slot's are signed 32-bit, so anything above 2147483647
// is held there instead of turning negative. The int minimum passed as damage has the bits of
// 0x80000000 and therefore ends at the most too.
TEST_F(BattleExecutorTest, AStorySkillsFiguresBeyondWhatItsSlotHoldsAreHeldAtTheMostOrTheLeast) {
    const engine::Ref<SSkill> costly = engine::makeRef<SSkill>(nullptr);
    costly->setSkillId(43);
    costly->setNeedMP(0xFFFFFFFF);
    costly->setNeedHP(0x80000000);
    costly->setDamage(0, std::numeric_limits<int>::min(), 0xFFFFFFFF);
    costly->setCure(0x80000000, 0xFFFFFFFF, 0);
    SkillFast* slot = server().addSkill(costly);
    ASSERT_NE(slot, nullptr);
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(std::pair(slot->getNeedMP(), slot->getNeedHP()), std::pair(kMost, kMost));
    const SkillExtraConfig& extra = *server().getSkillConfig(43)->getSkillExtraConfig();
    EXPECT_EQ(std::tuple(extra.getDamagedMin(), extra.getDamagedMax(), extra.getDamagedCrit()),
              std::tuple(0, kMost, kMost));
    EXPECT_EQ(std::pair(extra.getCureMin(), extra.getCureMax()), std::pair(kMost, kMost));

    // The channel's time is cut to the display's 16 bits after it is held within 32.
    const std::pair<float, uint16_t> times[] = {{1.5f, 1},
                                                {70000.5f, 70000 - 65536},
                                                {-1.0f, 0},
                                                {5e9f, 0xFFFF},
                                                {std::numeric_limits<float>::infinity(), 0xFFFF},
                                                {std::numeric_limits<float>::quiet_NaN(), 0}};
    uint32_t id = 50;
    // For 70000.5 the fraction goes first and then the upper bits: 70000 - 65536 = 4464. Times too
    // long for 32 bits are held at a limit whose low 16 bits are all set, and negative times and
    // NaN become 0. The id is raised for each case, as a known one would return the earlier slot.
    for (const auto& [seconds, shown] : times) {
        const engine::Ref<SSkill> channelled = engine::makeRef<SSkill>(nullptr);
        channelled->setSkillId(++id);
        channelled->setChannelTime(seconds);
        EXPECT_EQ(server().addSkill(channelled)->getSkillDisplay()->getChannelTime(), shown) << seconds;
    }
}

// The companion is placed in the middle of its tile: 10 * 32 + 16 = 336 and 5 * 32 + 16 = 176.
TEST_F(BattleExecutorTest, AStoryCompanionStandsOnItsTileAndFightsThroughTheExecutor) {
    const engine::Ref<SingleAPCPlayer> companion = SingleAPCPlayer::initSingleAPCPlayer();
    companion->setUId(entity(25, 8001));
    companion->initData(21, 0, 10, 5, 2);
    EXPECT_EQ(companion->getPosition(), engine::Point(336, 176));
    EXPECT_EQ(companion->getPlayerSprite()->getDirection(), 2);
    EXPECT_EQ(companion->getHP(), 10000);
    EXPECT_EQ(companion->getMaxHP(), 10000);
    EXPECT_EQ(companion->getMP(), 500);
    EXPECT_EQ(companion->getLevel(), 150);
    EXPECT_EQ(companion->getMoveSpeed(), 280);
    EXPECT_EQ(companion->getSingleAttackAttribute()->getDefense(), 0);
    EXPECT_TRUE(companion->getSingleFlag());
    EXPECT_TRUE(companion->canPK());

    SkillFast* slot = configure(server(), kStrike, {});
    // configure() leaves these three settings alone, so the slot is made ready by hand before the
    // companion uses it.
    slot->setAvailable(true);
    slot->setIsActive(true);
    slot->setNeedUseItemNum(-1);
    Monster* goblin = monster(1, {336, 208});
    world().addSp(companion, true, true, AddSpriteListener::kUnitContainer);
    companion->setPosition({336, 176});
    companion->setAim(goblin);
    // The use is accepted and its cooldown begins at once, but the cast reaches the executor only
    // when processSendSkill() passes it on. That is why the goblin is unhurt after the first
    // second and loses 100 HP only after the call.
    EXPECT_EQ(companion->doSkillFast(slot), UnitSprite::kSkillUsed);
    EXPECT_EQ(slot->getCdNow(), 50);

    // Without a sprite AI its use stays pending.
    pass(1);
    EXPECT_EQ(goblin->getHP(), 1000);
    companion->processSendSkill();
    pass(1);
    EXPECT_EQ(goblin->getHP(), 900);
}

}  // namespace
}  // namespace velora
