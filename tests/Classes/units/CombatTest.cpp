/*
 * Checks the fighting rules of units: aiming, casting, damage numbers, buffs, the AI's choice of
 * skill and target, and the life cycle of local monsters. Each test starts with one goblin in the
 * scene, adds other units, and moves time on with pass or feeds cooldowns directly through
 * updateSkillCD. Results are read from the units themselves, from what the stage recorded
 * (projectiles and damage slots), or from the messages the server received. Positions are in scene
 * units while skill ranges are in tiles, so several distances only make sense once converted.
 */
#include <gmock/gmock.h>
#include <functional>

#include "Classes/battle/effects/State.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/units/single/SingleMonster.h"
#include "Classes/units/single/SingleUser.h"
#include "tests/support/game/UnitTest.h"

namespace velora {
namespace {

using engine::Point;
using rig::makeSkill;
using testing::AnyOf;
using testing::ElementsAre;

class CombatTest : public rig::UnitTest {
protected:
    static DamagedData blow(int32_t amount) {
        DamagedData damage;
        damage.kind = DamagedData::kHit;
        damage.value1 = amount;
        return damage;
    }

    // Zero seconds makes a permanent state, so a buff that should expire needs a positive time.
    static State* buff(uint64_t id, float seconds, int effect = 0) {
        auto* state = engine::create<State>();
        state->setUId(id);
        state->remaining = seconds;
        state->permanent = seconds == 0;
        state->setShow(0, effect);
        return state;
    }

