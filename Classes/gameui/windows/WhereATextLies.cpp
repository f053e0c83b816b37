#include "Classes/gameui/windows/WhereATextLies.h"

#include <algorithm>
#include <vector>

#include "Classes/gameui/windows/ClearingShared.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/units/Decorations.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {
namespace {

using clearing::hasArea;
using clearing::kLargestIconShare;

/// Pictures marked as headings, as long as they live.
std::vector<engine::Weak<engine::Node>>& headings() {
    static std::vector<engine::Weak<engine::Node>> marked;
    return marked;
}

}  // namespace

const engine::Node* plateOf(const engine::Node& text) {
    // Up through what holds the text alone, as the label's component, to the first that draws a picture: a control
    // there is a button, whose caption is read with it, and a node that holds more shows more than the text.
    const engine::Node* held = &text;
    for (const engine::Node* node = text.getParent(); node; held = node, node = node->getParent()) {
        const auto& children = node->getChildren();
        if (std::ranges::any_of(children,
                                [&](const engine::Ref<engine::Node>& child) {
                                    return child.get() != held && child->isVisible() && hasArea(*child);
                                }) ||
            takesTouchAtItsMiddle(*node)) {
            return nullptr;
        }
        if (const auto* picture = dynamic_cast<const vl::UICompoment*>(node);
            picture && picture->getLayerRect() && hasArea(*node)) {
            // A picture as large as a frame is the box of a tip or a window that holds one line, no plate of it.
            const engine::Rect screen = engine::Director::instance().getScreenRect();
            const engine::Size size = screenBoxOf(*node).size;
            return size.width * size.height <= kLargestIconShare * screen.size.width * screen.size.height ? node
                                                                                                          : nullptr;
        }
    }
    return nullptr;
}

TextBoxes whereATextLies(const engine::Node& text) {
    const engine::Node* plate = plateOf(text);
    // Its letters, not the whole box it is given: a line of rich text as wide as its row, as a target of the guild's
    // war ending a third of the way across, leaves the rest of the row free.
    const engine::Rect ink = decorations::inkOnScreen(text);
    const engine::Rect letters = ink.size.width > 0 && ink.size.height > 0 ? ink : screenBoxOf(text);
    return {letters, plate ? std::optional(screenBoxOf(*plate)) : std::nullopt};
}

void markAsHeading(engine::Node& picture) {
    std::erase_if(headings(), [](const engine::Weak<engine::Node>& marked) { return !marked; });
    if (!isHeading(picture)) {
        headings().emplace_back(&picture);
    }
}

bool isHeading(const engine::Node& node) {
    return std::ranges::any_of(headings(), [&](const engine::Weak<engine::Node>& marked) { return marked == &node; });
}

}  // namespace velora
