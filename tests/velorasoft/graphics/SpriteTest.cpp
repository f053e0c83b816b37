/*
 * Covers collision shapes and tables first, without graphics, and then sprites as they appear on
 * the screen. The drawing tests build a resource from short XML over a picture whose four tiles
 * are one pixel each, red, green, blue and white, so that a drawn frame can be read back as rows
 * of letters. A capital is a full colour, a small letter a fainter one and a dot an empty pixel.
 * Playback is driven through the sprite's stepping methods, and for world sprites by letting time
 * pass.
 */
#include <limits>

#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/graphics/sprite/CCollides.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/sprite/WorldNodes.h"
#include "velorasoft/graphics/values/ImageAnchor.h"
#include "velorasoft/ui/UILayerRect.h"

namespace vl {
namespace {

using rig::pixelSprite;
using rig::pixelTiles;
using testing::ElementsAre;

TEST(Collision, Shapes) {
    const auto line = [](float x1, float y1, float x2, float y2) { return CCD::createCDLine(1, x1, y1, x2, y2); };
    // A rectangle covers whole pixels, both ends included: 11 wide from 0 reaches 10, so a
    // neighbour starting at 10 touches it and one starting at 11 does not.
    const CCD box = CCD::createCDRect(1, 0, 0, 11, 11);
    // Two results are easy to misjudge. A line lying wholly within a rectangle does not touch it,
    // as only the edges count against a line. The line from (10, 0) to (0, 10) passes through (6,
    // 4), yet counts as missing the upright one at 6 because its ends are stored right to left.
    const std::tuple<const char*, CCD, CCD, bool> cases[] = {
        {"shared edge", box, CCD::createCDRect(3, 10, 0, 5, 5), true},
        {"a pixel apart", box, CCD::createCDRect(1, 11, 0, 5, 5), false},
        {"other mask", box, CCD::createCDRect(2, 0, 0, 5, 5), false},
        {"crossing lines", line(0, 0, 10, 10), line(0, 10, 10, 0), true},
        {"a line stored leftwards", line(10, 0, 0, 10), line(6, 0, 6, 10), false},
        {"line inside", box, line(2, 2, 3, 3), false},
        {"line through an edge", line(20, 5, 5, 5), box, true},
    };
    for (const auto& [name, a, b, touches] : cases) {
        // Both shapes move by the same offset, which must not change the answer.
        EXPECT_EQ(CCD::touch(a, 7, -3, b, 7, -3, true), touches) << name;
    }
}

TEST(Collision, FramesAreTestedAtWholePositionsAndSkipWhatIsOutOfRange) {
    // Only rectangles 0 and 1 exist. Setting 2 and -1 must be ignored, or their size of 99 would
    // show in the measured 14.
    CCollides table(2);
    table.setCDRect(0, 1, 5, 5, 10, 10);
    table.setCDRect(1, 1, 0, 0, 1, 1);
    table.setCDRect(2, 1, 0, 0, 99, 99);
    table.setCDRect(-1, 1, 0, 0, 99, 99);
    // Frame 0 names one usable rectangle between two that are out of range; frame 1 is the single
    // pixel used as a probe.
    table.setFrames({{-1, 0, 2}, {1}});
    // The size is the last pixel covered: 5 + 10 - 1 = 14.
    EXPECT_EQ(std::pair(table.getWidth(), table.getHeight()), std::pair(14, 14));

    // Fractions are cut off, not rounded: 5.9 becomes 5, the rectangle's first column, while 4.9
    // becomes 4 and misses it.
    EXPECT_TRUE(CCollides::touch(&table, 0, 0, 0, &table, 1, 5.9f, 5));
    EXPECT_FALSE(CCollides::touch(&table, 0, 0, 0, &table, 1, 4.9f, 5));
    EXPECT_FALSE(CCollides::touch(&table, 0, 0, 0, &table, 7, 5, 5));
    // Part 1 of frame 0 is rectangle 0, whose last column is 14, where 14.9 lands. Part 0 is the
    // index -1 and can touch nothing.
    EXPECT_TRUE(CCollides::touchSub(&table, 0, 1, 0, 0, &table, 1, 0, 14.9f, 5));
    EXPECT_FALSE(CCollides::touchSub(&table, 0, 0, 0, 0, &table, 1, 0, 0, 0));
}

class SpriteTest : public rig::GraphicsTest {
protected:
    SpriteTest() { picture("art.png", {"RGBW"}); }

