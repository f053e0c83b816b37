/*
 * Turns a `ScreenPlace` into a position in the node's parent, once when `keepOnScreen` is called
 * and again at each screen resize.
 */
#include "Classes/world/ScreenPlace.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/services/NotificationCenter.h"
#include "ui/decoder/ScreenFollow.h"

namespace velora {
namespace {

void place(engine::Node& node, ScreenPlace where) {
    const engine::Point point = where.on(ui::seenScreen());
    const engine::Node* parent = node.getParent();
    node.setPosition(parent ? parent->convertToNodeSpace(point) : point);
}

}  // namespace

// Measured from the rect's own corner: with a screen from x = 100 and 800 wide, share 0.5 and
// offset 10 give 100 + 400 + 10 = 510.
engine::Point ScreenPlace::on(const engine::Rect& screen) const {
    return {screen.getMinX() + share.x * screen.size.width + offset.x,
            screen.getMinY() + share.y * screen.size.height + offset.y};
}

void keepOnScreen(engine::Node& node, ScreenPlace where) {
    place(node, where);
    // The node is watched, not kept: one that is gone hears nothing more.
    engine::NotificationCenter::instance().addObserver(
        &node, [&node, where](engine::Object*) { place(node, where); }, engine::kEventScreenResized);
}

}  // namespace velora
