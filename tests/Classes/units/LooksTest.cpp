/*
 * Checks how players, monsters, NPCs, pets and gathered materials look: which name lines, icons
 * and badges they carry, where those stand, what colour they take and when they go. The fixture
 * tests put units on a stage, change their state through setters, and read the result from child
 * nodes found by tag, from queries over the scene or from the rectangles of texts on screen. Where
 * loading or a delay is involved, they let time pass before they look. The two plain suites at the
 * end need no stage: they feed rectangles and frame sequences straight to the `decorations`
 * helpers.
 */
#include <gmock/gmock.h>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/units/kinds/Robot.h"
#include "platform/engine/text/Label.h"
#include "tests/support/game/UnitTest.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

class LooksTest : public rig::UnitTest {
protected:
    LooksTest() {
        // Turns the stage upside down, so that y grows downwards: a unit at y 400 lands at 640 -
        // 400 = 240 in the parent's space. Inside a unit, whatever stands above its origin
        // therefore has a negative y, which the height checks below rely on.
        stage->setScaleY(-1);
        stage->setPositionY(640);
    }

    // All three texts are set, so that each can give a line of its own. The name holds `<` and `&`
    // to show that such characters are drawn as they are and not read as markup. Role id 2 keeps
    // the player apart from a hero, since an equal id changes the colour of the name.
    template <class Kind>
    Kind* addStranger(engine::Point position) {
        Kind* player = add(engine::create<Kind>(), EntityId::kPlayer, position);
        player->reset();
        player->setRoleId(2);
        player->setUnitName("A<n&n");
        player->setLegionName("Owls");
        player->setTitle("the Bold");
        return player;
    }
};

TEST_F(LooksTest, APlayersLinesStackUpwardsAndGoWhenHidden) {
    auto* player = addStranger<Player>({200, 400});
    player->setIsFriendEmemy(true);
    player->refreshHeadKillingCount(12, false);
    addStranger<Robot>({400, 400});
    saveScreenshot("units-heads");

    EXPECT_TRUE(sees(R"(Player/"A<n&n")"));
    EXPECT_TRUE(sees(R"(Player/"<Owls>")"));
    // The tags run from the lowest line to the highest. As up is negative, the lowest must stand
    // above the unit's origin at 0, and each following one at a smaller y than the line before it.
    float below = 0;
    for (const int tag : {19, 20, 21, 223, 301}) {
        EXPECT_LT(player->getChildByTag(tag)->getPositionY(), below) << tag;
        below = player->getChildByTag(tag)->getPositionY();
    }

    player->setShowName(false);
    // Hiding the name takes the legion line with it and brings the info height down to 30.
    EXPECT_EQ(player->getUnitInfoHeight(), 30);
    EXPECT_FALSE(sees(R"("<Owls>")"));
}

TEST_F(LooksTest, APlayersNameStandsOnTheHeadOfItsFigure) {
    // The sample's figures are shorter than the usual head line, which would leave the names floating above them.
    for (Player* player : {addStranger<Player>({200, 400}), static_cast<Player*>(addStranger<Robot>({400, 400}))}) {
        // The figure needs time to load before the name is asked for, because the name is placed
        // by the bounds of the loaded figure.
        pass(1);
        player->setShowName(true);
        const SpriteExt1* body = player->getPlayerSprite()->getBody();
        ASSERT_TRUE(body && body->isLoadFinish());
        // The bounds are in the body's own space, so the top goes through the scales of both the
        // body and the player sprite to become comparable with the y of the name, a direct child
        // of the player.
        const float head = body->getVisibleBounds().top * body->getScale() * player->getPlayerSprite()->getScale();
        // Guards the test itself: with a figure of the usual height, a name at a fixed place could
        // pass the checks below as well.
        ASSERT_GT(head, -150) << "the figure is no shorter than the usual one";
        const float name = player->getChildByTag(Unit::kNameTag)->getPositionY();
        // For a head at -120 the name may stand anywhere from -120 up to, but not at, -145.
        EXPECT_LE(name, head);
        EXPECT_GT(name, head - 25) << "the name floats above the head";
    }
    saveScreenshot("units-names-on-heads");
}