    // The XML passed in has to name its sprite "s" and its images "art".
    CCellSprite* play(const std::string& sprite) {
        return add(engine::make<CCellSprite>(load(pixelTiles("art", 4) + sprite)->getSpriteMeta("s")));
    }
};

TEST_F(SpriteTest, PlaysByNameWithPartFrameAndSpriteAlpha) {
    // Names are stored with their length in front, as in "4,idle". The first animation points at
    // scene frame 7, which does not exist. The second draws scene frame 0, whose list also holds a
    // part with a missing tile and the part indices -1 and 4; these are skipped without losing the
    // others.
    CCellSprite* sprite = play(R"(
        <sprite name="s" images_name="art" scene_part_count="4" scene_frame_count="1" animate_count="2">
          <scene_part index="0" tile="0" x="0" alpha="1"/><scene_part index="1" tile="1" x="0" alpha="1"/>
          <scene_part index="2" tile="2" x="1" alpha="0.5"/><scene_part index="3" tile="9" x="2" alpha="1"/>
          <scene_frame index="0" data_size="6" data="0,1,2,3,-1,4"/>
          <frames names="4,idle,4,fade," counts="1,2" animates="{7},{0,0}," alpha="{1},{1,0.5},"/>
        </sprite>)");
    EXPECT_THAT(look(3, 1), ElementsAre("..."));
    sprite->setCurrentAnimate("fade");
    EXPECT_THAT(look(3, 1), ElementsAre("Rb.")) << "The frame's first part is on top.";

    sprite->nextFrame();
    // Part alpha 0.5 times frame alpha 0.5 leaves 0.25 of 255, about 64.
    EXPECT_NEAR(screenshot().at(1, 0), 64, 1);

    Graphics2D* g = Graphics2D::getGobal();
    // The sprite's own alpha of 0.5 halves that to 32. The alpha of 0.2 set here does not enter
    // the result, and both settings must still be in place after the drawing.
    g->setAlpha(0.2f);
    g->setBlend(BLEND_ADDITIVE);
    sprite->mAlpha = 0.5f;
    EXPECT_NEAR(screenshot().at(1, 0), 32, 1);
    EXPECT_EQ(g->getAlpha(), 0.2f);
    EXPECT_EQ(g->getBlend(), BLEND_ADDITIVE);
}

TEST_F(SpriteTest, OnlyComplexModeTurnsAndScalesPartsAboutTheirCentres) {
    auto drawn = [&](const std::string& complex) {
        // The children go before the resource they draw from, and the same names are then loaded
        // again with the other mode.
        root->removeAllChildren();
        studio.destoryAll();
        play(R"(<images name="art" size="1"><clip index="0" width="3" height="1"/></images>
            <sprite name="s" images_name="art" scene_part_count="1" scene_frame_count="1" animate_count="1"
                    complexMode=")" +
             complex + R"(">
              <scene_part index="0" y="1" alpha="1" rotate="90" scaleX="-1" scaleY="1"/>
              <scene_frame index="0" data_size="1" data="0"/><frames counts="1" alpha="{1},"/></sprite>)");
        return look(3, 3);
    };
    EXPECT_THAT(drawn("false"), ElementsAre("...", "RGB", "..."));
    // About the centre of the row, the mirroring gives BGR, and the quarter turn clockwise brings
    // its left end to the top.
    EXPECT_THAT(drawn("true"), ElementsAre(".B.", ".G.", ".R."));
}

TEST_F(SpriteTest, Stepping) {
    // Three animations of 8, 5 and 0 frames.
    CCellSprite* s = play(pixelSprite("s", "art", 4, {"0,0,0,0,0,0,0,0", "0,0,0,0,0", ""}));
    using Step = std::function<void()>;
    // Each row gives a start, a step and the expected end. Numbers out of range wrap: animation -2
    // of 3 becomes 1, frame 6 of 5 becomes 1, and a restart at 7 becomes 2. An animation without
    // frames must stay at 0, as there is no count to wrap by.
    const std::tuple<const char*, int, int, Step, int, int> cases[] = {
        {"animation wraps", 0, 6, [s] { s->setCurrentAnimate(-2); }, 1, 1},
        {"unknown name", 1, 2, [s] { s->setCurrentAnimate("z"); }, 1, 2},
        {"next", 1, 3, [s] { EXPECT_FALSE(s->nextFrame()); }, 1, 4},
        {"next holds", 1, 4, [s] { EXPECT_TRUE(s->isEndFrame() && s->nextFrame()); }, 1, 4},
        {"next cycles", 1, 4, [s] { s->nextCycFrame(); }, 1, 0},
        {"next restarts", 1, 4, [s] { s->nextCycFrame(2); }, 1, 2},
        {"back holds", 1, 0, [s] { EXPECT_TRUE(s->prewFrame()); }, 1, 0},
        {"back cycles", 1, 0, [s] { s->prewCycFrame(); }, 1, 4},
        {"back restarts", 1, 0, [s] { s->prewCycFrame(7); }, 1, 2},
        {"back without frames", 2, 0, [s] { s->prewCycFrame(7); }, 2, 0},
    };
    for (const auto& [name, animation, frame, step, newAnimation, newFrame] : cases) {
        // Every case sets its own starting point, so the rows do not depend on each other.
        s->setCurrentFrame(animation, frame);
        step();
        EXPECT_EQ(std::pair(s->getCurrentAnimate(), s->getCurrentFrame()), std::pair(newAnimation, newFrame)) << name;
    }
}

TEST_F(SpriteTest, OfTwoAnimationsOfOneNameTheLaterIsPlayed) {
    CCellSprite* sprite = play(R"(
        <sprite name="s" images_name="art" scene_part_count="2" scene_frame_count="2" animate_count="3">
          <scene_part index="0" tile="0" alpha="1"/><scene_part index="1" tile="1" alpha="1"/>
          <scene_frame index="0" data_size="1" data="0"/><scene_frame index="1" data_size="1" data="1"/>
          <frames names="4,walk,4,walk,4,idle," counts="1,1,1" animates="{0},{1},{0}," alpha="{1},{1},{1},"/>
        </sprite>)");
    sprite->setCurrentAnimate("walk");
    EXPECT_EQ(sprite->getCurrentAnimate(), 1);
    // The two walks show different tiles: red would mean that the first was played.
    EXPECT_THAT(look(1, 1), ElementsAre("G"));
}

TEST_F(SpriteTest, ASpriteWithoutItsImagesOrItsResourceDrawsNothing) {
    CCellSprite* sprite = play(pixelSprite("s", "missing", 4, {"0"}));
    ASSERT_TRUE(sprite->getMeta());
    // The sprite keeps its meta without its images, so questions about a frame must give harmless
    // answers: a width of 0, and -1 for the collision count.
    EXPECT_EQ(sprite->getMeta()->getFrameImageWidth(0, 0, 0), 0);
    EXPECT_EQ(sprite->getMeta()->getFrameCDCount(0, 0, 4), -1);
    EXPECT_THAT(look(1, 1), ElementsAre("."));

    // The sprite node outlives the resource here, and both stepping and drawing must cope with
    // that.
    studio.destoryAll();
    sprite->nextCycFrame();
    EXPECT_THAT(look(1, 1), ElementsAre("."));
}

// A frame's sprite stands at the centre of its area; over an area of no finite size, as one measured while its window
// grows from nothing may be, it draws nothing, and the frame drawn after it stands where it belongs.
TEST_F(SpriteTest, AFrameOfNoFiniteSizeLosesOnlyItsOwnSprite) {
    CellResource* resource = load(pixelTiles("art", 4) + pixelSprite("s", "art", 4, {"0"}));
    UILayerRect sprite(UILAYER_STYLE_NULL);
    sprite.setSprite(resource->getSpriteMeta("s"), 0);
    const std::unique_ptr<UILayerRect> after = UILayerRect::createWithColor(COLOR_BLUE, COLOR_NULL);
    // The tile is one pixel, so the centre of the 2 x 2 area puts it at (1, 1). The NaN width
    // comes between two good frames to show that neither the red pixel before it nor the blue one
    // after it is disturbed.
    paint([&](Graphics2D* g) {
        sprite.render(g, 0, 0, 2, 2);
        sprite.render(g, 0, 0, std::numeric_limits<float>::quiet_NaN(), 2);
        after->render(g, 2, 0, 1, 1);
    });
    EXPECT_THAT(look(3, 2), ElementsAre("..B", ".R."));
}

TEST_F(SpriteTest, WorldSpritesStepTenTimesASecondAndWorldImagesAreAnchored) {
    picture("wide.png", {"RG"});
    CellResource* resource = load(pixelTiles("art", 4) + pixelSprite("s", "art", 4, {"0", "1,2,3"}) +
                                  "<images name='wide' size='1'><clip index='0' width='2' height='1'/></images>");
    WorldObjectSprite sprite;
    // Frame 1 of "1,2,3" is tile 2, blue, drawn at x 1.
    sprite.animation = sprite.frame = sprite.x = 1;
    add(engine::make<CCellWorldSprite>(resource->getSpriteMeta("s"), sprite));

    WorldObjectImage image;
    // The turned picture is 1 wide and 2 high. With its right bottom corner at (1, 2) it fills the
    // left column, red above green.
    image.anchor = R_B;
    image.trans = R_90;
    image.x = 1;
    image.y = 2;
    add(engine::make<CCellWorldImage>(resource->getImages("wide"), image));
    // Neither node may take up this alpha, so the colours below stay full.
    Graphics2D::getGobal()->setAlpha(0.5f);

    EXPECT_THAT(look(2, 2), ElementsAre("RB", "G."));
    // 0.14 seconds hold one step of a tenth, to white; a further 0.1 brings the next, which wraps
    // round to green.
    pass(0.14f);
    EXPECT_THAT(look(2, 2), ElementsAre("RW", "G."));
    pass(0.1f);
    EXPECT_THAT(look(2, 2), ElementsAre("RG", "G."));
}

}  // namespace
}  // namespace vl
