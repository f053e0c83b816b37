/*
 * Measures the content of a scroll view, finds children by tag, and skips drawing those outside
 * the owner's viewport. `low_` and `high_` collect the children's corners, from which `setBounds`
 * derives both the used and the scrollable area. The corners change just in `resetBounds` and
 * `includeInBounds`, so a child that moves or shrinks needs a new `resetBounds`. `visit` takes the
 * culling path `_visit` while the owner clips, and the ordinary node path otherwise.
 */
#include "velorasoft/ui/PanelContainer.h"

#include <algorithm>

#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/ui/UIScrollView.h"

namespace vl {

PanelContainer::PanelContainer() : UICompoment(100, 100) {
    UICompoment::setLayerRect(nullptr);
}

void PanelContainer::setOwner(UIScrollView* owner) {
    // The view's size enters the bounds at the next `setBounds`, not here.
    owner_ = owner;
}

void PanelContainer::resetBounds() {
    // Starting from zero keeps the origin inside: a lone child from x 10 to 50 gives 0 to 50.
    low_ = {};
    high_ = {};
    for (const auto& child : getChildren()) {
        const engine::Rect box(child->getPosition(), child->getContentSize());
        low_ = {std::min(low_.x, box.getMinX()), std::min(low_.y, box.getMinY())};
        high_ = {std::max(high_.x, box.getMaxX()), std::max(high_.y, box.getMaxY())};
    }
    setBounds();
}

void PanelContainer::includeInBounds(const engine::Node& child) {
    const engine::Rect box(child.getPosition(), child.getContentSize());
    low_ = {std::min(low_.x, box.getMinX()), std::min(low_.y, box.getMinY())};
    high_ = {std::max(high_.x, box.getMaxX()), std::max(high_.y, box.getMaxY())};
    setBounds();
}

void PanelContainer::setBounds() {
    // With no maximum set, children 300 wide in a view 480 wide give a used width of 300 and a
    // local width of 480.
    usedBounds_ = {std::min(low_.x, maxBounds_.x), std::min(low_.y, maxBounds_.y),
                   maxBounds_.width > 1 ? maxBounds_.width : high_.x - low_.x,
                   maxBounds_.height > 1 ? maxBounds_.height : high_.y - low_.y};
    const engine::Size view = owner_ ? owner_->getContentSize() : engine::Size();
    localBounds_ = {usedBounds_.x, usedBounds_.y, std::max(usedBounds_.width, view.width),
                    std::max(usedBounds_.height, view.height)};
}

void PanelContainer::addChild(engine::Node* child, int zOrder, int tag) {
    UICompoment::addChild(child, zOrder, tag);
    if (child && child->getParent() == this) {
        // The first valid holder of a tag keeps its entry; a later child with the same tag does
        // not replace it.
        const engine::Node* held = childByTag(tag);
        if (!held || held == child) {
            byTag_[tag] = child;
        }
    }
}

void PanelContainer::childRetagged(engine::Node& child) {
    UICompoment::childRetagged(child);
    const engine::Node* held = childByTag(child.getTag());
    if (!held || held == &child) {
        byTag_[child.getTag()] = &child;
    }
}

engine::Node* PanelContainer::childByTag(int tag) const {
    const auto found = byTag_.find(tag);
    if (found == byTag_.end()) {
        return nullptr;
    }
    engine::Node* child = found->second.get();
    // Removal and retagging leave old entries behind, so an entry is checked when it is used.
    if (child && child->getParent() == this && child->getTag() == tag) {
        return child;
    }
    // Gone, moved or given another tag: another child with the tag may have come after it.
    child = getChildByTag(tag);
    if (child) {
        found->second = child;
    } else {
        byTag_.erase(found);
    }
    return child;
}

void PanelContainer::setMaxBounds(const Rectangle2D& bounds) {
    maxBounds_ = bounds;
    resetBounds();
}

void PanelContainer::pushAndTransform() {
    shift_.apply(getPosition());
}

void PanelContainer::popTransform() {
    shift_.undo();
}

void PanelContainer::visit() {
    Graphics2D* g = Graphics2D::getGobal();
    // `mulAlpha` hands back the previous alpha, which is restored below so that siblings are not
    // faded too.
    const float outerAlpha = g->mulAlpha(getAlpha());
    if (owner_ && owner_->isClipBounds()) {
        _visit();
    } else {
        VLNode::visit();
    }
    g->setAlpha(outerAlpha);
}

bool PanelContainer::drawsChild(const engine::Node& child) const {
    const engine::Ref<UIScrollView> owner = owner_.get();
    if (!owner || !owner->isClipBounds()) {
        return true;
    }
    if (!owner->isDrawChildren()) {
        return false;
    }
    const Rectangle2D view = owner->getViewPortRect();
    const engine::Point at = child.getPosition();
    const engine::Size size = child.getContentSize();
    return Math::intersectRectWH(at.x, at.y, size.width, size.height, view.x, view.y, view.width, view.height);
}

void PanelContainer::_visit() {
    // The strong reference keeps the owner alive while the children draw, as its counter is
    // written after each one in view.
    const engine::Ref<UIScrollView> owner = owner_.get();
    if (!isVisible() || !owner) {
        return;
    }
    pushAndTransform();
    draw();
    owner->renderedChildren_ = 0;
    forEachChild([&](engine::Node* child) {
        if (drawsChild(*child)) {
            if (willVisitVisiableNode(child)) {
                child->visit();
            }
            // Counts the children in view, including those whose drawing `willVisitVisiableNode`
            // leaves to the subclass.
            ++owner->renderedChildren_;
        }
    });
    drawAfter();
    popTransform();
}

}  // namespace vl
