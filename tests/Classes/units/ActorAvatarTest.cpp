/*
 * Checks how monsters, mercenaries, pets and roles load their art and change actions on calls such
 * as toWait, toDead and changeDir. A test places an avatar on the fixture's stage, steps it by
 * hand with doing or playOut, and reads the body's action number through art. In these tests a
 * negative number goes with a facing to the left, where the art is mirrored. Visibility, child
 * effects and reported faults cover what the action number can't show.
 */
#include "Classes/pets/PetSprite.h"
#include "Classes/units/avatars/AvatarListeners.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/Role.h"
#include "platform/engine/script/LuaEngine.h"
#include "tests/Classes/units/AvatarTest.h"

namespace velora {
namespace {

using testing::ElementsAre;

// First of a run of models: the drawing test adds 0 to 8, so 1001 to 1009 must all be in the
// sample.
constexpr uint16_t kGoblin = 1001;
constexpr uint16_t kKnight = 3001;
// The Lua script below repeats this number as a literal, so the two have to change together.
constexpr uint16_t kDrake = 4001;
constexpr int kDeathEffectTag = 100;

class ActorAvatarTest : public AvatarTest {
protected:
    MonsterSprite* monster(uint16_t model = kGoblin) {
        MonsterSprite* avatar = place(MonsterSprite::initMonsterSprite(SpriteBase::kDownRight, nullptr));
        avatar->setShow(model, false, true, 100);
        avatar->toWait();
        return avatar;
    }

