/*
 * Draws frames into a small area and reads back single pixels to see which part of a picture went
 * where, then checks who keeps an image alive. The test picture is a grid of nine cells in
 * distinct colours, and cellsOf() turns a screenshot into nine characters that can be compared at
 * a glance. Frames handed to draw() belong to the node on the stage until the next draw() clears
 * it.
 */
#include <limits>

#include "platform/engine/render/Image.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/velorasoft/ui/StageTest.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/ui/UILayerRectManager.h"
#include "velorasoft/ui/UILayerRectNode.h"
#include "velorasoft/ui/UITextureCache.h"

namespace {

using namespace vl;

/// A colour that tells which of nine cells it is: the column in red, the row in green.
constexpr uint32_t cellColor(int cell) {
    // Cell 5 is column 2, row 1, so 0xE070FF. The full blue keeps cell 0 apart from the 0 of an
    // empty pixel.
    return (cell % 3 * 0x70) << 16 | (cell / 3 * 0x70) << 8 | 0xFF;
}

struct FrameTest : rig::StageTest {
    FrameTest() {
        // The cells are 10 pixels wide: x = 25, y = 14 gives 1 * 3 + 2 = 5.
        writePicture("cells.png", 30, 30, [](int x, int y) { return cellColor(y / 10 * 3 + x / 10); });
    }

    /// Shows only this frame, over 100 x 60.
    desktop::Screenshot draw(std::unique_ptr<UILayerRect> frame, engine::Size size = {100, 60}) {
        // Earlier frames have to go, or an empty frame would show what lies under it.
        stage->removeAllChildren();
        add(UILayerRectNode::node(std::move(frame)))->setContentSize(size);
        return screenshot();
    }

    /// The cells seen in the corners, on the edges and in the middle: "." is nothing, "f" anything else.
    static std::string cellsOf(const desktop::Screenshot& shot) {
        std::string cells;
        // With corners of 10 pixels on 100 x 60, the outer samples fall inside the corners and
        // edges and the middle ones between them.
        for (const int y : {4, 30, 55}) {
            for (const int x : {7, 50, 92}) {
                char seen = shot.at(x, y) == 0 ? '.' : 'f';
                for (int cell = 0; cell < 9; ++cell) {
                    // The cell colours differ, so at most one matches; without a match the
                    // character stays as it was.
                    seen = shot.at(x, y) == cellColor(cell) ? static_cast<char>('0' + cell) : seen;
                }
                cells += seen;
            }
        }
        return cells;
    }
};

TEST_F(FrameTest, EachImageStyleSpreadsItsCells) {
    // The frames borrow the image, so it is held here for the whole loop.
    const auto image = IImage::createFromFile("res://cells.png");
    // The source decides which cells take part: H_012 with the middle row shows 3, 4 and 5 over
    // the full height. HLM and VTM use two columns or rows and show the first again on the far
    // side. BACK_4_CENTER keeps the picture's 30 x 30, so it covers the middle sample and misses
    // the others.
    const struct {
        UILayerStyle style;
        Rectangle2D source;
        const char* cells;
    } cases[] = {
        {UILAYER_STYLE_NULL, {0, 0, 30, 30}, "........."},
        {UILAYER_STYLE_SPRITE, {0, 0, 30, 30}, "........."},
        {UILAYER_STYLE_IMAGE_ALL_9, {0, 0, 30, 30}, "012345678"},
        {UILAYER_STYLE_IMAGE_ALL_8, {0, 0, 30, 30}, "0123f5678"},
        {UILAYER_STYLE_IMAGE_H_012, {0, 10, 30, 10}, "345345345"},
        {UILAYER_STYLE_IMAGE_V_036, {10, 0, 10, 30}, "111444777"},
        {UILAYER_STYLE_IMAGE_HLM, {0, 0, 20, 30}, "010343676"},
        {UILAYER_STYLE_IMAGE_VTM, {0, 0, 30, 20}, "012345012"},
        {UILAYER_STYLE_IMAGE_BACK_4, {0, 0, 30, 30}, "012345678"},
        {UILAYER_STYLE_IMAGE_BACK_4_CENTER, {0, 0, 30, 30}, "....4...."},
    };
    for (const auto& [style, source, cells] : cases) {
        // Repeating must put the same cells under the samples as stretching does.
        for (const bool repeat : {false, true}) {
            auto frame = std::make_unique<UILayerRect>(style);
            frame->setImage("cells", image.get(), 10, source);
            frame->setRepeat(repeat);
            const std::string seen = cellsOf(draw(std::move(frame)));
            EXPECT_EQ(seen, cells) << "style " << style << (repeat ? ", repeated" : "");
        }
    }
}

// A frame given no finite place, as one measured while its window grows from nothing may be, draws nothing and leaves
// the frame drawn after it where it belongs.
TEST_F(FrameTest, AFrameAtNoFinitePlaceLeavesTheNextWhereItBelongs) {
    const std::unique_ptr<UILayerRect> lost = UILayerRect::createWithColor(COLOR_RED, COLOR_NULL);
    const std::unique_ptr<UILayerRect> kept = UILayerRect::createWithColor(COLOR_BLUE, COLOR_NULL);
    // Both frames are drawn in one pass with the same Graphics2D, so anything the first one upset
    // there would move or hide the second.
    add(engine::make<rig::Drawing>([&](Graphics2D& g) {
        lost->render(&g, std::numeric_limits<float>::quiet_NaN(), 0, 20, 20);
        kept->render(&g, 10, 10, 20, 20);
    }));
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(5, 5), 0u);
    EXPECT_EQ(shot.at(20, 20), 0x0000FFu);
    EXPECT_EQ(shot.at(35, 35), 0u);
}