    // Runs while the fixture is being constructed, before SetUp, so the base constructor must
    // already have made the scene ready.
    Monster* goblin = addGoblin();
};

TEST_F(CombatTest, NobodyIsLeftAimingAtAUnitThatHasGone) {
    Monster* first = addGoblin();
    Monster* second = addGoblin();
    goblin->setAim(first);
    // Changing the aim must also take the goblin off the first unit's list, or that unit would go
    // on counting it as an attacker.
    goblin->setAim(second);
    EXPECT_TRUE(first->getAimYouList().empty());
    second->removeFromParent();
    EXPECT_EQ(goblin->getAim(), nullptr);

    // Such a unit never leaves the scene, so no removal can clear the aim; it is dropped in the
    // following frames instead.
    goblin->setAim(Unit::initUnit());
    frames();
    EXPECT_EQ(goblin->getAim(), nullptr) << "it was never in the scene";
}

TEST_F(CombatTest, AChargedSkillFacesItsAimAndThenLaunches) {
    SkillDisplay fireball;
    // Charge time counts in tenths of a second: 15 is still running after 1.3 s and over by 1.7 s,
    // the two moments checked below.
    fireball.setChargeTime(15);
    fireball.setChargeEffectRes(302);
    fireball.setFlyEffectRes(202);
    fireball.setFinishAction(1);
    goblin->doSkill(&fireball, 7, addGoblin({0, 0}));
    pass(1.3f);
    EXPECT_TRUE(goblin->getSkilling());
    EXPECT_EQ(goblin->getDirection(), 1);
    EXPECT_NE(goblin->getChildByTag(Unit::kCastEffectTag), nullptr);
    EXPECT_THAT(stage->projectiles, ElementsAre());

    pass(0.4f);
    EXPECT_TRUE(goblin->getFinishCharge());
    EXPECT_FALSE(goblin->getSkilling());
    EXPECT_EQ(goblin->getChildByTag(Unit::kCastEffectTag), nullptr);
    EXPECT_THAT(stage->projectiles, ElementsAre(202));
}

TEST_F(CombatTest, AChannelEndsWithoutFiring) {
    SkillDisplay storm;
    // Ten tenths make one second, so the channel is over by 1.3 s. The fly effect is set to show
    // that a channel launches nothing even when it has one.
    storm.setChannelTime(10);
    storm.setFlyEffectRes(202);
    goblin->doSkill(&storm, 7, addGoblin());
    pass(1.3f);

    EXPECT_TRUE(goblin->getFinishChannel());
    EXPECT_FALSE(goblin->getSkilling());
    EXPECT_THAT(stage->projectiles, ElementsAre());
}

TEST_F(CombatTest, NumbersOfOneBurstStackUpOnOneSide) {
    for (int i = 0; i < 3; ++i) {
        goblin->addDamageData(blow(1));
    }
    // Long enough to end the burst, so the fourth number starts again at slot 1 or -1, whichever
    // side it gets.
    pass(2.2f);
    goblin->addDamageData(blow(1));
    pass(0.3f);

    // The side is chosen at run time; the first slot gives its sign, and the burst must go on as
    // 1, 2, 3 or -1, -2, -3.
    const int side = stage->damageSlots.at(0);
    EXPECT_THAT(stage->damageSlots, ElementsAre(side, 2 * side, 3 * side, AnyOf(1, -1)));
}

TEST_F(CombatTest, BuffsAreRefreshedExpireAndEndWithDeath) {
    goblin->setUnitInfoHeight(30);
    goblin->addBuff(buff(1, 1));
    goblin->addBuff(buff(2, 1));
    // Same id as the buff before, so it replaces the remaining time instead of adding a state:
    // after 2 s buff 1 is gone, while 2 and the permanent 3 are left.
    goblin->addBuff(buff(2, 5));
    goblin->addBuff(buff(3, 0, 302));
    // The effect sits 20 above the unit's info height: 30 + 20 = 50.
    EXPECT_EQ(goblin->getStateFromUID(3)->getPositionY(), 50);
    pass(2);
    EXPECT_EQ(goblin->getStateFromUID(1), nullptr);
    EXPECT_EQ(goblin->getStates().size(), 2u);

    // Death ends the permanent buff too.
    goblin->toDeath();
    EXPECT_TRUE(goblin->getStates().empty());
}

TEST_F(CombatTest, TheAIPrefersSlowSkillsThatReach) {
    const engine::Ref<SkillFast> quick = makeSkill(1, 8, 10);
    const engine::Ref<SkillFast> slow = makeSkill(2, 2, 50);
    goblin->addAISkill(quick);
    goblin->addAISkill(slow);
    // Exactly at the slow skill's limit: two tiles of 32 are 64, counted from the goblin's x of
    // 100. One unit further, at 165, only the quick skill reaches.
    Monster* victim = addGoblin({164, 100});
    goblin->setAim(victim);
    EXPECT_EQ(goblin->selectSkill(victim), slow);
    victim->setPositionX(165);
    EXPECT_EQ(goblin->selectSkill(victim), quick);

    quick->setCdNow(30);
    EXPECT_EQ(goblin->selectSkill(victim), slow) << "the only usable one";
    // Cooldowns are stored in tenths but updated in seconds, so 3 s uses up the 30 set above.
    goblin->updateSkillCD(3);
    EXPECT_EQ(goblin->selectSkill(victim), quick);
}

TEST_F(CombatTest, ASkillIsUsableOnlyWhenReadyPaidForAndNotInTheMiddleOfAnother) {
    goblin->setHP(50);
    goblin->setMP(20);
    // Costs may use up the whole pool: 20 of 20 mana passes and 21 fails. For items, -1 means none
    // are needed, while 0 means none are left.
    const struct {
        const char* what;
        std::function<void(SkillFast&)> change;
        bool usable;
    } cases[] = {
        {"ready and free", [](SkillFast&) {}, true},
        {"no items needed", [](SkillFast& skill) { skill.setNeedUseItemNum(-1); }, true},
        {"one item left", [](SkillFast& skill) { skill.setNeedUseItemNum(1); }, true},
        {"no item left", [](SkillFast& skill) { skill.setNeedUseItemNum(0); }, false},
        {"cooling down", [](SkillFast& skill) { skill.setCdNow(1); }, false},
        {"not available", [](SkillFast& skill) { skill.setAvailable(false); }, false},
        {"all the mana", [](SkillFast& skill) { skill.setNeedMP(20); }, true},
        {"more mana", [](SkillFast& skill) { skill.setNeedMP(21); }, false},
        {"all the life", [](SkillFast& skill) { skill.setNeedHP(50); }, true},
        {"more life", [](SkillFast& skill) { skill.setNeedHP(51); }, false},
    };
    for (const auto& [what, change, usable] : cases) {
        // A new skill for each row, so that one row's change can't affect the next.
        const engine::Ref<SkillFast> skill = makeSkill(1);
        change(*skill);
        EXPECT_EQ(goblin->isSkillUsable(skill).usable, usable) << what;
    }

    // Uses the unchanged skill that passed as the first row, so casting is the only reason left to
    // refuse it.
    goblin->setSkilling(true);
    EXPECT_FALSE(goblin->isSkillUsable(makeSkill(1)).usable) << "while casting";
}

TEST_F(CombatTest, AnAIAttackCastsWhatReachesFromWhereItStandsAndThenPauses) {
    // Records the ids instead of casting, but answers kSkillUsed so that the AI starts its pause
    // as after a real cast.
    struct Caster : Monster {
        uint8_t doSkillFast(SkillFast* skill) override {
            cast.push_back(skill->getId());
            return kSkillUsed;
        }
        std::vector<uint32_t> cast;
    };
    auto* caster = addGoblin<Caster>();
    Monster* victim = addGoblin({400, 100});
    victim->setAICamp(21);
    caster->setAIEnemyId(victim->getUnitId());

    caster->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_EQ(caster->getAim(), victim);
    EXPECT_TRUE(caster->cast.empty()) << "no skill";

    // A range of 0 sets no limit, so the victim is hit from where the caster stands.
    const engine::Ref<SkillFast> farReaching = makeSkill(7, 0);
    caster->addAISkill(farReaching);
    caster->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_THAT(caster->cast, ElementsAre(7u));
    EXPECT_FALSE(caster->isMoving());

    // The pause lasts more than 1 s and at most 1.2 s: the calls at 0 and 1 s add no cast, the one
    // at 1.2 s does.
    caster->aiAttackEnemy(UnitSprite::kNoCamp);
    caster->updateSkillCD(1);
    caster->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_EQ(caster->cast.size(), 1u) << "still pausing after the cast";
    caster->updateSkillCD(0.2f);
    caster->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_EQ(caster->cast.size(), 2u);

    caster->removeAISkill();
    // Lets the pause run out first, so that distance alone holds back the next cast: three tiles
    // are 96, and the victim is much further away.
    caster->updateSkillCD(2);
    caster->addAISkill(makeSkill(8, 3));
    caster->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_EQ(caster->cast.size(), 2u) << "the aim is beyond three tiles, so it goes nearer first";
}

// A foe that falls lets go of everyone aiming at him; the next fighting step must not take him up again from the
// enemy that the fight still remembers, or the hero's target frame would come back over a corpse ("0/2800").
TEST_F(CombatTest, AFoeThatFellIsNotTakenUpAgainAsTheAim) {
    User* hero = addHero();
    goblin->setAICamp(21);
    Monster* foe = addGoblin({140, 100});
    foe->setAICamp(21);
    hero->setAim(foe);
    hero->setAIEnemyId(foe->getUnitId());
    // The enemy id set above survives this step and the next; only the aim is let go, which is the
    // state the fighting step has to cope with.
    foe->toDeath();
    foe->removeAllAimYou();
    ASSERT_EQ(hero->getAim(), nullptr);

    hero->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_EQ(hero->getAim(), nullptr);
    EXPECT_EQ(hero->getAIEnemyId(), 0u) << "so that the next search finds a living foe";

    hero->setAIEnemyId(goblin->getUnitId());
    hero->aiAttackEnemy(UnitSprite::kNoCamp);
    EXPECT_EQ(hero->getAim(), goblin) << "a living foe is still taken up";
}

TEST_F(CombatTest, SearchesSkipTheDeadTheProtectedAndPlayersOnPeacefulMaps) {
    // Puts a unit of camp 21 on the goblin's row, so x alone decides which one is nearest.
    const auto stranger = [&](float x) {
        Monster* unit = addGoblin({x, 100});
        unit->setAICamp(21);
        return unit;
    };
    addHero()->setPVPFlag(0);
    stranger(110)->toDeath();
    stranger(120)->setPVPFlag(UnitSprite::kNoPK);
    const Monster* prey = stranger(300);
    stranger(400);

    // Within 200 there are only the dead and the protected unit to find, so the search fails; 500
    // takes in both living strangers and picks the nearer.
    EXPECT_FALSE(goblin->searchTarget(UnitSprite::kEnemy, 200, UnitSprite::kNoCamp));
    EXPECT_TRUE(goblin->searchTarget(UnitSprite::kEnemy, 500, 20));
    EXPECT_EQ(goblin->getAIEnemyId(), prey->getUnitId());
    // Only the map type changes, and the hero, passed over until now, becomes the nearest target.
    MainController::userData->setMapType(1);
    EXPECT_EQ(goblin->getNearAITargetByType(500, UnitSprite::kEnemy), User::getInstance());
}

TEST_F(CombatTest, ALocalMonsterDiesVanishesAndIsBornAgain) {
    auto* monster = addGoblin<SingleMonster>();
    monster->initData(4, 5, 3, true, 0, 0);
    User* hero = addHero();
    hero->setAim(monster);
    pass(0.5f);
    EXPECT_EQ(monster->getState(), SingleMonster::kActive);

    // Moved away from its birthplace so that the return there can be seen: tile 4, 5 times 32
    // gives 128, 160.
    monster->setPosition(300, 300);
    // 150 is more than the monster's 100 HP, so one blow kills it.
    monster->aiDamageChange(blow(150));
    EXPECT_FALSE(monster->isLive());
    pass(2.5f);
    EXPECT_FALSE(monster->isVisible());
    EXPECT_EQ(hero->getAim(), nullptr);

    // Rebirth has to undo everything death changed: visibility, HP, place, opacity and shadow.
    pass(2.5f);
    EXPECT_TRUE(monster->isVisible());
    EXPECT_TRUE(monster->isEnemy());
    EXPECT_EQ(monster->getHP(), 100);
    EXPECT_EQ(monster->getPosition(), Point(128, 160));
    EXPECT_EQ(monster->getRoleShow()->getOpacity(), 255);
    EXPECT_NE(monster->getChildByTag(Unit::kShadowTag), nullptr);
}

TEST_F(CombatTest, TheDragonsBuiltBreathKeepsItsOwnPlaceUnlessItTurnsLeft) {
    package.write("ccb/effect_003001.ccbi", R"(<scene position="40 0" scale="1.5 1"/>)");
    auto* dragon = addGoblin<SingleMonsterDragon>();
    SkillDisplay breath;
    breath.setFireEffectRes(3001);
    breath.setFireEffectResType("ccbi");
    // The effect file gives x 40 and scale 1.5. Facing right keeps both, facing left replaces them
    // with -910 and -1, and y is -200 either way.
    const std::tuple<int16_t, Point, float> cases[] = {
        {SpriteBase::kDownRight, {40, -200}, 1.5f},
        {SpriteBase::kDownLeft, {-910, -200}, -1},
    };
    for (const auto& [direction, place, scaleX] : cases) {
        dragon->getRoleShow()->changeDir(direction);
        dragon->doSkill(&breath, 7, nullptr);
        // Called directly, so the fire appears without waiting for the casting animation to reach
        // that point.
        dragon->toSkillFire(0);
        const engine::Node* fire = dragon->getChildByTag(113);
        ASSERT_NE(fire, nullptr) << direction;
        EXPECT_EQ(fire->getPosition(), place) << direction;
        EXPECT_FLOAT_EQ(fire->getScaleX(), scaleX) << direction;
    }
}

TEST_F(CombatTest, ALocalMonsterReportsItsDeathOnlyWhereTheServerLeavesTheFightToTheClient) {
    auto* hero = addHero<SingleUser>();
    auto* monster = addGoblin<SingleMonster>();
    monster->initData(4, 5, 3, true, 0, 0);
    // All four bytes differ, so a wrong byte order in the message would show.
    monster->setModeId(0x10203);
    monster->aiDamageChange(blow(150));
    EXPECT_FALSE(monster->isLive());
    server.expectNothing();

    const SingleAttribute record;
    // This record is the only difference between the silent death above and the reported one
    // below.
    hero->setLowSynchroData(&record);
    auto* second = addGoblin<SingleMonster>();
    second->initData(4, 5, 3, true, 0, 0);
    second->setModeId(0x10203);
    second->aiDamageChange(blow(150));
    second->toDeath();  // a second blow in the same frame
    server.expect(0xAD04, rig::Wire().u32(0x10203).u64(second->getUnitId()));
    // Shows that the second toDeath sent nothing, as the one expected message has already been
    // matched.
    server.expectNothing();
}

}  // namespace
}  // namespace velora