    MercenarySprite* mercenary(uint16_t model = kKnight) {
        MercenarySprite* avatar = place(MercenarySprite::initMercenarySprite(SpriteBase::kDownRight));
        avatar->setShow(0, model, false, true, 100);
        avatar->toWait();
        return avatar;
    }
};

TEST_F(ActorAvatarTest, EveryModelOfTheSampleDraws) {
    // Two rows: i from 0 to 4 stands at y 170 with x from 100 to 820, then i from 5 to 8 starts
    // again at x 100 on y 400.
    for (uint16_t i = 0; i < 9; ++i) {
        monster(kGoblin + i)->setPosition(100 + 180.0f * (i % 5), i < 5 ? 170 : 400);
    }
    for (uint16_t i = 0; i < 3; ++i) {
        mercenary(kKnight + i)->setPosition(100 + 140.0f * i, 600);
        // The index doubles as the facing, so the three pets also cover three directions.
        place(PetSprite::initPetSprite(kDrake + i, static_cast<int16_t>(i)), 560 + 140.0f * i, 600);
    }
    saveScreenshot("actor-avatars");
    stage->forEachChild([](engine::Node* avatar) { EXPECT_TRUE(dynamic_cast<SpriteBase*>(avatar)->isLoadFinish()); });
}

TEST_F(ActorAvatarTest, ALayerReportsItsLoadsAndHidesWhileItLacksTheAnimation) {
    // Both callbacks write to one list, which lets the test check their order: the key and value
    // come before the result.
    struct : LoadResutlListener {
        void loadResutl(int, bool ok, int) override { heard.push_back(ok ? "loaded" : "failed"); }
        void loadExt(int, std::string key, std::string value) override { heard.push_back(key + " " + value); }
        std::vector<std::string> heard;
    } listener;
    const std::string blade = "vista2d/avatar/item_004017/output/item.xml.bin";
    SpriteExt1* layer = place(SpriteExt1::spriteWithNULL(&listener));
    layer->loadAnimation(blade, "004017", true, true, 100);
    // The layer still has its first animation, so this call adds nothing to the list; the same
    // call after removeAnim reports a failure.
    layer->loadAnimation(blade, "absent", true, true, 100);
    EXPECT_THAT(listener.heard, ElementsAre("avatar 4017", "loaded"));

    layer->setActionAndFrame(99, 0);
    EXPECT_FALSE(layer->isVisible());
    // The sign is kept: the layer reports -3, not 3, and an action it does have ends the hiding
    // caused by 99.
    layer->setActionAndFrame(-3, 2);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(std::pair(layer->getCurrentAction(), layer->getCurentFrame()), std::pair(-3, 2));
    // This switch outranks the art: action 1 leaves the layer hidden although nothing else asks
    // for that.
    layer->setNeedVisible(false);
    layer->setActionAndFrame(1, 0);
    EXPECT_FALSE(layer->isVisible());

    layer->removeAnim();
    layer->loadAnimation(blade, "absent", true, true, 100);
    EXPECT_EQ(listener.heard.back(), "failed");
    EXPECT_FALSE(layer->isLoadFinish());
    EXPECT_THAT(faults.take(), ElementsAre(testing::HasSubstr(blade + " absent")));
}

TEST_F(ActorAvatarTest, AMonsterFinishesItsAttackThoughHurtAndStaysDead) {
    MonsterSprite* goblin = monster();
    goblin->toBorn();
    EXPECT_EQ(art(goblin), 0);
    playOut(goblin);
    goblin->setAttackAction();
    // Neither call may cut the attack short. The attack has two possible actions, 7 and 9, so the
    // test accepts either.
    goblin->toHurt();
    goblin->toWait();
    EXPECT_THAT(art(goblin), testing::AnyOf(7, 9));
    playOut(goblin);
    EXPECT_EQ(art(goblin), 1);

    // With the direction locked the turn to the left has no effect, which is why reborn ends in 1
    // and not in a negative action.
    goblin->setLockedDir(true);
    goblin->changeDir(SpriteBase::kUpLeft);
    goblin->toDead();
    playOut(goblin);
    goblin->setAttackAction();
    EXPECT_EQ(art(goblin), 13);
    EXPECT_TRUE(goblin->getBody()->isEnd());
    goblin->reborn();
    EXPECT_EQ(art(goblin), 1);
}

TEST_F(ActorAvatarTest, AFacingOutsideTheFourIsIgnored) {
    // The values just past either end of the valid range 0 to 3, and one far outside it.
    for (const int16_t facing : {int16_t{4}, int16_t{-1}, int16_t{100}}) {
        MonsterSprite* goblin = place(MonsterSprite::initMonsterSprite(facing, nullptr));
        goblin->setShow(kGoblin, false, true, 100);
        MercenarySprite* knight = mercenary();
        knight->changeDir(SpriteBase::kDownLeft);
        for (SpriteBase* avatar : std::initializer_list<SpriteBase*>{goblin, knight}) {
            const int16_t before = avatar->getDirection();
            avatar->changeDir(facing);
            EXPECT_EQ(avatar->getDirection(), before);
        }
        // The goblin was created with the bad facing and still gets a drawable action; the knight
        // keeps the mirrored one from its valid turn.
        EXPECT_EQ(art(goblin), 2);
        EXPECT_EQ(art(knight), -1);
    }
}

TEST_F(ActorAvatarTest, WhatVanishesAtDeathIsSeenAgainWhenReborn) {
    MonsterSprite* goblin = monster();
    // Only the monster has to be told to vanish; the mercenary does so by default.
    goblin->setDeadEffect(MonsterSprite::kVanishOnDeath);
    for (SpriteBase* avatar : std::initializer_list<SpriteBase*>{goblin, mercenary()}) {
        // Looks at the body and its parent, since hiding either one takes the avatar out of sight.
        const auto seen = [&] { return avatar->getBody()->isVisible() && avatar->getBody()->getParent()->isVisible(); };
        avatar->toDead();
        frames(2);
        EXPECT_FALSE(seen());
        EXPECT_TRUE(avatar->getChildByTag(kDeathEffectTag));
        avatar->reborn();
        EXPECT_TRUE(seen());
        EXPECT_FALSE(avatar->getChildByTag(kDeathEffectTag));
    }
}

TEST_F(ActorAvatarTest, ADeferredModelWaitsForItsTurn) {
    // Both rounds ask for the same model, and only the first loadSprite is expected to report a
    // read.
    for (const int expected : {SpriteBase::kLastRead, SpriteBase::kNothingRead}) {
        MercenarySprite* knight = place(MercenarySprite::initMercenarySprite(SpriteBase::kUpLeft));
        knight->setDelayLoad(true);
        knight->setShow(0, kKnight, false, true, 100);
        knight->doing(0);
        EXPECT_FALSE(knight->isLoadFinish());
        EXPECT_EQ(knight->loadSprite(), expected);
        EXPECT_EQ(art(knight), -2);

        knight->setAttackAction();
        EXPECT_EQ(art(knight), -10);
        playOut(knight);
        EXPECT_EQ(art(knight), -6);
    }
}

TEST_F(ActorAvatarTest, APetIsMirroredToFaceLeft) {
    PetSprite* drake = place(PetSprite::initPetSprite(kDrake, SpriteBase::kDownLeft));
    EXPECT_EQ(art(drake), -1);
    drake->toUseItemAction();
    // Ignored while the item action runs; the same call after playOut takes effect.
    drake->setWalk();
    EXPECT_EQ(art(drake), -4);
    playOut(drake);
    drake->setWalk();
    drake->doing(0);
    drake->changeDir(SpriteBase::kUpRight);
    // Frame 1 was reached by the single step before the turn, so turning must not restart the
    // animation.
    EXPECT_EQ(std::pair(art(drake), frameOf(drake)), std::pair(2, 1));
}

TEST_F(ActorAvatarTest, AScriptPutsAPetOnDisplay) {
    engine::LuaEngine::getDefault()->executeString(R"(
        local display = RoleShow:createRoleShowBySprite(PetSprite:initPetSprite(4001, 2), true, true)
        display:changeHorse(1, 0, 0, true)
        display:changeDir(3)
        assert(display:getDir() == 3 and display:getSprite():isWaiting())
        local bare = PetSprite:new_local()
        bare:setShow(4001, false, true, 100)
        bare:changeDir(1))");
}

TEST_F(ActorAvatarTest, ARoleWithoutArtKeepsItsEmptyLayers) {
    Role* role = place(Role::initRole(1, 2));
    // Uses Contains because other parts of the role may report missing files as well.
    EXPECT_THAT(faults.take(), testing::Contains(testing::HasSubstr("role/role_002/head1/output/head.xml")));
    pass(11);
    EXPECT_EQ(role->getChildrenCount(), 3);
}

}  // namespace
}  // namespace velora
