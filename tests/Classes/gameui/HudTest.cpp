#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <typeinfo>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/ChargeUI.h"
#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/menus/GameMenu.h"
#include "Classes/gameui/menus/MainMenuUI.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/guild/GVGTaskPanel.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/guild/LegionStrongholdScore.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/net/contests/GuildBattleMessages.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/shop/records/RechargeMessages.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/world/MapType.h"
#include "Classes/world/navigation/TouchSmallMap.h"
#include "desktop/game/Windows.h"
#include "desktop/host/Device.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/services/Settings.h"
#include "platform/engine/text/Label.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/Readable.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/UEPComponents.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace {

using namespace velora;
using namespace rig;

struct FightResult;

class HudTest : public WorldTest {
public:
    static UserData& record() { return *MainController::userData; }

    /// Takes the hero to the map that the result's fight is fought on, and sets the fight's clock going.
    void openTheFight(const FightResult& result);

    /// Heals the hero above the share of hit points that the red edge warns under, then hurts him below it, as a fight
    /// begins: the edge beats at its first level.
    void hurtBelowTheWarningsShare() {
        hero().setHP(900);
        frames(2);
        hero().setHP(300);
        frames(2);
    }

    /// With the red edge on, hurts the hero to its second level and ends the fight with a result, a duel's outcome, as
    /// the tests of what comes after a result begin.
    void endAFightAtTheSecondLevel() {
        GameSetData::getInstance()->setBloodAlertSwitch(true);
        hurtBelowTheWarningsShare();
        hero().setHP(150);
        frames(2);
        ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 2);
        server.push(0x5C48, Wire().str("Brannoc"));
    }
};

TEST_F(HudTest, TheFramesFollowTheHeroAndItsTarget) {
    auto* goblin = spawn<Monster>({.id = entity(1, 5), .tile = {17, 28}, .name = "Goblin"});
    tapUnit(goblin);
    goblin->setHP(40);
    hero().setExp(300);
    frames(2);
    EXPECT_EQ(text("mingzi"), "Ann");
    EXPECT_EQ(text("xue1"), "800/1000");
    EXPECT_EQ(text("mingzi1"), "Goblin");
    EXPECT_EQ(text("MonsterTargetUI/xue3"), "40/100");
    saveScreenshot("hud-target");

    world().spRemove(goblin->getUnitId());
    frames();
    EXPECT_FALSE(sees("MonsterTargetUI"));
}

/// The texture of the head that the target frame shows.
const engine::Texture* headIn(std::string_view frame) {
    const auto* head =
        dynamic_cast<engine::Sprite*>(HudTest::node(std::string(frame) + "/touxiang")->getChildren().back().get());
    return head ? head->getTexture() : nullptr;
}

const engine::Texture* textureOf(const std::string& picture) {
    const engine::Sprite* sprite = ui::UIResourcesManage::create(hud::artPath(picture));
    return sprite ? sprite->getTexture() : nullptr;
}

// A herb or a chest has no hit points: its frame shows its name, a hand for its head and the mark of no level, but no
// bar or figure. A monster aimed at after it shows its own head, its hit points and its level.
TEST_F(HudTest, AHerbsFrameHasNoBarButItsNameHeadAndLevelMarkAndAMonstersAfterItShowsThemAll) {
    auto* herb = spawn<InteractMetiral>({.id = entity(5, 3), .tile = {17, 28}, .name = "Kingsleaf"});
    tapUnit(herb);
    frames(2);
    ASSERT_TRUE(sees("MaterialTargetUI"));
    EXPECT_EQ(text("mingzi1"), "Kingsleaf");
    EXPECT_EQ(text("MaterialTargetUI/dengji"), "N");
    EXPECT_FALSE(sees("MaterialTargetUI/xue3"));
    EXPECT_FALSE(sees("MaterialTargetUI/ProgressTimer"));
    EXPECT_EQ(headIn("MaterialTargetUI"), textureOf("npctx_4.png"));
    saveScreenshot("hud-target-material");

    auto* goblin = spawn<Monster>({.id = entity(1, 7), .tile = {18, 28}, .name = "Goblin"});
    tapUnit(goblin);
    frames(2);
    EXPECT_EQ(text("MonsterTargetUI/xue3"), "100/100");
    EXPECT_TRUE(sees("MonsterTargetUI/ProgressTimer"));
    EXPECT_EQ(text("MonsterTargetUI/dengji"), std::to_string(goblin->getLevel()));
    EXPECT_EQ(headIn("MonsterTargetUI"), textureOf("npctx_3.png"));
}

// Packs that lack the hand, as any but the sample's may, still give a herb its frame, with the head that any other unit
// gets.
TEST_F(HudTest, AHerbsFrameShowsTheOtherUnitsHeadWhereThePacksLackItsOwn) {
    rig::mountFiles({{hud::artPath("npctx_4.png"), ""}});
    ASSERT_EQ(textureOf("npctx_4.png"), nullptr);
    auto* herb = spawn<InteractMetiral>({.id = entity(5, 3), .tile = {17, 28}, .name = "Kingsleaf"});
    tapUnit(herb);
    frames(2);
    ASSERT_TRUE(sees("MaterialTargetUI"));
    EXPECT_EQ(text("mingzi1"), "Kingsleaf");
    EXPECT_EQ(headIn("MaterialTargetUI"), textureOf("npctx_1.png"));
}

