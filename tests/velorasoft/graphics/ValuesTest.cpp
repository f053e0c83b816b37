/*
 * Compares the small graphics value types, and the lookups from editor names to numbers, with
 * literal results. The tests share no state.
 */
#include <gtest/gtest.h>

#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/graphics/values/Font.h"
#include "velorasoft/graphics/values/ImageAnchor.h"

namespace vl {
namespace {

TEST(GraphicValues, ColoursPackByTruncation) {
    // 0.5 * 255 is 127.5 and packs as 7F; rounding would give 80.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).toARGB(), 0xFFFF7F00);
    EXPECT_EQ(Color(1, 0.5f, 0, 0).toRGBA(), 0xFF7F0000);
    EXPECT_EQ(Color::fromARGB(0x80FF0000), Color(1, 0, 0, 128 / 255.0f));
}

TEST(GraphicValues, AFontTextNeedsExactlyThreeFields) {
    // A trailing comma does not count as a fourth field.
    for (const char* text : {"hei,20,1", "hei,20,1,"}) {
        EXPECT_EQ(Font(text), Font("hei", 20, 1)) << text;
    }
    // With too few or too many fields the whole default is taken, not the fields that could be
    // read.
    for (const char* text : {"", "hei,20", "hei,20,1,2"}) {
        EXPECT_EQ(Font(text), Font("song", 16, 0)) << text;
    }
}

TEST(GraphicValues, Rectangles) {
    Rectangle2D rect;
    // Three numbers are refused and leave the rectangle as it was; a fifth number is ignored.
    EXPECT_FALSE(rect.fromString("1,2,3"));
    EXPECT_EQ(rect, Rectangle2D(0, 0, 1, 1));
    EXPECT_TRUE(rect.fromString("1,2,3,4,5"));
    EXPECT_EQ(rect, Rectangle2D(1, 2, 3, 4));

    // The corners may come in either order. The width 10 - 2.5 = 7.5 is cut to 7, while the origin
    // keeps its fraction.
    EXPECT_EQ(Rectangle2D::createWith2Point(10, 10, 2.5f, 4), Rectangle2D(2.5f, 4, 7, 6));
    // In x the areas are apart, so the width is held at 0 instead of 10 - 20 = -10.
    EXPECT_EQ(Rectangle2D::intersect({0, 0, 10, 10}, {20, 4, 10, 10}), Rectangle2D(20, 4, 0, 6));
}

TEST(GraphicValues, AFanHasAtLeastEightSegmentsAndIsClosed) {
    // Three segments are raised to eight: the centre, eight rim points and the first one again
    // make 10 points, so 20 floats.
    const std::vector<float> vertices = EllipseTriangleFan(3, 10, 20, 40, 8).getVertices();
    ASSERT_EQ(vertices.size(), 20u);
    EXPECT_EQ(Point2D(vertices[0], vertices[1]), Point2D(30, 24));
    EXPECT_EQ(Point2D(vertices[2], vertices[3]), Point2D(50, 24));
    // Index 7 is the y of the third rim point, a quarter turn on: 24 + 8 / 2 = 28.
    EXPECT_FLOAT_EQ(vertices[7], 28);
    EXPECT_EQ(Point2D(vertices[18], vertices[19]), Point2D(50, 24));
}

TEST(GraphicValues, EditorNamesAreExactAndEachHasItsFallback) {
    // An unknown UI anchor becomes 4, an unknown anchor or transform 0. Case matters, and a number
    // as text is not a name.
    EXPECT_EQ(stringToUiAnchor("BOTTOM_HCENTER"), 7);
    EXPECT_EQ(stringToUiAnchor(""), 4);
    EXPECT_EQ(stringToAnchor("R_C"), 5);
    EXPECT_EQ(stringToAnchor("r_c"), 0);
    EXPECT_EQ(stringToTrans("MR_90"), 5);
    EXPECT_EQ(stringToTrans("5"), 0);
}

}  // namespace
}  // namespace vl
