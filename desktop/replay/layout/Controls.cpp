#include "desktop/replay/layout/Frame.h"

#include <algorithm>

#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "ui/decoder/UESurfaceNode.h"

namespace desktop::layout {

const Node* ownerOf(const Node* node) {
    if (const Node* window = windowOf(node)) {
        return window;
    }
    for (const Node* above = node; above; above = above->getParent()) {
        if (dynamic_cast<const ui::UESurfaceNode*>(above)) {
            return above->getParent() ? above->getParent() : above;
        }
    }
    return nullptr;
}

std::string nameOfControl(const Node& control) {
    const std::string name = "\"" + probe::nameOrClassOf(const_cast<Node*>(&control)) + "\"";
    const Node* owner = ownerOf(&control);
    return owner ? name + " of \"" + probe::nameOrClassOf(const_cast<Node*>(owner)) + "\"" : name;
}

namespace {

/// A control under a picture of its own window is laid out so, as a button on its window's frame, or a tabbed
/// frame's parts under the page that it holds.
bool ofOneWindow(const Node* first, const Node* second) {
    const Node* one = ownerOf(first);
    const Node* other = ownerOf(second);
    return one == other || (one && other && (isWithin(one, other) || isWithin(other, one)));
}

}  // namespace

/// A control under a picture of another panel, window or notice, such as a battle map's panel over the hero's
/// portrait or a notice over a skill's button, is hidden from the player's eye, and must then be from his finger
/// too: where the game still hands a touch there to the control, a tap on what the player sees works what he cannot
/// see. What a touch there does not reach, as under a modal dialog or a part of a window that takes it, is not
/// named, nor a frame that holds controls, as a window's backdrop: the player needs what it holds. The overlay's
/// warning passes over whatever is there on purpose and gives way to the windows by its own rule.
void Check::compareWithTheControls() {
    for (const Cover& control : controls_) {
        const Point middle = control.area.center();
        const bool holdsControls = std::ranges::any_of(controls_, [&](const Cover& other) {
            return other.node != control.node && isWithin(other.node, control.node);
        });
        if (holdsControls || coverAt(control.node, middle)) {
            continue;
        }
        const auto over = std::ranges::find_if(covers_, [&](const Cover& cover) {
            return !cover.overlay && cover.order > control.order && cover.area.containsPoint(middle) &&
                   !isWithin(cover.node, control.node) && !isWithin(control.node, cover.node) &&
                   !ofOneWindow(cover.node, control.node);
        });
        if (over == covers_.end()) {
            continue;
        }
        const Node* panel = ownerOf(over->node) ? ownerOf(over->node) : over->node;
        const std::string which = control.place == Place::Hud
                                      ? "the HUD's \"" + probe::nameOrClassOf(const_cast<Node*>(control.node)) + "\""
                                      : nameOfControl(*control.node);
        fault("\"" + probe::nameOrClassOf(const_cast<Node*>(panel)) + "\" is drawn over " + which +
              ", which a touch there still reaches");
    }
}

}  // namespace desktop::layout
