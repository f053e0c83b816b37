#include "Classes/arena/PvpAchieve.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/support/game/WorldTest.h"
#include "ui/decoder/ScreenFollow.h"

namespace velora {
namespace {

/// The goal's banner over the HUD of a map, every function open.
class PvpAchieveTest : public rig::WorldTest {
protected:
    void enterTown() {
        UtilExt::setFunctionLimitInfo(
            &rig::decode<GameFunctionLimitNetMsg>(rig::Wire().u32(0))->getFunctionLimitInfo().value());
        travel({.majorCity = true, .name = "Town"});
        settle();
    }

    /// The banner as it stands once it has popped to its full size.
    engine::Rect popUp() {
        goal_ = open(PvpAchieve::creat(2, 3, "Your guild took the second target."));
        pass(0.5f);
        return screenBoxOf(*node("PvpAchieve/totalcontainers"));
    }

    /// The top icons that show, by name.
    static std::vector<std::pair<std::string, engine::Rect>> topIcons() {
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (int number = 1; number <= 16; ++number) {
            const std::string name = "MainUIShortcutBar/bt" + std::to_string(number);
            if (sees(name)) {
                shown.emplace_back(name, screenBoxOf(*node(name)));
            }
        }
        return shown;
    }

    engine::Weak<PvpAchieve> goal_;
};

// In a city at 960 x 640 the banner's place, 80 below the top edge, lies across the left of the top icons' second row,
// the Board's icon and its caption cut in two, and the banner takes no touch, so a tap on what shows of the icon still
// works it: the banner stands as little lower as clears it, still centred, its words whole on the screen. On wider
// screens, where the icons stand further out, it stays where it always stood.
TEST_F(PvpAchieveTest, TheBannerStandsClearOfTheTopIconsAndMovesOnlyWhereItWouldCoverOne) {
    const struct {
        int width, height;
        bool covered;  ///< whether the banner's own place lies on an icon
    } screens[] = {{960, 640, true}, {800, 480, false}, {1280, 720, false}};
    enterTown();
    for (const auto& size : screens) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        engine::host::surfaceResized(size.width, size.height);
        settle();
        const std::vector<std::pair<std::string, engine::Rect>> icons = topIcons();
        ASSERT_TRUE(sees("MainUIShortcutBar/bt16")) << "the Board's icon shows in a city";

        const engine::Rect banner = popUp();
        const engine::Rect screen = ui::seenScreen();
        for (const auto& [name, box] : icons) {
            EXPECT_FALSE(banner.intersectsRect(box)) << "the banner lies on " << name;
        }
        const engine::Rect words = screenBoxOf(*node("PvpAchieve/ms1"));
        EXPECT_TRUE(screen.containsPoint(words.origin) && screen.containsPoint({words.getMaxX(), words.getMaxY()}))
            << "its words show whole";
        EXPECT_FLOAT_EQ(banner.getMidX(), screen.getMidX()) << "it stays centred";
        const float partsPlace = screen.getMaxY() - 80 - banner.size.height;
        if (size.covered) {
            EXPECT_LT(banner.origin.y, partsPlace) << "it stands lower";
            EXPECT_GT(banner.origin.y, partsPlace - banner.size.height) << "but no further than it must";
        } else {
            EXPECT_FLOAT_EQ(banner.origin.y, partsPlace) << "it stands where it always stood";
        }
        pass(4.5f);
        ASSERT_FALSE(goal_) << "it closes by itself";
    }
    engine::host::surfaceResized(960, 640);
}

}  // namespace
}  // namespace velora
