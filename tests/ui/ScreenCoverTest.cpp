#include <functional>
#include <initializer_list>

#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/ui/LayoutTest.h"
#include "ui/decoder/ScreenCover.h"
#include "ui/resources/UIResourcesManage.h"

namespace {

TEST(ScreenCover, TheScaleCoversBothSidesAlike) {
    EXPECT_FLOAT_EQ(ui::coverScale({30, 20}, {960, 640}), 32);
    // Wider than the picture: the width decides, and the picture reaches past the top and bottom.
    EXPECT_FLOAT_EQ(ui::coverScale({30, 20}, {1422, 640}), 1422.f / 30);
    // Taller: the height decides.
    EXPECT_FLOAT_EQ(ui::coverScale({30, 20}, {960, 1280}), 64);
    EXPECT_FLOAT_EQ(ui::coverScale({0, 20}, {960, 640}), 0);
}

/// Whether every pixel along the four edges of the screen is the picture's.
void expectEdgesCovered(const desktop::Screenshot& shot, const std::string& size) {
    int bare = 0;
    for (int x = 0; x < shot.width; x += 3) {
        bare += (shot.at(x, 0) != rig::kRed) + (shot.at(x, shot.height - 1) != rig::kRed);
    }
    for (int y = 0; y < shot.height; y += 3) {
        bare += (shot.at(0, y) != rig::kRed) + (shot.at(shot.width - 1, y) != rig::kRed);
    }
    EXPECT_EQ(bare, 0) << "bare pixels at the edges of " << size;
}

/// A screen that the window takes, and how far its page then moves itself, as one that keeps its forms by the left
/// edge.
struct Screen {
    int width, height;
    float pageShift;
};

class ScreenCoverTest : public rig::LayoutTest {
protected:
    /// Takes each of `screens` in turn, moves the page as it would, and checks that the edges are covered and what
    /// `check` asks of the picture's box on the screen there.
    void atEachScreen(
        std::initializer_list<Screen> screens, const engine::Node& picture,
        const std::function<void(const engine::Rect& box, const engine::Rect& seen, const std::string& size)>& check) {
        for (const auto& [width, height, pageShift] : screens) {
            const std::string size =
                std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(pageShift);
            resizeWindow(width, height);
            layer->setPositionX(pageShift);
            frames();
            expectEdgesCovered(screenshot(), size);
            check(picture.nodeToWorldTransform().apply(engine::Rect({}, picture.getContentSize())),
                  engine::Director::instance().getScreenRect(), size);
        }
    }
};

TEST_F(ScreenCoverTest, ABackdropCoversEveryScreenKeepingItsAspectAndItsAnimation) {
    writePicture("backdrop.png", 30, 20, [](int, int) { return 0xFF000000u | rig::kRed; });
    engine::Sprite* picture = ui::UIResourcesManage::create("ui_edit/res/backdrop.png");
    ASSERT_TRUE(picture);
    add(picture);
    picture->setScale(1.05f);  // as an animation that breathes it larger
    ui::coverScreen(*picture, ui::Fit::KeepAspect);

    // The page that holds it may be moved by its own following of the screen after the window took its size, as one
    // that keeps its forms by the left edge.
    atEachScreen(
        {{960, 640, 0},
         {2400, 1080, 0},
         {2400, 1080, -231},
         {1280, 720, 0},
         {800, 480, 60},
         {640, 960, 0},
         {960, 640, 0}},
        *picture, [](const engine::Rect& box, const engine::Rect& seen, const std::string& size) {
            EXPECT_NEAR(box.size.width / box.size.height, 1.5f, 0.01f) << size;
            EXPECT_NEAR(box.getMidX(), seen.getMidX(), 0.5f) << size;
            EXPECT_NEAR(box.getMidY(), seen.getMidY(), 0.5f) << size;
            // No larger than covering needs, but for the picture's own scale.
            EXPECT_NEAR(std::min(box.size.width / seen.size.width, box.size.height / seen.size.height), 1.05f, 0.01f)
                << size;
        });
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.05f);
}

TEST_F(ScreenCoverTest, AStretchedBackdropTakesTheScreensShapeAtEverySize) {
    writePicture("stretched.png", 30, 20, [](int, int) { return 0xFF000000u | rig::kRed; });
    engine::Sprite* picture = ui::UIResourcesManage::create("ui_edit/res/stretched.png");
    ASSERT_TRUE(picture);
    add(picture);
    picture->setScaleY(-1);  // flipped back on a flipped page
    ui::coverScreen(*picture, ui::Fit::Stretch);

    // Its edges are the screen's: nothing of the picture is cut.
    atEachScreen({{960, 640, 0}, {2400, 1080, -231}, {800, 480, 60}, {640, 960, 0}}, *picture,
                 [](const engine::Rect& box, const engine::Rect& seen, const std::string& size) {
                     EXPECT_NEAR(box.getMinX(), seen.getMinX(), 0.5f) << size;
                     EXPECT_NEAR(box.getMaxX(), seen.getMaxX(), 0.5f) << size;
                     EXPECT_NEAR(box.getMinY(), seen.getMinY(), 0.5f) << size;
                     EXPECT_NEAR(box.getMaxY(), seen.getMaxY(), 0.5f) << size;
                 });
    EXPECT_FLOAT_EQ(picture->getScaleY(), -1);
}

// A backdrop laid under the rest of its page, as the title screen's painting under its logo, stays under it once it
// covers the screen: whatever stood in front of it still shows, in the order it stood, and what stood behind it stays
// behind.
TEST_F(ScreenCoverTest, ABackdropThatCoversTheScreenStaysBehindWhatStoodInFrontOfIt) {
    writePicture("under.png", 30, 20, [](int, int) { return 0xFF000000u | rig::kRed; });
    writePicture("logo.png", 40, 40, [](int, int) { return 0xFF000000u | rig::kGreen; });
    writePicture("badge.png", 20, 20, [](int, int) { return 0xFF000000u | rig::kBlue; });
    engine::Sprite* behind = add(ui::UIResourcesManage::create("ui_edit/res/badge.png"));
    engine::Sprite* picture = add(ui::UIResourcesManage::create("ui_edit/res/under.png"));
    engine::Sprite* logo = add(ui::UIResourcesManage::create("ui_edit/res/logo.png"));
    engine::Sprite* badge = add(ui::UIResourcesManage::create("ui_edit/res/badge.png"));
    ASSERT_TRUE(behind && picture && logo && badge);
    behind->setPosition(100, 100);
    logo->setPosition(480, 320);
    badge->setPosition(480, 320);  // in front of the logo, as it was added after it
    ui::coverScreen(*picture, ui::Fit::KeepAspect);
    frames();
    const desktop::Screenshot shot = screenshot();
    EXPECT_EQ(shot.at(480, 320), rig::kBlue) << "the last added, in front";
    EXPECT_EQ(shot.at(480 - 15, 320 - 15), rig::kGreen) << "the logo, in front of the backdrop";
    for (const int y : {100, 640 - 100}) {
        EXPECT_EQ(shot.at(100, y), rig::kRed) << "what stood behind the backdrop, still behind it";
    }
}

}  // namespace