// Under a fifth of its health the target's figure is red, drawn over the dark track of a bar that is nearly empty: it
// stays red, and stands out from the track by at least the contrast that a text needs to be read (4.5 to 1).
TEST_F(HudTest, ALowTargetsFigureIsARedThatCanBeReadOverItsEmptyBarAndTheFrameGoesWhenItDies) {
    const uint64_t id = entity(1, 6);
    auto* antlion = spawn<Monster>({.id = id, .tile = {17, 28}, .name = "Antlion", .hp = 2000});
    tapUnit(antlion);
    server.push(0x9107, Wire().u64(id).u32(0), 0);
    frames(2);
    ASSERT_EQ(text("MonsterTargetUI/xue3"), "0/2000");
    saveScreenshot("hud-target-dead");

    const engine::Rect box = screenBoxOf(*node<ui::UEPLabel>("MonsterTargetUI/xue3")->getLabel());
    const desktop::Screenshot shot = screenshot();
    const auto at = [&](float x, float y) {
        const engine::Point view = engine::Director::instance().convertToUI({x + 0.5f, y + 0.5f});
        return shot.at(static_cast<int>(view.x), static_cast<int>(view.y));
    };
    const auto luminance = [](uint32_t rgb) {
        const auto linear = [](uint32_t byte) {
            const double share = (byte & 0xFF) / 255.0;
            return share <= 0.04045 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
    };
    uint32_t brightest = 0;
    for (float y = box.getMinY(); y < box.getMaxY(); ++y) {
        for (float x = box.getMinX(); x < box.getMaxX(); ++x) {
            brightest = luminance(at(x, y)) > luminance(brightest) ? at(x, y) : brightest;
        }
    }
    const uint32_t track = at(box.getMinX() - 4, box.getMidY());
    const double contrast = (luminance(brightest) + 0.05) / (luminance(track) + 0.05);
    EXPECT_GE(contrast, 4.5) << std::hex << brightest << " on " << track;
    const uint32_t red = brightest >> 16 & 0xFF;
    EXPECT_GE(red, 2 * std::max(brightest >> 8 & 0xFF, brightest & 0xFF)) << std::hex << brightest;

    server.push(0x9903, Wire().u64(id));
    frames(2);
    EXPECT_FALSE(sees("MonsterTargetUI"));
    // Its body lies there a while, and the attack takes it for a target no more.
    tap("OkButton");
    frames(2);
    EXPECT_FALSE(sees("MonsterTargetUI"));
}

// Every unit frame draws its figure of hit points in what the colour door makes of its share's colour on the figure's
// outline: on the black one that the HUD gives a figure, the red, yellow and white of the shares as they are; on one
// that a layout gave it, as a pale one, in a form that can be read there, where white stayed white on it.
TEST_F(HudTest, EveryUnitFramesFigureIsDrawnReadableOnItsOutline) {
    hero().setMaxHP(1000);
    const auto figureOf = [this](UnitSprite& unit, const std::string& figure) {
        const auto colourAt = [&](int hp) {
            unit.setHP(hp);
            frames(2);
            return node<ui::UEPLabel>(figure)->getLabel()->getColor().toRGB();
        };
        EXPECT_EQ(colourAt(100), UtilExt::kTextRed.rgb);
        EXPECT_EQ(colourAt(300), 0xFFFF00u);
        EXPECT_EQ(colourAt(900), 0xFFFFFFu);

        engine::Label& label = *node<ui::UEPLabel>(figure)->getLabel();
        engine::TextStyle pale = label.getStyle();
        pale.borderColor = 0xFFF0E0C0;
        label.initWithString(label.getString(), pale);
        for (const int hp : {950, 300, 100}) {
            const uint32_t colour = colourAt(hp);
            EXPECT_GE(desktop::probe::readingContrast(colour, 0xF0E0C0), desktop::probe::kLeastReadingContrast)
                << hp << std::hex << " #" << colour;
        }
    };
    {
        SCOPED_TRACE("the hero's frame");
        figureOf(hero(), "TouchHeroIcon/xue1");
    }
    for (const uint8_t kind : {0, 4}) {
        SCOPED_TRACE(kind == 4 ? "a field boss's frame" : "a monster's frame");
        const uint64_t id = entity(1, 5 + kind);
        auto* monster = spawn<Monster>({.id = id, .tile = {17, 28}, .name = "Ogre", .hp = 1000});
        monster->setTemplateType(kind);
        tapUnit(monster);
        figureOf(*monster, "MonsterTargetUI/xue3");
        world().spRemove(id);
        frames(2);
    }
}

TEST_F(HudTest, AFieldBossStacksItsHealthOnceALayerIsKnown) {
    const uint64_t id = entity(1, 9);
    auto* ogre = spawn<Monster>({.id = id, .tile = {17, 28}, .name = "Ogre", .hp = 20000});
    ogre->setTemplateType(4);
    tapUnit(ogre);
    frames(2);
    const char* layers[] = {"xue2", "xue5", "xue6", "xue7", "xue8", "xue9"};
    const auto shown = [&] {
        std::string widths;
        for (const char* layer : layers) {
            const std::string name = std::string("MonsterTargetUI/") + layer;
            widths += sees(name) ? std::to_string(static_cast<int>(node(name)->getContentSize().width)) + " " : "- ";
        }
        return widths;
    };
    EXPECT_EQ(shown(), "- - - - - - ");  // the plain bar, until the server tells what a layer holds

    server.push(0x6908, Wire().u8(1).str("Ogre").u32(20000).u32(0).u64(id).u32(1000).u8(0).u16(30));
    // The sample's layers are 180 wide.
    const auto width = [](float share) { return std::to_string(static_cast<int>(180 * share)) + " "; };
    const std::pair<int, std::string> cases[] = {
        {12500, "- - " + width(1) + width(0.5f) + "- - "},
        {999, width(0.999f) + "- - - - - "},
        {5000, width(1) + width(0) + "- - - - "},
    };
    for (const auto& [hp, widths] : cases) {
        ogre->setHP(hp);
        frames(2);
        EXPECT_EQ(shown(), widths) << hp;
    }
}

TEST_F(HudTest, TheBattleMercenarysPortraitCountsDownWhileItIsDead) {
    EXPECT_FALSE(sees("TouchHeroIcon/hb"));
    server.push(0x6E01, roster({{.id = 1, .name = "Bran", .level = 12, .state = 1}}));
    record().setCurBattleMercenaryID(1);
    MainUI::current()->setUiVisibleByType(MainUI::kPortrait, true);
    frames(2);
    EXPECT_TRUE(sees("TouchHeroIcon/hb"));
    EXPECT_EQ(text("hbmz"), "Bran");
    EXPECT_EQ(text("dengji1"), "12");
    EXPECT_FALSE(sees("swt"));

    MercenaryBaseInfo* bran = MercenaryList::getInstance()->getMercenaryDataByID(1)->getBaseInfo();
    bran->setDeathState(MercenaryBaseInfo::kDead);
    bran->setReliveTime(3725);
    pass(1.1f);
    EXPECT_TRUE(sees("swt"));
    EXPECT_TRUE(text("djs").starts_with("01:02:0")) << text("djs");
    bran->setDeathState(MercenaryBaseInfo::kAlive);
    pass(1.1f);
    EXPECT_FALSE(sees("swt"));
    EXPECT_EQ(text("djs"), "");

    // A revival time of the most that 64 bits hold, past the death's own second, counts down from the longest clock.
    bran->setDeathState(MercenaryBaseInfo::kDead);
    bran->setReliveTime(UINT64_MAX);
    pass(1.1f);
    EXPECT_EQ(text("djs"), "2562047788015215:30:07");
}

TEST_F(HudTest, LowHealthWarnsFasterAsItDrops) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    const std::pair<int, int> levels[] = {{401, 0}, {400, 1}, {200, 2}, {100, 3}, {0, 0}, {300, 1}, {900, 0}};
    for (const auto& [hp, level] : levels) {
        hero().setHP(hp);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), level) << hp;
        EXPECT_EQ(sees("xjs1"), level != 0) << hp;
        if (level == 3) {
            saveScreenshot("hud-low-health");
        }
    }
}

/// What the clock of a fight's panel reads; empty without the panel.
template <class Panel>
std::string timeOn() {
    const Panel* panel = Panel::getInstance();
    return panel ? panel->getText("tx2") : "";
}

std::string dungeonTime() {
    for (const auto& child : GameWorld::current()->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child.get());
        if (label && label->getString().starts_with("Time")) {
            return label->getString();
        }
    }
    return "";
}

std::string robberyTime() {
    return HudTest::count("TradeMapInfo") > 0 ? HudTest::text("TradeMapInfo") : "";
}

/// A fight's result, and the fight: the map that it is fought on, the push that sets its clock going (none for a clock
/// that runs by itself) and the clock.
struct FightResult {
    uint16_t type;
    Wire body;
    uint8_t mapType;
    uint16_t clockPush;
    Wire clockBody;
    std::string (*timeShown)();
};

std::vector<FightResult> fightResults() {
    const Wire noRanks = Wire().u8(1).u16(0);
    const Wire duelBegins = Wire().u8(2).u32(90);
    const Wire strongholdScores = Wire().u32(300).u8(0);
    return {
        {0xD099, Wire().u32(1200).u32(12).u32(201).str("Gold").u32(200).str("Silver").u8(1).str("Brannoc").u32(9),
         kMapTypeArena, 0x5C25, duelBegins, timeOn<BraveHallsInfo>},
        {0x5C48, Wire().str("Brannoc"), kMapTypeArena, 0x5C25, duelBegins, timeOn<BraveHallsInfo>},
        {0x5C49, Wire().str("Brannoc"), kMapTypeArena, 0x5C25, duelBegins, timeOn<BraveHallsInfo>},
        {0x5C50, Wire().str("Brannoc"), kMapTypeArena, 0x5C25, duelBegins, timeOn<BraveHallsInfo>},
        {0x4338,
         Wire()
             .u8(1)
             .u32(24)
             .u32(300)
             .u32(400)
             .u32(500)
             .u32(201)
             .str("Gold")
             .u32(202)
             .str("Platinum")
             .u8(3)
             .u8(1)
             .u8(4)
             .u8(5)
             .u32(9)
             .str("Brannoc"),
         kMapTypeBravehalls, 0x5C25, duelBegins, timeOn<BraveHallsInfo>},
        {0x4308, Wire().u32(1).u8(0).u8(3).u32(300).u32(400).u32(0).u32(95).u8(0).u8(0), kMapTypeUndercity, 0, Wire(),
         dungeonTime},
        {0x5C04, Wire().u8(1).u32(160).str("Red").u32(80).u8(0), kMapTypeBattlefield, 0x5C08, Wire().u32(185),
         timeOn<BattlefieldFight>},
        {0x38B5, Wire().u8(0).u8(0).str("Embers").str("Owls").u32(500).u32(40).u16(260).u8(1).u16(0).u32(25),
         kMapTypeLegionDefender, 0x38B6, Wire().u32(200), timeOn<LegionDefenderInfo>},
        {0x3899, Wire().u8(1).u8(2).str("Embers").str("Owls").u32(300).u32(9000).u8(0).add(noRanks).u32(0),
         kMapTypeLegionhold, 0x3897, strongholdScores, timeOn<LegionStrongholdScore>},
        {0x389D, Wire().u32(12).add(noRanks).u32(40), kMapTypeLegionhold, 0x3897, strongholdScores,
         timeOn<LegionStrongholdScore>},
        {0x6A05, Wire().u8(1).u32(500).u8(0).u32(0), kMapTypeCommon, 0x6A0B, Wire().u32(90), robberyTime},
    };
}

void HudTest::openTheFight(const FightResult& result) {
    travel({.mapType = result.mapType});
    if (result.clockPush != 0) {
        server.push(result.clockPush, result.clockBody);
    }
}

/// The brave halls' screens are scripts, which take their result for themselves: no message is made of it.
void letAScriptTakeTheHallsResult() {
    EXPECT_EQ(runLua("NetHandler:instance():registerCb(0x4338, function() hallsResults = (hallsResults or 0) + 1 end, "
                     "true, false)"),
              "");
}

// A fight ends in a result of its own kind in each contest: whichever it is, the red edge of a hurt hero ends with it,
// rather than beat on behind the result, and what the blows of the fight asked of it holds up to then.
TEST_F(HudTest, TheDangerOfAHurtHeroEndsWithEveryFightsResult) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    letAScriptTakeTheHallsResult();
    for (const FightResult& result : fightResults()) {
        SCOPED_TRACE(result.type);
        hurtBelowTheWarningsShare();
        // Blows land as the fight goes on, and the other words of the contest come: the edge beats on, faster.
        server.push(0x5C25, Wire().u8(2).u32(60));
        hero().setHP(150);
        frames(2);
        ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 2);
        server.push(result.type, result.body);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 0);
        // Still hurt behind the result: a portrait drawn again, as for another screen size, asks at the same level, a
        // potion short of the share at a lesser one, and the edge stays off.
        AttackWarning::getInstance()->setShow(true, 2);
        AttackWarning::getInstance()->setShow(true, 1);
        hero().setHP(160);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 0);
        EXPECT_TRUE(sees("xjs1")) << "the portrait keeps its own mark of low health";
        // A blow after the result, as a monster's or the next fight's, is a new danger, which warns at the level that
        // the fight ended at as at a deeper one.
        hero().setHP(140);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 2);
        hero().setHP(80);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 3);
    }
    EXPECT_EQ(runLua("return hallsResults"), "1");
    // Healed above the warning's share and hurt again, as in the next fight, the edge warns once more.
    hurtBelowTheWarningsShare();
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 1);
}

