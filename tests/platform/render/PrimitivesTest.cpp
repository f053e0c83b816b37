/*
 * Draws shapes and lines from inside a node and reads single pixels to see where they landed.
 * Sketch calls whatever function a test stores in paint each time it is drawn, so the primitives
 * run within a real frame and on its matrix stack. Coordinates ending in .5 put a line on the
 * middle of a pixel row or column.
 */
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/Primitives.h"
#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;

constexpr Color4F kRed{1, 0, 0, 1};
constexpr Color4F kGreen{0, 1, 0, 1};

/// Draws whatever the test gives it, in its own space.
struct Sketch : Node {
    void draw() override {
        gl::setBlendFunc(kBlendStraight);
        // An empty std::function throws when called, and the node is shown before a test has set
        // one.
        if (paint) {
            paint();
        }
    }
    std::function<void()> paint;
};

class PrimitivesTest : public rig::RenderTest {
public:
    Sketch* sketch = show(make<Sketch>());
};

TEST_F(PrimitivesTest, ShapesFollowTheModelViewStack) {
    sketch->paint = [] {
        MatrixStack& stack = modelView();
        stack.push();
        stack.translate(100, 100);
        stack.rotate(90);  // (x, y) becomes (-y, x)
        // The turn brings the rectangle to x 90 to 100 and y 110 to 130. Without it, the pixel at
        // (120, 105) would be red.
        primitives::fillRect({10, 0}, {30, 10}, kRed);
        stack.pop();

        // Puts the matrix back when the function returns, as push and pop do above.
        const ScopedTransform restored;
        stack.multiply(glm::translate(glm::mat4(1.0f), {300, 100, 0}));
        stack.scale(2, 1);
        // Doubled in x, the corners are (300, 100), (340, 100) and (300, 120). At y = 102 the
        // triangle reaches x = 336, at 115 only 310.
        primitives::fillConvexPolygon(std::array<Point, 3>{{{0, 0}, {20, 0}, {0, 20}}}, kGreen);
    };
    EXPECT_EQ(pixel({95, 120}), 0xFF0000u);
    EXPECT_EQ(pixel({120, 105}), 0u);

    EXPECT_EQ(pixel({330, 102}), 0x00FF00u);
    EXPECT_EQ(pixel({302, 115}), 0x00FF00u);
    EXPECT_EQ(pixel({335, 115}), 0u);
}

TEST_F(PrimitivesTest, LinesHaveTheirWidthAndOutlinesCloseOnlyWhenAsked) {
    bool closed = false;
    sketch->paint = [&] {
        primitives::setColor(kGreen);
        primitives::setLineWidth(3);
        primitives::drawLine({200, 20.5f}, {300, 20.5f});
        primitives::setLineWidth(1);
        primitives::drawLine({200, 50.5f}, {300, 50.5f});
        primitives::drawRect({20.5f, 200.5f}, {60.5f, 240.5f});
        const std::array<Point, 4> hook{{{100.5f, 200.5f}, {140.5f, 200.5f}, {140.5f, 240.5f}, {100.5f, 240.5f}}};
        primitives::drawPolyline(hook, closed);
    };
    // A width of 3 around 20.5 covers rows 19 to 21; a width of 1 around 50.5 covers row 50 alone.
    EXPECT_EQ(pixel({250, 21}), 0x00FF00u);
    EXPECT_EQ(pixel({250, 19}), 0x00FF00u);
    EXPECT_EQ(pixel({250, 50}), 0x00FF00u);
    EXPECT_EQ(pixel({250, 51}), 0u);

    EXPECT_EQ(pixel({20, 220}), 0x00FF00u);
    EXPECT_EQ(pixel({60, 220}), 0x00FF00u);
    EXPECT_EQ(pixel({40, 220}), 0u);

    EXPECT_EQ(pixel({140, 220}), 0x00FF00u);
    EXPECT_EQ(pixel({100, 220}), 0u);
    // paint holds closed by reference, so the next frame draws the missing left side.
    closed = true;
    EXPECT_EQ(pixel({100, 220}), 0x00FF00u);
}

}  // namespace
