/*
 * Pins the results of the math helpers and of the clamping conversions at the edges where a plain
 * operator would wrap, truncate or be undefined. Most expectations are single calls with exact
 * numbers; the vector test instead carries one vector through its steps, so their order matters
 * there.
 */
#include "velorasoft/core/math/Math.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <set>

#include "velorasoft/core/math/Bounded.h"

namespace vl {
namespace {

auto isAt(float x, float y) {
    return testing::FieldsAre(testing::FloatNear(x, 1e-5f), testing::FloatNear(y, 1e-5f));
}

TEST(Math, WrapsAndRounds) {
    EXPECT_EQ(Math::cycNum(-1, 0, 5), 4);
    EXPECT_EQ(Math::cycNum(3, 1, 0), 0);
    EXPECT_EQ(Math::cycMod(-4, 2), -3);
    // -7 / 2 in C++ drops the fraction and gives -3; this rounds -3.5 away from zero to -4. An
    // exact quotient is left alone.
    EXPECT_EQ(Math::roundMod(-7, 2), -4);
    EXPECT_EQ(Math::roundMod(6, 2), 3);
    // Both ends of the range occur: -360 becomes 0, while 360 and 720 become 360.
    const std::pair<float, float> angles[] = {{-30, 330}, {-360, 0}, {360, 360}, {720, 360}, {725, 5}};
    for (const auto& [angle, normal] : angles) {
        EXPECT_EQ(Math::normalizeDegree(angle), normal);
    }
    // At this size neighbouring floats lie far more than 360 apart, so taking off 360 at a time
    // would change nothing and never end.
    EXPECT_LE(Math::normalizeDegree(1e30f), 360);
    EXPECT_NEAR(Math::rSqrt(4), 0.5, 0.001);
}

TEST(Math, TouchingCountsAsAHit) {
    EXPECT_TRUE(Math::intersectLine(0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_TRUE(Math::intersectLine(0, 0, 1, 0, 2, 0, 3, 0));
    EXPECT_FALSE(Math::intersectLine(0, 0, 1, 1, 2, 0, 3, -1));
    // The centres are 5 apart and the radii add up to 2 + 3, which just touches; with 2.9 they
    // fall short.
    EXPECT_TRUE(Math::intersectRound(0, 0, 2, 3, 4, 3));
    EXPECT_FALSE(Math::intersectRound(0, 0, 2, 3, 4, 2.9f));
    EXPECT_TRUE(Math::intersectRect(0, 0, 10, 10, 10, 0, 20, 10));
    EXPECT_EQ(Math::cmpIntersectRectWH(0, 0, 10, 10, 20, -9, 5, 5), 2 | 4);
}

TEST(Math, MovesAndTurnsVectors) {
    Vector2D v;
    EXPECT_FALSE(Math::moveTo(v, 3, 4, 1));
    // One unit along a distance of 5 covers a fifth of each axis: 3 / 5 and 4 / 5.
    EXPECT_THAT(v, isAt(0.6f, 0.8f));
    EXPECT_TRUE(Math::moveTo(v, 3, 4, 10));
    // Lengthens (3, 4) from 5 to 10 in the result only; v stays at (3, 4), which the rotation
    // below starts from.
    EXPECT_THAT(Math::vectorAdd(v, 5), isAt(6, 8));
    Math::rotate(v, 3, 3, Math::toRadian(90));
    EXPECT_THAT(v, isAt(2, 3));
    // A speed of 10 per second for 500 milliseconds moves 5 along angle 0, from x = 2 to 7.
    Math::movePolar(v, 0, 10, 500);
    EXPECT_THAT(v, isAt(7, 3));
}

TEST(Math, RandomNumbersStartAtTheFirstBound) {
    const auto drawn = [](int min, int max) {
        std::set<int> seen;
        // With at most three possible values, 200 draws make it practically certain that each one
        // turns up.
        for (int i = 0; i < 200; ++i) {
            seen.insert(getRandomI(min, max));
        }
        return seen;
    };
    EXPECT_THAT(drawn(-1, 2), testing::ElementsAre(-1, 0, 1));
    // Reversed bounds still count upwards from the first: their distance of 2 gives 5 and 6.
    EXPECT_THAT(drawn(5, 3), testing::ElementsAre(5, 6));
    EXPECT_THAT(drawn(4, 4), testing::ElementsAre(4));
}

TEST(Bounded, ConversionsSumsAndProductsStopAtTheLimitsOfTheirType) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // From floats, as count-downs hold the times of the wire.
    EXPECT_EQ(clampTo<uint32_t>(3.5e9f), 3'500'000'000u);
    EXPECT_EQ(clampTo<uint32_t>(4'294'967'040.0f), 4'294'967'040u) << "the largest float below 2^32";
    EXPECT_EQ(clampTo<uint32_t>(4'294'967'296.0f), 4'294'967'295u);
    EXPECT_EQ(clampTo<uint32_t>(-1.5f), 0u);
    // This is 2^31, one past the largest int, where a plain cast would be undefined.
    EXPECT_EQ(clampTo<int>(2'147'483'648.0f), kMost);
    EXPECT_EQ(clampTo<int>(-3e10f), kLeast);
    EXPECT_EQ(clampTo<int>(12.9f), 12);
    EXPECT_EQ(clampTo<int>(-12.9f), -12);
    EXPECT_EQ(clampTo<int>(kNaN), 0);
    EXPECT_EQ(clampTo<int>(std::numeric_limits<double>::infinity()), kMost);
    EXPECT_EQ(clampTo<int64_t>(9.3e18), std::numeric_limits<int64_t>::max());
    // Between integers.
    EXPECT_EQ(clampTo<int>(uint32_t{0xFFFF'FFFF}), kMost);
    EXPECT_EQ(clampTo<uint16_t>(-5), 0);
    EXPECT_EQ(clampTo<int16_t>(uint16_t{0xFFFF}), 32767);
    EXPECT_EQ(clampTo<uint8_t>(int64_t{200}), 200);
    // Sums and products.
    EXPECT_EQ(addClamped(kMost, 1), kMost);
    EXPECT_EQ(addClamped(kLeast, -1), kLeast);
    EXPECT_EQ(addClamped(kMost, kLeast), -1);
    EXPECT_EQ(addClamped(uint32_t{0xFFFF'FFF0}, uint32_t{0x20}), 0xFFFF'FFFFu);
    // The product is 2^32, whose low 32 bits are all zero, so a wrapped result would be 0.
    EXPECT_EQ(mulClamped(65'536, 65'536), kMost);
    EXPECT_EQ(mulClamped(-65'536, 65'536), kLeast);
    EXPECT_EQ(mulClamped(-3, -4), 12);
    // Counts of any width, a negative one counting as none.
    EXPECT_EQ(sumOfCounts(uint16_t{0xFFFF}, uint32_t{0xFFFF'FFFF}), kMost);
    // The -7 adds nothing: 3 + 0 + 4.
    EXPECT_EQ(sumOfCounts(uint16_t{3}, int32_t{-7}, int64_t{4}), 7);
    EXPECT_EQ(sumOfCounts(), 0);
}

}  // namespace
}  // namespace vl
