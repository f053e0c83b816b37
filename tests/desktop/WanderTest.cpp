// The random wander presses the back key where the game asks whether to quit, and declines. A question that anything
// else raised must not stand into its next step either: a back key that came while the last window still shrank out
// left it up for some ninety steps, until a random tap landed on its Confirm and the round ended on a false finding.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "desktop/host/Device.h"
#include "desktop/host/Window.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Replay.h"
#include "desktop/replay/Script.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/game/WorldTest.h"

namespace desktop {
namespace {

/// The replay lines that raise the question before the wander begins.
struct Asker {
    const char* name;
    std::vector<std::string> lines;
};

/// Read as a replay file is, from a file in a folder of the test's own: the cases run side by side, and one file that
/// they all wrote would give each the lines of another.
std::vector<Step> stepsOf(const std::vector<std::string>& lines) {
    const rig::TempFolder folder;
    std::string text;
    for (const std::string& line : lines) {
        text += line + '\n';
    }
    const std::filesystem::path file = folder.write("wander-test.replay", text);
    std::string error;
    std::optional<std::vector<Step>> steps = readReplay(file, error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<Step>{});
}

class WanderTest : public rig::WorldTest, public testing::WithParamInterface<Asker> {};

TEST_P(WanderTest, DeclinesTheQuestionToQuitWhateverRaisedItAndNeverEndsTheGame) {
    Window* const window = Window::current();
    ASSERT_NE(window, nullptr);
    Replay::Settings settings;
    settings.seed = 81;
    Replay replay(*window, settings);
    if (GetParam().lines.empty()) {
        // As the login's back key, or any other caller, asks.
        velora::TopLayer::getInstance()->addExitGamePopup();
    } else {
        ASSERT_TRUE(replay.play(stepsOf(GetParam().lines)));
    }
    ASSERT_NE(velora::TopLayer::getInstance()->getExitPopUp(), nullptr) << "the game did not ask to quit:\n"
                                                                        << probe::describeScreen();

    ASSERT_TRUE(replay.play(stepsOf({"wander 2"})));
    EXPECT_FALSE(exitRequested()) << "a tap of the wander confirmed the question";
    EXPECT_EQ(velora::TopLayer::getInstance()->getExitPopUp(), nullptr) << "the question was left standing";
}

// The bounty board shrinks as it closes, so that the second key comes while it is on its way out (the side menu leaves
// at once, and would ask as an empty screen does).
INSTANTIATE_TEST_SUITE_P(Askers, WanderTest,
                         testing::Values(Asker{"TheBackKeyOnAnEmptyScreen", {"key back"}},
                                         Asker{"ABackKeyWhileTheLastWindowShrinksOut",
                                               {"open TaskMenu_DailyReward", "frames 30", "key back", "key back"}},
                                         Asker{"AnotherCaller", {}}),
                         [](const testing::TestParamInfo<Asker>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop
