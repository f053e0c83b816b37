#pragma once

namespace vl {

/// A point or a direction in the plane.
struct Vector2D {
    float x = 0;
    float y = 0;
};

/// Plane geometry. Angles are radians unless a name says otherwise; in hit tests, touching counts.
class Math {
public:
    static constexpr double kPi = 3.141592653589793;
    static constexpr double kTwoPi = 2 * kPi;

    static float toDegree(float radian);
    static float toRadian(float degree);
    /// Into 0..360 and 0..2 pi, both ends included.
    static float normalizeDegree(float degree);
    static float normalizeRadian(float radian);
    /// The direction in RADIANS, -pi..pi.
    static float getDegree(float dx, float dy);
    static float getDegree(const Vector2D& v);

    /// value + offset wrapped into 0..n-1; 0 when n is 0.
    static int cycNum(int value, int offset, int n);
    /// a / b, less one for every negative a (also where b divides it); 0 when b is 0.
    static int cycMod(int a, int b);
    /// a / b rounded away from zero; 0 when b is 0.
    static int roundMod(int a, int b);
    /// The sign: 1, 0 or -1.
    static int getDirect(int v);
    static bool isIncludeEqual(int v, int low, int high);
    static bool isInclude(int v, int low, int high);

    /// Segments on one line always count as crossing, even when they are apart.
    static bool intersectLine(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    static bool intersectRound(float x1, float y1, float r1, float x2, float y2, float r2);
    static bool includeRoundPoint(float cx, float cy, float r, float px, float py);
    static bool intersectRect(float left1, float top1, float right1, float bottom1, float left2, float top2,
                              float right2, float bottom2);
    static bool intersectRectWH(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
    static bool includeRectPoint(float left, float top, float right, float bottom, float px, float py);
    static bool includeRectPointWH(float x, float y, float w, float h, float px, float py);

    enum Side { kLeft = 1, kRight = 2, kLowY = 4, kHighY = 8 };
    /// The Sides of the first rectangle beyond which the second lies entirely; 0 when they meet.
    static int cmpIntersectRectWH(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

    static void move(Vector2D& v, float dx, float dy);
    static void movePolar(Vector2D& v, float angle, float distance);
    /// `speed` is per second.
    static void movePolar(Vector2D& v, float angle, float speed, int milliseconds);
    /// One full step towards the target, or onto it (true) when it is nearer than a step on both axes.
    static bool moveTo(Vector2D& v, float targetX, float targetY, float speed);
    static void scale(Vector2D& v, float k);
    static void scale(Vector2D& v, float kx, float ky);
    static void rotate(Vector2D& v, float angle);
    static void rotate(Vector2D& v, const Vector2D& centre, float angle);
    static void rotate(Vector2D& v, float cx, float cy, float angle);
    static void vectorAdd(Vector2D& out, float x1, float y1, float x2, float y2);
    static void vectorSub(Vector2D& out, float x1, float y1, float x2, float y2);

    static Vector2D vectorAdd(const Vector2D& a, const Vector2D& b);
    static Vector2D vectorSub(const Vector2D& a, const Vector2D& b);
    static Vector2D vectorAdd(const Vector2D& v, float angle, float distance);
    /// `v` lengthened by `distance`.
    static Vector2D vectorAdd(const Vector2D& v, float distance);
    static Vector2D vectorScale(const Vector2D& v, float k);
    static float vectorCrossProduct(const Vector2D& a, const Vector2D& b);

    static float getDistance(float speed, int milliseconds);
    static float getDistance4F(float x1, float y1, float x2, float y2);
    static float getDistanceV(const Vector2D& v);
    /// 0 at `low` and 1 at `high`, not clamped.
    static float getPercent(float value, float low, float high);
    /// 1 / sqrt(x) to about 0.2 per cent.
    static float rSqrt(float x);
};

/// min..max-1 from the engine's generator; min when both are equal.
int getRandomI(int min, int max);
/// Between min and max.
float getRandomF(float min, float max);

}  // namespace vl