// Two results in a row, as a fight's outcome and then its score, end the danger as one does: the hit points that change
// after them at the level the edge beat at leave it off.
TEST_F(HudTest, ASecondResultInARowKeepsTheEdgeOff) {
    ASSERT_NO_FATAL_FAILURE(endAFightAtTheSecondLevel());
    server.push(0x5C48, Wire().str("Brannoc"));
    frames(2);
    for (const int hp : {160, 170, 180}) {
        hero().setHP(hp);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 0) << hp;
    }
    hero().setHP(140);
    frames(2);
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 2) << "a blow after the results warns again";
}

// Only a blow is a new danger behind a result: a maximum that falls leaves the edge off, and a blow warns, also one
// that lands as the maximum falls.
TEST_F(HudTest, AFallingMaximumIsNoBlowButABlowThatLandsAsItFallsIs) {
    ASSERT_NO_FATAL_FAILURE(endAFightAtTheSecondLevel());
    frames(2);
    ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 0);
    hero().setMaxHP(800);
    frames(2);
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 0) << "the maximum fell, no one struck";
    hero().setMaxHP(700);
    hero().setHP(120);
    frames(2);
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 2) << "struck as the maximum fell";
}

// While the fight goes on, a blow that leaves the level as it was does not start the pulse anew: it beats on, in its
// own time, however many blows land.
TEST_F(HudTest, BlowsAtTheLevelThatBeatsLeaveThePulseInItsTime) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    hero().setHP(150);
    frames(2);
    ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 2);
    const auto& edge = dynamic_cast<const engine::Colorable&>(*AttackWarning::getInstance()->getChildren().front());
    ASSERT_TRUE(passUntil([&] { return edge.getOpacity() < 200; }, 2));
    for (const int hp : {149, 148, 147}) {
        const uint8_t before = edge.getOpacity();
        hero().setHP(hp);
        frames(1);
        EXPECT_LE(edge.getOpacity(), before) << hp;
    }
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 2);
}

// The alert switched off and on again while the hero stays low puts the edge out, and it beats again as his hit points
// change, at the level that it beat at, though no blow lands and the level stays: the portrait hands the same level on
// again, which the edge ignores while it beats.
TEST_F(HudTest, TheEdgeSwitchedOffAndOnAgainBeatsAgainAsTheHitPointsChange) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    hero().setHP(150);
    frames(2);
    ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 2);
    GameSetData::getInstance()->setBloodAlertSwitch(false);
    frames(2);
    ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 0);
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    for (const int hp : {160, 170, 180}) {
        hero().setHP(hp);
        frames(2);
    }
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 2);
}

// Every fight that shows a clock stops it at its result, whatever shows the result: the time stands where the fight
// was decided rather than run on behind the result. The brave halls' result is taken by their script.
TEST_F(HudTest, EveryFightsClockStandsStillAtItsResult) {
    letAScriptTakeTheHallsResult();
    for (const FightResult& result : fightResults()) {
        SCOPED_TRACE(result.type);
        openTheFight(result);
        pass(1.1f);
        const std::string running = result.timeShown();
        pass(1.1f);
        ASSERT_NE(result.timeShown(), running) << "the clock runs while the fight goes on";
        server.push(result.type, result.body);
        frames(2);
        const std::string decided = result.timeShown();
        pass(2.1f);
        EXPECT_EQ(result.timeShown(), decided);
        if (result.mapType == kMapTypeArena || result.mapType == kMapTypeBravehalls) {
            // The arena's map hides the duel's clock until a fight begins, and so it goes at the result; the brave
            // halls' maps show it throughout, and their next fight's clock would not show it again.
            EXPECT_EQ(sees("BraveHallsInfo/xk"), result.mapType == kMapTypeBravehalls);
        }
    }
}

// The door is a list kept by hand: every pushed message whose class tells a result is heard there as a fight's end,
// unless it is named here as the result of something else, so that a new contest's result that the list leaves out
// fails here rather than leave its red edge beating behind the result.
TEST_F(HudTest, EveryPushedResultIsAFightsEndUnlessNamedOtherwise) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    const std::set<uint16_t> notAFight = {RechargeResultNetMsg::kResponse};  // a purchase's
    // Zeros read as empty lists and texts, as the hostile sweep plays them, so each opens what it opens unharmed.
    const Wire zeros(std::vector<uint8_t>(64, 0));
    int results = 0;
    for (const uint16_t type : PushedMessage::registeredTypes()) {
        const auto message = engine::Ref<NormalNetMsg>::adopt(PushedMessage::create(type));
        const NormalNetMsg& kind = *message;
        const std::unique_ptr<char, decltype(&free)> name(
            abi::__cxa_demangle(typeid(kind).name(), nullptr, nullptr, nullptr), free);
        if (std::string_view(name.get()).find("Result") == std::string_view::npos || notAFight.contains(type)) {
            continue;
        }
        SCOPED_TRACE(name.get());
        ++results;
        hurtBelowTheWarningsShare();
        ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 1);
        server.push(type, zeros);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 0);
    }
    // The arena's four, the dungeon's, the battlefield's, the guild's two and the robbery's.
    EXPECT_GE(results, 9);
}

// A failed result tells of no fight that ended: the edge of a fight that goes on stays.
TEST_F(HudTest, AFailedResultLeavesTheDangerOfAFightThatGoesOn) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    hero().setHP(300);
    frames(2);
    server.push(0x38B5, Wire().str("The battle was called off."), 1);
    frames(2);
    EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 1);
}

// Nor does any fight's refused result stop its clock or end its edge, the brave halls' that their script takes too.
TEST_F(HudTest, AFailedResultLeavesTheClockAndTheDangerOfEveryFight) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    letAScriptTakeTheHallsResult();
    for (const FightResult& result : fightResults()) {
        SCOPED_TRACE(result.type);
        openTheFight(result);
        hurtBelowTheWarningsShare();
        ASSERT_EQ(AttackWarning::getInstance()->getLevel(), 1);
        pass(1.1f);
        server.push(result.type, Wire().str("The fight was called off."), 1);
        frames(2);
        const std::string running = result.timeShown();
        pass(1.1f);
        EXPECT_NE(result.timeShown(), running) << "the clock runs on";
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), 1);
    }
}

TEST_F(HudTest, TheMostHitPointsAnIntHoldsWarnAtTheSameShares) {
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    hero().setMaxHP(INT32_MAX);
    const std::pair<int, int> levels[] = {
        {INT32_MAX, 0}, {858'993'459, 0}, {858'993'458, 1}, {429'496'729, 2}, {214'748'364, 3}};
    for (const auto& [hp, level] : levels) {
        hero().setHP(hp);
        frames(2);
        EXPECT_EQ(AttackWarning::getInstance()->getLevel(), level) << hp;
    }
}

TEST_F(HudTest, WithoutItsPictureTheAttackWarningIsLeftOutAndTheGameGoesOn) {
    std::filesystem::remove(package.path("ui_edit/res/big_picture/atkwarning.png"));
    travel({});
    EXPECT_EQ(AttackWarning::getInstance(), nullptr);
    GameSetData::getInstance()->setBloodAlertSwitch(true);
    hero().setHP(100);
    frames(2);
    EXPECT_TRUE(sees("xjs1"));  // the portrait's own mark
}

TEST_F(HudTest, ACastFillsABarThatGoesWhenItIsBrokenOff) {
    hero().setSkillBarShowName("Mining");
    hero().setGatherTimeMax(4);
    hero().setGatherTime(4);
    pass(2);
    EXPECT_NEAR(node<ChargeUI>("ChargeUI")->getPercentage(), 50, 5);
    saveScreenshot("hud-cast");

    hero().setGatherTimeMax(0);
    hero().setGatherTime(0);
    frames(2);
    EXPECT_TRUE(node<ChargeUI>("ChargeUI")->isFinishing());
    pass(2.1f);
    EXPECT_FALSE(sees("ChargeUI"));
}

TEST_F(HudTest, AChargeFillsItsBarAndAChannelEmptiesIt) {
    hero().setSkillBarShowName("Fireball");
    hero().setChargeTimeMax(2);
    hero().setChargeTime(2);
    pass(0.5f);
    EXPECT_NEAR(node<ChargeUI>("ChargeUI")->getPercentage(), 25, 5);
    hero().setChargeTimeMax(0);
    hero().setFinishCharge(true);
    frames(2);
    EXPECT_EQ(node<ChargeUI>("ChargeUI")->getPercentage(), 100);
    EXPECT_TRUE(node<ChargeUI>("ChargeUI")->isFinishing());
    pass(2.1f);
    EXPECT_FALSE(sees("ChargeUI"));

    hero().setChannelTimeMax(2);
    hero().setChannelTime(2);
    pass(0.5f);
    EXPECT_NEAR(node<ChargeUI>("ChargeUI")->getPercentage(), 75, 5);
    hero().setChannelTimeMax(0);
    frames(2);
    EXPECT_TRUE(node<ChargeUI>("ChargeUI")->isFinishing());
    pass(2.1f);
    EXPECT_FALSE(sees("ChargeUI"));
}