TEST_F(LooksTest, TheWordsOfTheHerosWalkStandWhereHisNameStands) {
    // On arriving on a map the walk goes on before his figure has loaded, and his figure is shorter than the usual one.
    auto* hero = add(engine::create<User>(), EntityId::kPlayer, {480, 400});
    hero->setRoleId(1);
    hero->setUnitName("Jordan");
    // Both the unit and its sprite are told to load later, before the reset, so that the walk
    // below can begin without a figure.
    hero->setDelayLoad(true);
    hero->getPlayerSprite()->setDelayLoad(true);
    hero->reset();
    // Gives an empty rectangle unless exactly one text is reported, so a name shown beside the
    // walking words makes the measurement fail instead of being mistaken for them.
    const auto onlyText = [&] {
        std::vector<engine::Rect> texts;
        hero->headTextsOnScreen(texts);
        return texts.size() == 1 ? texts[0] : engine::Rect();
    };
    const auto expectOnTheNamesPlace = [&](const char* when) {
        // The words are centred at their widest, with all their dots: measure them so, over a whole round of the dots
        // (they come every half second), whatever round they are in when the test comes.
        engine::Rect tip;
        // Twenty steps of 0.1 make two seconds, enough for four changes of the dots.
        for (int step = 0; step < 20; ++step) {
            pass(0.1f);
            if (const engine::Rect now = onlyText(); now.size.width > tip.size.width) {
                tip = now;
            }
        }
        // Map id 0 ends the walk and brings the name back. The words must have been measured by
        // now, and a caller that wants to measure again has to start a new walk first.
        hero->setAutoRunMapId(0);
        const engine::Node* line = hero->getChildByTag(Unit::kNameTag);
        ASSERT_TRUE(line && line->isVisible()) << when;
        const engine::Rect name = decorations::inkOnScreen(*line);
        ASSERT_GT(name.size.width, 0) << when;
        EXPECT_NEAR(tip.getMidX(), name.getMidX(), 2) << when;
        EXPECT_NEAR(tip.getMidY(), name.getMidY(), 3) << when;
    };
    // The walk starts before the loop loads the figure, so the words are first placed without one
    // and must still end up where the name of the loaded figure stands.
    hero->setAutoRunMapId(3);
    while (hero->loadSprite() == UnitSprite::kLoadAgain) {
    }
    ASSERT_TRUE(sees(R"("On the way")"));
    const float start = onlyText().getMinX();
    // Longer than the half second between two changes of the dots, so at least one change falls
    // within it.
    pass(0.6f);
    EXPECT_EQ(onlyText().getMinX(), start) << "its words keep their place as the dots come and go";
    expectOnTheNamesPlace("on foot");

    hero->getPlayerSprite()->changeHorse(1, 9, 0, true);
    pass(1);
    ASSERT_TRUE(hero->getPlayerSprite()->isRiding());
    hero->setAutoRunMapId(3);
    expectOnTheNamesPlace("mounted");
    saveScreenshot("units-hero-walk-words");
}

TEST_F(LooksTest, ASelectedPlayerKeepsItsRingWhenItsStandingChanges) {
    auto* robot = addStranger<Robot>({400, 400});
    robot->setPeaceFlag(0);
    // Aiming at the robot selects it, which puts the ring on it.
    addHero()->setAim(robot);
    const auto nameColor = [&] { return robot->getChildByTag<engine::Label>(Unit::kNameTag)->getStyle().textColor; };

    robot->setPVPFlag(UnitSprite::kNoPK | UnitSprite::kReviveProtected);
    EXPECT_EQ(nameColor(), 0x00FFFFu);
    EXPECT_TRUE(sees("Robot/BlinkSkill"));
    robot->setPVPFlag(0);
    EXPECT_EQ(nameColor(), uint32_t{UtilExt::kTextRed});
    // Counts instead of merely looking: the change of standing must neither remove the ring nor
    // add a second one.
    EXPECT_EQ(count("Robot/BlinkSkill"), 1u);
}

