/*
 * Loads emitters from property lists written on the spot and checks how particles fly, what they
 * move along with, when an emitter ends, and that damaged files give null. Most motion is checked
 * on oneSquare(), whose single particle makes the inked box equal to the particle.
 */
#include "platform/engine/particles/ParticleEmitter.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;

class ParticleTest : public rig::RenderTest {
public:
    ParticleEmitter* load(const std::string& entries) {
        package.write("fx/a.plist", "<?xml version='1.0'?><!DOCTYPE plist><plist><dict>" + entries + "</dict></plist>");
        return ParticleEmitter::createFromFile("fx/a.plist");
    }

    /// One red square of 10 x 10 that lives for two seconds.
    ParticleEmitter* oneSquare() {
        // The list names just "white.png": the texture is looked up beside the list, in fx.
        solid("fx/white.png", 0xFFFFFFFF);
        // At 1000 a second the particle is born in the first frame, and the total of 1 allows no
        // other while it lives.
        return load(
            "<key>totalParticles</key><integer>1</integer><key>emissionRate</key><real>1000</real>"
            "<key>life</key><real>2</real><key>startSize</key><real>10</real>"
            "<key>startColor</key><array><real>1</real><real>0</real><real>0</real><real>1</real></array>"
            "<key>additive</key><false/><key>texture</key><string>white.png</string>");
    }
};

TEST_F(ParticleTest, AParticleFliesUnderGravityInABatchToo) {
    ParticleEmitter* emitter = oneSquare();
    emitter->settings().angle = {0};
    emitter->settings().speed = {100};
    emitter->settings().gravity = {0, -100};
    BatchNode* batch = showAt(BatchNode::create(emitter->getTexture(), 500), {100, 100});
    // The flip shows that the batch's transform applies to the particles: after one second they
    // have fallen 100 / 2 = 50, which appears as 50 upwards, at y = 150. Speed 100 brings x to
    // 200.
    batch->setScaleY(-1);
    batch->addChild(emitter);
    frames();
    EXPECT_EQ(inkedBox(), Rect(95, 95, 10, 10));
    EXPECT_EQ(pixel({100, 100}), 0xFF0000u);

    pass(1);
    EXPECT_NEAR(inkedBox().getMidX(), 200, 3);
    EXPECT_NEAR(inkedBox().getMidY(), 150, 3);
}

TEST_F(ParticleTest, TheAnchoringDecidesWhatParticlesMoveWith) {
    const std::pair<ParticleAnchoring, Point> cases[] = {{ParticleAnchoring::Free, {100, 100}},
                                                         {ParticleAnchoring::Relative, {150, 100}},
                                                         {ParticleAnchoring::Grouped, {150, 130}}};
    for (const auto& [anchoring, expected] : cases) {
        Node* parent = showAt(Node::create(), {100, 100});
        ParticleEmitter* emitter = oneSquare();
        emitter->settings().anchoring = anchoring;
        parent->addChild(emitter);
        frames();
        // The parent moves after the particle was born, and so does the emitter within it. A free
        // particle follows neither, a relative one the parent, a grouped one both.
        parent->setPositionX(150);
        emitter->setPositionY(30);
        EXPECT_EQ(inkedBox().center(), expected);
        // Taken away so that the next case finds a single square on the screen.
        parent->removeFromParent();
    }
}

TEST_F(ParticleTest, EmitsAtItsRateForItsDurationAndThenRemovesItself) {
    const Weak<ParticleEmitter> emitter = show(load("<key>duration</key><real>0.505</real>"));
    emitter->setAutoRemoveOnFinish(true);
    pass(0.8f);
    EXPECT_FALSE(emitter->isActive());
    // Emission has stopped at 0.505 s, yet the emitter stays while its particles live. It goes
    // once they have died, and the weak reference turns null.
    EXPECT_EQ(emitter->getParticleCount(), 50);
    pass(1);
    EXPECT_EQ(emitter, nullptr);
}

TEST_F(ParticleTest, ADamagedFileGivesNullAndALogLine) {
    // An unclosed tag, a text for a number, a number that is not finite, one coordinate where two
    // are needed, and a byte that is not valid UTF-8.
    for (const char* entries : {"<key>life", "<key>life</key><string>long</string>", "<key>life</key><real>nan</real>",
                                "<key>gravity</key><real>1</real>", "<key>\xF0"}) {
        const size_t logged = rig::loggedText().size();
        EXPECT_EQ(load(entries), nullptr) << entries;
        EXPECT_GT(rig::loggedText().size(), logged);
    }
    EXPECT_EQ(ParticleEmitter::createFromFile("gone.plist"), nullptr);
}

}  // namespace