TEST_F(HudTest, BadgesWithHugeCountsAddUpWithoutOverflowing) {
    // Only a badge's first count may be negative, so each sum has kinds of its own.
    const int high[] = {kCornerTypeNewFashion, kCornerTypeNewRider};
    const int low[] = {kCornerTypeMarnor, kCornerTypeLegionDiplomacy};
    for (const int kind : high) {
        record().setCornerInfo(kind, INT32_MAX, false);
    }
    for (const int kind : low) {
        record().setCornerInfo(kind, INT32_MIN, false);
    }
    EXPECT_EQ(hud::sumBadges(high), INT32_MAX);
    EXPECT_EQ(hud::sumBadges(low), INT32_MIN);

    // The main menu's pets badge adds two kinds of its own, and shows when both are at their most.
    desktop::offerWindowsToScripts();
    tap("TouchHeroIcon/nk2");
    pass(1.5f);
    ASSERT_FALSE(sees("MainMenuUI/xbt6"));
    record().setCornerInfo(kCornerTypePetCard, INT32_MAX, true);
    record().setCornerInfo(kCornerTypePetBattleArray, INT32_MAX, true);
    EXPECT_TRUE(sees("MainMenuUI/xbt6"));
}

TEST_F(HudTest, TheMainMenuOpensFromThePortraitAgainAndAgain) {
    desktop::offerWindowsToScripts();
    record().setCornerInfo(kCornerTypeGetNewSkill, 1, true);
    EXPECT_TRUE(sees("TouchHeroIcon/xbt1"));
    for (int round = 0; round < 2; ++round) {
        tap("TouchHeroIcon/nk2");
        pass(1.5f);
        ASSERT_TRUE(node<MainMenuUI>("MainMenuUI")->isFullVisible());
        EXPECT_EQ(sees("MainMenuUI/xbt6"), round > 0) << "a badge that waits shows when the menu opens";
        record().setCornerInfo(kCornerTypePetCard, 1, true);
        EXPECT_TRUE(sees("MainMenuUI/xbt6"));
        record().setCornerInfo(kCornerTypeMercenaryUnlock, round, true);
        EXPECT_EQ(sees("MainMenuUI/xbt5"), round > 0);
        EXPECT_FALSE(sees("TouchWheel"));
        saveScreenshot("hud-main-menu");

        tapAt({600, 300});
        pass(2);
        EXPECT_FALSE(sees("MainMenuUI"));
        EXPECT_TRUE(sees("TouchWheel"));
    }
}

TEST_F(HudTest, OnANewScreenSizeTheControlsAndTheWindowInFrontStandAtItsEdgesAndTakeTheirTaps) {
    desktop::offerWindowsToScripts();
    const auto resize = [&](int width, int height) {
        engine::host::surfaceResized(width, height);
        frames(2);
        return ui::seenScreen();
    };
    // Widened, as a phone's split screen ends: the parts stay beside the edges they stood by.
    engine::Rect screen = resize(1280, 720);
    ASSERT_LT(screen.getMinX(), -80);
    EXPECT_LT(centre("TouchHeroIcon/nk2").x, screen.getMinX() + 120);
    EXPECT_LT(centre("TaskFrame").x, screen.getMinX() + 200);
    EXPECT_GT(centre("TargetButton").x, screen.getMaxX() - 320);
    EXPECT_GT(centre("TouchSmallMap/ss").x, screen.getMaxX() - 100);
    EXPECT_NEAR(TouchWheel::getInstance()->getOriginPoint().x - screen.getMinX(),
                TouchWheel::getInstance()->getPlayerHelpNode("")->getContentSize().width / 2 + 25, 1);
    tap("TouchHeroIcon/nk2");
    pass(1.5f);
    ASSERT_TRUE(sees("MainMenuUI"));
    const float menuFromEdge = centre("MainMenuUI/1").x - screen.getMinX();

    // Narrowed with the menu in front: it keeps its distance to the left edge, and its buttons take their taps.
    screen = resize(960, 640);
    EXPECT_NEAR(centre("MainMenuUI/1").x - screen.getMinX(), menuFromEdge, 1);
    EXPECT_LT(centre("TouchHeroIcon/nk2").x, 120);
    EXPECT_GT(centre("TargetButton").x, 960 - 320);
    tap("MainMenuUI/1");
    server.expect(0x3500);
    server.refuse(0x3501, "Not now");
    settle();
    EXPECT_TRUE(sees("ChildMenuUI"));
}

TEST_F(HudTest, AWaitOnAWidenedScreenCatchesTheTouchesAtItsNewEdgesAndCentresItsWords) {
    engine::host::surfaceResized(1280, 720);
    frames(2);
    const engine::Rect screen = ui::seenScreen();
    ASSERT_LT(centre("TouchHeroIcon/nk2").x, 0) << "the portrait lies beyond the screen the game started on";
    TopMessage& overlay = *TopMessage::getInstance();
    overlay.setNetWaiting(0x7A01, true, nullptr, 0);
    frames();
    ASSERT_TRUE(overlay.getIsNetWaitting());
    tapAt(centre("TouchHeroIcon/nk2"));
    pass(1.5f);
    EXPECT_FALSE(sees("MainMenuUI")) << "the portrait took a touch through the wait";

    overlay.closeNetWaiting();
    warn("Not now");
    frames();
    EXPECT_NEAR(centre("\"Not now\"").x, screen.getMidX(), 2);
}

// The menu hides the HUD's buttons at the top right: once the window that it opened has gone the player is back in the
// game, with those buttons, the joystick and the portrait.
TEST_F(HudTest, TheMainMenuHiddenBehindItsWindowIgnoresTapsAndClosesWithTheWindow) {
    desktop::offerWindowsToScripts();
    // Where the portrait and the settings button are while the menu is hidden.
    for (const bool byPortrait : {true, false}) {
        SCOPED_TRACE(byPortrait ? "a tap on the portrait" : "a tap on the settings button");
        const bool iconsShown = hudPart(&MainUI::getRewardIcons)->isVisible();
        tap("TouchHeroIcon/nk2");
        pass(1.5f);
        const engine::Point spot = centre(byPortrait ? "TouchHeroIcon/nk2" : "MainMenuUI/9");
        tap("MainMenuUI/1");
        // The hero's sheet is not needed, only the end of the wait for it.
        server.expect(0x3500);
        server.refuse(0x3501, "Not now");
        settle();
        ASSERT_TRUE(sees("ChildMenuUI"));
        EXPECT_FALSE(sees("MainMenuUI"));

        tapAt(spot);
        pass(1);
        ASSERT_TRUE(sees("ChildMenuUI")) << "the hidden menu took the tap";
        tap("ChildMenuUI/close");
        pass(2.5f);
        EXPECT_FALSE(sees("ChildMenuUI"));
        EXPECT_FALSE(sees("MainMenuUI")) << "the menu came back over the HUD";
        EXPECT_EQ(hudPart(&MainUI::getRewardIcons)->isVisible(), iconsShown);
        EXPECT_TRUE(sees("TouchWheel"));
    }
}

