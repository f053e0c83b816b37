#include <algorithm>
#include <chrono>
#include <cmath>

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/standalone/SkillResponses.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskData.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/Readable.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {
namespace {

using rig::Wire;

class UtilTest : public rig::GameTest {
protected:
    struct Gate {
        uint32_t function;
        uint32_t level;
        uint8_t task = 0;
        uint8_t vip = 0;
    };

    static void setGates(std::initializer_list<Gate> gates) {
        Wire body = Wire().u32(static_cast<uint32_t>(gates.size()));
        for (const Gate& gate : gates) {
            body = body.u32(gate.function).u32(gate.level).u8(gate.task).str("").u8(gate.vip);
        }
        UtilExt::setFunctionLimitInfo(&*rig::decode<GameFunctionLimitNetMsg>(body)->getFunctionLimitInfo());
    }
    /// A module whose every function stores its name and arguments in the global `called`.
    static std::pair<std::string, std::string> spy(const std::string& module) {
        return {"luacode/" + module + ".lua", module +
                                                  " = setmetatable({}, {__index = function(_, name) return "
                                                  "function(...) called = table.concat({name, ...}, ' ') end end})"};
    }
};

TEST(TimeTextTest, RoundsUpToTheSmallestUnitAndFoldsIntoTheLargest) {
    constexpr auto kS = kTimeUnitSecond, kM = kTimeUnitMinutes, kH = kTimeUnitHour, kD = kTimeUnitDay;
    constexpr auto kClock = kTimeLanguageColon, kLetters = kTimeLanguageEnglish;
    const std::tuple<int, tTimeUnit, tTimeLanguage, tTimeUnit, const char*> cases[] = {
        {60, kS, kClock, kH, "60"},         {61, kS, kClock, kH, "01:01"},     {125, kS, kClock, kD, "0:02:05"},
        {3600, kS, kClock, kH, "1:00:00"},  {3600, kS, kLetters, kH, "1H"},    {90061, kS, kLetters, kD, "1D1H01M01S"},
        {59, kM, kLetters, kH, "1M"},       {3700, kM, kLetters, kH, "1H02M"}, {100000, kD, kLetters, kD, "2D"},
        {3000000, kD, kLetters, kD, "35D"}, {0, kS, kLetters, kH, "0S"},       {180000, kH, kLetters, kH, "50H"},
    };
    for (const auto& [seconds, smallest, language, largest, expected] : cases) {
        EXPECT_EQ(UtilExt::secondToString(seconds, smallest, language, largest), expected) << seconds;
    }
}

TEST_F(UtilTest, CountDownTextsRoundToTheNearestSecond) {
    EXPECT_EQ(UIUtils::standardTimeWithSeccons(3599.6f), "01:00:00");
    EXPECT_EQ(UIUtils::standardTimeWithSeccons(-3), "00:00:00");
    EXPECT_EQ(UIUtils::formatTimeWithSeccons(5), "05");
    EXPECT_EQ(UIUtils::formatTimeWithSeccons(60), "01:00");
    EXPECT_EQ(UIUtils::formatTimeWithSecconsInChinese(3605), "1h 5s");
    EXPECT_EQ(UIUtils::formatTimeWithSecconsInChinese2(90000), "1d 1h ");
    EXPECT_EQ(UIUtils::formatTimeWithSecconsInChinese2(3600), "1h 0m ");
}

TEST_F(UtilTest, TextsAndNumbers) {
    EXPECT_EQ(UtilExt::numToString(999'999), "999999");
    EXPECT_EQ(UtilExt::numToString(1'004'999), "1000k");
    EXPECT_EQ(UtilExt::numToString(1'005'000), "1010k");
    EXPECT_EQ(UtilExt::getStringNum("aé龙"), 3);
    EXPECT_EQ(UtilExt::keyGetString("a=1|b=2|", "b="), "2");
    EXPECT_EQ(UtilExt::keyGetString("a=1|b=2", "b="), "");
    EXPECT_EQ(UtilExt::keyGetString("a=1|", "c="), "");
    EXPECT_EQ(UtilExt::getSmeltItemEffect("{0%s} {1%s} {2%s}", "5|2.5|3.0"), "5 2.5 3");
    EXPECT_EQ(UtilExt::getSmeltItemEffect("", "1|2|3|4|5|6"), "<f>size error</f>");
    EXPECT_EQ(UtilExt::getMercenaryQualityStrWithOutColor(20), "Fine 10");
    EXPECT_EQ(rig::runLua("return UtilExt:secondToString(125, kTimeUnitSecond, kTimeLanguageColon, kTimeUnitHour)"),
              "02:05");
}

TEST(ColorTest, UnknownQualitiesAreWhite) {
    EXPECT_EQ(UtilExt::getTABLE_ITEMCOLOR(2), 0xFF6AA4EE);
    EXPECT_EQ(UtilExt::getTABLE_ITEMCOLOR(6), 0xFFFFFFFF);
    EXPECT_EQ(UtilExt::getTABLE_ITEMCOLOR(-1), 0xFFFFFFFF);
    EXPECT_EQ(UtilExt::getHorseColor(10), vl::COLOR_WHITE);
    EXPECT_EQ(UtilExt::getHorseColor(31), vl::COLOR_PINK);
    EXPECT_EQ(UtilExt::getHorseColor(51), vl::COLOR_WHITE);
    EXPECT_EQ(UtilExt::getHpValueViewTextColor(20, 100), vl::COLOR_YELLOW);
    EXPECT_EQ(UtilExt::getHpValueViewTextColor(5, 0), vl::COLOR_WHITE);
    EXPECT_EQ(UtilExt::getColorByHexString("FF0000"), vl::Color(1, 0, 0, 0));
}

// The hue of a colour 0xRRGGBB in degrees, and whether it has one: a grey has none.
struct Hue {
    double degrees;
    bool grey;
};
Hue hueOf(uint32_t rgb) {
    const double red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    const double most = std::max({red, green, blue}), least = std::min({red, green, blue});
    if (most == least) {
        return {0, true};
    }
    const double span = most - least;
    const double sixth = most == red     ? std::fmod((green - blue) / span + 6, 6)
                         : most == green ? (blue - red) / span + 2
                                         : (red - green) / span + 4;
    return {sixth * 60, false};
}

// Where a text is meant in a colour that sinks into the dark outline about the game's letters (pure red, the reds near
// it, the middle grey of a dimmed text, the deep blue and orange of two item qualities), it takes a colour of the same
// hue that stands out from it, in every form that a text takes the colour.
TEST(ColorTest, TheTextsColoursThatSankIntoTheirOutlinesKeepTheirHuesAndCanBeRead) {
    const struct {
        const char* what;
        uint32_t meant;
        uint32_t shown;
    } cases[] = {
        {"a warning, a foe, what is lacking", 0xFF0000, UtilExt::kTextRed},
        {"a foe's name over its figure", 0xFF1A1A, UtilExt::kTextRed},
        {"the span markup's red", 0xCC0000, UtilExt::kTextRed},
        {"a lost power", 0xFF0002, UtilExt::kTextRed},
        {"a dimmed text", 0x808080, UtilExt::kTextGrey},
        {"a blue item", 0x3D84DC, UtilExt::getTABLE_ITEMCOLOR(2) & 0xFFFFFF},
        {"an orange item", 0xEB6100, UtilExt::getTABLE_ITEMCOLOR(5) & 0xFFFFFF},
    };
    using desktop::probe::kLeastReadingContrast, desktop::probe::readingContrast;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_LT(readingContrast(test.meant, 0x000000), kLeastReadingContrast);
        EXPECT_GE(readingContrast(test.shown, 0x000000), kLeastReadingContrast);
        const Hue meant = hueOf(test.meant), shown = hueOf(test.shown);
        EXPECT_EQ(shown.grey, meant.grey);
        const double apart = std::abs(shown.degrees - meant.degrees);
        EXPECT_LE(std::min(apart, 360 - apart), 1);  // round the circle: 359.5 degrees is 0.5 from 0
    }
    EXPECT_TRUE(rig::isReadableRedIn(UtilExt::kTextRed, 0x000000));
    for (int quality = 0; quality <= 5; ++quality) {
        EXPECT_GE(readingContrast(UtilExt::getTABLE_ITEMCOLOR(quality) & 0xFFFFFF, 0x000000), kLeastReadingContrast)
            << quality;
    }

    EXPECT_EQ(vl::Color(UtilExt::kTextRed), vl::Color(1, 112 / 255.0f, 112 / 255.0f, 1));
    EXPECT_EQ(engine::Color3B(UtilExt::kTextRed), engine::Color3B::fromRGB(0xFF7070));
    EXPECT_EQ(UtilExt::kTextRed.markup(), "FFFF7070");
    EXPECT_EQ(UtilExt::getHpValueViewTextColor(19, 100), vl::Color(UtilExt::kTextRed));
}

TEST(ScriptPathTest, RefusesNamesThatLeaveTheFolder) {
    EXPECT_EQ(UtilExt::getMissionStoryLuaPath("act1/a..b"), "luascript/mission_story/act1/a..b.lua");
    for (const char* name : {"../x", "a/../../x", "a/..", "/etc/x", "a\\b", "save://x"}) {
        EXPECT_EQ(UtilExt::getLuaPath(name), "") << name;
    }
}

TEST_F(UtilTest, LooksPicturesAndSoundsUp) {
    rig::mountFiles({{"newtxt/worldmap.ini", "[general]\n1=a,b,town,0\n"},
                     {"newtxt/monsersound.ini", "[sound]\n5=x,roar,hit\n"},
                     {"newtxt/taskstory.ini", "[maplimit]\n9=,4\n"},
                     {"newtxt/skillconfig.ini", "[skillConfig]\nMAX=3\n1=3001,1\n2=3001,0\n4=3004,1\n"}});
    EXPECT_EQ(UtilExt::getMapNameForPicPath(1), "big_picture/map_name/town.png");
    EXPECT_EQ(UtilExt::getSmallMapForPicPath(1), "");
    EXPECT_EQ(UtilExt::getBossSoundForMonsterId(5, 2), "hit");
    EXPECT_EQ(UtilExt::getBossSoundForMonsterId(5, 3), "");
    EXPECT_EQ(UtilExt::getBossSoundForMonsterId(6, 1), "");
    EXPECT_EQ(UtilExt::getMapLimitForTaskIdAndType(9, 1), 0);
    EXPECT_EQ(UtilExt::getMapLimitForTaskIdAndType(9, 2), 4);
    UtilExt::initSkillConfig();
    EXPECT_EQ(UtilExt::getSkillIsCCbiAnim(3001), 1);
    EXPECT_EQ(UtilExt::getSkillIsCCbiAnim(3004), 0);
    EXPECT_EQ(UtilExt::getRoleIconMenu(11, 0, true), "ui_edit/res/big_picture/bui/tx_6.png");
    EXPECT_EQ(UtilExt::getRoleIcon(2, 0), "");
}

TEST_F(UtilTest, ASkillTableThatClaimsBillionsOfEntriesIsReadAtOnce) {
    rig::mountFiles(
        {{"newtxt/skillconfig.ini",
          "[skillConfig]\nMAX=2000000000\n010=3010,1\n 9 =3009,2\n1999999999=3001,3\n2000000001=3002,4\n"}});
    const auto started = std::chrono::steady_clock::now();
    UtilExt::initSkillConfig();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(UtilExt::getSkillIsCCbiAnim(3009), 2);
    EXPECT_EQ(UtilExt::getSkillIsCCbiAnim(3001), 3);
    EXPECT_EQ(UtilExt::getSkillIsCCbiAnim(3010), 0) << "key 10 is spelled 10";
    EXPECT_EQ(UtilExt::getSkillIsCCbiAnim(3002), 0) << "beyond MAX";
}

TEST_F(UtilTest, TheChannelFileOverridesWhatItHolds) {
    std::filesystem::remove(package.path("gs.xml"));
    package.write("gs.xml", "<gs><channel_id>x</channel_id><append_3><appid>42nd</appid></append_3><append_2/></gs>");
    UtilExt::readConfig();
    const PublicConst& constants = *PublicConst::getInstance();
    EXPECT_EQ(constants.getChannelId(), 65535);
    EXPECT_EQ(constants.getAppid(), 42);
    EXPECT_EQ(constants.getShowVer(), "1.0.0");
    EXPECT_EQ(constants.getPlatform(), 6);
}

TEST_F(UtilTest, DescribesASkillLineByLine) {
    SkillInfoReponse skill;
    skill.requirements = {{{"Strength", 4, 4}, {"Wit", 1, 3}}};
    skill.active = true;
    skill.kind = 3;
    skill.castTime = 15;
    skill.cooldown = 1205;
    skill.costs = {2, 5};
    skill.lines = {{{"first"}, {"second"}, {}}};
    EXPECT_EQ(
        UtilExt::createSkillDetailWithoutName(&skill, false)->toString(),
        "Wit:3!\n\r<Magic>\n\r<Cast: 1.50 s>\n\r<Cooldown: 2:m 0s >\n\r<Area x2:5 for Magic>\n\rsecond\n\rfirst\n\r");
}

TEST_F(UtilTest, AFunctionIsLockedByLevelTaskOrVipAndSaysSo) {
    EXPECT_TRUE(UtilExt::canOpenGameUI(1)) << "before the player is in the world";
    EXPECT_FALSE(UtilExt::canOpenAtLevel(99, 1)) << "before the table has come";

    rig::mountFiles({{"newtxt/limitalert.txt", "0=At {0%d}\n1=Lanterns open at {0%d}\n"}});
    TextParse::release();
    setGates({{1, 30}, {2, 1, FuncionLimitInfo::kTaskNotDone}, {3, 1, 0, 3}});
    EXPECT_TRUE(UtilExt::canOpenAtLevel(30, 1));
    EXPECT_TRUE(UtilExt::canOpenAtLevel(1, 4));
    EXPECT_FALSE(UtilExt::canOpenAtLevel(99, 2, false));
    EXPECT_FALSE(UtilExt::canOpenAtLevel(99, 3, true, "VIP only"));
    EXPECT_EQ(warning(), "VIP only");
    EXPECT_FALSE(UtilExt::canOpenAtLevel(29, 1));
    settle();
    EXPECT_EQ(text("neikuang"), "Lanterns open at 30");
}

TEST_F(UtilTest, ForecastsTheFunctionsOfTheNextLevel) {
    rig::mountFiles({{"newtxt/limitname.txt", "1=Arena\n2=Pets\n3=Mounts\n4=Pets\n5=Never\n"}});
    TextParse::release();
    setGates({{1, 15}, {2, 12}, {3, 12}, {4, 12}, {5, 999}});
    EXPECT_EQ(UtilExt::createTaskDataForLevel(10)->conditions.at(0).text, "Level 12 opens Pets, Mounts");
    EXPECT_EQ(UtilExt::createTaskDataForLevel(15), nullptr);
}

TEST_F(UtilTest, TheRouterCallsScriptForms) {
    rig::mountFiles({spy("MercenaryMainUI"), spy("RankListMainUI2"), spy("UnderCityMainUICCB"), spy("RewardMainUI"),
                     spy("legionAndJudianInfo"), spy("MercenaryTradeMainUI"), spy("VipFundsListUI")});
    MainController::userData->setMajorCity(true);
    const std::pair<ScreenRequest, const char*> cases[] = {
        {{200, 202, {}}, "showMainUIForm 3"},
        {{204, 0, {}}, "showMainUIForm 2"},
        {{2400, 0, {}}, "showRankListMainUIForm 2400 2401"},
        {{3102, 0, {}}, "showRankListMainUIForm 3100 3102"},
        {{1100, 0, {}}, "showUnderCityMainUIForm 0 0 -1 2"},
        {{1103, 0, {}}, "showUnderCityMainUIForm 2 0 0 0"},
        {{1101, 0, {.dungeon = {{1, 2, 3}}}}, "showUnderCityMainUIForm 1 2 3 0"},
        {{1200, 99, {}}, "showUIForm 99"},
        {{2500, 0, {.npcId = 1ull << 60}}, "showMainUIForm 1152921504606846976"},
        {{3600, 0, {}}, "showVipFundsUIForm 0 0 -1"},
        {{4700, -2, {}}, "showRewardMainUIForm 0"},
    };
    for (const auto& [request, call] : cases) {
        EXPECT_EQ(GotoUI::withMainAndSubIndex(request.main, request.sub, request.data), 1);
        EXPECT_EQ(rig::runLua("return called"), call);
    }
    EXPECT_EQ(MainController::userData->getRaidSate(), 2);
}

TEST_F(UtilTest, TheRouterRefusesWhatCannotOpen) {
    EXPECT_EQ(GotoUI::withMainAndSubIndex(900), 0);
    EXPECT_EQ(GotoUI::withMainAndSubIndex(1200, 100), 0);
    EXPECT_EQ(GotoUI::withMainAndSubIndex(2500), 0);
    EXPECT_EQ(GotoUI::withMainAndSubIndex(1303), 0);
    EXPECT_EQ(warning(), "You have no gems to set.");
    EXPECT_EQ(GotoUI::withMainAndSubIndex(1100), 1);
    EXPECT_EQ(warning(), "Dungeons can only be entered from a city.");
}

}  // namespace
}  // namespace velora
