/*
 * Draws part of a sprite's quad as a triangle fan. `drawRadial` and `drawBar` work out the corners
 * in a unit square, from the percentage as a share of 0 to 1, and `drawFan` maps them onto the
 * sprite's positions and texture coordinates. The picture is therefore cut off, not squeezed.
 */
#include "platform/engine/sprites/ProgressTimer.h"

#include <algorithm>

namespace engine {

namespace {

constexpr Point kCenter{0.5f, 0.5f};
/// Clockwise from twelve o'clock; the sweep reaches them at 1/8, 3/8, 5/8 and 7/8.
constexpr Point kCorners[] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
// The centre, the start at the top, the four corners and the hand's end: 7 points, which a full
// sweep uses up.
constexpr size_t kLongestFan = 3 + std::size(kCorners);

Point mix(Point from, Point to, float share) {
    return from + (to - from) * share;
}

/// Where a hand that has swept this share of the clock meets the edge of the unit square.
Point edgeAt(float share) {
    const float angle = toRadians(360 * share);
    const Point direction(std::sin(angle), std::cos(angle));
    // Scales the direction until its longer side is a half. At a share of 1/8 it is about (0.71,
    // 0.71), which becomes (0.5, 0.5) and so meets the corner (1, 1).
    return kCenter + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y)));
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite, Type type) {
    return make<ProgressTimer>(sprite, type);
}

ProgressTimer::ProgressTimer(Sprite* sprite, Type type) : CascadingColor(this), type_(type) {
    Node::setAnchorPoint(kCenter);
    setSprite(sprite);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is copied here, so a later change of the sprite's size is not followed until it is
    // set again.
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    // `std::clamp` would let a NaN through, so it is turned into 0 first.
    percentage_ = std::isnan(percentage) ? 0 : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw() {
    if (!sprite_ || !sprite_->getTexture() || percentage_ == 0) {
        return;
    }
    if (type_ == Type::Radial) {
        drawRadial(percentage_ / 100);
    } else {
        drawBar(percentage_ / 100);
    }
}

void ProgressTimer::drawRadial(float share) {
    std::array<Point, kLongestFan> fan{kCenter, edgeAt(0)};
    size_t count = 2;
    // Takes in the corners that the hand has passed. At a share of 0.5, 4 is more than 1 and 3 but
    // not 5, so two corners are added.
    for (size_t i = 0; i < std::size(kCorners) && share * 8 > static_cast<float>(2 * i + 1); ++i) {
        fan[count++] = kCorners[i];
    }
    fan[count++] = edgeAt(share);
    drawFan(std::span(fan).first(count));
}

void ProgressTimer::drawBar(float share) {
    // With the default rate (1, 0) and midpoint (0, 0.5), a share of 0.25 gives an extent of
    // (0.25, 1) from (0, 0): the left quarter at full height.
    const Point extent(1 - changeRate_.x * (1 - share), 1 - changeRate_.y * (1 - share));
    const Point low(midpoint_.x * (1 - extent.x), midpoint_.y * (1 - extent.y));
    const Point high = low + extent;
    drawFan(std::array{low, Point(high.x, low.y), high, Point(low.x, high.y)});
}

void ProgressTimer::drawFan(std::span<const Point> corners) {
    const Quad quad = sprite_->getQuad();
    const Color4B own = vertexColor(getDisplayedColor(), getDisplayedOpacity(), sprite_->isOpacityModifyRGB());
    const Color4B base = quad[0].color;
    const Color4B color = Color4B::from(modulate(own.rgb(), base.rgb()), modulate(own.a, base.a));

    std::array<Vertex, kLongestFan> vertices;
    std::ranges::transform(corners, vertices.begin(), [&](Point at) {
        const auto inside = [&](Point Vertex::* field) {
            // Blends along x within the corner pairs 0-1 and 2-3, then along y between the two
            // results.
            return mix(mix(quad[0].*field, quad[1].*field, at.x), mix(quad[2].*field, quad[3].*field, at.x), at.y);
        };
        return Vertex{inside(&Vertex::position), inside(&Vertex::texCoord), color};
    });
    drawVertices(GL_TRIANGLE_FAN, std::span(vertices).first(corners.size()), *sprite_->getTexture(),
                 sprite_->getBlendFunc());
}

}  // namespace engine