// However the menu goes, by its own close, the back key, a touch beside it, the close of the window that it opened, or
// a sweep of every window, as a lesson's or a change of map's, the HUD hears once that it has gone, and gives back what
// the portrait's tap hid of it: the portrait's own face, the gift and the bag of a town, the top icons and the
// joystick.
TEST_F(HudTest, EachWayTheMainMenuClosesGivesTheHudItsButtonsBackOnce) {
    // The gift and the bag show in a town.
    record().setMajorCity(true);
    NotificationShowMainMenuUI::create(false)->post();
    auto* icons = hudPart(&MainUI::getRewardIcons);
    auto* bar = hudPart(&MainUI::getShortCutBar);
    ASSERT_TRUE(icons->isVisible() && bar->isVisible());
    int closings = 0;
    const auto subscription =
        engine::NotificationCenter::instance().subscribe(kObserverNotification, [&](engine::Object* object) {
            if (const auto* menu = dynamic_cast<const NotificationShowMainMenuUI*>(object);
                menu && !menu->getVisible()) {
                ++closings;
            }
        });
    const struct {
        const char* way;
        std::function<void()> close;
    } ways[] = {
        {"the close of its window",
         [&] {
             tap("MainMenuUI/1");
             server.expect(0x3500);
             server.refuse(0x3501, "Not now");
             settle();
             ASSERT_TRUE(sees("ChildMenuUI"));
             tap("ChildMenuUI/close");
         }},
        {"its close button", [&] { tap("MainMenuUI/close"); }},
        {"the back key", [&] { pressBack(); }},
        {"a touch beside it", [&] { tapAt({600, 300}); }},
        {"a sweep of every window", [&] { gameScene().removeAllUIComponent(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        tap("TouchHeroIcon/nk2");
        pass(1.5f);
        ASSERT_TRUE(sees("MainMenuUI"));
        ASSERT_FALSE(icons->isVisible() || bar->isVisible() || sees("TouchHeroIcon/tm"));
        closings = 0;
        way.close();
        pass(2.5f);
        EXPECT_FALSE(sees("MainMenuUI"));
        EXPECT_FALSE(sees("ChildMenuUI"));
        EXPECT_EQ(closings, 1) << "the HUD heard of the menu's close other than once";
        EXPECT_TRUE(sees("TouchHeroIcon/tm")) << "the portrait stayed empty";
        EXPECT_TRUE(icons->isVisible()) << "the HUD's right-hand buttons stayed hidden";
        EXPECT_TRUE(bar->isVisible()) << "the top icons stayed hidden";
        EXPECT_TRUE(sees("TouchWheel"));
    }
    record().setMajorCity(false);
    tap("TouchHeroIcon/nk2");
    pass(1.5f);
    EXPECT_TRUE(sees("MainMenuUI")) << "the portrait opens the menu again";
}

// A button of the main menu may show a box in place of a window: the Allies without a mercenary, or a script's notice.
// The menu goes with the box as it would with a window, so that the icons at the top right are back as the box is
// answered, and the next tap there opens what the icon shows rather than walking the hero under it. The box that tells
// of a function not open yet comes before the button acts, and leaves the menu for another choice.
TEST_F(HudTest, AMainMenuButtonsBoxInPlaceOfAWindowTakesTheMenuAlongAndTheNextTapReachesTheTopIcons) {
    record().setMajorCity(true);
    hudPart(&MainUI::getShortCutBar)->showCutBar(1200, true);
    ASSERT_EQ(MercenaryList::getInstance()->getListNum(), 0);
    // The settings' script, which a tap runs anew, tells of a refusal where it would open its window.
    rig::mountFiles({{"luacode/SystemSetMainUI.lua", R"(
        SystemSetMainUI = SystemSetMainUI or {}
        function SystemSetMainUI.showSystemSetMainUIForm()
            TopLayer:getInstance():addQueMessage(VLMessage:new(PopUpUI2:createPopUpUI("ok", "Not during a fight")))
        end
    )"}});
    const auto lockTheAllies = [](bool locked) {
        const Wire gates = locked ? Wire().u32(1).u32(200).u32(99).u8(0).str("").u8(0) : Wire().u32(0);
        UtilExt::setFunctionLimitInfo(&decode<GameFunctionLimitNetMsg>(gates)->getFunctionLimitInfo().value());
    };
    const struct {
        const char* way;
        const char* button;
        /// What answers the box; none for the back key.
        const char* box;
        bool locked;
    } boxes[] = {
        {"the Allies without a mercenary", "MainMenuUI/2", "PopUpUI2/but1", false},
        {"the Allies' box closed by its cross", "MainMenuUI/2", "PopUpUI2/close", false},
        {"the Allies' box closed by the back key", "MainMenuUI/2", nullptr, false},
        {"a script's notice", "MainMenuUI/9", "PopUpUI2/but1", false},
        {"a function not open yet", "MainMenuUI/2", "PopUpUI/but1", true},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.way);
        lockTheAllies(box.locked);
        tap("TouchHeroIcon/nk2");
        pass(1.5f);
        ASSERT_TRUE(sees("MainMenuUI"));
        tap(box.button);
        pass(1);
        ASSERT_TRUE(TopLayer::getInstance()->getPopUp()) << "no box came";
        ASSERT_TRUE(sees("MainMenuUI")) << "the menu went before the box was answered";
        if (box.locked) {
            EXPECT_TRUE(sees("PopUpUI/\"Allies join you from level 99.\"")) << "the lock did not name the Allies";
        }
        box.box ? tap(box.box) : pressBack();
        pass(1);
        ASSERT_FALSE(TopLayer::getInstance()->getPopUp());
        if (box.locked) {
            EXPECT_TRUE(sees("MainMenuUI")) << "the menu went with the word that a function is not open";
            EXPECT_TRUE(node<MainMenuUI>("MainMenuUI")->isFullVisible());
            tap("MainMenuUI/close");
            pass(1);
            continue;
        }
        EXPECT_FALSE(sees("MainMenuUI")) << "the menu stayed over the top icons";
        ASSERT_TRUE(sees("bt3"));
        const engine::Point standing = hero().getPosition();
        tapAt(centre("bt3"));
        pass(1);
        EXPECT_TRUE(sees("ActivityModule")) << "the tap on the icon did not open the activities";
        frames(30);
        EXPECT_EQ(hero().getPosition(), standing) << "the tap on the icon walked the hero";
        gameScene().removeAllUIComponent();
        pass(1);
    }
}

// Only the window that the menu opened takes it along: one that something else opens over it, beside it or in its
// place, leaves it as it was once it has gone. The settings, opened by a script, are the menu's too.
TEST_F(HudTest, TheMainMenuClosesWithTheWindowThatItOpenedAndNoOther) {
    desktop::offerWindowsToScripts();
    tap("TouchHeroIcon/nk2");
    pass(1.5f);
    ASSERT_TRUE(sees("MainMenuUI"));
    for (const bool hidesOthers : {false, true}) {
        SCOPED_TRACE(hidesOthers ? "a window in its place" : "a window over it");
        auto* other = engine::make<MenuController>();
        gameScene().addUIComponent(other, hidesOthers);
        pass(1);
        ASSERT_EQ(sees("MainMenuUI"), !hidesOthers);
        other->setClosed();
        pass(1.5f);
        EXPECT_TRUE(sees("MainMenuUI")) << "the menu closed with a window that it had not opened";
        EXPECT_TRUE(node<MainMenuUI>("MainMenuUI")->isFullVisible());
    }
    tap("MainMenuUI/9");
    pass(1);
    ASSERT_EQ(GameMenu::getGameMenu()->getChildren().size(), 2u) << "the settings over the menu";
    pressBack();
    pass(1.5f);
    EXPECT_FALSE(sees("MainMenuUI")) << "the menu came back over the HUD";
    EXPECT_TRUE(sees("TouchWheel"));
}

// Every window that the host names closes by the back key, or is on its way out, whatever it shows by then: none stays
// for want of a control that the key knows, the player's way out being its close or what it names in its stead.
TEST_F(HudTest, EveryNamedWindowLeavesByTheBackKey) {
    for (const std::string& name : desktop::windowNames()) {
        SCOPED_TRACE(name);
        desktop::openWindow(name);
        pass(1.5f);
        TopMessage::getInstance()->closeNetWaiting();
        std::vector<engine::Weak<ui::VLFormBase>> shown;
        for (const engine::Ref<engine::Node>& child : GameMenu::getGameMenu()->getChildren()) {
            if (auto* window = dynamic_cast<ui::VLFormBase*>(child.get()); window && window->isVisible()) {
                shown.emplace_back(window);
            }
        }
        pressBack();
        pass(1.5f);
        for (const engine::Weak<ui::VLFormBase>& window : shown) {
            const auto* game = dynamic_cast<const MenuController*>(window.get());
            EXPECT_FALSE(window && window->getParent() && window->isVisible() && !(game && game->isLeaving()));
        }
        gameScene().removeAllUIComponent();
        TopLayer::getInstance()->removeAllChildren();
        pass(1);
    }
}

TEST_F(HudTest, TheBackKeyClosesWhatIsInFrontAndAsksToLeaveOnlyWithNothingOpen) {
    struct Plain : MenuController {
        using MenuController::confirm;
    };
    const GameMenu* windows = GameMenu::getGameMenu();
    open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, ChildMenuUI::kBag));
    auto* front = open(engine::make<Plain>());

    // A question with a way out is answered by it, and the window that asked stays.
    bool agreed = false;
    front->confirm("Sure?", [&] { agreed = true; });
    pass(0.5f);
    ASSERT_EQ(count("PopUpUI"), 1u);
    pressBack();
    pass(0.5f);
    EXPECT_EQ(count("PopUpUI"), 0u);
    EXPECT_FALSE(agreed);
    EXPECT_TRUE(sees("Plain"));

    // A dialog with one answer keeps the key: nothing beneath it closes, and nothing asks to leave.
    PopUpUI::createPopUpUI("ok", "", "Only this", front)->enqueue();
    pass(0.5f);
    pressBack();
    pass(0.5f);
    EXPECT_EQ(count("PopUpUI"), 1u);
    EXPECT_TRUE(sees("\"Only this\""));
    EXPECT_TRUE(sees("Plain"));
    tap("PopUpUI/but1");
    pass(0.5f);

    // The windows close from the front, then the game asks.
    pressBack();
    pass(1);
    EXPECT_FALSE(sees("Plain"));
    EXPECT_TRUE(sees("ChildMenuUI"));
    EXPECT_EQ(count("PopUpUI"), 0u);
    pressBack();
    pass(1);
    EXPECT_FALSE(windows->isShown());
    EXPECT_EQ(count("PopUpUI"), 0u);
    pressBack();
    pass(0.5f);
    EXPECT_EQ(count("PopUpUI"), 1u);
    EXPECT_TRUE(sees("\"Leave the game?\""));

    // On the question the key does nothing: the question stays until one of its own buttons answers it, and no other
    // is raised behind it.
    pressBack();
    pass(0.5f);
    EXPECT_EQ(count("PopUpUI"), 1u);
    EXPECT_TRUE(sees("\"Leave the game?\"")) << "a second back key answered the question to quit";
    EXPECT_FALSE(desktop::exitRequested());
    tap("PopUpUI/but2");
    pass(0.5f);
    EXPECT_EQ(count("PopUpUI"), 0u);
    EXPECT_FALSE(desktop::exitRequested());
    EXPECT_EQ(GameMenu::getGameMenu(), windows) << "the game goes on";
}

TEST_F(HudTest, ALockedTabLeavesThePageAndItsTab) {
    /// Its first page is open to all.
    struct Mounts : ChildMenuUI {
        Node* getFunctionNode(int id) override {
            return id == kMounts ? Node::create() : ChildMenuUI::getFunctionNode(id);
        }
    };
    auto* menu = engine::make<Mounts>();
    menu->initMenu(ChildMenuUI::kMountFrame);
    menu->createFunctionUI(menu->initButton(0));
    const engine::Node* page = open(menu)->getCurrentUINode();
    ASSERT_NE(page, nullptr);

    tap("tab71");
    EXPECT_NE(page->getParent(), nullptr) << "the page stays";
    EXPECT_EQ(menu->getCurrentUINode(), nullptr) << "but is no longer the current one";
    EXPECT_TRUE(menu->isChecked("tab70"));
    EXPECT_FALSE(menu->isChecked("tab71"));

    record().setCornerInfo(kCornerTypeRiderTrain, 1, true);
    EXPECT_TRUE(sees("tab70/xbt1"));
    saveScreenshot("hud-frame");
}

TEST_F(HudTest, TheBountyFrameClearsItsBadgeAndShowsTheCountItIsTold) {
    record().setCornerInfo(21, 1, false);
    open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kBountyFrame, ChildMenuUI::kCaravan));
    EXPECT_EQ(record().getCornerInfo(21), 0);
    EXPECT_FALSE(sees("tab31/xbt1"));
    NotificationCornerInfoUpdated::create(9, 3)->post();  // nothing stored: the badge shows what it is told
    EXPECT_TRUE(sees("tab31/xbt1"));
    NotificationCornerInfoUpdated::create(9, 0)->post();
    EXPECT_FALSE(sees("tab31/xbt1"));
}

