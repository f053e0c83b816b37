/*
 * Puts many kinds of node into one scene and uses it for two checks on the whole renderer: the
 * picture survives the loss of the GL context, and a frame in which nothing changes costs no
 * allocation and no text rendering. The constructor builds the scene and lets it run, so both
 * tests start from the same settled picture. A node added here is covered by both checks at once.
 */
#include "platform/engine/builder/BuiltScene.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/ClippingNode.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/sprites/WaveAction.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/NativeFontLabel.h"
#include "platform/engine/text/TextField.h"
#include "tests/platform/render/RenderTest.h"
#include "tests/support/allocations/Allocations.h"

namespace {

using namespace engine;

using rig::allocationsOf;

/// A scene with every kind of node.
class GalleryTest : public rig::RenderTest {
public:
    GalleryTest() {
        show(ColorLayer::create({40, 70, 90, 255}));
        showPictures();
        showTexts();
        showAt(ParticleEmitter::create(ParticleSettings::galaxy()), {390, 200});
        showAt(ParticleEmitter::create(ParticleSettings::fireworks()), {390, 0})->setScale(0.5f);
        package.write("a.ccbi", R"(<scene>
            <button image="quarters.png" text="Go" border="000000" size="80 30" position="60 25"/>
            <scrollview size="70 30" position="120 10"><label text="Cut off here" anchor="0 0"/></scrollview>
            </scene>)");
        // The file names no member and no click handler, so it can be built without an owner.
        show(BuiltScene::createFromFile("a.ccbi", nullptr, {480, 320}));
        // Two seconds let the emitters fill the air before a test looks.
        pass(2);
    }

private:
    void showPictures() {
        // showAt hands back the node in its own type, so a setter can follow directly.
        showAt(Sprite::create(quarters()), {40, 285})->setRotation(20);
        showAt(ProgressTimer::create(Sprite::create(quarters())), {100, 285})->setPercentage(65);
        showAt(ProgressTimer::create(Sprite::create(quarters()), ProgressTimer::Type::Bar), {150, 285})
            ->setPercentage(70);
        showAt(CharMapLabel::create("0123", quarters(), 20, 20, '0'), {230, 275});

        // The letter is the shape to clip by; the picture added as a child is what shows through
        // it.
        ClippingNode* clip = showAt(ClippingNode::create(Label::create("W", "song", 44)), {200, 285});
        clip->setAlphaThreshold(0.5f);
        clip->addChild(Sprite::create(quarters()));
        clip->runAction(WaveAction::create(1, {}));
    }

    void showTexts() {
        showAt(Label::create("Plain 中文 น้ำที่นี่ tie\u0302\u0301ng", "song", 20), {150, 235})->setUnderLine(kYellow);
        showAt(Label::labelWithStringCBG("Bordered gjpq 描边", "fonts/123.ttf", 20, 8, 0xFFD040, 0), {150, 200});
        showAt(Label::create("A longer text that wraps in its box, to the right", "Arial", 14, {200, 0},
                             TextAlignment::Right),
               {150, 160});
        NativeFontLabel* glyphs = showAt(NativeFontLabel::create("", "song", 18, 200), {150, 110});
        // A border colour takes effect with the next layout, so the text is set after the colours.
        glyphs->setColorCBG(0xFF80FF80, 0xFF000000);
        glyphs->setString("Glyphs from a shared texture 字形");
        showAt(TextField::create("Your name", "song", 18), {150, 65});
    }
};

TEST_F(GalleryTest, LooksTheSameInANewContext) {
    saveScreenshot("engine-gallery");
    const desktop::Screenshot before = screenshot();
    loseContext();
    // Compared inside EXPECT_TRUE, so that a failure does not print both pixel arrays.
    EXPECT_TRUE(screenshot().pixels == before.pixels);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

TEST_F(GalleryTest, AStillFrameAllocatesNothingAndRendersNoText) {
#if !__has_feature(address_sanitizer)
    GTEST_SKIP() << "Allocations are counted through the address sanitizer's allocator, which this build has not.";
#endif
    // Proves that the counter works: if it missed even the creation of a node, the zero below
    // would mean nothing.
    ASSERT_GT(allocationsOf([] { Node::create(); }), 0);
    // Work left over from building the scene is done here, before the frame that is counted.
    frames();
    const size_t renderings = textRenderings().size();
    // A step of 0 moves no time on, so neither the particles nor the wave have anything new to
    // show.
    EXPECT_EQ(allocationsOf([] { Director::instance().step(0); }), 0);
    EXPECT_EQ(textRenderings().size(), renderings);
}

}  // namespace
