/*
 * Turns position, anchor, scale, rotation and skew into one matrix that leads to the parent's
 * space. The setters of these values drop the cached `transform_`, and `nodeToParentTransform`
 * computes it again on demand; a setter that left the cache alone would keep the old placement in
 * use. `nodeToWorldTransform` chains the matrices up through the parents, while `transform` adds
 * what counts for drawing alone.
 */
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/scene/Node.h"

namespace engine {
namespace {

AffineTransform translation(Point offset) {
    return {.tx = offset.x, .ty = offset.y};
}

}  // namespace

void Node::setPosition(const Point& position) {
    position_ = position;
    transform_.reset();
}

void Node::setAnchorPoint(const Point& anchor) {
    anchor_ = anchor;
    transform_.reset();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoresAnchor_ = ignore;
    transform_.reset();
}

void Node::setContentSize(const Size& size) {
    size_ = size;
    transform_.reset();
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScaleX(float scale) {
    scale_.x = scale;
    transform_.reset();
}

void Node::setScaleY(float scale) {
    scale_.y = scale;
    transform_.reset();
}

void Node::setRotation(float degrees) {
    setRotationX(degrees);
    setRotationY(degrees);
}

void Node::setRotationX(float degrees) {
    rotation_.x = degrees;
    transform_.reset();
}

void Node::setRotationY(float degrees) {
    rotation_.y = degrees;
    transform_.reset();
}

void Node::setSkewX(float degrees) {
    skew_.x = degrees;
    transform_.reset();
}

void Node::setSkewY(float degrees) {
    skew_.y = degrees;
    transform_.reset();
}

void Node::setViewAngles(float angleZ, float angleX) {
    const float away = toRadians(angleZ);
    const float direction = toRadians(angleX);
    const glm::vec3 eye(std::sin(away) * std::cos(direction), std::sin(away) * std::sin(direction), std::cos(away));
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), eye));
    const glm::vec3 up = glm::cross(eye, right);
    // Keeps the x and y parts of the camera's axes, a projection without perspective. Angles 60
    // and 0 give a `right.x` of 0.5 and an `up.y` of 1, so the picture has half its width and its
    // full height. The cache stays valid, since only `transform` applies the view.
    view_ = AffineTransform{.a = right.x, .b = up.x, .c = right.y, .d = up.y};
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!transform_) {
        transform_ = computeTransform();
    }
    return *transform_;
}

AffineTransform Node::computeTransform() const {
    const Point anchor = getAnchorPointInPoints();
    // The anchor goes to the origin first, so that skew, scale and rotation, in this order, leave
    // it in place.
    AffineTransform result = translation(-anchor);
    if (skew_ != Point()) {
        result = result.then({.b = std::tan(toRadians(skew_.y)), .c = std::tan(toRadians(skew_.x))});
    }
    result = result.then({.a = scale_.x, .d = scale_.y});
    if (rotation_ != Point()) {
        const float x = toRadians(rotation_.x);
        const float y = toRadians(rotation_.y);
        // `rotation_.y` turns the x axis and `rotation_.x` the y axis; equal values make a plain
        // rotation. At 90 degrees the x axis points to (0, -1), which is clockwise with y up.
        result = result.then({.a = std::cos(y), .b = -std::sin(y), .c = std::sin(x), .d = std::cos(x)});
    }
    // With the anchor at (50, 20) and the position (200, 100), an unturned, unscaled node has its
    // origin at (150, 80), or at (200, 100) if the anchor is ignored.
    return result.then(translation(ignoresAnchor_ ? position_ + anchor : position_));
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform result = nodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        result = result.then(ancestor->nodeToParentTransform());
    }
    return result;
}

void Node::transform() const {
    if (placedForDrawing_) [[unlikely]] {
        placedForDrawing_(*this);
    }
    AffineTransform t = nodeToParentTransform();
    if (view_) {
        const Point anchor = getAnchorPointInPoints();
        // Works on a copy, so boxes and conversions keep using the cached matrix without the view.
        t = translation(-anchor).then(*view_).then(translation(anchor)).then(t);
    }
    modelView().multiply({{t.a, t.b, 0, 0}, {t.c, t.d, 0, 0}, {0, 0, 1, 0}, {t.tx, t.ty, vertexZ_, 1}});
}

}  // namespace engine