TEST_F(FrameTest, NarrowAreasAndOversizedCornersStayBounded) {
    const auto image = IImage::createFromFile("res://cells.png");
    // Two corners of 20 do not fit into 16 pixels, so they meet at 8 and the middle cell
    // disappears.
    const auto narrow = draw(UILayerRect::createWithImage(image.get(), UILAYER_STYLE_IMAGE_H_012, 20), {16, 30});
    EXPECT_EQ(narrow.at(7, 15), cellColor(3));
    EXPECT_EQ(narrow.at(8, 15), cellColor(5));
    EXPECT_EQ(narrow.at(16, 15), 0u);

    // Corners of 15 use up the whole picture, 30 - 2 * 15 = 0, so there is no middle left to
    // repeat and the drawing must still come to an end.
    auto tiled = UILayerRect::createWithImage(image.get(), UILAYER_STYLE_IMAGE_ALL_9, 15);
    tiled->setRepeat(true);
    EXPECT_EQ(draw(std::move(tiled)).at(2, 2), cellColor(0));
}

TEST_F(FrameTest, NewComponentsCopyTheDefaultFrame) {
    // As long as no manager offers a "default" frame, a new component has none.
    EXPECT_EQ(engine::make<UICompoment>(1, 1)->getLayerRect(), nullptr);
    UILayerRectManager manager;
    manager.addRect("default", std::make_unique<UILayerRect>(UILAYER_STYLE_COLOR));
    add(engine::make<UICompoment>(100, 40));
    // The component took a copy when it was made, so it still draws after the default has been
    // removed.
    EXPECT_TRUE(manager.destoryRect("default"));

    const auto shot = screenshot();
    EXPECT_EQ(shot.at(98, 20), 0xFFFFFFu);
    EXPECT_NEAR(shot.at(97, 37) & 0xFF, 127, 1);
    EXPECT_EQ(shot.at(100, 20), 0u);
}

TEST_F(FrameTest, AnOwnedImageIsFreedOnceWithItsLastCopy) {
    auto original = UILayerImage::createFromPath("res://cells.png");
    // Watches the image without keeping it.
    const engine::Weak<IImage> image = original->getImage();
    auto copy = original->copy();
    auto frame = std::make_unique<UILayerRect>(UILAYER_STYLE_IMAGE_BACK_4);
    frame->setImage(*copy, 0);
    EXPECT_TRUE(copy->isAutoReleaseData());
    EXPECT_FALSE(frame->isAutoReleaseData());

    // The frame does not report the image as its own, yet it still draws once both layer images
    // are gone.
    original.reset();
    copy.reset();
    EXPECT_EQ(cellsOf(draw(frame->copy())), "012345678");
    frame.reset();
    // The copy drawn last still sits on the stage; clearing it lets go of the image's last user.
    draw(nullptr);
    EXPECT_TRUE(image.expired());
    EXPECT_EQ(UILayerImage::createFromPath("res://missing.png"), nullptr);
}

TEST_F(FrameTest, AFrameWhoseBorrowedImageHasGoneDrawsNothing) {
    // The reference returned by createFromFile ends with this statement, and the frame does not
    // keep the image alive.
    auto frame =
        UILayerRect::createWithImage(IImage::createFromFile("res://cells.png").get(), UILAYER_STYLE_IMAGE_BACK_4, 0);
    EXPECT_EQ(cellsOf(draw(std::move(frame))), ".........");
}

TEST_F(FrameTest, TheTextureCacheMakesSpritesAndImages) {
    EXPECT_EQ(UITextureCache::sharedTextureCache(), &engine::TextureCache::shared());
    EXPECT_EQ(UITextureCache::spriteByName("res://cells.png", {0, 0, 10, 20})->getContentSize(), engine::Size(10, 20));
    EXPECT_EQ(UITextureCache::spriteByName("res://missing.png"), nullptr);
    EXPECT_EQ(UITextureCache::createImage("res://cells.png")->getWidth(), 30);
    // A text image takes the size asked for, not that of its text.
    EXPECT_EQ(
        UITextureCache::createImage("Hi", {40, 30}, engine::TextAlignment::Left, "song", 16, 1, 2, 3)->getHeight(), 30);

    package.write("broken.png", "not a picture");
    // A file that exists but cannot be decoded gives nullptr like a missing one, and also raises a
    // message box naming the path.
    EXPECT_EQ(UITextureCache::createImage("res://broken.png"), nullptr);
    EXPECT_THAT(messageBoxes(), testing::Contains("res://broken.png"));
}

}  // namespace
