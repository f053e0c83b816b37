/*
 * Checks how a PlayerSprite looks and moves as its direction, action, equipment, mount and
 * settings change. The tests take avatars from the fixture's player(), give them orders, advance
 * them with doing(), playOut() or frames(), then compare the parts' art, frames and stacking. A
 * Witness joins in where the order or moment of a callback matters. Some tests write to state that
 * reaches beyond one avatar: GameSetData, PublicConst and the ParticleManage budget. The last two
 * put a figure into a RoleShow and cover lifetime, opacity and dragging.
 */
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/player/RoleShow.h"
#include "Classes/units/avatars/ParticleManage.h"
#include "tests/Classes/units/AvatarTest.h"

namespace velora {
namespace {

using enum PlayerSprite::Part;
using enum PlayerSprite::Slot;
using testing::ElementsAre;

// The weapon that must add children to the weapon part in the particle test; weapon 10, which
// replaces it there, must leave none of them.
constexpr uint32_t kEmberBlade = 17;

// Hears one avatar through three listener interfaces and keeps what it hears in call order. The
// constructor hands out this object's own address, so a copy of a Witness would not be the one
// that is called.
struct Witness : PlayerSpriteListner, AtkActionListener, ChangeEquipListener {
    // The frame is read inside the callback, while the action is still playing; after playOut()
    // the body already shows the closing stance.
    void flySkillBegin() override { released.push_back(avatar->getBody()->getCurentFrame()); }
    void getAtkFrame() override { struck.push_back(avatar->getBody()->getCurentFrame()); }
    void changeEquip(int16_t slot, uint32_t) override { slots.push_back(slot); }
    void createParticleEffect(int, int) override {}
    void removeParticleEffect(int, int) override {}

    explicit Witness(PlayerSprite* watched) : avatar(watched) {
        avatar->setPlayerSpriteListner(this);
        avatar->setAtkActionListener(this);
        avatar->registeredChangeEquipListener(this);
    }

