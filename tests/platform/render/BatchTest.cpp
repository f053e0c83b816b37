// Quads that follow one another with the same texture, program and blend are drawn together; everything in between
// must keep its place, as if each had been drawn alone.
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Texture.h"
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

    // Every other one of another texture. Where none meets another, the order does not show, so each texture takes
    // one call; where each lies over the one before, nothing may be drawn out of its turn.
    for (size_t i = 1; i < sprites.size(); i += 2) {
        sprites[i]->setTexture(Sprite::create(green)->getTexture());
    }
    EXPECT_EQ(drawCallsInAFrame(), 2);
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->setRotation(0);
        sprites[i]->setScale(1);
        sprites[i]->setOpacity(255);
        sprites[i]->setPosition(20.0f + 4.0f * static_cast<float>(i), 160);
    }
    EXPECT_EQ(drawCallsInAFrame(), 100);
    // Where the last red one lies over a green one, and where the last green one lies over it.
    EXPECT_THAT(std::vector({pixel({410, 160}), pixel({414, 160})}), ElementsAre(0xFF0000, 0x00FF00));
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

TEST_F(BatchTest, QuadsKeepTheirPlacesWhenTheBufferStartsOverMidFrame) {
    // 2,400 red quads over the screen, then 1,200 green ones over its left half: the fifth frame overflows what the
    // buffer holds.
    const std::string red = solid("red.png", 0xFF0000FF, 8, 8);
    const std::string green = solid("green.png", 0x00FF00FF, 8, 8);
    for (int i = 0; i < 2400; ++i) {
        showAt(Sprite::create(red), {4.0f + static_cast<float>(i % 60 * 8), 4.0f + static_cast<float>(i / 60 * 8)});
    }
    for (int i = 0; i < 1200; ++i) {
        showAt(Sprite::create(green), {4.0f + static_cast<float>(i % 30 * 8), 4.0f + static_cast<float>(i / 30 * 8)});
    }
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(drawCallsInAFrame(), 2);
        const desktop::Screenshot shot = screenshot();
        int wrong = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                wrong += shot.at(x, y) != (x < 240 ? 0x00FF00u : 0xFF0000u) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "in frame " << frame;
    }
}

TEST_F(BatchTest, RunsDrawnOutOfTurnLeaveGLAsTheLastQuadWould) {
    // Thirty-three textures in a row of quads apart, one more run than wait at once, the last additive; then one of
    // the twenty-first texture, which joins its run.
    std::vector<Ref<Texture>> textures;
    for (uint32_t i = 0; i < 33; ++i) {
        const std::string file = solid("t" + std::to_string(i) + ".png", (i * 6 + 10) << 24 | 0xFF, 10, 10);
        textures.emplace_back(Sprite::create(file)->getTexture());
    }
    const auto quadAt = [](float x) { return makeQuad({{x, 100}, {10, 10}}, {0, 0, 1, 1}, {255, 255, 255, 255}); };
    const int before = rig::drawCalls();
    for (size_t i = 0; i < textures.size(); ++i) {
        drawVertices(GL_TRIANGLE_STRIP, quadAt(12.0f * static_cast<float>(i)), *textures[i],
                     i == 32 ? kBlendAdditive : kBlendPremultiplied);
    }
    drawVertices(GL_TRIANGLE_STRIP, quadAt(420), *textures[20], kBlendPremultiplied);
    EXPECT_EQ(gl::blendFunc(), kBlendPremultiplied);
    batch::flush();

    EXPECT_EQ(rig::drawCalls() - before, 33);
    GLint source = 0;
    GLint destination = 0;
    GLint texture = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    EXPECT_THAT(std::vector({source, destination, texture}),
                ElementsAre(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, static_cast<GLint>(textures[20]->getName())));
}

/// 8 x 8 pixels of one colour, 0xRRGGBBAA.
std::vector<uint8_t> pixelsOf(uint32_t rgba) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 8; ++i) {
        for (const int shift : {24, 16, 8, 0}) {
            pixels.push_back(static_cast<uint8_t>(rgba >> shift));
        }
    }
    return pixels;
}