TEST_F(LooksTest, APlayersNameSaysWhetherTheHeroAndItMayFight) {
    User* hero = addHero();
    auto* player = addStranger<Player>({200, 400});
    // Asks for the name again before each reading, so that the colour belongs to the flags set
    // last. The attribute of the first character stands for the whole name.
    const auto nameColor = [&] {
        player->setShowName(true);
        vl::TextAttribute attribute;
        player->getChildByTag<TextShow>(Unit::kNameTag)->getLayer()->getText().getAttribute(0, attribute);
        return attribute.color;
    };
    constexpr uint16_t kMayFight = 0;
    // Not pure red, which sinks into the name's dark outline.
    constexpr vl::Color kReadableRed = UtilExt::kTextRed;
    // The third and fourth rows differ only in who holds `kNoPK`: on the hero it leaves the name
    // red, on the player it turns it cyan. A peace flag of 1 gives white.
    const struct {
        uint8_t peace;
        uint16_t heroFlag;
        uint16_t playerFlag;
        vl::Color expected;
    } cases[] = {
        {1, kMayFight, kMayFight, vl::COLOR_WHITE},
        {0, kMayFight, kMayFight, kReadableRed},
        {0, UnitSprite::kNoPK, kMayFight, kReadableRed},
        {0, kMayFight, UnitSprite::kNoPK, vl::COLOR_CYAN},
        {0, UnitSprite::kNoPK, UnitSprite::kNoPK, vl::COLOR_CYAN},
    };
    for (const auto& [peace, heroFlag, playerFlag, expected] : cases) {
        player->setPeaceFlag(peace);
        hero->setPVPFlag(heroFlag);
        player->setPVPFlag(playerFlag);
        EXPECT_EQ(nameColor(), expected) << int{peace} << heroFlag << playerFlag;
    }

    // The flags of the last row still stand and gave cyan, so the new colour shows that a shared
    // role id outweighs them.
    player->setRoleId(hero->getRoleId());
    EXPECT_EQ(nameColor(), vl::Color(0x48 / 255.0f, 0xB6 / 255.0f, 0xDB / 255.0f, 1)) << "the hero's own role";
}

TEST_F(LooksTest, AKillCountBadgeIsRebuiltOnlyWhenTheCountChanges) {
    auto* player = addStranger<Player>({200, 400});
    player->setShowName(true);
    player->refreshHeadKillingCount(0, false);
    EXPECT_EQ(player->getChildByTag(Player::kKillCountTag), nullptr);

    player->refreshHeadKillingCount(5, false);
    // Held weakly, so that the test does not keep the old badge alive. A raw pointer could dangle,
    // and a new badge might even be given the same address.
    const engine::Weak<engine::Node> badge = player->getChildByTag(Player::kKillCountTag);
    ASSERT_TRUE(badge);
    // Only the second argument differs from the call before, which must not cause a rebuild.
    player->refreshHeadKillingCount(5, true);
    EXPECT_EQ(player->getChildByTag(Player::kKillCountTag), badge.get());
    player->refreshHeadKillingCount(6, true);
    // The old badge may be freed already or still be held elsewhere; either will do, as long as it
    // no longer hangs on a parent.
    EXPECT_TRUE(!badge || !badge->getParent());
    const engine::Node* rebuilt = player->getChildByTag(Player::kKillCountTag);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, badge.get());
}

TEST_F(LooksTest, ADeadPlayerIsHiddenUntilReborn) {
    auto* player = addStranger<Player>({200, 400});
    // In a monster's look the player is drawn by its role show, not by its player sprite. The
    // checks after the rebirth expect that look to have outlasted the death.
    player->changeToMonsterAvatar(rig::kGoblinLook);
    player->toDeath();
    EXPECT_FALSE(player->getRoleShow()->isVisible());

    player->reborn();
    EXPECT_TRUE(player->getRoleShow()->isVisible());
    EXPECT_FALSE(player->getPlayerSprite()->isVisible());
    EXPECT_TRUE(player->isWaiting());
    EXPECT_EQ(player->getChildByTag(Unit::kDeathEffectTag), nullptr);
}

