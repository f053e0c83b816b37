/*
 * Turns touches on an item into a selection and an activation, and switches its overlays to match.
 * A press inside the bounds shows the effect overlay, too long a move cancels it, and a release
 * inside selects, activates and runs the action, in that order. The selection reaches the list
 * through the listener. Content and overlays are children watched by weak pointers, so each use
 * tests them for null.
 */
#include "ui/lists/UIListItem.h"

#include "platform/engine/base/Log.h"

namespace ui {
namespace {

/// How far a press may move, along either axis, and still be a tap.
constexpr float kTapSlack = 20;

}  // namespace

void UIListItem::setSelected(bool on, bool) {
    // The listener may drop the last reference to this item.
    const engine::KeepAlive alive(this);
    if (on && selected_) {
        selectAgain();
    }
    if (on && listener_) {
        listener_->itemSelected(this);
    }
    // Changed last, so selectAgain and the listener still see the old state. Unselecting tells no
    // listener.
    selected_ = on;
}

UIListBaseItem* UIListBaseItem::getListItem(engine::Node* content, const engine::Point& anchor, bool uiNode) {
    auto* item = new UIListBaseItem;
    // The result is not used: null content still gives an item, only an empty one.
    item->initNode(content, anchor, uiNode);
    return item;
}

bool UIListBaseItem::initNode(engine::Node* content, const engine::Point& anchor, bool uiNode) {
    content_ = content;
    anchor_ = anchor;
    uiNode_ = uiNode;
    // Comes after the fields are set, because init reads them.
    return init();
}

bool UIListBaseItem::init() {
    setClipBounds(false);
    if (!content_) {
        return false;
    }
    setContentSize(content_->getContentSize());
    content_->setAnchorPoint(anchor_);
    content_->setPosition(getContentSize().center());
    if (!uiNode_) {
        content_->setScaleY(-1);
    }
    addChild(content_);
    return true;
}

// Null passes through, which leaves the item without that overlay.
engine::Node* UIListBaseItem::addHidden(engine::Node* overlay) {
    if (overlay) {
        overlay->setVisible(false);
        addChild(overlay);
    }
    return overlay;
}

void UIListBaseItem::setSelectedNode(engine::Node* overlay, bool keepContent, int x, int y) {
    selectedNode_ = addHidden(overlay);
    keepsContent_ = keepContent;
    overlayOffset_ = {x, y};
}

void UIListBaseItem::setEffectNode(engine::Node* overlay) {
    effectNode_ = addHidden(overlay);
}

void UIListBaseItem::showContent(bool shown) {
    if (content_) {
        content_->setVisible(shown);
    }
}

engine::Point UIListBaseItem::contentPosition() const {
    const engine::Size size = getContentSize();
    // In a size of 100 by 40, the anchor (0.5, 0.5) gives (50, 20) for a component and (50, 0) for
    // a flipped node.
    return {std::trunc(size.width * anchor_.x), std::trunc(size.height * (uiNode_ ? anchor_.y : 1 - 2 * anchor_.y))};
}

void UIListBaseItem::setTouchSize(const engine::Size& size) {
    // Comes first, since contentPosition reads the new size.
    setContentSize(size);
    if (content_) {
        content_->setPosition(contentPosition());
    }
    setSize(vl::toExtent(size.width), vl::toExtent(size.height));
}

void UIListBaseItem::setSelected(bool on, bool) {
    if (selectedNode_) {
        selectedNode_->setVisible(on);
        if (!keepsContent_) {
            showContent(!on);
        }
        if (on) {
            // Placed at each selection, as the item may have been resized since the last one.
            selectedNode_->setPosition(contentPosition() + overlayOffset_);
        }
    }
    UIListItem::setSelected(on);
}

void UIListBaseItem::doTouchEffect() {
    if (!effectNode_) {
        return;
    }
    effectNode_->setVisible(true);
    if (!uiNode_) {
        effectNode_->setScaleY(-1);
    }
    // Taken from the content, because setPro changes anchor_ but not the anchor that the content
    // got in init.
    effectNode_->setAnchorPoint(content_ ? content_->getAnchorPoint() : anchor_);
    effectNode_->setPosition(contentPosition() + overlayOffset_);
    showContent(false);
}

void UIListBaseItem::closeTouchEffect() {
    if (effectNode_) {
        effectNode_->setVisible(false);
        showContent(true);
    }
}

engine::Point UIListBaseItem::worldPointOf(const vl::TouchEvent& event) const {
    // In world space a move also counts when the item scrolls along with the finger, which would
    // leave the local position unchanged.
    return convertToWorldSpace({event.localPos.x, event.localPos.y});
}

void UIListBaseItem::onTouchBegan(const vl::TouchEvent* event) {
    if (includeBounds(event->localPos.x, event->localPos.y)) {
        engine::log("touch ok");
        touching_ = true;
        touchStart_ = worldPointOf(*event);
        doTouchEffect();
    }
}

void UIListBaseItem::onTouchMoved(const vl::TouchEvent* event) {
    const engine::Point way = worldPointOf(*event) - touchStart_;
    // The longer axis decides, cut to a whole number: 20.9 is still a tap and 21 is not. Moving
    // back does not revive the press.
    if (touching_ && std::trunc(std::max(std::abs(way.x), std::abs(way.y))) > kTapSlack) {
        touching_ = false;
        closeTouchEffect();
    }
}

void UIListBaseItem::onTouchEnded(const vl::TouchEvent* event) {
    if (!std::exchange(touching_, false)) {
        return;
    }
    // Selecting and activating run outside code that may remove the item, which closeTouchEffect
    // below still needs.
    const engine::KeepAlive alive(this);
    if (includeBounds(event->localPos.x, event->localPos.y)) {
        // Stored first, so that the listener and the callback can read it.
        setItemTouchPoint({event->localPos.x, event->localPos.y});
        setSelected(true, true);
        activate();
        doAction();
    }
    closeTouchEffect();
}

}  // namespace ui
