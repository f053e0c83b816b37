#include "Classes/arena/PvpAchieve.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/guild/GVGTaskPanel.h"
#include "Classes/net/contests/GuildBattleMessages.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/units/Decorations.h"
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

// The HUD lays its icons out again for a new size of the screen, and the banner that shows looks for its place again
// among them: popped up where it stands clear on a wide screen, it stands as little lower as clears the icons once the
// screen narrows to 960 x 640, and back where it always stood when the screen widens again.
TEST_F(PvpAchieveTest, TheBannerLooksForItsPlaceAgainWhenTheScreenResizes) {
    enterTown();
    engine::host::surfaceResized(1280, 720);
    settle();
    const engine::Rect wide = popUp();
    const auto expectClearAtItsPlace = [&](bool lower) {
        const engine::Rect banner = screenBoxOf(*node("PvpAchieve/totalcontainers"));
        const engine::Rect screen = ui::seenScreen();
        for (const auto& [name, box] : topIcons()) {
            EXPECT_FALSE(banner.intersectsRect(box)) << "the banner lies on " << name;
        }
        EXPECT_FLOAT_EQ(banner.getMidX(), screen.getMidX()) << "it stays centred";
        const float partsPlace = screen.getMaxY() - 80 - banner.size.height;
        if (lower) {
            EXPECT_LT(banner.origin.y, partsPlace) << "it stands lower";
            EXPECT_GT(banner.origin.y, partsPlace - banner.size.height) << "but no further than it must";
        } else {
            EXPECT_FLOAT_EQ(banner.origin.y, partsPlace) << "it stands where it always stood";
        }
    };
    expectClearAtItsPlace(false);

    engine::host::surfaceResized(960, 640);
    frames(3);
    ASSERT_TRUE(goal_);
    ASSERT_TRUE(sees("MainUIShortcutBar/bt16")) << "the Board's icon shows in a city";
    {
        SCOPED_TRACE("960 x 640");
        expectClearAtItsPlace(true);
    }
    engine::host::surfaceResized(1280, 720);
    frames(3);
    ASSERT_TRUE(goal_);
    {
        SCOPED_TRACE("1280 x 720 again");
        expectClearAtItsPlace(false);
        EXPECT_EQ(screenBoxOf(*node("PvpAchieve/totalcontainers")).origin, wide.origin);
    }
    pass(4.5f);
    ASSERT_FALSE(goal_) << "it closes by itself";
    engine::host::surfaceResized(960, 640);
}

/// The rich texts at and below the node that show.
void collectShownTexts(engine::Node& node, std::vector<TextShow*>& texts) {
    if (!node.isVisible()) {
        return;
    }
    if (auto* text = dynamic_cast<TextShow*>(&node); text && !text->getString().empty()) {
        texts.push_back(text);
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        collectShownTexts(*child, texts);
    }
}

// During a war between guilds the targets' panel stands at the left under the portrait, each target a line of rich
// text given the whole width of its row, while its letters end a third of the way across. The banner that clears the
// top icons reads the letters, not the rows: it stands just as low as it does without the panel, rather than drop below
// it over the hero and the townsfolk, and lies on none of the targets' letters.
TEST_F(PvpAchieveTest, TheBannerGivesWayToTheWarTargetsLettersNotToTheirWholeRows) {
    enterTown();
    engine::host::surfaceResized(960, 640);
    settle();
    const engine::Rect alone = popUp();
    pass(4.5f);
    ASSERT_FALSE(goal_);

    std::vector<GVGTargetData> targets(3);
    const char* names[] = {"Hold the bridge", "Hold the mill", "Guard the banner"};
    for (int index = 0; index < 3; ++index) {
        targets[index].setTargetType(index + 1);
        targets[index].setTargetDesc(names[index]);
        targets[index].setTargetMaxNum(2);
    }
    MainUI::current()->showGVGTaskPanel(true, targets);
    settle();
    std::vector<TextShow*> rows;
    collectShownTexts(*MainUI::current()->getGvgTaskPanel(), rows);
    ASSERT_EQ(rows.size(), 3u) << "the panel shows the three targets";
    const engine::Rect row = screenBoxOf(*rows[0]);
    ASSERT_GT(row.getMaxX(), alone.getMinX()) << "a row's whole box reaches under the banner's place";

    const engine::Rect banner = popUp();
    EXPECT_EQ(banner.origin, alone.origin) << "the banner stands where it stands without the panel";
    for (const TextShow* text : rows) {
        EXPECT_FALSE(banner.intersectsRect(decorations::inkOnScreen(*text))) << "it lies on " << text->getString();
    }
    pass(4.5f);
    MainUI::current()->showGVGTaskPanel(false, {});
}

}  // namespace
}  // namespace velora
