/*
 * Checks what drawing calls, tile sets and scene nodes put on the screen, comparing small pictures
 * spelled as text. A drawing test hands paint() a function that draws, then calls look(width,
 * height), which renders a frame and returns its rows with one letter a pixel: a small letter is a
 * half-bright colour and a dot is black. Because the painter runs inside look(), draw calls are
 * counted around a look() and not around paint(). The tile tests store the same tiles in three
 * ways and expect equal pictures from them. The node tests have nodes append letters to a log,
 * which shows the order of drawing, or step frames to see when a removal takes effect.
 */
#include "platform/engine/base/FailureReport.h"
#include "platform/engine/render/Primitives.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Vertex.h"
#include "tests/support/main/DrawCalls.h"
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/node/ShapeNode.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace vl {
namespace {

using rig::Art;
using testing::ElementsAre;

using DrawingTest = rig::GraphicsTest;

// Pixel 0 is a fill and stays a full R although the alpha is 0.5, pixel 1 is a white image and
// fades to w, and pixel 2 is an image drawn under a tint set afterwards with an alpha of 1, so it
// is a full G.
TEST_F(DrawingTest, TheContextAlphaFadesImagesAndOutlinesButNotFills) {
    const auto white = IImage::createWithSize(1, 1, COLOR_WHITE);
    paint([&](Graphics2D* g) {
        g->setColor(COLOR_RED);
        g->pushColor();
        g->setColor(COLOR_BLUE);
        // mulAlpha returns the alpha from before the call, here 1, so that a caller can put it
        // back.
        EXPECT_EQ(g->mulAlpha(0.5f), 1);
        g->popColor();
        // This second pop has no push to match and must change nothing. The first one brought red
        // back but left the alpha at 0.5, so the alpha is not part of what pushColor saves.
        g->popColor();
        EXPECT_EQ(engine::primitives::getColor(), (engine::Color4F{1, 0, 0, 0.5f}));

        g->fillRect(0, 0, 1, 1);
        g->drawImage(white->getTexture2D(), 1, 0);
        g->setRenderColor4F(0, 1, 0, 1);
        // With no texture given, the image drawn last is used again, now at x = 2.
        g->drawImage(2, 0);
    });
    EXPECT_THAT(look(4, 1), ElementsAre("RwG."));
}

// The corners lie on pixel centres, so that a one-pixel line falls on whole pixels. Row 4 crosses
// the square halfway down and would be filled with W if the inside were painted.
TEST_F(DrawingTest, OvalsAndPolygonsAreOnlyOutlined) {
    const Point2D corners[] = {{0.5f, 0.5f}, {8.5f, 0.5f}, {8.5f, 8.5f}, {0.5f, 8.5f}};
    paint([&](Graphics2D* g) { g->drawPolygon(corners, 4); });
    // drawPolygon leaves the outline open: the edge from the last corner back to the first, at x =
    // 0.5, is not drawn, so the right side alone is lit.
    EXPECT_EQ(look(9, 9)[4], "........W");
    paint([&](Graphics2D* g) { g->fillPolygon(corners, 4); });
    // fillPolygon adds the closing edge, which lights the left side too, but still leaves the
    // inside empty.
    EXPECT_EQ(look(9, 9)[4], "W.......W");
    paint([](Graphics2D* g) { g->fillOval(0.5f, 0.5f, 40, 40); });
    EXPECT_EQ(look(41, 41)[19], "W" + std::string(39, '.') + "W");
    paint([](Graphics2D* g) { g->drawOval(0.5f, 0.5f, 40, 40); });
    // Row 19 passes just above the centre at y = 20.5. The outline of drawOval is open there on
    // the right, where fillOval closes it.
    EXPECT_EQ(look(41, 41)[19], "W" + std::string(40, '.'));
}

// The region used is the 2 x 2 block RG over BY. The white row and column around it would show up
// as W if a draw read outside its source.
TEST_F(DrawingTest, RegionsRepeatStretchAndAnchor) {
    const auto image = IImage::createFromFile(picture("a.png", {"WWW", "WRG", "WBY"}));
    VLTexture2D* texture = image->getTexture2D();
    // Nearest-texel sampling keeps the stretched copies in pure colours; smoothing would mix
    // neighbours into shades that the expected letters do not have.
    texture->setAliasTexParameters();
    auto drawn = [&](auto loop, float sourceSide, bool repeat) {
        paint([&](Graphics2D* g) {
            // The target is 4 x 4, or 4 x 3 when the region repeats downwards. The height of 3 is
            // no multiple of 2, so the second copy has to be cut after its first row.
            g->beginImage(texture);
            (g->*loop)(1, 1, sourceSide, sourceSide, 0, 0, 4, repeat && loop != &Graphics2D::drawRegionLoopH ? 3 : 4,
                       repeat);
        });
        return look(5, 4);
    };
    EXPECT_THAT(drawn(&Graphics2D::drawRegionLoop, 2, true), ElementsAre("RGRG.", "BYBY.", "RGRG.", "....."));
    // The H form repeats across and stretches down, so each source row fills two rows; the V form
    // below does the reverse.
    EXPECT_THAT(drawn(&Graphics2D::drawRegionLoopH, 2, true), ElementsAre("RGRG.", "RGRG.", "BYBY.", "BYBY."));
    EXPECT_THAT(drawn(&Graphics2D::drawRegionLoopV, 2, true), ElementsAre("RRGG.", "BBYY.", "RRGG.", "....."));
    for (auto loop : {&Graphics2D::drawRegionLoop, &Graphics2D::drawRegionLoopH, &Graphics2D::drawRegionLoopV}) {
        // Without repetition the three forms agree: the 2 x 2 region is stretched over the 4 x 4
        // target.
        EXPECT_THAT(drawn(loop, 2, false), ElementsAre("RRGG.", "RRGG.", "BBYY.", "BBYY."));
        // A source side of zero or less has to draw nothing. Repeating it would otherwise need a
        // count from a division by zero or a step that never reaches the end.
        EXPECT_THAT(drawn(loop, 0, true), testing::Each("....."));
        EXPECT_THAT(drawn(loop, -1, true), testing::Each("....."));
    }

    paint([&](Graphics2D* g) {
        // In a 5 x 3 box a 1 x 1 region is centred at (5 - 1) / 2 = 2 and (3 - 1) / 2 = 1, which
        // puts the R in column 2 of row 1.
        g->drawRegionAnchor(texture, 1, 1, 1, 1, 0, 0, 5, 3, CENTER);
        g->drawRegionAnchor(texture, 2, 1, 1, 1, 0, 0, 5, 3, BOTTOM_RIGHT);
        // An anchor of 9 places the region in the top left corner.
        g->drawRegionAnchor(texture, 1, 2, 1, 1, 0, 0, 5, 3, 9);
    });
    EXPECT_THAT(look(5, 3), ElementsAre("B....", "..R..", "....G"));
}

TEST_F(DrawingTest, AFanCutsItsShapeOutOfTheImageInTheTintOfTheDrawBefore) {
    const auto image = IImage::createFromFile(picture("a.png", {"RRGG", "RRGG", "BBYY", "BBYY"}));
    // Both images land outside the 4 x 4 area that is looked at. They are there to leave a texture
    // and a tint behind: the fan has to take the tint of the second, and under the first one's
    // pure green its red texels would turn black.
    const auto fanAfter = [&](float green) {
        paint([&, green](Graphics2D* g) {
            g->setRenderColor4F(0, 1, 0, 1);
            g->drawImage(image->getTexture2D(), 20, 20);
            g->setRenderColor4F(1, green, 1, 1);
            g->drawImage(image->getTexture2D(), 30, 20);
            g->drawImageRegionShape(EllipseTriangleFan(16, 2, 2, 2));
        });
        return look(4, 4);
    };
    EXPECT_THAT(fanAfter(1), ElementsAre(".RG.", "RRGG", "BBYY", ".BY."));
    // With green at 0 the tint is (1, 0, 1): green texels turn black, yellow ones keep their red
    // alone and show as R, and red and blue stay as they were.
    EXPECT_THAT(fanAfter(0), ElementsAre(".R..", "RR..", "BBRR", ".BR."));
}

TEST_F(DrawingTest, ImagesTakeTheBlendThatAnEngineQuadLeftWhetherItWaitsOrWasOffTheScreen) {
    const auto green = IImage::createWithSize(1, 1, COLOR_GREEN);
    const engine::Ref<engine::Texture> white = engine::makeRef<engine::Texture>();
    white->initWithData(std::vector<uint8_t>(4, 0xFF), engine::PixelFormat::RGBA8888, 1, 1, {1, 1});
    // A quad of the engine's with a blend of its own, which a direct draw would have left to what follows it; then,
    // over red, a green image drawn with the blend that it finds.
    const auto greenAfter = [&](engine::Point quadAt, bool ownContext) {
        paint([&, quadAt, ownContext](Graphics2D* g) {
            g->setColor(COLOR_RED);
            g->fillRect(0, 0, 1, 1);
            engine::drawVertices(GL_TRIANGLE_STRIP,
                                 engine::makeQuad({quadAt, {1, 1}}, {0, 0, 1, 1}, {255, 255, 255, 255}), *white,
                                 engine::kBlendAdditive);
            if (ownContext) {
                // As a node that draws with a context of its own and puts its blend back.
                Graphics2D own;
                own.pushBlend();
                own.setBlend(BLEND_PREMULTIPLIED);
                own.popBlend();
            }
            g->drawImage(green->getTexture2D(), 0, 0);
        });
        return look(1, 1);
    };
    // Green added to red gives yellow. Had the image gone back to plain alpha blending it would
    // cover the red and read G.
    EXPECT_THAT(greenAfter({0, 10}, true), ElementsAre("Y"));
    EXPECT_THAT(greenAfter({-100, -100}, false), ElementsAre("Y"));
}

/// Tile 1 is "RGB" over "YCM" in each way of storing a set; tile 0 is empty.
class TilesTest : public rig::GraphicsTest {
protected:
    // Tile 1 is the 3 x 2 clip at (4, 4). The atlas has it at that place in one picture, the split
    // set cuts the plane into squares of 4 so that it starts square (1, 1), and the clips set has
    // one picture for each tile. The size is 2 while one clip is given, which leaves tile 0 empty.
    TilesTest() {
        picture("atlas.png", {".......", ".......", ".......", ".......", "....RGB", "....YCM"});
        picture("split_1_1.png", {"RGB", "YCM"});
        picture("clips/1.png", {"RGB", "YCM"});
        const std::string tile = "size='2'><clip index='1' x='4' y='4' width='3' height='2'/></images>";
        resource =
            load("<images name='atlas' " + tile + "<images name='split' total_split='4' all_width='7' all_height='6' " +
                 tile + "<images name='clips' output_type='tile' " + tile);
    }

    // Draws one tile at (1, 0) and returns a 4 x 3 view, wide and high enough for the tile in both
    // upright and turned form. When renderBegin refuses, neither render nor renderEnd is called
    // and the view stays blank.
    Art draw(ITiles* tiles, int index, int trans = NONE, bool stretched = false) {
        paint([=](Graphics2D* g) {
            if (tiles->renderBegin(g)) {
                // The stretched form is given the tile's own 3 x 2, so both forms must give the
                // same picture. That holds for quarter turns too, which means that width and
                // height are measured before the turn.
                stretched ? tiles->render(g, index, 1, 0, 3, 2, trans) : tiles->render(g, index, 1, 0, trans);
                tiles->renderEnd(g);
            }
        });
        return look(4, 3);
    }

    static constexpr const char* kSets[] = {"atlas", "split", "clips"};
    const Art kUpright = {".RGB", ".YCM", "...."};
    const Art kBlank = {"....", "....", "...."};
    CellResource* resource;
};

TEST_F(TilesTest, EveryKindOfSetDrawsUnderAllEightTransforms) {
    // Indexed by the transform's value, so the order has to follow the constants from NONE to
    // MR_270. The first four are clockwise quarter turns, and the last four are the same pictures
    // mirrored left to right: ".YR." in entry 1 becomes ".RY." in entry 5.
    const Art expected[] = {
        {".RGB", ".YCM", "...."}, {".YR.", ".CG.", ".MB."}, {".MCY", ".BGR", "...."}, {".BM.", ".GC.", ".RY."},
        {".BGR", ".MCY", "...."}, {".RY.", ".GC.", ".BM."}, {".YCM", ".RGB", "...."}, {".MB.", ".CG.", ".YR."},
    };
    for (const char* name : kSets) {
        for (int trans = NONE; trans <= MR_270; ++trans) {
            EXPECT_EQ(draw(resource->getImages(name), 1, trans, false), expected[trans]) << name << trans;
            EXPECT_EQ(draw(resource->getImages(name), 1, trans, true), expected[trans]) << name << trans;
        }
    }
}

// The ITiles pointer is fetched once and used across unload, reload and the loss of the context,
// so a set has to stay at its address and rebuild what it draws from.
TEST_F(TilesTest, SetsSurviveUnloadingAndANewContext) {
    for (const char* name : kSets) {
        SCOPED_TRACE(name);
        ITiles* tiles = resource->getImages(name);
        resource->unload();
        EXPECT_EQ(resource->getMemSize(), 0u);
        EXPECT_EQ(draw(tiles, 1), kBlank);
        resource->reload();
        // Texture sides are rounded up to powers of two at 4 bytes a pixel: the 7 x 6 atlas takes
        // 8 x 8 x 4 = 256 bytes and the two 3 x 2 pictures take 4 x 2 x 4 = 32 each, 320 together.
        EXPECT_EQ(resource->getMemSize(), 8 * 8 * 4 + 2 * (4 * 2 * 4u));
        loseContext();
        EXPECT_EQ(draw(tiles, 1), kUpright);
    }
}

TEST_F(TilesTest, ASetThatWasDrawnBeforeItsPicturesWereReadShowsThemAfterwards) {
    studio.destoryAll();
    // Registers the document again without reading its pictures, which the texture count of 0
    // confirms. The blank draws that follow must not make a set remember that it had nothing to
    // show.
    resource = studio.cacheResource("res://out.xml", false);
    EXPECT_EQ(VLTexture2D::g_vlTextureCount.get(), 0);
    for (const char* name : kSets) {
        EXPECT_EQ(draw(resource->getImages(name), 1), kBlank) << name;
    }
    resource->reload();
    for (const char* name : kSets) {
        EXPECT_EQ(draw(resource->getImages(name), 1), kUpright) << name;
    }
}

TEST_F(TilesTest, TilesThatLeadNowhereDrawNothing) {
    for (const char* name : kSets) {
        // One index below the range, the empty tile, and one index past the end of a set of two.
        // These are ordinary in a map, so they raise no message box.
        for (const int index : {-1, 0, 2}) {
            EXPECT_FALSE(resource->getImages(name)->isActive(index));
            EXPECT_EQ(draw(resource->getImages(name), index), kBlank) << name << index;
        }
    }
    EXPECT_THAT(messageBoxes(), testing::IsEmpty());

    // Clip 0 lies left of the group, clip 1 far below it, and clip 2 in square (0, 0), for which
    // no picture was written. The three draw nothing, but the negative position alone is reported,
    // and once although the tile is drawn twice.
    ITiles* split = load(R"(<images name="split" total_split="4" all_width="7" all_height="6" size="3">
        <clip index="0" x="-4" y="4" width="3" height="2"/><clip index="1" x="4" y="400" width="3" height="2"/>
        <clip index="2" x="0" y="0" width="3" height="2"/></images>)",
                         "bad.xml")
                        ->getImages("split");
    for (const int index : {0, 1, 2}) {
        EXPECT_EQ(draw(split, index, NONE, false), kBlank) << index;
        EXPECT_EQ(draw(split, index, NONE, true), kBlank) << index;
    }
    EXPECT_THAT(messageBoxes(), ElementsAre("res://split\n index: 0 , clipX: -4.000000, clipY: 4.000000\n"));
}

TEST_F(TilesTest, AMapOfThousandsOfTilesOutOfTheirGroupRaisesAtMostTheBoundOfBoxes) {
    const rig::BoxCount count;
    std::string clips;
    for (int index = 0; index < 3000; ++index) {
        // Each tile has a position of its own, x = -(index + 1), so a box can be traced to its
        // tile: index 2999 stands at -3000.
        clips += "<clip index='" + std::to_string(index) + "' x='-" + std::to_string(index + 1) +
                 "' y='0' width='3' height='2'/>";
    }
    ITiles* split =
        load("<images name='split' total_split='4' all_width='7' all_height='6' size='3000'>" + clips + "</images>",
             "bad.xml")
            ->getImages("split");
    EXPECT_EQ(draw(split, 0), kBlank);
    const std::vector<std::string> boxes = messageBoxes();
    // An assertion that ends the test, because front() on an empty list would be undefined.
    ASSERT_EQ(boxes.size(), engine::kMostToldFailures);
    // The first box names the last tile, so the tiles are checked from the highest index down.
    EXPECT_EQ(boxes.front(), "res://split\n index: 2999 , clipX: -3000.000000, clipY: 0.000000\n");
    // Drawn again after its pictures were let go of, the map's tiles are checked again.
    for (int build = 0; build < 2; ++build) {
        split->unload();
        split->reload();
        EXPECT_EQ(draw(split, 0), kBlank);
    }
    // The bound holds over the three builds together and does not start anew with each reload.
    EXPECT_EQ(count.boxes(), engine::kMostToldFailures);
}

TEST_F(TilesTest, TilesOfOneTextureShareADrawCallUntilTheTintChanges) {
    ITiles* tiles = resource->getImages("atlas");
    const auto threeTiles = [&](float red, float green, float blue) {
        paint([=](Graphics2D* g) {
            if (tiles->renderBegin(g)) {
                tiles->render(g, 1, 0, 0, NONE);
                g->setRenderColor4F(red, green, blue, 1);
                tiles->render(g, 1, 3, 0, NONE);
                g->setRenderColor4F(1, 1, 1, 1);
                tiles->render(g, 1, 0, 2, NONE);
                tiles->renderEnd(g);
            }
        });
        // This first look draws a frame outside the count, so that the difference below is the
        // cost of one later frame.
        look(1, 1);
        const int before = rig::drawCalls();
        const Art art = look(7, 4);
        return std::pair(art, rig::drawCalls() - before);
    };

    EXPECT_EQ(threeTiles(1, 1, 1), std::pair(Art{"RGBRGB.", "YCMYCM.", "RGB....", "YCM...."}, 1));
    // A red tint on the middle tile splits the batch into white, red and white, hence 3 calls.
    // Tinted red, Y and M keep their red and show as R, while C turns black.
    EXPECT_EQ(threeTiles(1, 0, 0), std::pair(Art{"RGBR...", "YCMR.R.", "RGB....", "YCM...."}, 3));
}

TEST_F(TilesTest, TilesJoinAcrossABlendSetAndRestoredBetweenThemAndKeepTheirOwn) {
    ITiles* tiles = resource->getImages("atlas");
    paint([=](Graphics2D* g) {
        if (tiles->renderBegin(g)) {
            for (const float x : {0.0f, 3.0f}) {
                g->pushBlend();
                g->setBlend(BLEND_ADDITIVE);
                tiles->render(g, 1, x, 0, NONE);
                g->popBlend();
            }
            tiles->renderEnd(g);
        }
        // Straight alpha again: half of the red goes.
        g->setColor(0, 0, 0, 0.5f);
        g->fillRect(0, 0, 1, 1);
    });
    look(1, 1);
    const int before = rig::drawCalls();
    // The small r shows that the black rectangle was blended by alpha; added, black would have
    // changed nothing and left R.
    EXPECT_EQ(look(7, 2), (Art{"rGBRGB.", "YCMYCM."}));
    // One call for the two tiles, whose blend is the same although it was popped and set again
    // between them, and one for the rectangle.
    EXPECT_EQ(rig::drawCalls() - before, 2);
}

TEST_F(TilesTest, ThePictureInfoChoosesThePixelFormat) {
    CellResource* small = load("<images name='atlas'><ImageInfo>png8 dithered</ImageInfo></images>", "small.xml");
    // The info text brings the same 8 x 8 texture down from 4 bytes a pixel to 2, so 128 bytes.
    EXPECT_EQ(small->getMemSize(), 8 * 8 * 2u);
}

// Puts a node type under observation by appending its letter whenever it is drawn. The log belongs
// to the test and has to outlive the last frame that draws the node.
template <class Base>
class Recorder : public Base {
public:
    Recorder(std::string* log, char name) : log_(log), name_(name) {}
    void draw() override { *log_ += name_; }

protected:
    std::string* log_;
    char name_;
};

struct Parent : Recorder<VLNode> {
    using Recorder::Recorder;
    // The mark shows when drawAfter runs in relation to the children.
    void drawAfter() override { *log_ += '!'; }
};

using NodeTest = rig::GraphicsTest;

TEST_F(NodeTest, ANodeDrawsBeforeAllItsChildren) {
    std::string log;
    Parent* parent = add(engine::make<Parent>(&log, 'P'));
    parent->addChild(engine::make<Recorder<VLNode>>(&log, 'f'), 1);
    auto* leaf = engine::make<Recorder<VLNodeLeaf>>(&log, 'b');
    leaf->addChild(engine::make<Recorder<VLNode>>(&log, 'x'));
    parent->addChild(leaf, -1);

    frames();
    // P comes before b although b has z order -1, drawAfter follows the last child, and x is
    // missing because a leaf does not draw its children.
    EXPECT_EQ(std::exchange(log, ""), "Pbf!");
    parent->setVisible(false);
    frames();
    EXPECT_EQ(log, "");
    parent->visitSelf();
    // visitSelf draws the node although it is hidden, and here z order does count: the child at -1
    // comes before P and the one at 1 after it. drawAfter is not called.
    EXPECT_EQ(log, "bPf");
}

TEST_F(NodeTest, TheLatestRemovalRequestRunsAtTheNextTick) {
    // The Ref keeps the node alive after it has left its parent, so that it can still be asked for
    // its state.
    const engine::Ref<VLNode> node = add(VLNode::create());
    node->addChild(VLNode::create());
    node->safeRemoveAllChildren(true);
    EXPECT_EQ(node->getChildrenCount(), 1);
    frames();
    EXPECT_EQ(node->getChildrenCount(), 0);

    node->addChild(VLNode::create());
    frames();
    node->safeRemoveAllChildren(false);
    // The later request replaces the earlier one instead of joining it: after the tick the node
    // has left its parent but still has its child.
    node->safeRemoveFromParent(true);
    EXPECT_EQ(node->getParent(), root);
    frames();
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 1);
}

TEST_F(NodeTest, OnlyFrameworkNodesTakeACopy) {
    root->setRect({1, 2, 3, 4});
    root->setTag(7);
    VLNode* copy = VLNode::create();
    root->copyTo(copy);
    EXPECT_EQ(copy->getRect(), engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(copy->nodeToParentTransform(), root->nodeToParentTransform());

    auto* shape = engine::make<ShapeNode>();
    root->copyTo(shape);
    // A ShapeNode is not a framework node, so copyTo leaves it untouched and the tag of 7 does not
    // arrive.
    EXPECT_EQ(shape->getTag(), engine::Node::kNoTag);

    shape->initWithEllipse(COLOR_RED, 40, 20, 0, 0);
    EXPECT_EQ(shape->getVertices().size(), 22u);
    // The outline ends at (20, 0), half of the 40 across from the centre at (0, 0).
    EXPECT_EQ(shape->getVertices().back(), engine::Point(20, 0));
}

}  // namespace
}  // namespace vl