TEST_F(LooksTest, OnlyABossKeepsItsNameAndTheDeadLoseTheirs) {
    Monster* goblin = addGoblin();
    Monster* boss = addGoblin();
    boss->setTemplateType(3);
    for (Monster* monster : {goblin, boss}) {
        monster->showHP();
        // Selecting and then deselecting leaves the name only on the boss, made one by template
        // type 3.
        monster->setSelectedEffect(true);
        monster->setSelectedEffect(false);
        EXPECT_EQ(monster->getChildByTag(Unit::kNameTag) != nullptr, monster == boss);

        // Both go to their death selected, so even the boss's lasting name and a name shown by the
        // selection must be gone shortly after.
        monster->setSelectedEffect(true);
        monster->setHP(0);
        pass(0.2f);
        EXPECT_EQ(monster->getChildByTag(Unit::kNameTag), nullptr);
    }
}

TEST_F(LooksTest, AnNpcWearsTheIconOfAFunctionAboveItsName) {
    Npc* npc = add(Npc::initNpc(), EntityId::kNpc, {300, 400});
    npc->setShow(2001, false);
    npc->setNpcName("Maren");
    npc->setFunctionFlag(1);
    EXPECT_EQ(npc->getChildByTag(Npc::kIconTag), nullptr);
    // The shift binds before the `|`, so this sets two separate bits: 2 and 33554432.
    npc->setFunctionFlag(2 | 1 << 25);
    pass(0.2f);
    const float bare = npc->getChildByTag(Npc::kIconTag)->getPositionY();
    // The point lies 170 above the NPC's origin, too high to touch until the name makes the touch
    // area taller.
    EXPECT_FALSE(npc->inRect({300, 230}));

    npc->setShowName(true);
    pass(0.2f);
    // The name line pushes the icon up by 20, which is a smaller y.
    EXPECT_EQ(npc->getChildByTag(Npc::kIconTag)->getPositionY(), bare - 20);
    EXPECT_TRUE(npc->inRect({300, 230}));
    saveScreenshot("units-npc");
}

TEST_F(LooksTest, APetNamesItselfOnlyWhileSelectedAndMayStayHiddenOnceLoaded) {
    // The pet starts invisible with its loading put off, so it is `loadSprite` that has to show
    // it, or leave it hidden if `setNeedHidePet` asked for that.
    const auto addPet = [&](bool hidden) {
        Pet* pet = add(Pet::initPet(), EntityId::kPet, {300, 400});
        pet->setUnitName(hidden ? "Ghost" : "Cinder");
        pet->setNeedHidePet(hidden);
        pet->setDelayLoad(true);
        pet->setVisible(false);
        pet->getPetSprite()->setShow(4001, false, true, 100);
        pet->loadSprite();
        return pet;
    };
    Pet* pet = addPet(false);
    EXPECT_TRUE(pet->isVisible());
    EXPECT_FALSE(addPet(true)->isVisible());

    EXPECT_EQ(pet->getChildByTag(Unit::kNameTag), nullptr);
    pet->setSelectedEffect(true);
    EXPECT_TRUE(sees(R"(Pet/"Cinder")"));
    pet->setSelectedEffect(false);
    EXPECT_EQ(pet->getChildByTag(Unit::kNameTag), nullptr);
}

TEST_F(LooksTest, AUsedMaterialComesBackByItself) {
    auto* herb = add(InteractMetiral::initInteractMetiral(), EntityId::kMaterial);
    herb->setShow(6001);
    User* hero = addHero();
    hero->setAim(herb);
    herb->setHide(3);
    EXPECT_EQ(hero->getAim(), nullptr);
    // Looks on both sides of the three seconds: at 2.8 the herb is still away, at 2.8 + 0.3 = 3.1
    // it is back.
    pass(2.8f);
    EXPECT_FALSE(herb->isVisible() || herb->getCanTouch());

    pass(0.3f);
    EXPECT_TRUE(herb->isVisible() && herb->getCanTouch());
    EXPECT_EQ(herb->getCellSprite()->getCurrentAction(), InteractMetiral::kReset);
}