TEST_F(HudTest, AnNpcListsTheServersEntriesFirstAndInReverse) {
    const uint64_t npc = entity(0, 7);
    server.takeRequests();
    openWindow(NpcMenu::createNpcMenu(npc, 1u << (30 - 3) | 1u << (29 - 3), "Bertha"));
    server.expect(0x3606, Wire().u64(npc));
    server.expect(0x3604, Wire().u64(npc));
    server.reply(0x3607, Wire().str("Well met, traveller. What brings you to these parts?").u16(1));
    EXPECT_FALSE(sees("title"));
    server.reply(0x3605, Wire().u8(2).u32(1).str("A").u32(2).str("B"));
    pass(0.5f);
    EXPECT_EQ(text("slotLabel1") + text("slotLabel2") + text("slotLabel3"), "BAFirst raid");
    saveScreenshot("hud-npc");

    tap("TapButtonSlot3");
    server.expect(0x3882, Wire().u8(1));
    server.reply(0x3883);
    tapAt({480, 400});
    pass(0.5f);
    EXPECT_FALSE(gameScene().isOpenUI());
}

TEST_F(HudTest, LeavingTheMapAsksFirst) {
    server.takeRequests();
    tap("bt8");
    settle();
    server.expectNothing();
    tap("but1");
    server.expect(0x5004);
}

TEST_F(HudTest, TopIconsShowTheirBadgesOnlyOverThemselvesAndTakeUpAnAutomaticFightOnlyWhereItIsUnlocked) {
    MainUIShortcutBar& bar = *MainUI::current()->getShortCutBar();
    const auto* layout = dynamic_cast<const ui::UESurfaceNode*>(bar.getChildren().front().get());
    ASSERT_TRUE(layout);
    const auto shown = [layout](const char* name) { return layout->getUENode(name)->isVisible(); };
    const auto lockAutoFight = [](bool locked) {
        const Wire gates = locked ? Wire().u32(1).u32(2700).u32(99).u8(0).str("").u8(0) : Wire().u32(0);
        UtilExt::setFunctionLimitInfo(&decode<GameFunctionLimitNetMsg>(gates)->getFunctionLimitInfo().value());
    };

    // The hero is on a field, where the activities have no icon: a badge for them waits until the icon shows.
    record().setCornerInfo(8, 2, true);
    EXPECT_FALSE(shown("bt3"));
    EXPECT_FALSE(shown("xbt3"));
    bar.showCutBar(1200, true);
    EXPECT_TRUE(shown("bt3"));
    EXPECT_TRUE(shown("xbt3"));

    // The world boss's icon is for fields only.
    record().setMajorCity(true);
    bar.showCutBar(MainUIShortcutBar::kWorldBossFunction, true);
    EXPECT_FALSE(shown("bt13"));
    record().setMajorCity(false);
    bar.showCutBar(MainUIShortcutBar::kWorldBossFunction, true);
    EXPECT_TRUE(shown("bt13"));

    engine::settings::setBool("autoAttack", true);
    lockAutoFight(true);
    bar.initFunctionIcon();
    EXPECT_EQ(std::pair(shown("bt10"), shown("bt11")), std::pair(true, false));
    EXPECT_FALSE(record().getAutoAttack());
    lockAutoFight(false);
    bar.initFunctionIcon();
    EXPECT_EQ(std::pair(shown("bt10"), shown("bt11")), std::pair(false, true));
    EXPECT_TRUE(record().getAutoAttack());

    NotificationShowMainMenuUI::create(true)->post();
    EXPECT_FALSE(bar.isVisible());
    NotificationShowMainMenuUI::create(false)->post();
    EXPECT_TRUE(bar.isVisible());
}

// On a field both the daily tasks and the automatic fight have an icon: neither lies on the other, where the one drawn
// last hid the other but for the ends of its caption, which then stood across its own.
TEST_F(HudTest, TheTopIconsThatShowOnAFieldStandApart) {
    UtilExt::setFunctionLimitInfo(&decode<GameFunctionLimitNetMsg>(Wire().u32(0))->getFunctionLimitInfo().value());
    MainUIShortcutBar& bar = *MainUI::current()->getShortCutBar();
    bar.initFunctionIcon();
    bar.showCutBar(MainUIShortcutBar::kWorldBossFunction, true);
    frames();
    const auto* layout = dynamic_cast<const ui::UESurfaceNode*>(bar.getChildren().front().get());
    ASSERT_TRUE(layout);
    std::vector<std::pair<int, engine::Rect>> shown;
    for (int number = 1; number <= 16; ++number) {
        if (const engine::Node* icon = layout->getUENode("bt" + std::to_string(number)); icon && icon->isVisible()) {
            shown.emplace_back(number, screenBoxOf(*icon));
        }
    }
    ASSERT_GE(shown.size(), 4u) << "the way home, the daily tasks, the automatic fight and the world boss";
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i].second.intersectsRect(shown[j].second))
                << "bt" << shown[i].first << " and bt" << shown[j].first;
        }
    }
}

// The hero's hit points are read on the smallest screen too, where the design area is scaled to three quarters: their
// letters stood 9 pixels high there, tiny grey on the green of the bar.
TEST_F(HudTest, TheHerosHitPointsCanBeReadOnTheSmallestScreen) {
    frames(2);
    const engine::Label* figure = node<ui::UEPLabel>("TouchHeroIcon/xue1")->getLabel();
    ASSERT_EQ(figure->getString(), "800/1000");
    const engine::Size design = engine::Director::instance().getWinSize();
    const float scale = std::min(800 / design.width, 480 / design.height);
    const engine::Point up =
        figure->convertToWorldSpace({0, figure->getFontSize()}) - figure->convertToWorldSpace({0, 0});
    EXPECT_GE(std::hypot(up.x, up.y) * scale, 10);
}

// A map where players may fight, a hard chapter and an enemy guild's grounds are named in red on the banner's shade: in
// pure red, or the darker red of the chapter, the names sank into their outlines.
TEST_F(HudTest, TheBannersRedNamesCanBeReadInTheirOutlines) {
    record().setMapPromptStr1("Goblin Meadow");
    record().setMapPromptStr2("Players may fight");
    record().setIsEnemyMap(true);
    for (const int type : {3, 12, 100}) {
        SCOPED_TRACE(type);
        gameScene().showChangeMapPrompt(type);
        pass(1);
        ASSERT_TRUE(sees("PassMapPrompt/mz") || sees("PassMapPrompt/md") || sees("PassMapPrompt/kmd1"));
        for (const char* name : {"PassMapPrompt/mz", "PassMapPrompt/md", "PassMapPrompt/kmd1"}) {
            if (const auto* label = sees(name) ? node<ui::UEPLabel>(name) : nullptr) {
                const engine::TextStyle& style = label->getLabel()->getStyle();
                ASSERT_TRUE(label->getLabel()->isBordered()) << name;
                EXPECT_TRUE(rig::isReadableRedIn(style.textColor & 0xFFFFFF, style.borderColor & 0xFFFFFF)) << name;
            }
        }
    }
}

