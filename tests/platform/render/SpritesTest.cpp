/*
 * Draws sprites, batches, progress timers, clipping nodes, scroll views and waves, and checks what
 * reaches the screen. Each test builds a small tree of nodes, then reads single pixels or the box
 * round all ink, in GL coordinates with y pointing up. The expected numbers follow from the
 * geometry: a 40 x 40 picture centred on (100, 100) covers 80 to 120 both ways. Changes to a node
 * made between two readings must show in the second one.
 */
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/NodeEffect.h"
#include "platform/engine/sprites/ClippingNode.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "platform/engine/sprites/DrawNode.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/sprites/ScrollView.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/sprites/WaveAction.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using rig::IsAboutColor;
using testing::ElementsAre;

class SpritesTest : public rig::RenderTest {
public:
    /// Round (100, 100): top left, top right, bottom left, bottom right.
    std::vector<uint32_t> fourQuarters() {
        return {pixel({90, 110}), pixel({110, 110}), pixel({90, 90}), pixel({110, 90})};
    }

    // An opaque red square whose corners lie at from and to on both axes of the node's own
    // coordinates, so that its parent's position shifts it on the screen.
    static DrawNode* square(float from, float to) {
        DrawNode* node = DrawNode::create();
        node->drawPolygon({{from, from}, {to, from}, {to, to}, {from, to}}, {1, 0, 0, 1});
        return node;
    }
};

TEST_F(SpritesTest, ASpriteStandsUprightFlipsAndKeepsItsEdgeWhenStretched) {
    Sprite* sprite = showAt(Sprite::create(quarters()), {100, 100});
    EXPECT_THAT(fourQuarters(), ElementsAre(0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF));
    EXPECT_EQ(inkedBox(), Rect(80, 80, 40, 40));

    sprite->setFlipX(true);
    sprite->setScaleY(-1);
    // Mirrored both ways, each quarter changes places with the one diagonally opposite.
    EXPECT_THAT(fourQuarters(), ElementsAre(0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000));

    sprite->setFlipX(false);
    sprite->setScale(4);
    // The scale of 4 also replaces the -1 in y. The picture now covers 20 to 180 both ways, so
    // this is its outermost pixel at the bottom right, which must be full white and not blended
    // with what lies past the picture's edge.
    EXPECT_EQ(pixel({179, 20}), 0xFFFFFFu);
}

TEST_F(SpritesTest, AlphaAndOpacityEachCountOnce) {
    Sprite* sprite = showAt(Sprite::create(solid("glass.png", 0xFFFFFF80)), {100, 100});
    sprite->setColor(kYellow);
    sprite->setOpacity(128);
    // 0x80 and 128 are each about one half, and together they leave a quarter of 255, which is
    // 0x40. Were either counted twice, red and green would come out near 0x20. Yellow takes the
    // blue away.
    EXPECT_THAT(pixel({100, 100}), IsAboutColor(0x404000));
}

TEST_F(SpritesTest, ABatchKeepsTheOrderAmongChildrenOfOtherTextures) {
    Sprite* back = Sprite::create(quarters(), {0, 0, 20, 20});
    Sprite* stranger = Sprite::create(solid("grey.png", 0x808080FF, 20, 20));
    Sprite* front = Sprite::create(quarters(), {20, 0, 20, 20});
    BatchNode* batch = showAt(BatchNode::create(back->getTexture()), {100, 100});
    // The children are added out of order, so only their z-orders can put them right.
    batch->addChild(front, 2);
    batch->addChild(stranger, 1);
    batch->addChild(back, -1);
    stranger->setPositionX(10);
    front->setPositionX(20);

    // The pictures are 20 wide and 10 apart: back covers 90 to 110, stranger 100 to 120, front 110
    // to 130. The pixel at 105 shows stranger over back, the one at 115 front over stranger.
    EXPECT_EQ(pixel({95, 100}), 0xFF0000u);
    EXPECT_EQ(pixel({105, 100}), 0x808080u);
    EXPECT_EQ(pixel({115, 100}), 0x00FF00u);
}

TEST_F(SpritesTest, FramesComeFromAListBesideTheirPicture) {
    quarters("art/sheet.png");
    // The list names its picture without a folder, and the picture is found in art, where the list
    // itself lies.
    const auto list = [](const std::string& rect) {
        return "<plist><dict><key>texture</key><string>sheet.png</string><key>frames</key><dict><key>blue</"
               "key><array>" +
               rect + "</array></dict></dict></plist>";
    };
    package.write("art/bad.plist", list("<integer>0</integer>"));
    package.write("art/good.plist", list("<integer>0</integer><real>20</real><real>20</real><real>20</real>"));
    SpriteFrameCache& cache = SpriteFrameCache::instance();

    // A rectangle needs four numbers, and a list with only one is refused.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("art/bad.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("art/good.plist"));
    // The rectangle 0, 20, 20, 20 counts from the top left, which makes it the blue quarter at the
    // bottom left.
    showAt(Sprite::createWithSpriteFrame(cache.findFrame("blue")), {100, 100});
    // The frame leaves the cache although a sprite made from it is on the screen, and that sprite
    // must go on drawing.
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.findFrame("blue"), nullptr);
    EXPECT_EQ(pixel({100, 100}), 0x0000FFu);
}

