#include "Classes/gameui/windows/DropDownListUI.h"
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/uiedit/UEScrollPan.h"

#include "Classes/gameui/windows/WindowShade.h"
namespace velora {
#include "Classes/gameui/windows/WindowShade.h"
namespace {
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
using engine::Point;
#include "Classes/gameui/windows/WindowShade.h"
using engine::Size;
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
constexpr const char* kLayout = "kuang/ui_tanchukuang.gui.xml";
#include "Classes/gameui/windows/WindowShade.h"
constexpr const char* kPanel = "gun";
#include "Classes/gameui/windows/WindowShade.h"
constexpr const char* kArrow = "jt";
#include "Classes/gameui/windows/WindowShade.h"
/// Half of it above the entries, and half below.
#include "Classes/gameui/windows/WindowShade.h"
constexpr float kMargin = 10;
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
float keepWithin(float start, float length, float room) {
#include "Classes/gameui/windows/WindowShade.h"
    return start < 0 ? 0 : std::min(start, room - length);
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
void fitToEntries(vl_uiedit::UEScrollPan& panel, float leastWidth, float mostHeight) {
#include "Classes/gameui/windows/WindowShade.h"
    vl::UIScrollView* view = panel.getUIScrollView();
#include "Classes/gameui/windows/WindowShade.h"
    view->resetBounds();
#include "Classes/gameui/windows/WindowShade.h"
    const vl::Rectangle2D entries = view->getUsedLocalBounds();
#include "Classes/gameui/windows/WindowShade.h"
    const float limit = mostHeight == 0 ? panel.getHeigh() : std::min<float>(panel.getHeigh(), mostHeight);
#include "Classes/gameui/windows/WindowShade.h"
    const Size inside(std::max(leastWidth, entries.width), std::min(limit, entries.height));
#include "Classes/gameui/windows/WindowShade.h"
    panel.setClipBounds(true);
#include "Classes/gameui/windows/WindowShade.h"
    panel.setSize(vl::toExtent(inside.width), vl::toExtent(inside.height + kMargin));
#include "Classes/gameui/windows/WindowShade.h"
    view->setContentSize(inside);
#include "Classes/gameui/windows/WindowShade.h"
    view->setPositionY(view->getPositionY() + kMargin / 2);
#include "Classes/gameui/windows/WindowShade.h"
    view->resetBounds();
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
}  // namespace
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
DropDownListUI::DropDownListUI() = default;
#include "Classes/gameui/windows/WindowShade.h"
DropDownListUI::~DropDownListUI() = default;
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
void DropDownListUI::addItemAutoRelease(std::shared_ptr<DropDownListItem> item) {
#include "Classes/gameui/windows/WindowShade.h"
    items_.push_back(std::move(item));
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
void DropDownListUI::addItemNotRelease(DropDownListItem* item) {
#include "Classes/gameui/windows/WindowShade.h"
    items_.emplace_back(std::shared_ptr<void>(), item);
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
DropDownListItem* DropDownListUI::getSelectItem(unsigned index) const {
#include "Classes/gameui/windows/WindowShade.h"
    return index < items_.size() ? items_[index].get() : nullptr;
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
DropDownListItem* DropDownListUI::getItemById(int id) const {
#include "Classes/gameui/windows/WindowShade.h"
    const auto found = std::ranges::find(items_, id, &DropDownListItem::getId);
#include "Classes/gameui/windows/WindowShade.h"
    return found == items_.end() ? nullptr : found->get();
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
void DropDownListUI::show(Point point, Point anchor, int width, int maxHeight) {
#include "Classes/gameui/windows/WindowShade.h"
    if (!items_.empty() && !getSurface() && loadLayout(kLayout)) {
#include "Classes/gameui/windows/WindowShade.h"
        // The list stands over the window that it was opened from, which waits for a choice or a touch beside it.
#include "Classes/gameui/windows/WindowShade.h"
        WindowShade::layUnder(*this);
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
    auto* panel = find<vl_uiedit::UEScrollPan>(kPanel);
#include "Classes/gameui/windows/WindowShade.h"
    auto* arrow = getUENode(kArrow);
#include "Classes/gameui/windows/WindowShade.h"
    if (!panel || !arrow) {
#include "Classes/gameui/windows/WindowShade.h"
        setClosed();
#include "Classes/gameui/windows/WindowShade.h"
        return;
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
    addEntryNodes(*panel);
#include "Classes/gameui/windows/WindowShade.h"
    arrowOverlap_ = static_cast<int>(panel->getPositionX() + panel->getWidth() - arrow->getPositionX());
#include "Classes/gameui/windows/WindowShade.h"
    fitToEntries(*panel, static_cast<float>(width), static_cast<float>(maxHeight));
#include "Classes/gameui/windows/WindowShade.h"
    // The view now has its own size: the entries that it shows are those in view at that size.
#include "Classes/gameui/windows/WindowShade.h"
    if (rows_) {
#include "Classes/gameui/windows/WindowShade.h"
        rows_->setCount(static_cast<int>(items_.size()));
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
    place(*panel, *arrow, point, items_.size() == 1 ? Point(anchor.x, 0.5) : anchor);
#include "Classes/gameui/windows/WindowShade.h"
    if (!appear_) {
#include "Classes/gameui/windows/WindowShade.h"
        growFrom(point);
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
void DropDownListUI::addEntryNodes(vl_uiedit::UEComponent& panel) {
#include "Classes/gameui/windows/WindowShade.h"
    auto* pane = dynamic_cast<vl_uiedit::UEScrollPan*>(&panel);
#include "Classes/gameui/windows/WindowShade.h"
    vl::UIScrollView* view = pane ? pane->getUIScrollView() : nullptr;
#include "Classes/gameui/windows/WindowShade.h"
    if (!view) {
#include "Classes/gameui/windows/WindowShade.h"
        return;
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
    // The entries lie one below the other, and only those in view have a node.
#include "Classes/gameui/windows/WindowShade.h"
    pattern_ = getItemXMLNode();
#include "Classes/gameui/windows/WindowShade.h"
    if (!rows_) {
#include "Classes/gameui/windows/WindowShade.h"
        rows_ = std::make_unique<ui::RecycledRows>(
#include "Classes/gameui/windows/WindowShade.h"
            view, Point(),
#include "Classes/gameui/windows/WindowShade.h"
            [this](int tag) -> engine::Node* {
#include "Classes/gameui/windows/WindowShade.h"
                return ui::UEEditDecode::getInstance()->copyWithXmlAndSurface(pattern_, getSurface(), tag);
#include "Classes/gameui/windows/WindowShade.h"
            },
#include "Classes/gameui/windows/WindowShade.h"
            [this](engine::Node& node, int index) {
#include "Classes/gameui/windows/WindowShade.h"
                if (auto* entry = dynamic_cast<vl_uiedit::UEComponent*>(&node); entry && index < std::ssize(items_)) {
#include "Classes/gameui/windows/WindowShade.h"
                    createItem(entry, items_[static_cast<size_t>(index)].get(), index + 1 == std::ssize(items_));
#include "Classes/gameui/windows/WindowShade.h"
                }
#include "Classes/gameui/windows/WindowShade.h"
            });
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
    rows_->setCount(static_cast<int>(items_.size()));
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
void DropDownListUI::place(vl_uiedit::UEComponent& panel, vl_uiedit::UEComponent& arrow, Point point,
#include "Classes/gameui/windows/WindowShade.h"
                           Point anchor) const {
#include "Classes/gameui/windows/WindowShade.h"
    const Size screen = ui::UEEditDecode::getRealUsedScreenSize();
#include "Classes/gameui/windows/WindowShade.h"
    Point local = panel.getParent()->convertToNodeSpace(point);
#include "Classes/gameui/windows/WindowShade.h"
    if (nodeToWorldTransform().d > 0) {  // not yet in the y-down layer where it will be shown
#include "Classes/gameui/windows/WindowShade.h"
        local.y = screen.height - local.y;
#include "Classes/gameui/windows/WindowShade.h"
    }
#include "Classes/gameui/windows/WindowShade.h"
    const Size size = panel.getContentSize();
#include "Classes/gameui/windows/WindowShade.h"
    const float arrowReach = arrow.getContentSize().width - static_cast<float>(arrowOverlap_);
#include "Classes/gameui/windows/WindowShade.h"
    const Size extent(size.width + arrowReach, size.height);
#include "Classes/gameui/windows/WindowShade.h"
    const Point offset(anchor.x * extent.width, anchor.y * extent.height);
#include "Classes/gameui/windows/WindowShade.h"
    const Point corner(keepWithin(local.x - offset.x, extent.width, screen.width),
#include "Classes/gameui/windows/WindowShade.h"
                       keepWithin(local.y - offset.y, extent.height, screen.height));
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
    const bool rightOfPoint = anchor.x < 0.5f;
#include "Classes/gameui/windows/WindowShade.h"
    panel.setAnchorPoint(anchor);
#include "Classes/gameui/windows/WindowShade.h"
    panel.setPosition(corner + offset + Point(rightOfPoint ? arrowReach : -arrowReach, 0));
#include "Classes/gameui/windows/WindowShade.h"
    arrow.setEnableTransForm(true);
#include "Classes/gameui/windows/WindowShade.h"
    arrow.setScaleX(rightOfPoint ? -1 : 1);
#include "Classes/gameui/windows/WindowShade.h"
    arrow.setAnchorPoint({rightOfPoint ? 1 : 0, 0.5});
#include "Classes/gameui/windows/WindowShade.h"
    arrow.setPosition(corner + Point(rightOfPoint ? 0 : size.width - static_cast<float>(arrowOverlap_), offset.y));
#include "Classes/gameui/windows/WindowShade.h"
}
#include "Classes/gameui/windows/WindowShade.h"

#include "Classes/gameui/windows/WindowShade.h"
}  // namespace velora
