/*
 * Casts the sample's skill effects on a bare unit and checks how they are split into layers: the
 * effect itself in front and, for some, a second sprite behind it. Both are children of the owner
 * and leave it when the longer has played, unless the effect is a buff, which goes on. cast()
 * clears the owner first, so effects do not mix.
 */
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

// The sample's effects of one, five and seven animations, and its pair of scene-builder files.
constexpr uint16_t kBlast = 103;
constexpr uint16_t kVortex = 401;
constexpr uint16_t kSnare = 402;
constexpr uint16_t kFlare = 403;

class LayeredEffectsTest : public rig::GameTest {
protected:
    LayeredEffectsTest() {
        owner->setPosition(400, 300);
        owner->setScaleY(-1);
    }

    template <class Kind = SkillElement>
    Kind* cast(uint16_t resource, unsigned direction = 0) {
        owner->removeAllChildren();
        Kind* effect = Kind::initSkillElement(direction, owner, nullptr);
        effect->setShow(0, resource);
        owner->addChild(effect, 100);
        return effect;
    }

    // The effect is added at order 100, so a back layer comes first among the children. Where
    // there is none the first child is the effect itself, the cast fails and the result is null.
    // The owner must have a child.
    SpriteExt1* backLayer() const { return dynamic_cast<SpriteExt1*>(owner->getChildren().front().get()); }

    Unit* owner = show(Unit::initUnit());
};

TEST_F(LayeredEffectsTest, OnlyAFullSetOfAnimationsHasABackLayerAndFacings) {
    struct Case {
        unsigned direction;
        int back;
        int front;
    };
    // Direction 5 gives what 1 gives, so directions wrap after four.
    for (const auto& [direction, back, front] : {Case{0, 2, 4}, {1, -2, -4}, {2, -1, -3}, {3, 1, 3}, {5, -2, -4}}) {
        SCOPED_TRACE(direction);
        EXPECT_EQ(cast(kVortex, direction)->getCellSprite()->getCurrentAction(), front);
        ASSERT_NE(backLayer(), nullptr);
        EXPECT_EQ(backLayer()->getCurrentAction(), back);

        EXPECT_EQ(cast(kBlast, direction)->getCellSprite()->getCurrentAction(), 0);
        EXPECT_EQ(backLayer(), nullptr);
        EXPECT_EQ(cast(kSnare, direction)->getCellSprite()->getCurrentAction(), 3);
        EXPECT_EQ(backLayer(), nullptr);
    }
}

TEST_F(LayeredEffectsTest, TheFrontLayerWaitsOnItsLastFrameForALongerBackLayer) {
    const engine::Weak<SkillElement> effect = cast(kVortex);
    for (int tick = 0; tick < 8; ++tick) {
        // A call moves a layer on by one frame even with no time passed: after eight the back is
        // at 8, while the front has stopped at 5.
        effect->update(0);
    }
    EXPECT_EQ(effect->getCellSprite()->getCurentFrame(), 5);
    ASSERT_NE(backLayer(), nullptr);
    EXPECT_EQ(backLayer()->getCurentFrame(), 8);

    pass(0.5f);
    EXPECT_EQ(owner->getChildrenCount(), 0);
}

TEST_F(LayeredEffectsTest, ATrapIsArmedOnceAndThenLoops) {
    auto* trap = cast<TripSkillEffect>(kSnare, 2);
    trap->setIsBuff(true);
    EXPECT_EQ(trap->getCellSprite()->getCurrentAction(), -5);

    pass(5);
    EXPECT_EQ(trap->getCellSprite()->getCurrentAction(), -3);
    ASSERT_NE(backLayer(), nullptr);
    EXPECT_EQ(backLayer()->getCurrentAction(), -1);
}

TEST_F(LayeredEffectsTest, SceneBuilderLayersStandUprightOnTheOwnerUntilTheLongerEnds) {
    cast(kFlare);
    frames();
    ASSERT_EQ(count("glow"), 2u);
    const engine::Node* glow = node("glow");
    // The owner at y 300 is flipped, so a glow that was not turned back would stand at 250.
    EXPECT_EQ(glow->getParent()->convertToWorldSpace(glow->getPosition()), engine::Point(400, 350));

    pass(0.6f);
    EXPECT_EQ(count("glow"), 1u);
    pass(0.5f);
    EXPECT_EQ(owner->getChildrenCount(), 0);

    cast(kFlare)->setIsBuff(true);
    pass(2);
    ASSERT_EQ(owner->getChildrenCount(), 2);
    EXPECT_EQ(backLayer()->getChildrenCount(), 1);
}

}  // namespace
}  // namespace velora
