#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "velorasoft/uiedit/UEComponent.h"

namespace desktop::layout {

namespace {

/// Whether the node's own box, as the engine turns it onto the screen, lies on more than the edge of the rectangle. A
/// turned picture's box is at a slant, and the upright box about it reaches past its sides; this tests the slanted one,
/// by the axes of both shapes, on none of which their shadows part.
bool liesOn(const Node& node, const Rect& rect) {
    const Size size = node.getContentSize();
    const std::array<Point, 4> corners = {node.convertToWorldSpace({0, 0}), node.convertToWorldSpace({size.width, 0}),
                                          node.convertToWorldSpace({size.width, size.height}),
                                          node.convertToWorldSpace({0, size.height})};
    const Rect inner(rect.getMinX() + kSlack, rect.getMinY() + kSlack, rect.size.width - 2 * kSlack,
                     rect.size.height - 2 * kSlack);
    if (inner.size.width <= 0 || inner.size.height <= 0) {
        return false;
    }
    const std::array<Point, 4> box = {inner.origin, Point(inner.getMaxX(), inner.getMinY()),
                                      Point(inner.getMaxX(), inner.getMaxY()), Point(inner.getMinX(), inner.getMaxY())};
    const std::array<Point, 4> axes = {Point(1, 0), Point(0, 1), corners[1] - corners[0], corners[3] - corners[0]};
    return std::ranges::all_of(axes, [&](Point axis) {
        const auto shadow = [&](const std::array<Point, 4>& points) {
            const auto [low, high] = std::ranges::minmax(
                points | std::views::transform([&](Point point) { return point.x * axis.x + point.y * axis.y; }));
            return std::pair(low, high);
        };
        const auto [a, b] = shadow(corners);
        const auto [c, d] = shadow(box);
        return a < d && c < b;
    });
}

std::string nameOfPicture(const Node& node) {
    const auto* component = dynamic_cast<const vl_uiedit::UEComponent*>(&node);
    return component && !component->getName().empty() ? "the picture \"" + component->getName() + "\"" : "a picture";
}

}  // namespace

/// A picture of the text's own component that is drawn after the text and covers a part of it, as an arrow beside a
/// title that runs on under it. A backdrop is drawn before its texts, and a picture that covers a text whole is
/// laid over it on purpose, as a button over another one: neither counts.
void Check::compareWithTheirOwnPictures() {
    for (const Shown& text : shown_) {
        const Node* box = boxOf(*text.node);
        const Node* component = box ? box->getParent() : nullptr;
        if (text.overlay || text.place == Place::World || !component || isHidden(text)) {
            continue;
        }
        for (const Cover& cover : covers_) {
            if (cover.overlay || cover.order <= text.order || !isWithin(cover.node, component) ||
                isWithin(text.node, cover.node) || !overlaps(text.ink, cover.area) || !liesOn(*cover.node, text.ink) ||
                within(text.ink, cover.area) || isHidden(text, common(text.ink, cover.area).center())) {
                continue;
            }
            fault("\"" + text.text + "\" runs under " + nameOfPicture(*cover.node));
        }
    }
}

}  // namespace desktop::layout