// On a guild raid the blood stones show with the automatic fight, whose icon's place lies across theirs: the icon keeps
// its place, and the stones and their count, however long, stand beside it, on every screen and as the fight is
// turned on and off.
TEST_F(HudTest, OnAGuildRaidTheBloodStonesStandClearOfTheTopIcons) {
    UtilExt::setFunctionLimitInfo(&decode<GameFunctionLimitNetMsg>(Wire().u32(0))->getFunctionLimitInfo().value());
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        resizeWindow(width, height);
        travel({.mapType = kMapTypeLegionRaid});
        MainUIShortcutBar& bar = *MainUI::current()->getShortCutBar();
        bar.refreshBloodStone(12345);
        const auto* layout = dynamic_cast<const ui::UESurfaceNode*>(bar.getChildren().front().get());
        ASSERT_TRUE(layout);
        for (const char* fight : {"bt10", "bt11"}) {
            tap(fight);
            frames();
            ASSERT_TRUE(sees("\"12345\""));
            const engine::Rect icon = screenBoxOf(*node(fight == std::string("bt10") ? "bt11" : "bt10"));
            EXPECT_FALSE(screenBoxOf(*layout->getUENode("nnmk")).intersectsRect(icon));
            EXPECT_FALSE(screenBoxOf(*layout->getUENode("rym3")).intersectsRect(icon));
            EXPECT_TRUE(ui::seenScreen().containsPoint(centre("rym3")));
        }
        saveScreenshot("hud-guild-raid-" + std::to_string(width));
    }
}

TEST_F(HudTest, TheHoldingGuildsBannerFollowsTheMaps) {
    record().setMapPromptStr1("Goblin Fields");
    record().setMapPromptStr2("Levels 1 to 5");
    record().setCurrMapLegionName("Lanterns");
    gameScene().showChangeMapPrompt(1);
    MainUI::current()->addEquipRepairFrame();
    RepairWarning::getInstance()->setMailIcon(true);
    pass(1);
    EXPECT_EQ(text("PassMapPrompt"), "Goblin Fields Levels 1 to 5");
    saveScreenshot("hud-banner");
    pass(5);
    EXPECT_EQ(text("kmd1"), "Lanterns");
    pass(5);
    EXPECT_FALSE(sees("PassMapPrompt"));
}

// The banner lies under the windows: under one open on arrival, as the map that sent the hero, it waits unseen however
// long the window stays, and greets him for its whole time once he has closed it. One that a window opens over in its
// time goes on where it stopped.
TEST_F(HudTest, TheBannerOfAMapWaitsUnderAWindowUntilItCloses) {
    record().setMapPromptStr1("Goblin Fields");
    auto* map = open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, ChildMenuUI::kBag));
    gameScene().showChangeMapPrompt(1);
    pass(8);
    EXPECT_FALSE(sees("PassMapPrompt"));
    map->setClosed();
    pass(2.5f);
    EXPECT_TRUE(sees("PassMapPrompt"));

    auto* bag = open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, ChildMenuUI::kBag));
    pass(4);
    EXPECT_FALSE(sees("PassMapPrompt"));
    bag->setClosed();
    pass(1.5f);
    EXPECT_TRUE(sees("PassMapPrompt"));
    pass(3);
    EXPECT_FALSE(sees("PassMapPrompt"));
}

// The banner and a result that plays over the screen, as "Quest accepted", take turns: one that comes while a result
// plays waits unseen and greets the player for its whole time after it, and one that a result comes over in its time
// goes on where it stopped.
TEST_F(HudTest, TheBannerOfAMapAndAResultTakeTurns) {
    record().setMapPromptStr1("Goblin Fields");
    gameScene().addEffect(kEffectMissionAccept, 0);
    gameScene().showChangeMapPrompt(1);
    pass(1);
    EXPECT_FALSE(sees("PassMapPrompt"));
    EXPECT_TRUE(passUntil([] { return sees("PassMapPrompt"); }, 1));
    EXPECT_TRUE(gameScene().resultsOnScreen().empty());
    pass(2);
    gameScene().addEffect(kEffectMissionComplete, 0);
    pass(1);
    EXPECT_FALSE(sees("PassMapPrompt"));
    pass(1);
    EXPECT_TRUE(sees("PassMapPrompt"));
    pass(2);
    EXPECT_TRUE(sees("PassMapPrompt"));
    pass(1.5f);
    EXPECT_FALSE(sees("PassMapPrompt"));
}

// A result stands where it always plays, though the banner of a map shows there as it comes: the banner gives way to
// it, hiding while it plays, rather than the result to the banner, even in the frame before the banner has hidden.
TEST_F(HudTest, AResultStandsInItsPlaceOverTheBannerOfAMap) {
    const auto firstFrame = [this] {
        gameScene().addEffect(kEffectMissionAccept, 0);
        frames(1);
        return gameScene().resultsOnScreen();
    };
    const std::vector<engine::Rect> alone = firstFrame();
    ASSERT_EQ(alone.size(), 1U);
    ASSERT_TRUE(passUntil([] { return gameScene().resultsOnScreen().empty(); }, 4));
    record().setMapPromptStr1("Goblin Fields");
    gameScene().showChangeMapPrompt(1);
    pass(0.2f);
    ASSERT_TRUE(sees("PassMapPrompt/mz"));
    ASSERT_TRUE(alone.front().intersectsRect(screenBoxOf(*node("PassMapPrompt/nk"))));
    EXPECT_EQ(firstFrame(), alone);
    EXPECT_FALSE(sees("PassMapPrompt"));
}

// A window that looks for its place among what the screen shows, as a task's offer box as it opens, reads the screen
// as it would without the banner of a map: the banner waits under it, and a window moved off the banner would stay
// moved off it once it has hidden.
TEST_F(HudTest, AWindowThatLooksForItsPlaceLeavesNoBannerOfAMap) {
    record().setMapPromptStr1("Goblin Fields");
    gameScene().showChangeMapPrompt(1);
    pass(0.2f);
    ASSERT_TRUE(sees("PassMapPrompt/mz"));
    const engine::Rect banner = screenBoxOf(*node("PassMapPrompt/nk"));
    const auto liesOnTheBanner = [&](const Kept& kept) {
        return std::ranges::any_of(kept.words, [&](const engine::Rect& box) { return box.intersectsRect(banner); });
    };
    // A notice that is no window leaves it.
    ASSERT_TRUE(liesOnTheBanner(whatTheScreenShows(nullptr)));
    // A window opens over it, and asks in the frame in which the banner has yet to hide.
    engine::Node* window = engine::create<MenuController>();
    gameScene().addUIComponent(window);
    const Kept asOpened = whatTheScreenShows(window);
    frames(2);
    ASSERT_FALSE(sees("PassMapPrompt"));
    EXPECT_FALSE(liesOnTheBanner(asOpened));
    EXPECT_EQ(asOpened.words, whatTheScreenShows(window).words);
}

// The banner of the map that the hero leaves, waiting under a window, goes with that map: on the next one only its own
// banner greets him, for its whole time.
TEST_F(HudTest, TheBannerThatWaitsUnderAWindowGoesWithItsMap) {
    record().setMapPromptStr1("Goblin Fields");
    open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, ChildMenuUI::kBag));
    gameScene().showChangeMapPrompt(1);
    pass(1);
    ASSERT_FALSE(sees("PassMapPrompt"));
    travel({.name = "Emberwatch", .promptType = 1, .prompt = Wire().str("").u8(0)});
    pass(1);
    EXPECT_EQ(count("PassMapPrompt"), 1u);
    EXPECT_EQ(text("PassMapPrompt/mz"), "Emberwatch");
    EXPECT_FALSE(sees("\"Goblin Fields\""));
    pass(3);
    EXPECT_TRUE(sees("PassMapPrompt"));
    pass(3);
    EXPECT_FALSE(sees("PassMapPrompt"));
    EXPECT_FALSE(sees("\"Goblin Fields\""));
}

TEST_F(HudTest, AMapIsGreetedUnlessTheGreetingIsSkippedOnceAndAPromptOfNoTypeIsNone) {
    record().setMapPromptType(13);
    gameScene().showChangeMapPrompt(0);
    EXPECT_FALSE(sees("PassMapPrompt"));
    EXPECT_EQ(record().getMapPromptType(), 13);

    // A field whose name is the first line of its banner.
    const WireMap field{.promptType = 1, .prompt = Wire().str("Lanterns").u8(4)};
    record().setIsCloseMapWeatherPrompt(true);
    travel(field);
    EXPECT_FALSE(sees("PassMapPrompt"));
    EXPECT_FALSE(record().getIsCloseMapWeatherPrompt());
    travel(field);
    EXPECT_TRUE(sees("PassMapPrompt"));
    EXPECT_EQ(record().getMapPromptType(), 0);
}

TEST_F(HudTest, TheWarningIconsCloseUpOverThoseThatAreHidden) {
    MainUI::current()->addEquipRepairFrame();
    RepairWarning& row = *RepairWarning::getInstance();
    row.setMailIcon(true);
    row.setEquipChangePopupShow(true);
    // The sample's icons stand 44 apart from x 88, after the durability canvas, which is 88 wide.
    const auto places = [] {
        std::string xs;
        for (const char* icon : {"youjian", "jiantou", "chengshu", "zbtx"}) {
            xs += sees(icon) ? std::to_string(static_cast<int>(node(icon)->getPositionX())) + " " : "- ";
        }
        return xs;
    };
    EXPECT_FALSE(sees("naijiu"));
    EXPECT_EQ(places(), "176 - - 396 ");

    record().equipBreakFlag[2] = 2;
    row.updateEquipIcon();
    EXPECT_TRUE(sees("naijiu"));
    EXPECT_EQ(places(), "88 - - 308 ");

    record().levelUpTip = true;
    hero().setLevel(9);
    row.setLvUpShow(true);
    EXPECT_FALSE(record().levelUpTip);
    EXPECT_EQ(places(), "88 - - 308 ");
    hero().setLevel(10);
    row.setLvUpShow(true);
    EXPECT_EQ(places(), "88 132 - 264 ");
}

