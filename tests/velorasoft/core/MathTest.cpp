#include "velorasoft/core/math/Math.h"

#include <gmock/gmock.h>

#include <set>

namespace vl {
namespace {

auto isAt(float x, float y) {
    return testing::FieldsAre(testing::FloatNear(x, 1e-5f), testing::FloatNear(y, 1e-5f));
}

TEST(Math, WrapsAndRounds) {
    EXPECT_EQ(Math::cycNum(-1, 0, 5), 4);
    EXPECT_EQ(Math::cycNum(3, 1, 0), 0);
    EXPECT_EQ(Math::cycMod(-4, 2), -3);
    EXPECT_EQ(Math::roundMod(-7, 2), -4);
    EXPECT_EQ(Math::roundMod(6, 2), 3);
    const std::pair<float, float> angles[] = {{-30, 330}, {-360, 0}, {360, 360}, {720, 360}, {725, 5}};
    for (const auto& [angle, normal] : angles) {
        EXPECT_EQ(Math::normalizeDegree(angle), normal);
    }
    EXPECT_LE(Math::normalizeDegree(1e30f), 360);
    EXPECT_NEAR(Math::rSqrt(4), 0.5, 0.001);
}

TEST(Math, TouchingCountsAsAHit) {
    EXPECT_TRUE(Math::intersectLine(0, 0, 2, 2, 0, 2, 2, 0));
    EXPECT_TRUE(Math::intersectLine(0, 0, 1, 0, 2, 0, 3, 0));
    EXPECT_FALSE(Math::intersectLine(0, 0, 1, 1, 2, 0, 3, -1));
    EXPECT_TRUE(Math::intersectRound(0, 0, 2, 3, 4, 3));
    EXPECT_FALSE(Math::intersectRound(0, 0, 2, 3, 4, 2.9f));
    EXPECT_TRUE(Math::intersectRect(0, 0, 10, 10, 10, 0, 20, 10));
    EXPECT_EQ(Math::cmpIntersectRectWH(0, 0, 10, 10, 20, -9, 5, 5), 2 | 4);
}

TEST(Math, MovesAndTurnsVectors) {
    Vector2D v;
    EXPECT_FALSE(Math::moveTo(v, 3, 4, 1));
    EXPECT_THAT(v, isAt(0.6f, 0.8f));
    EXPECT_TRUE(Math::moveTo(v, 3, 4, 10));
    EXPECT_THAT(Math::vectorAdd(v, 5), isAt(6, 8));
    Math::rotate(v, 3, 3, Math::toRadian(90));
    EXPECT_THAT(v, isAt(2, 3));
    Math::movePolar(v, 0, 10, 500);
    EXPECT_THAT(v, isAt(7, 3));
}

TEST(Math, RandomNumbersStartAtTheFirstBound) {
    const auto drawn = [](int min, int max) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            seen.insert(getRandomI(min, max));
        }
        return seen;
    };
    EXPECT_THAT(drawn(-1, 2), testing::ElementsAre(-1, 0, 1));
    EXPECT_THAT(drawn(5, 3), testing::ElementsAre(5, 6));
    EXPECT_THAT(drawn(4, 4), testing::ElementsAre(4));
}

}  // namespace
}  // namespace vl
