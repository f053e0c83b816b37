/*
 * Computes angles, wrapped integers, hit tests and vector steps for the plane, and draws random
 * numbers. The overloads narrow down to a few workers: the circle tests compare squared distances,
 * the polar moves end in move, and the rotations end in the one that takes a centre as two
 * numbers. Nothing is stored between calls; methods that take a non-const Vector2D change it in
 * place.
 */
#include "velorasoft/core/math/Math.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/engine/base/Random.h"

namespace vl {
namespace {

/// Into 0..turn, where a positive multiple of a turn stays a whole turn.
float normalize(float angle, double turn) {
    if (angle >= 0 && angle <= static_cast<float>(turn)) {
        return angle;
    }
    // fmod keeps the sign of the angle, so -90 degrees leaves -90 and becomes 270, and 450 leaves
    // 90. For 720 the rest is 0 and the result is 360, while -720 leaves a negative zero that abs
    // turns into plain 0.
    const double rest = std::fmod(angle, turn);
    return static_cast<float>(rest < 0 || (rest == 0 && angle > 0) ? rest + turn : std::abs(rest));
}

float squaredDistance(float x1, float y1, float x2, float y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

/// Whether `p` and `q` are not both strictly on one side of the line through `from` and `to`.
bool straddles(const Vector2D& from, const Vector2D& to, const Vector2D& p, const Vector2D& q) {
    const Vector2D line = Math::vectorSub(to, from);
    // The second product has its operands swapped, which flips its sign, so points on opposite
    // sides give a positive result. For a line from (0,0) to (2,0), the points (1,1) and (1,-1)
    // give 2 * 2 = 4, while (1,1) twice gives 2 * -2 = -4. A point on the line gives 0 and counts.
    return Math::vectorCrossProduct(line, Math::vectorSub(p, from)) *
               Math::vectorCrossProduct(Math::vectorSub(q, from), line) >=
           0;
}

}  // namespace

float Math::toDegree(float radian) {
    return static_cast<float>(radian * 180.0 / kPi);
}

float Math::toRadian(float degree) {
    return static_cast<float>(degree * kPi / 180.0);
}

float Math::normalizeDegree(float degree) {
    return normalize(degree, 360);
}

float Math::normalizeRadian(float radian) {
    return normalize(radian, kTwoPi);
}

float Math::getDegree(float dx, float dy) {
    return std::atan2(dy, dx);
}

float Math::getDegree(const Vector2D& v) {
    return getDegree(v.x, v.y);
}

int Math::cycNum(int value, int offset, int n) {
    if (n == 0) {
        return 0;
    }
    // The sum is taken in 64 bits because two large ints may overflow. A negative remainder is
    // lifted by n: -1 with n = 5 gives 4. The last % n brings -5 back from 5 to 0.
    const int64_t sum = int64_t{value} + offset;
    return static_cast<int>(sum >= 0 ? sum % n : (sum % n + n) % n);
}

int Math::cycMod(int a, int b) {
    // Dividing in 64 bits keeps the lowest int over -1 from overflowing: 2^31 less one fits an int
    // again.
    return b == 0 ? 0 : static_cast<int>(int64_t{a} / b - (a < 0 ? 1 : 0));
}

int Math::roundMod(int a, int b) {
    return b == 0 ? 0 : static_cast<int>(int64_t{a} / b + (int64_t{a} % b != 0 ? getDirect(a) : 0));
}

int Math::getDirect(int v) {
    return (v > 0) - (v < 0);
}

bool Math::isIncludeEqual(int v, int low, int high) {
    return low <= v && v <= high;
}

bool Math::isInclude(int v, int low, int high) {
    return low < v && v < high;
}

bool Math::intersectLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const Vector2D p1{x1, y1}, p2{x2, y2}, p3{x3, y3}, p4{x4, y4};
    // Both tests are needed: a short segment can end before it reaches the other, although the
    // line through it cuts that one.
    return straddles(p3, p4, p1, p2) && straddles(p1, p2, p3, p4);
}

bool Math::intersectRound(float x1, float y1, float r1, float x2, float y2, float r2) {
    // Two circles meet when their centres are no further apart than both radii together, so the
    // second shrinks to a point and the first grows by r2.
    return includeRoundPoint(x1, y1, r1 + r2, x2, y2);
}

bool Math::includeRoundPoint(float cx, float cy, float r, float px, float py) {
    return r * r >= squaredDistance(cx, cy, px, py);
}

bool Math::intersectRect(float left1, float top1, float right1, float bottom1, float left2, float top2, float right2,
                         float bottom2) {
    return !(right1 < left2 || left1 > right2 || bottom1 < top2 || top1 > bottom2);
}

bool Math::intersectRectWH(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    return cmpIntersectRectWH(x1, y1, w1, h1, x2, y2, w2, h2) == 0;
}

int Math::cmpIntersectRectWH(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    // A horizontal and a vertical side can be set together. With the first at (0,0) and the second
    // at (20,-30), both 10 by 10, 20 > 10 sets kRight and 0 > -20 sets kLowY, which makes 6. The
    // comparisons are strict, so a shared edge leaves 0.
    return (x1 > x2 + w2 ? kLeft : 0) | (x2 > x1 + w1 ? kRight : 0) | (y1 > y2 + h2 ? kLowY : 0) |
           (y2 > y1 + h1 ? kHighY : 0);
}

bool Math::includeRectPoint(float left, float top, float right, float bottom, float px, float py) {
    return left <= px && px <= right && top <= py && py <= bottom;
}

bool Math::includeRectPointWH(float x, float y, float w, float h, float px, float py) {
    return includeRectPoint(x, y, x + w, y + h, px, py);
}

void Math::move(Vector2D& v, float dx, float dy) {
    v.x += dx;
    v.y += dy;
}

void Math::movePolar(Vector2D& v, float angle, float distance) {
    const double wide = angle;
    move(v, static_cast<float>(std::cos(wide) * distance), static_cast<float>(std::sin(wide) * distance));
}

void Math::movePolar(Vector2D& v, float angle, float speed, int milliseconds) {
    movePolar(v, angle, getDistance(speed, milliseconds));
}

bool Math::moveTo(Vector2D& v, float targetX, float targetY, float speed) {
    const float dx = targetX - v.x;
    const float dy = targetY - v.y;
    // Each axis is tested by itself, so with a speed of 5 an offset of (4,4) arrives at once
    // though it is about 5.7 away. An offset of exactly (5,0) takes a step and returns false, and
    // arrival is reported by the next call. A speed of 0 never arrives, even on the target.
    if (std::abs(dx) < speed && std::abs(dy) < speed) {
        v = {targetX, targetY};
        return true;
    }
    movePolar(v, getDegree(dx, dy), speed);
    return false;
}

void Math::scale(Vector2D& v, float k) {
    scale(v, k, k);
}

void Math::scale(Vector2D& v, float kx, float ky) {
    v.x *= kx;
    v.y *= ky;
}

void Math::rotate(Vector2D& v, float angle) {
    rotate(v, 0, 0, angle);
}

void Math::rotate(Vector2D& v, const Vector2D& centre, float angle) {
    rotate(v, centre.x, centre.y, angle);
}

void Math::rotate(Vector2D& v, float cx, float cy, float angle) {
    const auto cos = static_cast<float>(std::cos(double{angle}));
    const auto sin = static_cast<float>(std::sin(double{angle}));
    // Both offsets are taken before v is written, because the new y needs the old x as well. A
    // quarter turn takes (1,0) about the origin to (0,1).
    const float dx = v.x - cx;
    const float dy = v.y - cy;
    v = {cx + dx * cos - dy * sin, cy + dy * cos + dx * sin};
}

void Math::vectorAdd(Vector2D& out, float x1, float y1, float x2, float y2) {
    out = {x1 + x2, y1 + y2};
}

void Math::vectorSub(Vector2D& out, float x1, float y1, float x2, float y2) {
    out = {x1 - x2, y1 - y2};
}

Vector2D Math::vectorAdd(const Vector2D& a, const Vector2D& b) {
    return {a.x + b.x, a.y + b.y};
}

Vector2D Math::vectorSub(const Vector2D& a, const Vector2D& b) {
    return {a.x - b.x, a.y - b.y};
}

Vector2D Math::vectorAdd(const Vector2D& v, float angle, float distance) {
    Vector2D moved = v;
    movePolar(moved, angle, distance);
    return moved;
}

Vector2D Math::vectorAdd(const Vector2D& v, float distance) {
    // A zero vector has direction 0 here, so it grows along the x axis; (3,4) with 5 becomes
    // (6,8).
    return vectorAdd(v, getDegree(v), distance);
}

Vector2D Math::vectorScale(const Vector2D& v, float k) {
    return {v.x * k, v.y * k};
}

float Math::vectorCrossProduct(const Vector2D& a, const Vector2D& b) {
    return a.x * b.y - a.y * b.x;
}

float Math::getDistance(float speed, int milliseconds) {
    // The cast comes before the division, so 500 ms counts as 0.5 s and not as 0.
    return speed * (static_cast<float>(milliseconds) / 1000);
}

float Math::getDistance4F(float x1, float y1, float x2, float y2) {
    return std::sqrt(squaredDistance(x1, y1, x2, y2));
}

float Math::getDistanceV(const Vector2D& v) {
    return getDistance4F(0, 0, v.x, v.y);
}

float Math::getPercent(float value, float low, float high) {
    return (value - low) / (high - low);
}

float Math::rSqrt(float x) {
    constexpr uint32_t kFirstGuess = 0x5f3759df;
    // Shifting the bits of a float halves its exponent, and subtracting them from the constant
    // negates it, which lands near 1 / sqrt(x). The next line refines that by one Newton step.
    // This holds for positive x only.
    const auto y = std::bit_cast<float>(kFirstGuess - static_cast<uint32_t>(std::bit_cast<int32_t>(x) >> 1));
    return y * (1.5f - 0.5f * x * y * y);
}

int getRandomI(int min, int max) {
    // Equal limits must return first, since the modulo would be by zero. The span is taken in 64
    // bits because max - min may not fit an int. With 5 and 8, a draw of 10 gives 5 + 10 % 3 = 6.
    return min == max ? min : static_cast<int>(min + engine::Random::next() % (int64_t{max} - min));
}

float getRandomF(float min, float max) {
    // A draw of 2^30 is half of 2^31, so between 2 and 4 it gives 3.
    return static_cast<float>(engine::Random::next()) / 0x1p31f * (max - min) + min;
}

}  // namespace vl
