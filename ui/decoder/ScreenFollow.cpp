#include "ui/decoder/ScreenFollow.h"

#include <algorithm>
#include <optional>

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "ui/components/SeeThroughSprite.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/ui/UICompoment.h"

namespace ui {
namespace {

/// A box that stands nearer the middle than this share of the screen's extent is centred.
constexpr float kMiddleShare = 0.05f;
/// A box that spans more than this share of the screen spans it all.
constexpr float kWholeShare = 0.9f;

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.getMinX(), b.getMinX());
    const float bottom = std::min(a.getMinY(), b.getMinY());
    return {left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left, std::max(a.getMaxY(), b.getMaxY()) - bottom};
}

/// Each world box of what the node draws, handed to `each` with the node that draws it: the boxes of it and its
/// descendants, but for those that cover about the whole screen, such as a layout's surface, a backdrop or a catcher of
/// touches, and for what a component that clips its children hides, such as a panel slid out of its frame or the rows
/// that a list has scrolled away. `clip` is what the clips of the node's ancestors leave in view.
template <typename Each>
void forEachDrawnBox(const engine::Node& node, engine::Size whole, std::optional<engine::Rect> clip, const Each& each,
                     bool shownOnly = true) {
    const engine::Size size = node.getContentSize();
    const bool hasSize = size.width > 0 && size.height > 0;
    const engine::Rect box = node.nodeToWorldTransform().apply(engine::Rect({}, size));
    std::optional<engine::Rect> inner = clip;
    if (const auto* component = dynamic_cast<const vl::UICompoment*>(&node); component && component->isClipBounds()) {
        inner = clip ? clip->intersection(box) : box;
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        if (!shownOnly || child->isVisible()) {
            forEachDrawnBox(*child, whole, inner, each, shownOnly);
        }
    }
    if (!hasSize || (box.size.width >= whole.width && box.size.height >= whole.height)) {
        return;
    }
    const engine::Rect seen = clip ? clip->intersection(box) : box;
    if (seen.size.width <= 0 || seen.size.height <= 0) {
        return;
    }
    each(node, seen);
}

void collectInk(const engine::Node& node, bool shownOnly, engine::Size whole, std::optional<engine::Rect> clip,
                std::optional<engine::Rect>& ink) {
    forEachDrawnBox(
        node, whole, clip, [&](const engine::Node&, const engine::Rect& seen) { ink = ink ? unite(*ink, seen) : seen; },
        shownOnly);
}

/// The least size of a box that counts as covering the whole of that screen.
engine::Size wholeOf(const engine::Rect& screen) {
    const engine::Size design = engine::Director::instance().getWinSize();
    return {std::min(screen.size.width, design.width) * kWholeShare,
            std::min(screen.size.height, design.height) * kWholeShare};
}

float shiftAlong(float low, float high, float beforeLow, float beforeHigh, float afterLow, float afterHigh) {
    const float extent = beforeHigh - beforeLow;
    const float toLow = low - beforeLow;
    const float toHigh = beforeHigh - high;
    const float middleShift = (afterLow + afterHigh) / 2 - (beforeLow + beforeHigh) / 2;
    if (high - low > extent * kWholeShare || std::abs(toLow - toHigh) <= extent * kMiddleShare * 2) {
        return middleShift;
    }
    return toLow < toHigh ? afterLow - beforeLow : afterHigh - beforeHigh;
}

template <class Visit>
void forEachSurface(engine::Node& node, const Visit& visit) {
    if (auto* surface = dynamic_cast<UESurfaceNode*>(&node)) {
        visit(*surface);
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        forEachSurface(*child, visit);
    }
}

}  // namespace

engine::Rect seenScreen() {
    return engine::Director::instance().getScreenRect();
}

engine::Point followingShift(const engine::Rect& box, const engine::Rect& before, const engine::Rect& after) {
    return {
        shiftAlong(box.getMinX(), box.getMaxX(), before.getMinX(), before.getMaxX(), after.getMinX(), after.getMaxX()),
        shiftAlong(box.getMinY(), box.getMaxY(), before.getMinY(), before.getMaxY(), after.getMinY(), after.getMaxY())};
}

bool drawsAt(const engine::Node& node, engine::Point point) {
    bool found = false;
    forEachDrawnBox(node, wholeOf(seenScreen()), std::nullopt, [&](const engine::Node& part, const engine::Rect& seen) {
        // A picture that knows its pixels paints only where they are not clear, as the air above a portrait's head.
        const auto* picture = dynamic_cast<const SeeThroughSprite*>(&part);
        found = found || (seen.containsPoint(point) && (!picture || picture->paintsAt(point)));
    });
    return found;
}

std::optional<engine::Rect> drawnBox(const engine::Node& node) {
    std::optional<engine::Rect> ink;
    collectInk(node, true, wholeOf(seenScreen()), std::nullopt, ink);
    return ink;
}

void followScreen(engine::Node& node, const engine::Rect& before, const engine::Rect& after) {
    if (before == after) {
        return;
    }
    const engine::Size whole = wholeOf(before);
    std::optional<engine::Rect> ink;
    collectInk(node, true, whole, std::nullopt, ink);
    if (!ink) {
        // A part that is hidden for now keeps its place for when it shows.
        collectInk(node, false, whole, std::nullopt, ink);
    }
    const engine::Node* parent = node.getParent();
    const engine::AffineTransform toWorld = parent ? parent->nodeToWorldTransform() : engine::AffineTransform{};
    const engine::Point origin = toWorld.apply(node.getPosition());
    const engine::Point shift = followingShift(ink.value_or(engine::Rect(origin, {})), before, after);
    node.setPosition(toWorld.inverse().apply(origin + shift));
    forEachSurface(node, [&](UESurfaceNode& surface) { surface.followScreen(before, after); });
}

}  // namespace ui
