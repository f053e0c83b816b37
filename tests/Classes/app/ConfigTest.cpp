/*
 * Checks how configuration is read, kept and saved: text tables, secured and plain ini files, the
 * player's data, names, the memory budget and the list of smoothed pictures. The order of steps
 * matters, because loaded data stays in use until it is released, removed or read again, and
 * several tests change a file in between to show just that. ConfigTest runs on the engine's
 * fixture and DynamicDataTest on the game's, where warning() gives what the player is told.
 */
#include <gmock/gmock.h>
#include <zlib.h>

#include "Classes/app/config/AntiAliasTextureSetter.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "platform/engine/services/Settings.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/ReadOnlyFolder.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/GameTest.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/device/AndroidMemInfo.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace {

using namespace velora;
using ConfigTest = rig::EngineTest;

// Builds a file of eight leading bytes and a zlib stream. compress reads the buffer's room from
// size and leaves the stream's length there, so the unused rest is cut off.
std::string secured(const std::string& text) {
    std::string stream(compressBound(text.size()), '\0');
    uLongf size = stream.size();
    compress(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    return "anything" + stream.substr(0, size);
}

// A line without = is passed over, the first 5 wins, 7 splits at its first =, the empty 8 gives
// way to a later one, and the space before 10 does no harm.
TEST_F(ConfigTest, ATextTableKeepsTheFirstTextOfEachId) {
    // The literal breaks off after \xBF, as the 1 that follows would be read as one more hex
    // digit.
    rig::mountFiles({{"txt/warning.txt",
                      "\xEF\xBB\xBF"
                      "1=Hello\r\na comment\n5=A\n5=B\n7=a=b\n8=\n8=late\n9=é=x\n 10=Need {0%d} {1%s}"}});
    const std::pair<int, const char*> cases[] = {{1, "Hello"}, {5, "A"}, {7, "a=b"}, {8, "late"}, {9, "é=x"}};
    for (const auto& [id, text] : cases) {
        EXPECT_EQ(TextParse::getString(6, id), text);
    }
    EXPECT_EQ((TextId{TextTable::Warning, 9} + 1).format(3, "gems"), "Need 3 gems");
}

TEST_F(ConfigTest, AMissNamesItselfAndATableIsReadAgainOnlyAfterRelease) {
    // Kept as a reference to show that later misses do not overwrite it. The miss also remains the
    // answer once the file exists, until release.
    const std::string& first = TextParse::getString(9, 1);
    EXPECT_EQ(TextParse::getString(50, 1), "not found string index=50 , pos=1");
    EXPECT_EQ(TextParse::getString(-1, 1), "not found string index=-1 , pos=1");
    package.write("download.txt", "1=Loading");
    EXPECT_EQ(first, "not found string index=9 , pos=1");
    EXPECT_EQ(TextParse::getString(9, 1), first);
    TextParse::release();
    EXPECT_EQ(TextParse::getString(9, 1), "Loading");
}

TEST_F(ConfigTest, SecuredAndPlainFilesLoadOnceUntilRemoved) {
    // This miss is not remembered: the same name loads as soon as the file exists.
    EXPECT_EQ(GlobalConfig::addSecurityConfig("res://system.ini"), nullptr);
    package.write("system.ini", secured("[Switch]\nDebugInfo=1\n"));
    vl::IniSimpleToolA* config = GlobalConfig::addSecurityConfig("res://system.ini");
    ASSERT_NE(config, nullptr);
    // Section and key are found whatever their case.
    EXPECT_EQ(config->GetString("switch", "debuginfo"), "1");

    package.write("system.ini", "[Switch]\nDebugInfo=2\n");
    EXPECT_EQ(GlobalConfig::addSecurityConfig("res://system.ini"), config);
    EXPECT_EQ(GlobalConfig::getString("system.ini", "Switch", "DebugInfo", "none"), "none");
    GlobalConfig::removeConfig("res://system.ini");
    EXPECT_EQ(GlobalConfig::addSecurityConfig("res://system.ini")->GetString("Switch", "DebugInfo"), "2");
}

TEST_F(ConfigTest, ThePaceHasDefaultsAndNeverDividesByZero) {
    ConfigParameter* parameters = ConfigParameter::getInstance();
    EXPECT_EQ(parameters->getGameFps(), 45u);

    package.write("config.ini",
                  secured("[GAMESPEED]\ngame=30\nbasespeed=90\n[screenvibrate]\ndistance=7\ndamping=0.5"));
    parameters->rendConfigFile();
    EXPECT_FLOAT_EQ(parameters->getGameFrameTime(), 1.0f / 30);
    // The file gives no animation rate, which reads as 0; the frame time is then 0.1 instead of 1
    // / 0.
    EXPECT_EQ(parameters->getAnimFps(), 0u);
    EXPECT_FLOAT_EQ(parameters->getAnimFrameTime(), 0.1f);
    EXPECT_EQ(parameters->getBaseSpeed(), 90u);
    EXPECT_EQ(parameters->getVibrateDis(), 7u);
    EXPECT_EQ(parameters->getVirateDamping(), 0.5f);
}

TEST_F(ConfigTest, TheMercenaryModeReplacesTheSavedFile) {
    data.write("kdata.ini", "[Old]\nkey=1\n");
    ConfigParameter::getInstance()->setMercenaryAI(2);
    ConfigParameter::getInstance()->saveDynamicData();
    // MatchesRegex must match the whole file, so anything left of [Old] would fail.
    EXPECT_THAT(data.read("kdata.ini"), testing::MatchesRegex("\xEF\xBB\xBF\\[Mercenary\\]\\s+MercenaryAI ?= ?2\\s*"));
    EXPECT_EQ(std::filesystem::status(data.path("kdata.ini")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "what the player chose is the player's alone";
}

using DynamicDataTest = rig::GameTest;

TEST_F(DynamicDataTest, AMercenaryModeThatCannotBeSavedIsTold) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    const rig::ReadOnlyFolder readOnly(data.path(""));
    ConfigParameter::getInstance()->setMercenaryAI(2);
    ConfigParameter::getInstance()->saveDynamicData();
    EXPECT_THAT(warning(), testing::HasSubstr("cannot write its data"));
}

// The first failed save of a run is told once the player can see it: a new scene's overlay that replaced the one it
// was shown on before it could be read shows it again. Later failures are only logged.
TEST_F(DynamicDataTest, TheFirstFailedSaveIsToldOnceThePlayerCanSeeIt) {
    // The byte order mark and [Mercenary] alone take 14 bytes, so the save cannot fit into 8.
    const rig::FileSizeLimit limit(8);
    ConfigParameter::getInstance()->setMercenaryAI(2);
    ConfigParameter::getInstance()->saveDynamicData();
    const std::string told = "There is not enough free space. The game needs 1 MB.";
    EXPECT_EQ(warning(), told);
    frames();
    EXPECT_EQ(TopMessage::create()->getWarning(), told);

    pass(3);
    EXPECT_EQ(TopMessage::create()->getWarning(), "");
    // The limit still holds, yet neither this second save nor the settings' write may put up a
    // warning.
    ConfigParameter::getInstance()->saveDynamicData();
    engine::settings::setString("music", "off");
    engine::settings::flush();
    EXPECT_EQ(warning(), "");
}

TEST_F(ConfigTest, NamesComeFromTheTablesAndFacesNeedTheItemFile) {
    rig::mountFiles({{"newtxt/attribute.txt", "1=Knight\n2=Mage\n3=Archer\n51=Fire\n55=Dark"},
                     {"txt/utilext.txt", "79=Recruit\n92=Marshal\n173=East\n174=West\n175=Free"},
                     {"txt/menu.txt", "144=Red\n145=Blue"},
                     {"newtxt/chat.txt", "1001=wx\n1034=zj"}});
    PublicConst& names = *PublicConst::getInstance();
    names.initText();
    // Ids are offset from the index: element 5 is 50 + 5, country 2 is 172 + 2 and rank 13 is 79 +
    // 13, while country 0 is 175. Professions 11 and 21 lead to ids 3 and 2.
    EXPECT_THAT(
        (std::array{names.getRecommendProfession(11), names.getRecommendProfession(21), names.getRecommendProfession(2),
                    names.getElementAttributeName(5), names.getElementAttributeName(6), names.getCountry(2),
                    names.getCountry(0), names.RANK_NAME[13]}),
        testing::ElementsAre("Archer", "Mage", "ProErr", "Dark", "ElementAttributeErr", "West", "Free", "Marshal"));
    EXPECT_THAT(names.CAMP_NAME, testing::ElementsAre("", "Red", "Blue"));
    EXPECT_EQ(names.getFaceIndex('z', 'j'), -1);

    rig::mountFiles({{"newtxt/item.ini", "[equip_part]\n17=Cloak\n[equip_type]\n0=Sword"}});
    names.initText();
    EXPECT_EQ(names.EQUIP_PARTNAME[17], "Cloak");
    EXPECT_EQ(names.EQUIP_TYPENAME[0], "Sword");
    // zj has id 1034, which is 33 past 1001, the first id in chat.txt. Before item.ini was
    // mounted, the same question gave -1.
    EXPECT_EQ(names.getFaceIndex('z', 'j'), 33);
    EXPECT_EQ(names.getFaceIndex('z', 'x'), -1);
}

TEST_F(ConfigTest, TheMemoryBudgetIsHalfTheDevice) {
    vl::AndroidMemInfo& memory = *vl::AndroidMemInfo::getAndroidMemInfo();
    memory.setProcDirectory(data.path("proc"));
    memory.setPID(7);
    // One kB more than 300 MB, to show that use is rounded up to 301.
    data.write("proc/7/status", "VmRSS:\t  307201 kB\n");
    // The budget is half the device but at least 256, so 400 gives 256 and not 200. Free is the
    // budget less the 301 in use and may be negative: 256 - 301 = -45.
    const struct {
        int deviceMegabytes, budget, free;
    } cases[] = {{1024, 512, 211}, {400, 256, -45}, {8192, 4096, 3795}};
    for (const auto& [deviceMegabytes, budget, free] : cases) {
        // The total is in bytes, and 8192 << 20 does not fit in 32 bits, hence the int64_t.
        memory.setDevice(
            vl::DeviceMemory{.total = int64_t{deviceMegabytes} << 20, .freeBesideThisProcess = 0, .thisProcess = 0});
        PublicConst::getInstance()->freshTotalMemory();
        EXPECT_EQ(PublicConst::getInstance()->getTotalMemory(), budget);
        EXPECT_EQ(PublicConst::getInstance()->getFreeMemory(), free);
        EXPECT_EQ(PublicConst::getInstance()->getOnusedMemory(), 301);
    }
}

TEST_F(ConfigTest, OnlyTheListedPicturesAreSmoothed) {
    AntiAliasTextureSetter::setAllAntiAliasTexture();
    const ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    EXPECT_TRUE(decoder.checkNeedToAntiAliasTex("big_picture/sc.png"));
    EXPECT_TRUE(decoder.checkNeedToAntiAliasTex("big_picture/bui/zjm52.png"));
    // Case matters in a path. Within an atlas the picture's name decides as well: kjc is smoothed,
    // shop is not.
    EXPECT_FALSE(decoder.checkNeedToAntiAliasTex("big_picture/SC.png"));
    EXPECT_TRUE(decoder.checkNeedToAntiAliasTex("atlas_game/output/game1.xml", "kjc"));
    EXPECT_FALSE(decoder.checkNeedToAntiAliasTex("atlas_game/output/game1.xml", "shop"));
}

}  // namespace
