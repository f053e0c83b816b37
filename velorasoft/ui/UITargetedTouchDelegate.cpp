/*
 * Passes touches from the engine's dispatcher on to one component, which is held weakly. claims()
 * decides whether the component wants a touch, and began, moved and ended then feed it the same
 * events that it would otherwise handle itself. Once the component is gone, nothing is claimed and
 * the other calls do nothing.
 */
#include "velorasoft/ui/UITargetedTouchDelegate.h"

#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {

UITargetedTouchDelegate::UITargetedTouchDelegate(UICompoment* component) : component_(component) {
    if (component) {
        component->touchDelegate_ = this;
    }
}

bool UITargetedTouchDelegate::claims(const engine::Touch& touch) const {
    const UICompoment* component = component_.get();
    return component && component->takesTouch(TouchEvent::fromTouchEvent(component, &touch));
}

void UITargetedTouchDelegate::touchBegan(engine::Touch* touch) {
    // The strong reference keeps the component alive through the whole method, even if a handler
    // removes it.
    const engine::Ref<UICompoment> component = component_.get();
    if (!component) {
        return;
    }
    const TouchEvent event = component->recordEvent(touch);
    component->testCacheTouch(event);  // for what a component does on a touch that it takes
    component->beginTouch(event);
    component->stage_ = component->getUIStage();
}

void UITargetedTouchDelegate::touchMoved(engine::Touch* touch) {
    if (const engine::Ref<UICompoment> component = component_.get()) {
        component->moveTouch(touch, component->isEnableDragDrop() && component->tryStartDragDrop(), nullptr);
    }
}

void UITargetedTouchDelegate::touchEnded(engine::Touch* touch) {
    const engine::Ref<UICompoment> component = component_.get();
    // A touch that ends a drag is a drop, so the component gets no touch end for it.
    if (!component || component->dropIfDragged(touch)) {
        return;
    }
    const TouchEvent event = component->recordEvent(touch);
    if (component->testCacheTouchEnded(event)) {
        component->notifyTouchEnded(event);
    }
}

}  // namespace vl