// A result gives way to nothing that the overlay shows: the line of warning, there first, moves off it, and both are
// read, as the mark of a task done and the word that a lost reply was asked again.
TEST_F(HudTest, TheLineOfWarningLeavesAResultThatPlays) {
    warn(
        "The smith's forge has gone cold, and the blades that he was asked for wait on his bench, half made, until the "
        "coal "
        "comes back from the mine.");
    pass(0.1f);
    const engine::Rect before = screenBoxOf(*node("TopMessage/\"The smith's forge\""));
    gameScene().addEffect(kEffectMissionComplete, 0);
    pass(0.6f);
    const std::vector<engine::Rect> results = gameScene().resultsOnScreen();
    ASSERT_EQ(results.size(), 1U);
    ASSERT_TRUE(results.front().intersectsRect(before)) << "the result plays elsewhere: the case is not shown";
    EXPECT_FALSE(results.front().intersectsRect(screenBoxOf(*node("TopMessage/\"The smith's forge\""))));
}

TEST_F(HudTest, ResultsPlayInTurnAndStrengtheningReplacesItsOwn) {
    const auto playing = [] { return node<PlayEffectData>("PlayEffectData")->getEffectType(); };
    gameScene().addEffect(99, 0);  // has no file, and must not hold the others up
    gameScene().addEffect(kEffectWin, 0);
    gameScene().addEffect(kEffectStrengthenComplete, 0);
    gameScene().addEffect(kEffectSkillLevelUp, 0);
    pass(0.6f);
    EXPECT_EQ(playing(), kEffectWin);
    saveScreenshot("hud-result");
    pass(1.2f);
    EXPECT_EQ(playing(), kEffectStrengthenComplete);
    gameScene().addEffect(kEffectStrengthenFailed, 0);
    EXPECT_EQ(playing(), kEffectStrengthenFailed);
    pass(2);
    EXPECT_EQ(gameScene().getEffectManage()->getChildrenCount(), 0);
}

TEST_F(HudTest, AStrengtheningResultWaitsBehindAVictory) {
    const auto playing = [] { return node<PlayEffectData>("PlayEffectData")->getEffectType(); };
    gameScene().addEffect(kEffectWin, 0);
    gameScene().addEffect(kEffectStrengthenFailed, 0);
    EXPECT_EQ(playing(), kEffectWin);
    EXPECT_TRUE(passUntil([&] { return count("PlayEffectData") == 1 && playing() == kEffectStrengthenFailed; }, 3));
}

TEST_F(HudTest, PartsAreShownByFlagsAndByKindAndTheGuildWarsPanelTakesTheTasksPlace) {
    MainUI* hud = MainUI::current();
    ASSERT_TRUE(hud->getTaskFrame() && hud->getRightPad() && hud->getSmallMap() && hud->getGvgTaskPanel());
    EXPECT_FALSE(hud->getGvgTaskPanel()->isVisible());
    EXPECT_EQ(hud->getRepairWarning(), nullptr);

    hud->showUINode(false, true, false, false, true, false, false, true, false);
    EXPECT_TRUE(hud->getTouchWheel()->isVisible());
    EXPECT_FALSE(hud->getRightPad()->isVisible());
    EXPECT_TRUE(hud->getSmallMap()->isVisible());
    EXPECT_FALSE(hud->getTaskFrame()->isVisible());
    EXPECT_FALSE(hud->getShortCutBar()->isVisible());
    hud->showUINode(true, false, false, false, false, false, false, false, false);
    EXPECT_TRUE(hud->getRightPad()->isVisible());
    EXPECT_TRUE(hud->getTaskFrame()->isVisible());
    EXPECT_TRUE(hud->getShortCutBar()->isVisible());

    for (const int kind : {9, -1, 100}) {
        hud->setUiVisibleByType(kind, false);
    }
    EXPECT_TRUE(hud->getTouchWheel()->isVisible() && hud->getRightPad()->isVisible() &&
                hud->getSmallMap()->isVisible() && hud->getTaskFrame()->isVisible());
    hud->setUiVisibleByType(MainUI::kTasks, false);
    EXPECT_FALSE(hud->getTaskFrame()->isVisible());
    EXPECT_TRUE(hud->getSmallMap()->isVisible());

    GVGTargetData target;
    target.setTargetDesc("Hold the gate");
    hud->showGVGTaskPanel(true, {target});
    EXPECT_FALSE(hud->getTaskFrame()->isVisible());
    EXPECT_TRUE(hud->getGvgTaskPanel()->isVisible());
    ASSERT_EQ(hud->getGvgTaskPanel()->getTargetListData().size(), 1u);
    // Showing the HUD again, as a window that closes does, or the main menu's closing leaves the task frame under the
    // targets hidden.
    hud->showUINode(true, false, false, false, false, false, false, false, false);
    hud->setUiVisibleByType(MainUI::kTasks, true);
    EXPECT_FALSE(hud->getTaskFrame()->isVisible());
    NotificationShowMainMenuUI::create(true)->post();
    NotificationShowMainMenuUI::create(false)->post();
    EXPECT_FALSE(hud->getTaskFrame()->isVisible());
    EXPECT_TRUE(hud->getGvgTaskPanel()->isVisible());
    hud->showGVGTaskPanel(false, {target, target});
    EXPECT_TRUE(hud->getTaskFrame()->isVisible());
    EXPECT_FALSE(hud->getGvgTaskPanel()->isVisible());
    EXPECT_EQ(hud->getGvgTaskPanel()->getTargetListData().size(), 2u);
}

TEST_F(HudTest, TheExperienceBarFillsWithTheHerosShareAndStopsFull) {
    auto* bar = MainUI::current()->getChildByTag<UIProgressTimer>(1);
    ASSERT_TRUE(bar);
    const float full = bar->getContentSize().width;
    const auto filled = [bar] { return bar->getChildByTag(1)->getContentSize().width; };
    hero().setMaxExp(1000);
    for (const auto& [exp, share] : {std::pair{0u, 0.0f}, {250u, 0.25f}, {1000u, 1.0f}, {4000u, 1.0f}}) {
        hero().setExp(exp);
        frames();
        EXPECT_FLOAT_EQ(filled(), full * share) << exp;
    }
}

TEST_F(HudTest, OnATrialTowerTheHudHasNoTaskFrameAndShowingEverythingLeavesItOut) {
    travel({.mapType = kMapTypTrialTower});
    MainUI* hud = MainUI::current();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->getTaskFrame(), nullptr);
    hud->setTaskFrameVisible(true);
    hud->setUiVisibleByType(MainUI::kTasks, true);
    hud->showUINode(true, false, false, false, false, false, false, false, false);
    EXPECT_EQ(hud->getTaskFrame(), nullptr);
    EXPECT_TRUE(hud->getRightPad()->isVisible());
}

// The HUD's controls are read by one walk, with where each shows: the joystick by its ring, though it takes its touches
// through the world, a skill's button with the pictures that it holds, and neither a control that is held back nor a
// plain picture, as the experience bar's strip. Every notice leaves the same ones that take a touch of their own.
TEST_F(HudTest, TheWalkOfTheHudsControlsTellsTheJoystickTheButtonsAndNoPlainPicture) {
    MainUI* hud = MainUI::current();
    ASSERT_TRUE(hud);
    TouchWheel* wheel = hud->getTouchWheel();
    engine::Node* skill = hud->getRightPad()->getSkillButton(0);
    ASSERT_TRUE(wheel->isVisible());
    ASSERT_TRUE(skill && skill->isVisible());
    const auto listed = [](const engine::Node& node) {
        const std::vector<HudControl> controls = controlsOfTheHud();
        return std::ranges::find(controls, &node, &HudControl::node) != controls.end();
    };

    const std::vector<HudControl> controls = controlsOfTheHud();
    const auto joystick = std::ranges::find(controls, wheel, &HudControl::node);
    ASSERT_NE(joystick, controls.end());
    EXPECT_FALSE(joystick->hitTested);
    EXPECT_EQ(joystick->box, screenBoxOf(*wheel->getPlayerHelpNode("")));
    const std::vector<engine::Rect> beneath = controlsBeneath(nullptr);
    for (const HudControl& control : controls) {
        EXPECT_EQ(std::ranges::find(beneath, control.box) != beneath.end(), control.hitTested)
            << "a notice leaves the control at " << control.box.getMinX() << ", " << control.box.getMinY()
            << " as it takes its touches";
    }
    const HudControl* ofTheSkill = controlHolding(*skill, controls);
    ASSERT_NE(ofTheSkill, nullptr) << "the skill's button is a control";
    EXPECT_TRUE(ofTheSkill->hitTested);
    for (const engine::Ref<engine::Node>& picture : ofTheSkill->node->getChildren()) {
        EXPECT_EQ(controlHolding(*picture, controls), ofTheSkill) << "a picture of the button is the button's";
    }
    const engine::Node* strip = hud->getChildByTag(2);
    ASSERT_NE(strip, nullptr) << "the experience bar's strip";
    EXPECT_EQ(controlHolding(*strip, controls), nullptr);

    hud::holdBack(*ofTheSkill->node);
    EXPECT_FALSE(listed(*ofTheSkill->node)) << "a control held back is not shown";
    hud::giveBack(*ofTheSkill->node);
    EXPECT_TRUE(listed(*ofTheSkill->node));
}

}  // namespace
