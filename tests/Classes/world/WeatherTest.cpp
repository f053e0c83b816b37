/*
 * Changes the weather through the one shared manager in a running world, then reads the result
 * from the outside: named nodes in the scene, the world's count of running actions and its effect.
 * Frames or seconds are passed between a change and a check where the result takes time to appear.
 * One test instead feeds the details window a server reply and reads its text.
 */
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/weather/WeatherDetailUI.h"
#include "Classes/world/weather/WeatherManager.h"
#include "platform/engine/scene/Colorable.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

class WeatherTest : public rig::WorldTest {
protected:
    WeatherTest() { GameSetData::getInstance()->setShowMapWeatherEffect(true); }

    WeatherManager& weather = *WeatherManager::getInstance();
};

TEST_F(WeatherTest, EachKindReplacesTheOneBefore) {
    for (const std::string kind : {"yu", "lei", "xue", "yun", "re", "guang"}) {
        weather.changeWeather(kind, 3);
        // Particles move only in frames that are drawn, so the picture shows each weather as it looks.
        frames(90);
        // Checked in every round, so leftovers count too: "lei" must show the lightning in round
        // two, and "xue" must have removed it in round three.
        EXPECT_EQ(sees("WeatherLightning"), kind == "lei");
        EXPECT_EQ(sees("WeatherDark"), kind == "yun");
        saveScreenshot("weather-" + kind);
    }
}

TEST_F(WeatherTest, ItIsRememberedWhileItCannotBeShown) {
    MainController::userData->setMajorCity(true);
    weather.changeWeather("yun", 1);
    EXPECT_FALSE(sees("WeatherDark"));
    MainController::userData->setMajorCity(false);
    weather.resumeCurrentWeather();
    // The second resume must not stack another layer on the first: the count below stays 1.
    weather.resumeCurrentWeather();
    EXPECT_EQ(count("WeatherDark"), 1u);
    weather.stopCurrentWeather();
    EXPECT_FALSE(sees("WeatherDark"));
}

TEST_F(WeatherTest, TheWindowShowsWhatTheElementChanges) {
    open(WeatherDetailUI::createWeatherDetailUI(0));
    server.expect(0x9026);
    // The 15 comes out as "+15%"; with the last figure 0, yskm1 stays unseen.
    server.reply(0x9027, Wire().u32(1).u8(2).str("Rain").u32(15).u32(0));
    EXPECT_EQ(text("yskm"), "Water attack +15%");
    EXPECT_FALSE(sees("yskm1"));
    saveScreenshot("weather-details");
}

TEST_F(WeatherTest, OneHeatWaveRunsWhateverItsLevelAndAnotherWeatherEndsIt) {
    // Later counts are compared with this one, as the world may run actions of its own.
    const int before = world().numberOfRunningActions();
    weather.changeWeather("re", 0);
    EXPECT_EQ(world().numberOfRunningActions(), before);
    EXPECT_EQ(world().getEffect(), nullptr);

    weather.changeWeather("re", 1);
    frames(2);
    EXPECT_EQ(world().numberOfRunningActions(), before + 1);
    EXPECT_NE(world().getEffect(), nullptr);
    weather.changeWeather("re", 3);
    // Level 0 starts nothing from rest, yet here it must not end the running wave.
    weather.changeWeather("re", 0);
    frames(2);
    EXPECT_EQ(world().numberOfRunningActions(), before + 1);

    weather.changeWeather("yu", 1);
    frames(2);
    EXPECT_EQ(world().numberOfRunningActions(), before);
    EXPECT_EQ(world().getEffect(), nullptr);
}

TEST_F(WeatherTest, LightningFlashesAtOnceAndThenEveryEightToTenSeconds) {
    weather.changeWeather("lei", 1);
    const auto* flash = dynamic_cast<engine::Colorable*>(node("WeatherLightning")->getChildren().front().get());
    ASSERT_NE(flash, nullptr);
    const auto flashing = [flash] { return flash->getOpacity() > 0; };
    EXPECT_TRUE(passUntil(flashing, 0.1f));
    EXPECT_TRUE(passUntil([&] { return !flashing(); }, 1));
    for (int gap = 0; gap < 3; ++gap) {
        // Timed from the end of the last fade, so the quiet stretch is under eight seconds; 7.4 +
        // 3 = 10.4 s reaches past the ten.
        EXPECT_FALSE(passUntil(flashing, 7.4f)) << gap;
        EXPECT_TRUE(passUntil(flashing, 3)) << gap;
        EXPECT_TRUE(passUntil([&] { return !flashing(); }, 1)) << gap;
    }
}

}  // namespace
}  // namespace velora