TEST_F(SpritesTest, ProgressSweepsClockwiseOrGrowsFromItsMidpoint) {
    ProgressTimer* timer = showAt(ProgressTimer::create(Sprite::create(quarters())), {100, 100});
    EXPECT_EQ(inkedBox(), Rect());
    // The sweep starts at the top and runs clockwise, so at three quarters only the top left is
    // still missing. A percentage above 100 shows the whole picture.
    timer->setPercentage(75);
    EXPECT_THAT(fourQuarters(), ElementsAre(0, 0x00FF00, 0x0000FF, 0xFFFFFF));
    timer->setPercentage(250);
    EXPECT_THAT(fourQuarters(), ElementsAre(0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF));

    timer->setType(ProgressTimer::Type::Bar);
    // A quarter of 40 is 10. The bar grows from the left until the midpoint moves to the bottom
    // edge and the change rate to the y axis; then it has its full width and a height of 10.
    timer->setPercentage(25);
    EXPECT_EQ(inkedBox(), Rect(80, 80, 10, 40));
    timer->setMidpoint({0.5f, 0});
    timer->setBarChangeRate({0, 1});
    EXPECT_EQ(inkedBox(), Rect(80, 80, 40, 10));
    EXPECT_EQ(pixel({85, 85}), 0x0000FFu);
}

TEST_F(SpritesTest, ClippingNodesNestAndInvert) {
    // On the screen the outer stencil covers 50 to 150 and the inner one 90 to 110. The inner one
    // is inverted, so the blue layer fills the outer square except for a hole round (100, 100).
    ClippingNode* outer = showAt(ClippingNode::create(square(0, 100)), {50, 50});
    ClippingNode* inner = ClippingNode::create(square(40, 60));
    inner->setInverted(true);
    inner->addChild(ColorLayer::create({0, 0, 255, 255}));
    outer->addChild(inner);
    EXPECT_EQ(inkedBox(), Rect(50, 50, 100, 100));
    EXPECT_EQ(pixel({60, 60}), 0x0000FFu);
    EXPECT_EQ(pixel({100, 100}), 0u);

    // A square drawn outside the clipping nodes must come out whole, which shows that no stencil
    // state outlives them.
    show(square(0, 200));
    EXPECT_EQ(inkedBox(), Rect(0, 0, 200, 200));
}

TEST_F(SpritesTest, AnAlphaThresholdClipsToTheStencilsPicture) {
    package.write("half.png", png(40, 40, [](int x, int) { return x < 20 ? 0xFFFFFFFF : 0xFFFFFF05; }));
    Sprite* stencil = Sprite::create("half.png");
    stencil->setPosition(100, 100);
    ClippingNode* clip = show(ClippingNode::create(stencil));
    clip->addChild(square(0, 300));
    // With no threshold set, the whole rectangle of the stencil's picture counts. Its right half
    // has an alpha of 5 out of 255, about 0.02, which falls below 0.05 and is then cut away.
    EXPECT_EQ(inkedBox(), Rect(80, 80, 40, 40));
    clip->setAlphaThreshold(0.05f);
    EXPECT_EQ(inkedBox(), Rect(80, 80, 20, 40));
}

TEST_F(SpritesTest, AScrollViewShowsWhatItsOffsetBringsIntoItsWindow) {
    ScrollView* outer = showAt(ScrollView::create({100, 50}), {20, 20});
    ScrollView* inner = ScrollView::create({200, 200});
    inner->getContainer()->addChild(square(-300, 300));
    outer->getContainer()->addChild(inner);
    // The inner window is 200 wide and moves to -150 to 50 on the screen. The outer one covers 20
    // to 120, which leaves 20 to 50, at the outer height of 50. The inner scissor must therefore
    // narrow the outer one, not replace it.
    outer->setContentOffset({-170, 0});
    EXPECT_EQ(inkedBox(), Rect(20, 20, 30, 50));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(SpritesTest, AWaveIsDrawnInsideAClippingNodeToo) {
    ClippingNode* clip = show(ClippingNode::create(square(50, 80)));
    clip->addChild(square(0, 200));
    clip->runAction(WaveAction::create(1, {}));
    pass(0.5f);
    // Halfway through the wave, the stencil still bounds the larger square.
    EXPECT_EQ(inkedBox(), Rect(50, 50, 30, 30));
}

TEST_F(SpritesTest, AWaveSwaysItsLayerUntilTheGridIsRemoved) {
    Layer* layer = show(Layer::create());
    ClippingNode* clip = ClippingNode::create(square(0, 10));
    clip->setPosition(115, 100);
    // The content is larger than the stencil, so the box measured is the stencil's: 10 x 10 with
    // its lower edge at 100.
    clip->addChild(square(-50, 50));
    layer->addChild(clip);
    const WaveAction::Shape shape{.amplitude = 20};
    WaveAction* wave = WaveAction::create(8, shape);
    Action* repeat = layer->runAction(act::repeatForever(wave));
    frames();
    // The running wave is given a new duration of one second, and the ten steps of 0.1 below then
    // cover one full run of it.
    wave->initWithDuration(1, shape);

    float lowest = 100;
    float highest = 100;
    for (int i = 0; i < 10; ++i) {
        pass(0.1f);
        lowest = std::min(lowest, inkedBox().getMinY());
        highest = std::max(highest, inkedBox().getMinY());
    }
    // An amplitude of 20 carries the lower edge from 100 down to 80 and up to 120. The slack of 3
    // allows for sampling only ten moments.
    EXPECT_NEAR(lowest, 80, 3);
    EXPECT_NEAR(highest, 120, 3);

    layer->stopAction(repeat);
    layer->setEffect(nullptr);
    EXPECT_EQ(inkedBox(), Rect(115, 100, 10, 10));
}

}  // namespace
