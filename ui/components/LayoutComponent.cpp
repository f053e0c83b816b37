/*
 * Carries touches from a component to its decoder, and from there to listeners and scripts. The
 * decoder and the surface are looked up afresh at each step, from the edit and the id that
 * `bindToSurface` stored in the component. `release` enters the same path without a finger,
 * through the component's own `onTouchEnded`.
 */
#include "ui/components/LayoutComponent.h"

#include "platform/engine/scene/Director.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/TouchEvent.h"

namespace ui::routing {
namespace {

// Null for a component without an edit or with one of another class, which turns the reports below
// into no-ops.
UEEditDecode* decoderOf(const vl_uiedit::UEComponent* component) {
    return dynamic_cast<UEEditDecode*>(component->getMyEdit());
}

UESurfaceNode* surfaceOf(const vl_uiedit::UEComponent* component) {
    const UEEditDecode* decoder = decoderOf(component);
    return decoder ? decoder->getSurfaceWithId(component->getId()) : nullptr;
}

}  // namespace

void bindToSurface(vl_uiedit::UEComponent* component, const UESurfaceNode* surface, vl_uiedit::UIEdit* decoder) {
    component->setMyEdit(decoder ? decoder : UEEditDecode::getInstance());
    // A component bound without a surface gets the id -1.
    component->setId(surface ? surface->getId() : -1);
}

bool isRefused(vl_uiedit::UEComponent* component, bool atRelease) {
    UEEditDecode* decoder = decoderOf(component);
    return decoder && decoder->checkNeedDisabled(component, atRelease);
}

void reportBegan(vl_uiedit::UEComponent* component, const vl::TouchEvent* event) {
    if (UEEditDecode* decoder = decoderOf(component)) {
        decoder->onTouchBeganFromUEComp(component, event);
    }
}

void reportMoved(vl_uiedit::UEComponent* component, const vl::TouchEvent* event) {
    if (UEEditDecode* decoder = decoderOf(component)) {
        decoder->onTouchMovedFromUEComp(component, event);
    }
}

void reportToListeners(vl_uiedit::UEComponent* component) {
    if (UEEditDecode* decoder = decoderOf(component)) {
        decoder->onTouchFromUEComp(component);
    }
}

void reportToScripts(vl_uiedit::UEComponent* component) {
    // A surface that is not found counts like one that takes no touches: nothing is fired.
    if (const UESurfaceNode* surface = surfaceOf(component); surface && surface->isTouchEnable()) {
        component->eventTouched(component);
    }
}

void reportRelease(vl_uiedit::UEComponent* component) {
    // Holding the screen also holds its id, which one opened by a listener would otherwise take.
    const engine::Ref<UESurfaceNode> surface = surfaceOf(component);
    // A listener that closes the window may drop the last other reference to the component, which
    // the scripts' step still uses.
    const engine::Ref<vl_uiedit::UEComponent> touched = component;
    reportToListeners(component);
    reportToScripts(component);
}

void release(vl_uiedit::UEComponent* component) {
    // Keeps the component alive until `onTouchEnded` has returned, since what it tells may remove
    // the component.
    const engine::Ref<vl_uiedit::UEComponent> touched = component;
    const engine::Point middle = component->getContentSize().center();
    // Goes through world space, so that the position and scale of the component and its parents
    // count. For a content size of 100 by 40 the point starts as (50, 20).
    const engine::Point screen = engine::Director::instance().convertToUI(component->convertToWorldSpace(middle));
    // Measured from the top-left corner, as the framework's components measure a touch.
    const vl::Point2D local = component->screenToLocal(screen);
    const vl::TouchEvent lifted{screen, screen, local, local};
    component->onTouchEnded(&lifted);
}

}  // namespace ui::routing
