#include "ui/decoder/ScreenCover.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/scene/Node.h"
#include "ui/decoder/ScreenFollow.h"

namespace ui {
namespace {

/// Scales and centres the holder so that its picture covers the screen seen now, in the holder's parent's units: the
/// parent may be scaled or flipped, as a layout's root is.
void cover(engine::Node& holder, const engine::Node& picture, Fit fit) {
    const engine::Node* parent = holder.getParent();
    if (!parent) {
        return;
    }
    const engine::Rect screen = seenScreen();
    const engine::Point low = parent->convertToNodeSpace({screen.getMinX(), screen.getMinY()});
    const engine::Point high = parent->convertToNodeSpace({screen.getMaxX(), screen.getMaxY()});
    const engine::Size seen(std::abs(high.x - low.x), std::abs(high.y - low.y));
    const engine::Size size = picture.getContentSize();
    if (fit == Fit::Stretch && size.width > 0 && size.height > 0) {
        holder.setScaleX(seen.width / size.width);
        holder.setScaleY(seen.height / size.height);
    } else {
        holder.setScale(coverScale(size, seen));
    }
    holder.setPosition((low.x + high.x) / 2, (low.y + high.y) / 2);
}

/// Lays its picture over the screen again before each frame that it draws: whatever has moved since, the window's size
/// or a window above that follows the screen on its own, as a page that keeps its forms by an edge, it covers the
/// screen that the frame shows.
class CoverHolder : public engine::Node {
public:
    Fit fit = Fit::KeepAspect;

    void visit() override {
        if (!getChildren().empty()) {
            cover(*this, *getChildren().front(), fit);
        }
        Node::visit();
    }
};

}  // namespace

float coverScale(engine::Size picture, engine::Size screen) {
    if (picture.width <= 0 || picture.height <= 0) {
        return 0;
    }
    return std::max(screen.width / picture.width, screen.height / picture.height);
}

engine::Node* coverScreen(engine::Node& picture, Fit fit) {
    engine::Node* parent = picture.getParent();
    if (!parent) {
        return nullptr;
    }
    auto* holder = engine::create<CoverHolder>();
    holder->fit = fit;
    // The holder takes the picture's place in the drawing order: added last, it would be drawn over all that stood in
    // front of the picture at its order, as the title screen's logo in front of its painting. Those come again after
    // it, in their order.
    parent->sortAllChildren();
    std::vector<engine::Ref<engine::Node>> inFront;
    const std::vector<engine::Ref<engine::Node>>& siblings = parent->getChildren();
    const auto at =
        std::ranges::find(siblings, &picture, [](const engine::Ref<engine::Node>& each) { return each.get(); });
    for (auto each = at == siblings.end() ? at : std::next(at); each != siblings.end(); ++each) {
        if ((*each)->getZOrder() == picture.getZOrder()) {
            inFront.push_back(*each);
        }
    }
    {
        // Moved without clean-up: the picture's animations go on in the holder.
        const engine::KeepAlive alive(&picture);
        parent->addChild(holder, picture.getZOrder(), picture.getTag());
        picture.removeFromParent(false);
        holder->addChild(&picture);
    }
    for (const engine::Ref<engine::Node>& each : inFront) {
        parent->reorderChild(each.get(), each->getZOrder());
    }
    picture.setAnchorPoint({0.5f, 0.5f});
    picture.setPosition(0, 0);
    cover(*holder, picture, fit);
    return holder;
}

}  // namespace ui
