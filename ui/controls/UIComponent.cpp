/*
 * Tells a listener and scripts when a widget is used, decides which touches it takes, and puts a
 * picture behind it. A touch is tested twice. `takesTouch` judges its beginning and obeys the
 * flags that `setTouchInParents` stores. `testCacheTouchEnded` judges its end, ignores those
 * flags, and looks instead at whether a parent container has been dragged.
 */
#include "ui/controls/UIComponent.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/UIContainer.h"
#include "ui/resources/UIResourcesManage.h"

namespace ui {

void UIComponent::setEventActionByTag(unsigned tag, ActionListener* listener, const std::string& name) {
    setAction(name);
    // `setAction` has just made a new action, so the tag cannot change one that is still held
    // elsewhere.
    action->setTag(tag);
    addActionListener(listener);
}

void UIComponent::doAction() {
    // The listener may remove the component, or give it another action.
    const engine::KeepAlive self(this);
    const engine::Ref<Action> current = action;
    ActionEvent event{this, current};
    if (ActionListener* listener = action_listeners) {
        const engine::KeepAlive alive(listener);
        listener->itemAction(this, &event);
    }
    eventActionTouched(this, &event);
}

void UIComponent::setTouchInParents(bool inParent, bool allAncestors) {
    m_bTouchInParent = inParent;
    m_bDepthAll = allAncestors;
}

bool UIComponent::checkTouchInParent(const vl::TouchEvent& event) const {
    const engine::Point world = convertToWorldSpace({event.localPos.x, event.localPos.y});
    // Without `m_bDepthAll` the loop ends after the nearest component. With no component above it
    // never runs and the touch passes, whereas the overload for a world point answers false
    // without a parent.
    for (const UICompoment* above = getUIParent(); above; above = m_bDepthAll ? above->getUIParent() : nullptr) {
        const engine::Point local = above->convertToNodeSpace(world);
        if (!above->includeBounds(local.x, local.y)) {
            return false;
        }
    }
    return true;
}

bool UIComponent::checkTouchInParent(const engine::Point& worldPoint) const {
    const engine::Node* parent = getParent();
    return parent && engine::Rect({}, parent->getContentSize()).containsPoint(parent->convertToNodeSpace(worldPoint));
}

bool UIComponent::isTouchDelegateRealAdded() const {
    return engine::TouchDispatcher::instance().hasDelegate(getTouchDelegate());
}

bool UIComponent::takesTouch(const vl::TouchEvent& event) const {
    return (!m_bTouchInParent || checkTouchInParent(event)) && UICompoment::takesTouch(event);
}

bool UIComponent::testCacheTouchEnded(const vl::TouchEvent& event) {
    const auto* container = dynamic_cast<UIContainer*>(getParent());
    if (container && container->isMovable() && container->getInMoveState() &&
        !checkTouchInParent(convertToWorldSpace({event.localPos.x, event.localPos.y}))) {
        return false;
    }
    // The base is called by name, since this class's own `takesTouch` would also apply the parent
    // test of `setTouchInParents`.
    return UICompoment::takesTouch(event);
}

void UIComponent::setLayerRect(std::unique_ptr<vl::UILayerRect> frame, const std::string& folder) {
    if (frame && frame->getStyle() == vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER) {
        engine::Sprite* sprite = UIResourcesManage::spriteWithFrameName(frame->getImgName());
        if (!sprite) {
            sprite = UIResourcesManage::create(folder + "/" + frame->getImgName());
        }
        if (sprite) {
            centreUpright(sprite);
            addChild(sprite, -1, kBackgroundTag);
        }
    }
    // The frame is given away last, because its style and picture name are read above. A null
    // frame comes straight here.
    UICompoment::setLayerRect(std::move(frame));
}

void UIComponent::centreUpright(engine::Node* node) const {
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(getContentSize().center());
    // Mirroring about the middle anchor turns the node over on the spot: in a component of 100 by
    // 40 it stays centred at (50, 20).
    node->setScaleY(-1);
}

}  // namespace ui