// A picture's box hides a text where it hides a letter of it: across half its height or more, over a letter's width or
// more. The foot of a name under the top of a box, or a wing's tip across it, hides none.
TEST(BoxCoversTest, ABoxThatHidesALetterCoversTheTextAndOneAtItsFootDoesNot) {
    // "Galdor", six letters of a line 20 points high.
    const engine::Rect name{100, 100, 60, 20};
    struct Case {
        const char* what;
        engine::Rect box;
        bool covers;
    };
    // The name spans x 100 to 160 and y 100 to 120, about 10 for each letter. The box "from above"
    // overlaps it by 10 across and 10 in height, just one letter and half the line, and covers.
    // The boxes at a quarter overlap only 5 of the 20 in height, the wing only 4 across, and the
    // box beside it merely touches the edge at 160.
    const Case cases[] = {
        {"a third of it, its first two letters", {60, 80, 60, 60}, true},
        {"its first letter", {80, 80, 30, 60}, true},
        {"its last letter, from above", {150, 110, 40, 60}, true},
        {"the whole of it", {90, 90, 80, 40}, true},
        {"a box whose top reaches a quarter of the way up it", {80, 40, 100, 65}, false},
        {"a box whose foot reaches a quarter of the way down it", {80, 115, 100, 60}, false},
        {"a wing's tip across it", {128, 80, 4, 60}, false},
        {"a box beside it", {160, 80, 40, 60}, false},
        {"nothing", {}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(decorations::boxCovers(test.box, name), test.covers) << test.what;
    }
    // A text narrower than a letter is covered where the box lies across the whole of it.
    EXPECT_TRUE(decorations::boxCovers({90, 90, 30, 40}, {100, 100, 6, 20}));
}

// A text counts as covered once a cover has stood on it for a moment longer than it has been gone, and as clear once
// the cover has been gone for a moment longer than it has stood there: wings that beat across a text half the time or
// less leave it shown, and a cover that stays but for a frame now and then hides it all the same.
TEST(HeldCoverTest, ChangesOnlyOnceTheCoverHasStoodOrBeenGoneForAMoment) {
    // Repeats a beat twenty times: twelve letters become 240 frames, or four seconds, long enough
    // for a small drift in each beat to add up.
    const auto beats = [](const std::string& beat) {
        std::string frames;
        for (int count = 0; count < 20; ++count) {
            frames += beat;
        }
        return frames;
    };
    struct Case {
        const char* what;
        bool startCovered;
        std::string frames;  ///< one letter a sixtieth of a second: c covered, o clear
        int changes;
        bool endsCovered;
    };
    // Twelve covered frames, 0.2 seconds, must not be enough for a change, while thirty, half a
    // second, must. Six on and six off cancel out, so the state holds for ever; six on and one off
    // gain five frames a beat and tip it in the end.
    const Case cases[] = {
        {"a cover that stays", false, std::string(30, 'c'), 1, true},
        {"a cover that leaves before the moment is up", false, std::string(12, 'c') + std::string(30, 'o'), 0, false},
        {"wings that beat across the text", false, beats("ccccccoooooo"), 0, false},
        {"wings that beat across a covered text", true, beats("oooooocccccc"), 0, true},
        {"wings that beat across a text a third of the time", false, beats("ccoooo"), 0, false},
        {"a cover that leaves a frame in seven", false, beats("cccccco"), 1, true},
        {"a cover that comes back a frame in seven", true, beats("ooooooc"), 1, false},
        {"a cover that goes away", true, std::string(30, 'o'), 1, false},
    };
    for (const Case& test : cases) {
        decorations::HeldCover cover;
        // One update as long as the whole hold brings a fresh cover straight to the covered state.
        if (test.startCovered) {
            (void)cover.update(true, decorations::HeldCover::kHold);
        }
        ASSERT_EQ(cover.covered(), test.startCovered) << test.what;
        int changes = 0;
        bool covered = cover.covered();
        for (const char frame : test.frames) {
            const bool now = cover.update(frame == 'c', 1.0f / 60);
            // Counts each flip of the answer, so a state that flickers and happens to end right
            // still fails.
            changes += now != covered ? 1 : 0;
            covered = now;
        }
        EXPECT_EQ(changes, test.changes) << test.what;
        EXPECT_EQ(covered, test.endsCovered) << test.what;
    }
}

}  // namespace
}  // namespace velora
