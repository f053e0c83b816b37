/*
 * Runs one hero against a recorded server and checks both sides of each action: the requests that
 * go out, and the state, cool-downs and tips that stay with the hero. A test acts on the hero,
 * lets time run with pass where needed, and then reads the queue of requests, which is shared by
 * the whole test, so frames left from the setup must be drained before a later check. Skill slots,
 * displays and the values kept over a change of map live in MainController::userData, not in the
 * fixture. The last tests put a SingleUser in the hero's place.
 */
#include <gmock/gmock.h>

#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/records/MapPortalData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/single/SingleUser.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/UnitTest.h"

namespace velora {
namespace {

using rig::makeSkill;
using rig::Wire;
using testing::ElementsAre;

class HeroTest : public rig::UnitTest {
protected:
    SkillFast* slot(uint8_t index, SkillFast* skill) {
        hero->changeFast(skill, index);
        return skill;
    }

    /// The move states of the reports that are due.
    std::vector<int> reports() {
        // Reports are only produced by processSync, so it has to run before the queue is read.
        // Reading empties the queue, which is why a test may also call this just to discard what
        // its setup sent.
        hero->processSync();
        std::vector<int> states;
        for (const rig::ClientFrame& frame : server.takeRequests()) {
            // A frame of another type appears as its type number, so a stray 0x9102 shows as 37122
            // among the small move states and fails the comparison instead of being dropped.
            states.push_back(frame.type == 0x9100 ? frame.result : frame.type);
        }
        return states;
    }

    void stepTo(float x, float y) {
        hero->setPosition(x, y);
        hero->move(0);
    }

