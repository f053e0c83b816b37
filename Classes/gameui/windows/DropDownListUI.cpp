/*
 * Builds a framed list beside a touched point, with an arrow reaching to that point. `show` drives
 * it: it loads the layout once, fills the panel with recycled entry nodes, shrinks the panel to
 * them, then places panel and arrow together inside the screen. The order matters, since the size
 * depends on the entries and the place on the size. The entry list is shared state: the row
 * callbacks read it whenever a row comes into view.
 */
#include "Classes/gameui/windows/DropDownListUI.h"

#include "Classes/gameui/windows/WindowShade.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using engine::Point;
using engine::Size;

constexpr const char* kLayout = "kuang/ui_tanchukuang.gui.xml";
constexpr const char* kPanel = "gun";
constexpr const char* kArrow = "jt";
/// Half of it above the entries, and half below.
constexpr float kMargin = 10;

// Moves a span back inside 0 to `room`: start 700 with length 200 in a room of 800 gives 600, and
// a negative start gives 0.
float keepWithin(float start, float length, float room) {
    return start < 0 ? 0 : std::min(start, room - length);
}

// The entries' bounds must be measured before the panel is resized. With entries 300 high, a panel
// of 200 and `mostHeight` 0, the view gets 200 and the panel 210, and the view moves by 5 so that
// the margin is split evenly.
void fitToEntries(vl_uiedit::UEScrollPan& panel, float leastWidth, float mostHeight) {
    vl::UIScrollView* view = panel.getUIScrollView();
    view->resetBounds();
    const vl::Rectangle2D entries = view->getUsedLocalBounds();
    const float limit = mostHeight == 0 ? panel.getHeigh() : std::min<float>(panel.getHeigh(), mostHeight);
    const Size inside(std::max(leastWidth, entries.width), std::min(limit, entries.height));
    panel.setClipBounds(true);
    panel.setSize(vl::toExtent(inside.width), vl::toExtent(inside.height + kMargin));
    view->setContentSize(inside);
    view->setPositionY(view->getPositionY() + kMargin / 2);
    view->resetBounds();
}

}  // namespace

DropDownListUI::DropDownListUI() = default;
DropDownListUI::~DropDownListUI() = default;

void DropDownListUI::addItemAutoRelease(std::shared_ptr<DropDownListItem> item) {
    items_.push_back(std::move(item));
}

void DropDownListUI::addItemNotRelease(DropDownListItem* item) {
    // Sharing with an empty owner gives a pointer that counts no references and deletes nothing,
    // so both kinds of entry fit in one vector.
    items_.emplace_back(std::shared_ptr<void>(), item);
}

DropDownListItem* DropDownListUI::getSelectItem(unsigned index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

DropDownListItem* DropDownListUI::getItemById(int id) const {
    const auto found = std::ranges::find(items_, id, &DropDownListItem::getId);
    return found == items_.end() ? nullptr : found->get();
}

void DropDownListUI::show(Point point, Point anchor, int width, int maxHeight) {
    if (!items_.empty() && !getSurface() && loadLayout(kLayout)) {
        // The list stands over the window that it was opened from, which waits for a choice or a touch beside it.
        WindowShade::layUnder(*this);
    }
    auto* panel = find<vl_uiedit::UEScrollPan>(kPanel);
    auto* arrow = getUENode(kArrow);
    // With no entries the layout was not loaded above, so this is also where an empty list closes.
    if (!panel || !arrow) {
        setClosed();
        return;
    }
    addEntryNodes(*panel);
    // Taken before `fitToEntries` changes the width. A panel at 20, 200 wide, with the arrow at
    // 210 overlaps it by 10.
    arrowOverlap_ = static_cast<int>(panel->getPositionX() + panel->getWidth() - arrow->getPositionX());
    fitToEntries(*panel, static_cast<float>(width), static_cast<float>(maxHeight));
    // The view now has its own size: the entries that it shows are those in view at that size.
    if (rows_) {
        rows_->setCount(static_cast<int>(items_.size()));
    }
    // A single entry gets the arrow at its middle, whatever height the caller asked for.
    place(*panel, *arrow, point, items_.size() == 1 ? Point(anchor.x, 0.5) : anchor);
    if (!appear_) {
        growFrom(point);
    }
}

void DropDownListUI::addEntryNodes(vl_uiedit::UEComponent& panel) {
    auto* pane = dynamic_cast<vl_uiedit::UEScrollPan*>(&panel);
    vl::UIScrollView* view = pane ? pane->getUIScrollView() : nullptr;
    if (!view) {
        return;
    }
    // The entries lie one below the other, and only those in view have a node.
    pattern_ = getItemXMLNode();
    // Made once. The callbacks reach `pattern_` and `items_` through `this`, so a later `show` can
    // change both without new rows.
    if (!rows_) {
        rows_ = std::make_unique<ui::RecycledRows>(
            view, Point(),
            [this](int tag) -> engine::Node* {
                return ui::UEEditDecode::getInstance()->copyWithXmlAndSurface(pattern_, getSurface(), tag);
            },
            [this](engine::Node& node, int index) {
                if (auto* entry = dynamic_cast<vl_uiedit::UEComponent*>(&node); entry && index < std::ssize(items_)) {
                    createItem(entry, items_[static_cast<size_t>(index)].get(), index + 1 == std::ssize(items_));
                }
            });
    }
    rows_->setCount(static_cast<int>(items_.size()));
}

void DropDownListUI::place(vl_uiedit::UEComponent& panel, vl_uiedit::UEComponent& arrow, Point point,
                           Point anchor) const {
    const Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    Point local = panel.getParent()->convertToNodeSpace(point);
    if (nodeToWorldTransform().d > 0) {  // not yet in the y-down layer where it will be shown
        local.y = screen.height - local.y;
    }
    const Size size = panel.getContentSize();
    // The part of the arrow that sticks out of the panel: 30 wide with an overlap of 10 reaches
    // 20. Panel and arrow are kept on the screen as one box of this joint width.
    const float arrowReach = arrow.getContentSize().width - static_cast<float>(arrowOverlap_);
    const Size extent(size.width + arrowReach, size.height);
    const Point offset(anchor.x * extent.width, anchor.y * extent.height);
    const Point corner(keepWithin(local.x - offset.x, extent.width, screen.width),
                       keepWithin(local.y - offset.y, extent.height, screen.height));

    const bool rightOfPoint = anchor.x < 0.5f;
    panel.setAnchorPoint(anchor);
    // With a panel 200 wide, a reach of 20 and the corner at 100, anchor 0 puts the panel at 120
    // to 320 and anchor 1 at 100 to 300, leaving the arrow's reach free on the side of the point.
    panel.setPosition(corner + offset + Point(rightOfPoint ? arrowReach : -arrowReach, 0));
    arrow.setEnableTransForm(true);
    arrow.setScaleX(rightOfPoint ? -1 : 1);
    // The mirrored arrow turns about its right edge, so it still extends rightwards from the
    // corner and meets the panel's left side.
    arrow.setAnchorPoint({rightOfPoint ? 1 : 0, 0.5});
    arrow.setPosition(corner + Point(rightOfPoint ? 0 : size.width - static_cast<float>(arrowOverlap_), offset.y));
}

}  // namespace velora