Ref<Texture> solidTexture(uint32_t rgba) {
    Ref<Texture> texture = makeRef<Texture>();
    texture->initWithData(pixelsOf(rgba), PixelFormat::RGBA8888, 8, 8, {8, 8});
    return texture;
}

void drawQuadAt(float x, Texture& texture) {
    drawVertices(GL_TRIANGLE_STRIP, makeQuad({{x, 100}, {8, 8}}, {0, 0, 1, 1}, {255, 255, 255, 255}), texture,
                 kBlendPremultiplied);
}

/// Draws a quad of its texture, then one of another that waits, and changes its texture's pixels meanwhile.
class Repainter : public Node {
public:
    Repainter() : own_(solidTexture(0xFF0000FF)), other_(solidTexture(0x00FF00FF)) {}

    void draw() override {
        own_->updateRegion(0, 0, 8, 8, pixelsOf(0xFF0000FF));
        drawQuadAt(100, *own_);
        // GL has the texture bound now, and the next quad waits with another one.
        batch::flush();
        drawQuadAt(200, *other_);
        own_->updateRegion(0, 0, 8, 8, pixelsOf(0x0000FFFF));
        drawQuadAt(300, *own_);
        drawQuadAt(400, *other_);
    }

private:
    Ref<Texture> own_;
    Ref<Texture> other_;
};

TEST_F(BatchTest, TextureStateSetWhileQuadsWaitGoesWhereTheCallerMeantIt) {
    // New pixels for the texture that GL had bound before the other quad began to wait.
    show(make<Repainter>());
    EXPECT_THAT(std::vector({pixel({104, 104}), pixel({204, 104}), pixel({304, 104}), pixel({404, 104})}),
                ElementsAre(0xFF0000, 0x00FF00, 0x0000FF, 0x00FF00));

    // Another unit chosen, then a texture bound on it.
    const Ref<Texture> waiting = solidTexture(0x00FF00FF);
    const Ref<Texture> texture = solidTexture(0xFFFFFFFF);
    drawQuadAt(100, *waiting);
    gl::activeTexture(GL_TEXTURE1);
    gl::bindTexture(texture->getName());
    GLint unit = 0;
    GLint bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    gl::activeTexture(GL_TEXTURE0);
    EXPECT_THAT(std::vector({unit, bound}), ElementsAre(GL_TEXTURE1, static_cast<GLint>(texture->getName())));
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

/// Draws its children moved by the projection.
class Shifted : public Node {
public:
    explicit Shifted(Point by) : by_(by) {}

    void visit() override {
        projection().push();
        projection().translate(by_.x, by_.y);
        Node::visit();
        projection().pop();
    }

private:
    Point by_;
};

TEST_F(BatchTest, QuadsOffTheScreenAreLeftOutWithoutBreakingTheRun) {
    const std::string red = solid("red.png", 0xFF0000FF);
    const std::string green = solid("green.png", 0x00FF00FF);
    showAt(Sprite::create(red), {100, 100});
    // Beyond each edge of the 480 x 320 screen, one of them turned so that its corners reach out further.
    for (const Point at : {Point{-21, 100}, Point{501, 100}, Point{200, -21}, Point{200, 341}}) {
        showAt(Sprite::create(green), at);
    }
    showAt(Sprite::create(green), {-40, 200})->setRotation(45);
    // Over the edges, which must still draw their parts.
    showAt(Sprite::create(red), {470, 100});
    showAt(Sprite::create(red), {200, -10});
    Sprite* cornerOn = showAt(Sprite::create(green), {-22, 250});
    cornerOn->setRotation(45);
    // Off the screen where it stands, and shown on it by the projection of its parent.
    Sprite* broughtIn = Sprite::create(red);
    broughtIn->setPosition(600, 250);
    show(make<Shifted>(Point{-300, 0}))->addChild(broughtIn);

    EXPECT_EQ(drawCallsInAFrame(), 3);
    EXPECT_THAT(std::vector({pixel({100, 100}), pixel({475, 100}), pixel({200, 5}), pixel({2, 250}), pixel({300, 250}),
                             pixel({5, 100})}),
                ElementsAre(0xFF0000, 0xFF0000, 0xFF0000, 0x00FF00, 0xFF0000, 0));
}

}  // namespace
