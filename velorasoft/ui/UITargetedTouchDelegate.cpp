#include "velorasoft/ui/UITargetedTouchDelegate.h"

#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UIStage.h"

namespace vl {

UITargetedTouchDelegate::UITargetedTouchDelegate(UICompoment* component) : component_(component) {
    if (component) {
        component->touchDelegate_ = this;
    }
}

bool UITargetedTouchDelegate::touchBegan(engine::Touch* touch) {
    const engine::Ref<UICompoment> component = component_.get();
    if (!component) {
        return false;
    }
    const TouchEvent event = component->recordEvent(touch);
    if (!component->testCacheTouch(event)) {
        return false;
    }
    component->beginTouch(event);
    component->stage_ = component->getUIStage();
    return true;
}

void UITargetedTouchDelegate::touchMoved(engine::Touch* touch) {
    if (const engine::Ref<UICompoment> component = component_.get()) {
        component->moveTouch(touch, component->isEnableDragDrop() && component->tryStartDragDrop(), nullptr);
    }
}

void UITargetedTouchDelegate::touchEnded(engine::Touch* touch) {
    const engine::Ref<UICompoment> component = component_.get();
    if (!component || component->dropIfDragged(touch)) {
        return;
    }
    const TouchEvent event = component->recordEvent(touch);
    if (component->testCacheTouchEnded(event)) {
        component->notifyTouchEnded(event);
    }
}

}  // namespace vl