    PlayerSprite* avatar;
    std::vector<int> released, struck, slots;
};

using PlayerAvatarTest = AvatarTest;

// Columns 0 and 1 stand, 2 and 3 attack, and 4 to 7 ride mounts 1 to 4, so column % 4 gives those
// on foot and those mounted each of the four facings.
TEST_F(PlayerAvatarTest, EveryProfessionDrawsInFourFacingsOnFootAndMounted) {
    float y = 0;
    for (const uint8_t profession : {1, 11, 21}) {
        y += 195;
        for (int column = 0; column < 8; ++column) {
            PlayerSprite* avatar = player(profession, column % 2);
            avatar->setPosition(70 + 117 * static_cast<float>(column), y);
            avatar->refreshEquip();
            avatar->changeDir(static_cast<int16_t>(column % 4));
            if (column >= 4) {
                avatar->changeHorse(static_cast<uint16_t>(column - 3), 4, 0, false);
            } else if (column >= 2) {
                avatar->setAttackAction();
            }
            for (int step = 0; step < 5; ++step) {
                avatar->doing(0);
            }
            EXPECT_TRUE(avatar->isLoadFinish());
        }
    }
    saveScreenshot("player-avatars");
    // The spot lies in the first column of the first row. It is compared with a pixel near the
    // corner, which no figure is placed on, so an empty drawing would fail.
    EXPECT_NE(pixel({70, 640 - 195 + 60}), pixel({2, 2}));
}

TEST_F(PlayerAvatarTest, ATurnMirrorsAndRestacksTheLayersButKeepsTheFrame) {
    PlayerSprite* avatar = player();
    avatar->setWalk();
    avatar->doing(0);
    avatar->doing(0);
    // Rows hold direction, animation and the weapon's z order. Directions 0 and 1 share animation
    // 4 with opposite signs, as 2 and 3 share 3. Directions 9 and -1 must change nothing, so their
    // rows have to come after that of 3, whose values they repeat. Frame 2, reached by the two
    // doing() calls, holds throughout.
    const int expected[][3] = {{0, 4, 705}, {1, -4, 705}, {2, -3, 1005}, {3, 3, 1005}, {9, 3, 1005}, {-1, 3, 1005}};
    for (const auto& [direction, animation, weaponZ] : expected) {
        avatar->changeDir(static_cast<int16_t>(direction));
        EXPECT_EQ(art(avatar), animation);
        EXPECT_EQ(avatar->getPart(kPantsPart)->getCurrentAction(), animation);
        EXPECT_EQ(avatar->getPart(kPantsPart)->getCurentFrame(), 2);
        EXPECT_EQ(avatar->getPart(kWeaponPart)->getZOrder(), weaponZ);
    }
}

TEST_F(PlayerAvatarTest, AttacksAlternateReportTheirFramesAndEndInTheBattleStance) {
    PlayerSprite* warrior = player();
    Witness witness(warrior);
    warrior->setAttackAction();
    const int first = warrior->getAction();
    warrior->setAttackAction();
    // The set has two elements only if the second attack differs from the first; which of 4 and 5
    // comes first is left open.
    EXPECT_THAT((std::set{first, warrior->getAction()}), ElementsAre(4, 5));
    const engine::Node* flash = warrior->getPart(kWeaponPart)->getChildByTag(100);
    EXPECT_TRUE(flash->isVisible());
    // A walk ordered in mid-blow must not break it off: the blow still reports its frames below
    // and ends in art -5.
    warrior->setWalk();
    EXPECT_FALSE(warrior->canStopAction());

    playOut(warrior);
    // The second attack was ordered before any frame had played, so one release is expected, not
    // two.
    EXPECT_THAT(witness.released, ElementsAre(6));
    EXPECT_THAT(witness.struck, ElementsAre(3, 4, 5, 6, 7));
    EXPECT_EQ(art(warrior), -5);
    EXPECT_FALSE(flash->isVisible());

    Witness ranger(player(21));
    EXPECT_THAT(ranger.avatar->setSkillFireAction(0), testing::AnyOf(18, 19));
    playOut(ranger.avatar);
    EXPECT_THAT(ranger.released, ElementsAre(6));
    EXPECT_THAT(ranger.struck, ElementsAre());
    EXPECT_EQ(art(ranger.avatar), -11);
}

// The end of the art name tells which item is drawn: fashion 5 covers clothes 4, fashion 0
// uncovers them, and clothes 0 gives the default 1.
TEST_F(PlayerAvatarTest, FashionCoversTheOutfitOnlyWhereTheSettingsShowIt) {
    PlayerSprite* avatar = player(1, 1);
    Witness witness(avatar);
    avatar->changeEquip(kClothesSlot, 4, true);
    avatar->changeEquip(kFashionClothesSlot, 5, true);
    EXPECT_TRUE(wears(avatar, kClothesPart, "101005"));
    avatar->changeEquip(kFashionClothesSlot, 0, true);
    EXPECT_TRUE(wears(avatar, kClothesPart, "101004"));
    avatar->changeEquip(kClothesSlot, 0, true);
    EXPECT_TRUE(wears(avatar, kClothesPart, "101001"));
    // Clothes 0 changed the drawing alone; the array still holds the 4.
    EXPECT_EQ(avatar->getEquipArray()[kClothesSlot], 4u);

    GameSetData::getInstance()->setFashionShowEquipLevel(GameSetData::kShowOwn);
    avatar->changeEquip(kFashionHairSlot, 6, true);
    avatar->changeEquip(kWeaponSlot, 16, true);
    EXPECT_TRUE(wears(avatar, kHairPart, "103001", "003001"));
    EXPECT_TRUE(wears(avatar, kWeaponPart, "004010", "104010"));
    // Six changes give five notes. The first four are clothes, fashion clothes twice and clothes
    // again; of the hair and the weapon, just one is reported.
    EXPECT_THAT(witness.slots, ElementsAre(4, 15, 15, 4, 1));

    avatar->setIsUser(true);
    // Fashion hair 6 and weapon 16 were kept while undrawn, so a redraw as the user's own avatar
    // brings them out without equipping them again.
    avatar->refreshEquip();
    EXPECT_TRUE(wears(avatar, kHairPart, "103006", "003006"));
    EXPECT_TRUE(wears(avatar, kWeaponPart, "004016", "104016"));
}

// Profession, slots, action and directions are all out of range here. Slots 19 and -1 must not
// write to the array, and the figure falls back to default art, standing.
TEST_F(PlayerAvatarTest, NonsenseFromTheServerLeavesAWholeFigure) {
    PlayerSprite* avatar = player(250, 7);
    avatar->setEquipArray(PlayerSprite::Equipment{});
    avatar->changeEquip(19, 1, true);
    avatar->changeEquip(-1, 1, true);
    avatar->setAction(40);
    avatar->changeDir(4);
    avatar->changeDir(-1);
    EXPECT_EQ(avatar->getEquipArray(), PlayerSprite::Equipment{});
    EXPECT_TRUE(wears(avatar, kClothesPart, "101001"));
    EXPECT_TRUE(wears(avatar, kHeadPart, "108002"));
    EXPECT_EQ(art(avatar), -1);
}

// The getter reports mount 2 at once, while the drawing waits for loadSprite(). Four changes take
// three reads: the first brings the clothes, though the pants were ordered earlier, and the third
// brings the mount.
TEST_F(PlayerAvatarTest, DeferredChangesReadOneNewFileForEachTurn) {
    PlayerSprite* avatar = player();
    avatar->setDelayLoad(true);
    avatar->changeEquip(kPantsSlot, 4, true);
    avatar->changeEquip(kClothesSlot, 4, true);
    avatar->changeEquip(kHairSlot, 1, true);
    avatar->changeHorse(2, 4, 0, false);
    EXPECT_EQ(avatar->getHorse(), 2);
    EXPECT_TRUE(wears(avatar, kClothesPart, "001001"));

    EXPECT_EQ(avatar->loadSprite(), SpriteBase::kMoreToLoad);
    EXPECT_TRUE(wears(avatar, kClothesPart, "001004"));
    EXPECT_TRUE(wears(avatar, kPantsPart, "002001"));
    EXPECT_EQ(avatar->loadSprite(), SpriteBase::kMoreToLoad);
    EXPECT_FALSE(avatar->isRiding());
    EXPECT_EQ(avatar->loadSprite(), SpriteBase::kLastRead);
    EXPECT_TRUE(avatar->isRiding());
    EXPECT_EQ(avatar->loadSprite(), SpriteBase::kNothingRead);
}

TEST_F(PlayerAvatarTest, AMountLiftsItsRiderUntilTheSettingsHideIt) {
    PlayerSprite *other = player(), *forced = player(), *hero = player();
    hero->setIsUser(true);
    for (PlayerSprite* avatar : {other, forced, hero}) {
        // The last argument keeps a mount visible whatever the settings say, which is why only the
        // plain avatar dismounts below.
        avatar->changeHorse(1, 9, 301, avatar == forced);
    }
    EXPECT_EQ(art(other), -23);
    EXPECT_TRUE(wears(other, kBackHorsePart, "005001", "105001"));
    EXPECT_EQ(other->getBody()->getPosition().y, -9);
    frames(3);

    GameSetData::getInstance()->setHorseShowLevel(GameSetData::kShowOwn);
    for (PlayerSprite* avatar : {other, forced, hero}) {
        // Nobody calls changeHorse() again: doing() itself has to notice the new setting.
        avatar->doing(0);
        EXPECT_EQ(avatar->isRiding(), avatar != other);
    }
    EXPECT_EQ(art(other), -1);
    EXPECT_EQ(other->getBody()->getPosition().y, 0);
    EXPECT_FALSE(other->isLoaded(kBackHorsePart));
    // An exact count, so that no node of the mount or its effect stays behind beside the parts.
    EXPECT_EQ(other->getBody()->getParent()->getChildrenCount(), kPartCount);
}

TEST_F(PlayerAvatarTest, AShortageOfMemoryMakesOthersLookAlike) {
    PlayerSprite* mage = player(11);
    // A reference into the singleton: assigning to it changes the level that the avatars read.
    uint8_t& level = PublicConst::getInstance()->resLimitedLevel;
    level = 1;
    mage->changeHorse(1, 9, 301, false);
    // At level 1 the mount asked for, 1 with offset 9 and effect 301, is replaced as a whole by 4,
    // -7 and no effect.
    EXPECT_EQ(std::tuple(mage->getHorse(), mage->getHorseOffset(), mage->getHorseEffectId()), std::tuple(4, -7, 0u));

    level = 3;
    mage->changeHorse(1, 9, 0, false);
    mage->changeToLowResEquip(true);
    EXPECT_FALSE(mage->isRiding());
    EXPECT_TRUE(wears(mage, kClothesPart, "001001"));
    EXPECT_TRUE(wears(mage, kWeaponPart, "004012"));
}

TEST_F(PlayerAvatarTest, WeaponParticlesAreCappedAndLeaveWithTheWeapon) {
    ParticleManage::budget().s_nParticleMaxNum = 1;
    PlayerSprite* avatars[] = {player(), player(), player()};
    // A weapon part may have up to two children without particles, so only a third counts as a
    // glow.
    const auto glows = [](PlayerSprite* avatar) { return avatar->getPart(kWeaponPart)->getChildrenCount() > 2; };
    for (PlayerSprite* avatar : avatars) {
        avatar->changeEquip(kWeaponSlot, kEmberBlade, true);
    }
    EXPECT_TRUE(glows(avatars[1]));
    // With the maximum at 1 the second avatar still glows; the third is the first to be refused.
    EXPECT_FALSE(glows(avatars[2]));

    avatars[0]->changeEquip(kWeaponSlot, 10, true);
    frames(2);
    EXPECT_FALSE(glows(avatars[0]));
    avatars[1]->removeFromParent();
    frames();
    // Particles must give back their place both when the weapon is changed and when the avatar
    // goes, or later avatars would find the budget used up.
    EXPECT_EQ(ParticleManage::budget().s_nCurrentParticleMaxNum, 0);
}

TEST_F(PlayerAvatarTest, ADisplayFollowsItsSourceAndEitherMayGoFirst) {
    PlayerSprite* hero = player();
    hero->setWalk();
    RoleShow* display = place(RoleShow::createRoleShowBySprite(hero, true, true));
    RoleShow* closed = place(RoleShow::createRoleShowBySprite(hero, true, true));
    auto* copy = dynamic_cast<PlayerSprite*>(display->getSprite());
    // The copy stands although its source is walking.
    EXPECT_EQ(art(copy), -1);
    // This display goes before its source, so the equipment change that follows must reach the
    // remaining copy without touching the closed one.
    closed->removeFromParent();
    frames();
    hero->changeEquip(kClothesSlot, 4, true);
    EXPECT_TRUE(wears(copy, kClothesPart, "001004"));

    hero->removeFromParent();
    pass(0.1f);
    EXPECT_GT(frameOf(copy), 0);
    display->setOpacity(128);
    // 128 of 255 is 0.50196, hence the tolerance.
    EXPECT_NEAR(copy->getPart(kHairPart)->getAlpha(), 0.502, 0.001);
    EXPECT_EQ(display->getOpacity(), 128);

    PlayerSprite* itself = player();
    place(RoleShow::createRoleShowBySprite(itself, false, true));
    itself->changeEquip(kClothesSlot, 4, true);
    EXPECT_TRUE(wears(itself, kClothesPart, "001004"));
}

TEST_F(PlayerAvatarTest, DraggingADisplayTurnsTheFigure) {
    RoleShow* display = place(RoleShow::createRoleShowBySprite(player(), false, false), 100, 100);
    display->setContentSize({300, 200});
    EXPECT_EQ(display->getSprite()->getPosition(), (engine::Point{150, 200}));
    display->setOpenDirTouch(true);
    display->changeDir(0);
    frames();

    press({250, 450});
    // Each move starts from the one before. At 226 the pointer is 25 left of its rightmost point,
    // 251, and the direction wraps from 0 to 3. Going 26 further left turns no more, while coming
    // back 25, from 200 to 225, turns it to 0.
    const int moves[][2] = {{251, 0}, {236, 0}, {226, 3}, {200, 3}, {225, 0}};
    for (const auto& [x, direction] : moves) {
        moveTo({static_cast<float>(x), 450});
        EXPECT_EQ(display->getDir(), direction) << x;
    }
}

}  // namespace
}  // namespace velora
