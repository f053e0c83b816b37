// A container's making, drawing and touches. How far its children may be dragged is in UIContainerEdges.cpp.

#include "ui/controls/UIContainer.h"

#include "platform/engine/render/Primitives.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/ui/UIStage.h"

namespace ui {
namespace {

// The one mode and its holder are shared by all containers, so a touch on one can shut out the
// others. The holder is only watched: having the mode does not keep it alive.
bool oneMode = false;
engine::Weak<const UIContainer> oneModeHolder;

}  // namespace

UIContainer* UIContainer::containerWithSize(float width, float height) {
    return engine::initialised(new UIContainer, &UIContainer::initWithSize, width, height);
}

UIContainer* UIContainer::containerWithImage(const std::string& file) {
    return engine::initialised(new UIContainer, &UIContainer::initWithImage, file);
}

UIContainer* UIContainer::containerWithSpriteFrame(const std::string& name) {
    return engine::initialised(new UIContainer, &UIContainer::initWithSpriteFrame, name);
}

UIContainer* UIContainer::containerWithNode(engine::Node* node, int tag) {
    return engine::initialised(new UIContainer, &UIContainer::initWithNode, node, tag);
}

bool UIContainer::initWithSize(float width, float height) {
    setContentSize({width, height});
    return true;
}

bool UIContainer::initWithImage(const std::string& file) {
    return initWithNode(UIResourcesManage::create(file), 0);
}

bool UIContainer::initWithSpriteFrame(const std::string& name) {
    return initWithNode(UIResourcesManage::spriteWithFrameName(name), 0);
}

bool UIContainer::initWithNode(engine::Node* node, int tag) {
    if (!node) {
        return false;
    }
    // The size comes first because the centre is computed from it: a node of 80 by 60 is put at
    // (40, 30).
    setContentSize(node->getContentSize());
    node->setPosition(getContentSize().center());
    addChild(node, 0, tag);
    return true;
}

void UIContainer::setColor(const engine::Color3B& color) {
    color_ = color;
    drawsBackColor_ = true;
}

void UIContainer::onEnter() {
    UIComponent::onEnter();
    if (isMovable()) {
        childMoveNotify();
    }
}

void UIContainer::visit() {
    if (!scissors_) {
        UIComponent::visit();
        return;
    }
    const engine::Ref<vl::UIStage> stage = getUIStage();
    const engine::Point origin = convertToWorldSpace({});
    const engine::Size size = getContentSize();
    // Quads batched so far belong to nodes drawn earlier. They must go out before the scissor
    // changes, or they would be clipped to this container.
    engine::batch::flush();
    glEnable(GL_SCISSOR_TEST);
    // The scissor rectangle starts at its lower edge, but where y points down the local origin is
    // at the upper one. An origin at world y 300 with a height of 100 therefore gives 200.
    engine::Director::instance().setScissorInView(origin.x, yDown_ ? origin.y - size.height : origin.y, size.width,
                                                  size.height);
    UIComponent::visit();
    if (stage) {
        // A stage has a clip of its own, which is put back for whatever is drawn next. Without a
        // stage, the last children are flushed while the scissor still holds, and then it is
        // switched off.
        stage->scissorWorld(stage->getCurrentClip());
    } else {
        engine::batch::flush();
        glDisable(GL_SCISSOR_TEST);
    }
}

void UIContainer::draw() {
    if (drawsBackColor_) {
        const engine::Size size = getContentSize();
        engine::gl::setBlendFunc(engine::kBlendStraight);
        engine::primitives::fillRect({}, {size.width, size.height},
                                     engine::Color4F::from(engine::Color4B::from(color_, opacity_)));
    }
    UIComponent::draw();
}

void UIContainer::setMoveType(uiContainerMoveType type, int) {
    moveType_ = type;
    if (type != kUIContainerTouchNone) {
        setEnable(true);
    }
    if (isMovable()) {
        scissors_ = true;
        // Called for its side effect: it creates the drag record if there is none, so
        // `getMoveData` no longer answers null.
        moveData();
        schedule(&UIContainer::updatePosition);
    }
}

void UIContainer::setMoveStaticOneMode(bool on) {
    oneMode = on;
    if (!on) {
        oneModeHolder.reset();
    }
}

void UIContainer::leaveOneMode() const {
    // Only the holder can give the mode up, so a touch that ends on another container leaves it
    // held.
    if (oneModeHolder.get() == this) {
        oneModeHolder.reset();
    }
}

// More than a test: it turns an unset type into a tap, and in the one mode it makes this container
// the holder before the position is looked at. A mode that is already held refuses everybody, the
// holder included, unless `claimsTouch_` is set.
bool UIContainer::testCacheTouch(const vl::TouchEvent& event) {
    if (moveType_ == kUIContainerTouchNone) {
        moveType_ = kUIContainerTouchClick;
    }
    if (oneMode && !claimsTouch_) {
        if (oneModeHolder) {
            return false;
        }
        oneModeHolder = this;
    }
    return takesTouch(event);
}

bool UIContainer::takesTouch(const vl::TouchEvent& event) const {
    return !(isMovable() && getChildren().empty()) && UIComponent::takesTouch(event);
}

engine::Node* UIContainer::takerOf(const engine::Touch& touch) const {
    // The base may find a child instead. That answer is passed on untouched, and only the
    // container's own claim is dropped below.
    engine::Node* taker = UIComponent::takerOf(touch);
    // While a container holds the one mode, no other container takes a touch, nor it a second one.
    return taker == this && oneMode && !claimsTouch_ && oneModeHolder ? nullptr : taker;
}

engine::Node* UIContainer::on_touchBegan(engine::Touch* touch) {
    bool claimed = false;
    if (isMovable()) {
        // Tested before the routing, so that the drag is followed even when a child takes the
        // touch.
        if (const auto event = vl::TouchEvent::fromTouchEvent(this, touch); testCacheTouch(event)) {
            touching_ = true;
            moved_ = false;
            childMoveNotify();
            lastTouchPoint_ = event.localPos;
            claimed = oneMode;
        }
    }
    // The routing tests the container once more. Having just become the one container that may take touches, it must
    // not then refuse this touch because of itself, or no drag could ever begin, nor end and give the mode up.
    claimsTouch_ = claimed;
    engine::Node* taker = UIComponent::on_touchBegan(touch);
    claimsTouch_ = false;
    return taker;
}

void UIContainer::on_touchMoved(engine::Touch* touch) {
    // `onTouchMoved` has dragged by the same way already: the children travel twice as far as the finger.
    UIComponent::on_touchMoved(touch);
    if (touching_) {
        const vl::Point2D point = vl::TouchEvent::fromTouchEvent(this, touch).localPos;
        // The exchange hands over the previous point and keeps the new one as the start of the
        // next move.
        drag(std::exchange(lastTouchPoint_, point), point);
    }
}

void UIContainer::on_touchEnded(engine::Touch* touch) {
    // A handler run by the base may drop the container, and `touching_` is still written
    // afterwards.
    const engine::KeepAlive self(this);
    UIComponent::on_touchEnded(touch);
    touching_ = false;
}

void UIContainer::onTouchMoved(const vl::TouchEvent* event) {
    if (isMovable()) {
        drag(event->previousLocalPos, event->localPos);
    }
}

void UIContainer::onTouchEnded(const vl::TouchEvent*) {
    // The end of a drag frees the one mode, but a tap does not. A tap goes to the callback if
    // there is one, and then neither the listener nor scripts hear of it.
    if (moveType_ != kUIContainerTouchClick) {
        leaveOneMode();
    } else if (onSelect_) {
        onSelect_(this);
    } else {
        doAction();
    }
}

void UIContainer::onTouchCancelled(const vl::TouchEvent*) {
    // Components inside read this through `getInMoveState` when a finger is lifted, so a cancelled
    // drag no longer counts against them.
    moved_ = false;
    if (isMovable()) {
        leaveOneMode();
    }
}

void UIContainer::drag(const vl::Point2D& from, const vl::Point2D& to) {
    // The axis that the type locks gets 0: from (10, 50) to (14, 62) a vertical container moves by
    // (0, 12), a horizontal one by (4, 0), and one free in both by (4, 12), before the edges
    // shorten it.
    moveWithinEdges(moveType_ == kUIContainerMoveVertical ? 0 : to.x - from.x,
                    moveType_ == kUIContainerMoveHorizontal ? 0 : to.y - from.y);
}

}  // namespace ui
