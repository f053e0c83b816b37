#include "Classes/gameui/text/TextShow.h"
#include "desktop/replay/layout/Frame.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/ui/UICompoment.h"

namespace desktop::layout {

namespace {

/// Widens `extent` to the box on the screen of each shown text, picture and painted frame under `node`, and narrows
/// `line` to the least extent of its texts along the way the list scrolls.
struct Extent {
    bool upright;
    Rect box;
    bool any = false;
    float line = 0;
};

void extentOf(const Node& node, Extent& extent) {
    if (!node.isVisible()) {
        return;
    }
    const auto* component = dynamic_cast<const vl::UICompoment*>(&node);
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    const bool text = dynamic_cast<const engine::TextHolder*>(&node) || dynamic_cast<const velora::TextShow*>(&node);
    if (text || (sprite && sprite->getTexture()) || (component && component->getLayerRect())) {
        const Rect box = boundsOf(node);
        if (!isEmpty(box)) {
            extent.box = extent.any ? extent.box.unionWith(box) : box;
            extent.any = true;
            const float along = extent.upright ? box.size.height : box.size.width;
            if (text && (extent.line <= 0 || along < extent.line)) {
                extent.line = along;
            }
        }
    }
    for (const Node* child : node.getChildren()) {
        extentOf(*child, extent);
    }
}

}  // namespace

/// A list shows its bar only where it holds more than its view shows: a bar over a list whose lines all lie in view,
/// and that scrolls by less than a line, as a chat of two lines that kept a gap of room past them, promises a scroll
/// that brings nothing into sight. The game's lists promise that much (`showsBarAlong`); the framework's own view draws
/// a bar along every way it scrolls, and is not asked. A list that builds only the rows or pages in view, as the mall's
/// pages, scrolls by more than a line to those it has not built, and is not named.
void Check::compareTheBarsWithWhatTheyHold() {
    for (const Cover& bar : bars_) {
        const auto* list = dynamic_cast<const ui::UIScrollViewExt*>(bar.node);
        if (!list || isGrowing(*bar.node)) {
            continue;
        }
        Extent extent{bar.area.size.height > bar.area.size.width, {}};
        for (const Node* child : list->getChildren()) {
            extentOf(*child, extent);
        }
        const Rect view = onScreen(*list, {{0, 0}, list->getContentSize()});
        const bool allInView = extent.any && (extent.upright ? extent.box.getMinY() >= view.getMinY() - kSlack &&
                                                                   extent.box.getMaxY() <= view.getMaxY() + kSlack
                                                             : extent.box.getMinX() >= view.getMinX() - kSlack &&
                                                                   extent.box.getMaxX() <= view.getMaxX() + kSlack);
        // How far it scrolls, in its own points, against its shortest line on the screen, brought to the same.
        const vl::Rectangle2D content = list->getLocalBounds();
        const vl::Rectangle2D shown = list->getViewPortRect();
        const float scrolls = extent.upright ? content.height - shown.height : content.width - shown.width;
        const float scale = extent.upright ? view.size.height / std::max(1.0f, list->getContentSize().height)
                                           : view.size.width / std::max(1.0f, list->getContentSize().width);
        if (allInView && scrolls * scale < extent.line) {
            fault("the list " + nameOfControl(*bar.node) + " shows its bar with nothing more to show");
        }
    }
}

}  // namespace desktop::layout