    User* hero = addHero();
};

TEST_F(HeroTest, ReportsTurnsAndStopsAtOnceAndPositionsTwiceASecond) {
    hero->setSendMapId(2);
    hero->setMoveData(3, true, -30.5f);
    stepTo(110.7f, 100);
    hero->processSync();
    // Fractions are cut off, not rounded: 110.7 goes out as 110, and -30.5 as -30, which is 0xFFE2
    // in 16 bits.
    EXPECT_EQ(server.expect(0x9100, Wire().u16(2).u16(110).u16(100).u8(3).u16(180).u16(0xFFE2)).result, 0);

    stepTo(120, 100);
    // No time has passed since the last report, so a mere change of place has to wait.
    EXPECT_THAT(reports(), ElementsAre());
    pass(0.7f);
    stepTo(130, 100);
    hero->changeDir(1);
    // Two reports are due together: 0 for the place, since 0.7 s have gone by, then 1 for the
    // turn. The step to 140 after them is silent again, while the stop is reported with no wait.
    EXPECT_THAT(reports(), ElementsAre(0, 1));
    stepTo(140, 100);
    EXPECT_THAT(reports(), ElementsAre());
    hero->stopMoving();
    EXPECT_THAT(reports(), ElementsAre(2));
}

TEST_F(HeroTest, APortalFiresOnceForEachStay) {
    MainController::userData->parserMapConfig(2);
    const engine::Point portal = MainController::userData->getMapPortal()[0]->getPortalCoord()[0];
    const auto fires = [&](float offset, bool force = false) {
        // Clears the mark of a request already sent, so that a silent portal is explained by the
        // hero's stay there and not by the call before.
        hero->setIsSendChangeMap(false);
        hero->setPosition(portal + engine::Point(offset, offset));
        hero->checkMapChange(force);
        return std::ranges::count(server.takeRequests(), 0x9004, &rig::ClientFrame::type) == 1;
    };

    // The order of these calls matters, as each depends on where the last one left the hero.
    // Offset 33 is outside and arms the portal, 32 is inside and fires, 10 is still the same stay
    // and does not, unless forced.
    EXPECT_FALSE(fires(0)) << "it arrived there";
    EXPECT_FALSE(fires(33));
    EXPECT_TRUE(fires(32));
    EXPECT_FALSE(fires(10));
    EXPECT_TRUE(fires(10, true));
}

TEST_F(HeroTest, ASkillIsRequestedAtTheHitFrameAndCoolsTheOthers) {
    SkillFast* strike = slot(0, makeSkill(7, 3, 30));
    const SkillFast* ready = slot(1, makeSkill(8));
    SkillFast* cooling = slot(2, makeSkill(9));
    cooling->resetCd(12);
    Monster* goblin = addGoblin();
    hero->setAim(goblin);
    hero->stopMoving();
    reports();

    EXPECT_EQ(hero->doSkillFast(strike), User::kSkillUsed);
    // Using the skill sends nothing yet; the request for skill 7 comes out only after the second
    // that passes below.
    EXPECT_THAT(reports(), ElementsAre());
    EXPECT_EQ(strike->getCdNow(), 30);
    // Cool-downs count in tenths of a second. The use puts 7 (0.7 s) on the skill that was ready,
    // but the one with 12 left keeps its longer wait.
    EXPECT_EQ(ready->getCdNow(), 7);
    EXPECT_TRUE(ready->isGlobalCd());
    EXPECT_EQ(cooling->getCdNow(), 12);

    pass(1);
    hero->processSync();
    server.expect(0x9102, Wire().u64(goblin->getUnitId()).u32(7));
    server.expectNothing();
    EXPECT_EQ(ready->getCdNow(), 0);
    // Had it been counting, one second would have brought it from 30 to 20.
    EXPECT_EQ(strike->getCdNow(), 30) << "held until the server confirms it";
    hero->upDateCoolDown(0, 1, 0);
    EXPECT_TRUE(User::isAvaible(strike));
}

// The obstacles pile up, and each new one hides the message of those before it. So the checks rank
// mana first, then the item, then the restriction, then health.
TEST_F(HeroTest, RefusalsComeInOrder) {
    SkillFast* skill = makeSkill(7);
    skill->setNeedHP(101);
    EXPECT_EQ(hero->isUsable(skill).message, "Not enough health.");
    hero->setARL(User::kStopMoving);
    EXPECT_FALSE(hero->isUsable(skill).usable);
    EXPECT_EQ(hero->isUsable(skill).message, "");
    hero->setARL(User::kNoSkills);
    EXPECT_EQ(hero->isUsable(skill).message, "You cannot use skills now.");
    skill->setNeedUseItemNum(0);
    EXPECT_EQ(hero->isUsable(skill).message, "That skill needs an item that you lack.");
    skill->setNeedMP(1);
    EXPECT_EQ(hero->isUsable(skill).message, "Not enough mana.");
    skill->setCdNow(0.5f);
    EXPECT_EQ(hero->doSkillFast(skill), User::kSkillRefused);
    hero->setARL(0);
    // With the restriction lifted, the 0.5 of cool-down left decides the answer, although mana,
    // item and health are still lacking.
    EXPECT_EQ(hero->doSkillFast(skill), User::kSkillSoon);
}

TEST_F(HeroTest, WalkingBreaksAChargeAndReleasesTheHeldCoolDowns) {
    SkillFast* spell = slot(0, makeSkill(7));
    spell->getSkillDisplay()->setChargeTime(30);
    const SkillFast* other = slot(1, makeSkill(8));
    hero->doSkillFast(spell);
    pass(1);
    // A second would have used up the 7, so the cool-down stands still while the charge lasts.
    EXPECT_EQ(other->getCdNow(), 7);

    hero->setMoveData(0, true, 0);
    server.expect(0x9113);
    pass(1);
    EXPECT_EQ(other->getCdNow(), 0);
    // The walk has already ended the charge, so cancelling afterwards must not send a second
    // 0x9113.
    hero->cancelSkill();
    server.expectNothing();
}

TEST_F(HeroTest, TheHyperAttackNeedsItsDisplayAndATargetInReach) {
    MainController::userData->setNormalAttackSkillId(5);
    Monster* goblin = addGoblin({453, 100});
    hero->setAim(goblin);
    EXPECT_FALSE(hero->useHyperNormal());
    MainController::userData->addSkillDisplayConfig(5, std::make_unique<SkillDisplay>());
    // The display is there now, but 453 is just out of reach; 452 below is within it.
    EXPECT_FALSE(hero->useHyperNormal());

    goblin->setPositionX(452);
    hero->preNormalAttack(6, 0);
    EXPECT_TRUE(hero->useHyperNormal());
    hero->processSendSkill();
    server.expect(0x9102, Wire().u64(goblin->getUnitId()).u32(5));
    // The normal attack was prepared first, yet it goes out behind the hyper attack, with the
    // target 0 it was given.
    server.expect(0x9102, Wire().u64(0).u32(6));
}

TEST_F(HeroTest, AnItemIsUsedByItsSlotUnlessItemsAreForbidden) {
    auto* potion = engine::make<ItemFast>();
    potion->setId(300);
    potion->setAvailable(true);
    hero->changeFast(potion, 6);
    hero->setFast(nullptr, 2);

    hero->setARL(User::kNoItems);
    hero->doItemFast(potion);
    server.expectNothing();
    hero->setARL(0);
    hero->doItemFast(potion);
    // The request names the slot, 6, and not the item's id, 300.
    server.expect(0x3402, Wire().u8(6).u64(0));
}

TEST_F(HeroTest, RestrictionsHaltIt) {
    for (const uint32_t mask : {User::kNoMovement, User::kNoControl}) {
        // Lifts the mask of the previous round, so that the hero can follow and move again before
        // the next one halts him. No time passes: setARL itself does the halting.
        hero->setARL(0);
        hero->setFollow(std::make_unique<FollowTarget>(addGoblin({900, 100}), 96));
        hero->setMoveData(0, true, 0);
        hero->setARL(mask);
        EXPECT_FALSE(hero->getMoveData()->moving);
        EXPECT_FALSE(hero->isFollowTarget());
    }
}

TEST_F(HeroTest, GatheringEndsByTimeAndIsBrokenByAMove) {
    auto* herb = add(InteractMetiral::initInteractMetiral(), EntityId::kMaterial);
    herb->setInteractTime(1);
    hero->setAim(herb);
    hero->setGathering(herb);
    hero->setMoveData(0, true, 0);
    pass(1.5f);
    // The herb takes one second and 1.5 s have passed, so only the move can have kept the
    // gathering from finishing.
    EXPECT_FALSE(hero->getIsFinishGather());

    hero->setFollow(std::make_unique<FollowTarget>(herb, 96));
    hero->stopMoving();
    hero->setGathering(herb);
    pass(1.5f);
    EXPECT_TRUE(hero->getIsFinishGather());
    EXPECT_EQ(hero->getAim(), nullptr);
    server.expectNothing();
}

TEST_F(HeroTest, TheAutomaticFightSurvivesANewSetOfSlots) {
    slot(3, makeSkill(7));
    slot(kSoulSkillSlot, makeSkill(8));
    hero->startAI();
    EXPECT_TRUE(sees(R"("Fighting...")"));
    EXPECT_NE(hero->getSkillFast(7), nullptr);
    // The skill in the soul slot is not found by its id, unlike the one in slot 3.
    EXPECT_EQ(hero->getSkillFast(8), nullptr);

    // The slots are replaced in the record behind the hero's back while the fight runs, and the
    // half second lets it go on over the new set.
    MainController::userData->resetAllFast();
    MainController::userData->setFast(makeSkill(9), 0);
    pass(0.5f);
    EXPECT_NE(hero->getSkillFast(9), nullptr);
    hero->stopAI();
    EXPECT_FALSE(sees(R"("Fighting")"));
}

TEST_F(HeroTest, TheHeadTipCountsItsDotsAndTheRunOutranksTheFight) {
    // A text is found by a part of it, so each step is told from the next by what it lacks.
    const auto dots = [] {
        // The longest text must be tried first, since "Fighting." is also a part of the other two.
        return sees(R"("Fighting...")") ? 3 : sees(R"("Fighting..")") ? 2 : sees(R"("Fighting.")") ? 1 : 0;
    };
    hero->startAI();
    EXPECT_EQ(dots(), 3);
    pass(0.55f);
    EXPECT_EQ(dots(), 2);
    hero->refreshShowTip();  // the same text keeps its phase
    pass(0.55f);
    // The dots run 3, 2, 3, 1: the opening text shows three, but the first step leads to two. Had
    // the refresh started the tip afresh, this would be 2 again.
    EXPECT_EQ(dots(), 3);
    pass(0.55f);
    EXPECT_EQ(dots(), 1);

    hero->setAutoRunMapId(3);
    EXPECT_TRUE(sees(R"("On the way...")"));
    hero->stopAI();
    EXPECT_TRUE(sees(R"("On the way...")"));
    hero->setAutoRunMapId(0);
    EXPECT_FALSE(sees(R"("On the way")"));
    EXPECT_FALSE(sees(R"("Fighting")"));
}

TEST_F(HeroTest, AChangeOfMapCarriesItsNumbersItsHiddenMountAndItsRun) {
    UserData& record = *MainController::userData;
    hero->setHP(40);
    hero->setMaxPower(9);
    hero->setPower(7);
    PlayerSprite* avatar = hero->getPlayerSprite();
    avatar->setSaveHorseIndex(12);  // a mount that the map did not show
    avatar->setSaveHorseOffset(-3);
    avatar->setSaveHorseEffect(5);
    hero->setAutoRunTarget(3, 4, 6);
    record.saveUserData(hero);
    // The mount comes from the avatar's saved values, since none is shown.
    EXPECT_EQ(std::tuple(record.getHorseId(), record.getHorseOffset(), record.getHorseEffectId()),
              std::tuple(12, -3, 5u));

    User* next = addHero();
    record.loadUserData(next);
    EXPECT_EQ(std::tuple(next->getHP(), next->getMaxHP(), next->getPower(), next->getMaxPower()),
              std::tuple(40, 100, 7u, 9u));
    EXPECT_EQ(std::tuple(next->getAutoRunMapId(), next->getAutoRunX(), next->getAutoRunY()), std::tuple(3, 4, 6));
}

TEST_F(HeroTest, ScriptsReachIt) {
    hero->setMaxPower(200);
    hero->setPVPFlag(3);
    // A Lua assert that fails ends the script and its message comes back; an empty string means
    // that all of them held. Power 150 of 200 gives the 75.
    const std::string failure = rig::runLua(R"(
        local hero = User:getInstance()
        hero:setPower(150)
        assert(hero:getPowerProportion() == 75 and hero:userPVPProtect() and not hero:HasBuff("self", 1))
        hero:setMercenaryAttackMode("12", 5)
        assert(hero:getMercenaryAttackMode() ~= 5)
        hero:setFollow(FollowTarget:new(hero, 96))
        assert(hero:cancelFollow())
    )");
    EXPECT_EQ(failure, "");
}

using SingleUserTest = rig::UnitTest;

TEST_F(SingleUserTest, DiesOnlyWithLowSynchronisation) {
    auto* hero = addHero<SingleUser>();
    DamagedData blow;
    blow.kind = DamagedData::kHit;
    blow.value1 = 500;
    hero->aiDamageChange(blow);
    hero->processSendPos();
    // The blow of 500 exceeds the hero's health, but without low synchronisation data he is left
    // with 1.
    EXPECT_EQ(hero->getHP(), 1);

    const SingleAttribute record;
    hero->setLowSynchroData(&record);
    hero->aiDamageChange(blow);
    hero->aiDamageChange(blow);
    EXPECT_TRUE(hero->getDead());
    // Two blows fell, but the death is reported once.
    server.expect(0xAD05);
    server.expectNothing();
}

TEST_F(SingleUserTest, FindsTheFirstSlotOfASkillAndRefusesWhileCasting) {
    auto* hero = addHero<SingleUser>();
    SkillFast* first = rig::makeSkill(7);
    hero->setFast(first, 3);
    hero->setFast(rig::makeSkill(7), 7);
    // Skill 7 sits in slots 3 and 7 and the lower one is found; an id in no slot gives -1.
    EXPECT_EQ(std::tuple(hero->getSkillFastIndex(7), hero->getSkillFast(7), hero->getSkillFastIndex(8)),
              std::tuple(3, first, -1));
    EXPECT_TRUE(hero->isUsable(first).usable);
    hero->setSkilling(true);
    const GameResult busy = hero->isUsable(first);
    EXPECT_FALSE(busy.usable);
    // A refusal during a cast is marked like one for a cool-down.
    EXPECT_TRUE(busy.getCDResult());

    hero->setPro(11);
    hero->setLevel(9);
    hero->setSingleData();  // outside single mode the hero stays itself
    EXPECT_EQ(std::tuple(hero->getPro(), hero->getLevel(), hero->getPVPFlag()), std::tuple(11, 9, 0));
    EXPECT_THAT(hero->getSingleAttackAttribute()->values, testing::ElementsAre(0, 0, 0, 0, 5000, 5000, 0, 0, 100, 0));
}

}  // namespace
}  // namespace velora
