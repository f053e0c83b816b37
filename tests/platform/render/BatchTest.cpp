// Quads that follow one another with the same texture, program and blend are drawn together; everything in between
// must keep its place, as if each had been drawn alone.
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/sprites/ClippingNode.h"
#include "platform/engine/sprites/DrawNode.h"
#include "platform/engine/sprites/ScrollView.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/platform/render/RenderTest.h"
#include "tests/support/main/DrawCalls.h"

namespace {

using namespace engine;
using testing::ElementsAre;

class BatchTest : public rig::RenderTest {
public:
    /// Three 40 x 40 sprites in a row, each overlapping the one before by half, in the order given.
    std::vector<Sprite*> row(float y, const std::vector<std::string>& files) {
        std::vector<Sprite*> sprites;
        for (size_t i = 0; i < files.size(); ++i) {
            sprites.push_back(showAt(Sprite::create(files[i]), {120.0f + 20.0f * static_cast<float>(i), y}));
        }
        return sprites;
    }

    /// Along the row: the first alone, the first under the second, the second under the third, the third alone.
    std::vector<uint32_t> along(float y) {
        return {pixel({105, y}), pixel({125, y}), pixel({145, y}), pixel({165, y})};
    }

    int drawCallsInAFrame() {
        frames();
        const int before = rig::drawCalls();
        frames();
        return rig::drawCalls() - before;
    }

    static DrawNode* square(float from, float to, const Color4F& color) {
        DrawNode* node = DrawNode::create();
        node->drawPolygon({{from, from}, {to, from}, {to, to}, {from, to}}, color);
        return node;
    }
};

TEST_F(BatchTest, ARunOfOneTextureIsOneCallWhateverEachSpriteIsLike) {
    const std::string red = solid("red.png", 0xFF0000FF, 8, 8);
    const std::string green = solid("green.png", 0x00FF00FF, 8, 8);
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = showAt(Sprite::create(red), {20.0f + static_cast<float>(i % 20 * 20), 20.0f + i / 20 * 20});
        sprite->setRotation(static_cast<float>(i * 7));
        sprite->setScale(0.5f + static_cast<float>(i % 3) * 0.5f);
        sprite->setOpacity(static_cast<uint8_t>(100 + i));
        sprite->setFlipX(i % 2 == 0);
        sprites.push_back(sprite);
    }
    EXPECT_EQ(drawCallsInAFrame(), 1);

    // Every other one of another texture: nothing may be drawn out of its turn.
    for (size_t i = 1; i < sprites.size(); i += 2) {
        sprites[i]->setTexture(Sprite::create(green)->getTexture());
    }
    EXPECT_EQ(drawCallsInAFrame(), 100);
}

TEST_F(BatchTest, EachSpriteStaysOverTheOnesBeforeAcrossTexturesAndBlends) {
    const std::string red = solid("red.png", 0xFF0000FF);
    const std::string green = solid("green.png", 0x00FF00FF);
    const std::string grey = solid("grey.png", 0x808080FF);
    row(100, {red, green, red});
    const std::vector<Sprite*> greys = row(200, {grey, grey, grey});
    greys[1]->setBlendFunc(kBlendAdditive);

    EXPECT_THAT(along(100), ElementsAre(0xFF0000, 0x00FF00, 0xFF0000, 0xFF0000));
    EXPECT_THAT(along(200), ElementsAre(0x808080, 0xFFFFFF, 0x808080, 0x808080));
}

TEST_F(BatchTest, ClippingAndScissorsCutOnlyWhatTheyHold) {
    const std::string red = solid("red.png", 0xFF0000FF);
    showAt(Sprite::create(red), {60, 100});
    // Only the left half of the middle sprite lies in the stencil.
    ClippingNode* clip = show(ClippingNode::create(square(140, 160, {1, 1, 1, 1})));
    Sprite* clipped = Sprite::create(red);
    clipped->setPosition(160, 150);
    clip->addChild(clipped);
    ScrollView* view = showAt(ScrollView::create({20, 40}), {240, 80});
    Sprite* inView = Sprite::create(red);
    inView->setPosition(20, 20);
    view->getContainer()->addChild(inView);
    showAt(Sprite::create(red), {340, 100});

    EXPECT_THAT(std::vector({pixel({45, 100}), pixel({75, 100})}), ElementsAre(0xFF0000, 0xFF0000));
    EXPECT_THAT(std::vector({pixel({145, 150}), pixel({155, 150}), pixel({165, 150}), pixel({175, 150})}),
                ElementsAre(0xFF0000, 0xFF0000, 0, 0));
    EXPECT_THAT(std::vector({pixel({245, 100}), pixel({255, 100}), pixel({265, 100})}),
                ElementsAre(0xFF0000, 0xFF0000, 0));
    EXPECT_THAT(std::vector({pixel({325, 100}), pixel({355, 100})}), ElementsAre(0xFF0000, 0xFF0000));
}

TEST_F(BatchTest, ANodeThatDrawsItselfBetweenTwoSpritesKeepsItsTurn) {
    const std::string red = solid("red.png", 0xFF0000FF);
    showAt(Sprite::create(red), {120, 140});
    // A blue square over the right half of the first sprite, then a sprite of the same texture over its right half.
    show(square(120, 160, {0, 0, 1, 1}));
    showAt(Sprite::create(red), {160, 140});

    EXPECT_THAT(along(140), ElementsAre(0xFF0000, 0x0000FF, 0xFF0000, 0xFF0000));
    EXPECT_EQ(pixel({130, 130}), 0x0000FFu);
}

/// Draws its children twice as large, by the projection.
class Zoomed : public Node {
public:
    void visit() override {
        projection().push();
        projection().scale(2, 2);
        Node::visit();
        projection().pop();
    }
};

TEST_F(BatchTest, AQuadDrawsUnderTheProjectionOfItsOwnTurn) {
    const std::string red = solid("red.png", 0xFF0000FF);
    showAt(Sprite::create(red), {60, 60});
    Sprite* zoomed = Sprite::create(red);
    zoomed->setPosition(60, 60);
    show(make<Zoomed>())->addChild(zoomed);
    showAt(Sprite::create(red), {200, 60});

    EXPECT_THAT(std::vector({pixel({50, 50}), pixel({150, 150}), pixel({210, 60}), pixel({410, 60})}),
                ElementsAre(0xFF0000, 0xFF0000, 0xFF0000, 0));
}

}  // namespace
