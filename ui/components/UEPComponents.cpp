/*
 * Hands touches straight to routing, with a flag choosing between listeners and scripts for the
 * root.
 */
#include "ui/components/UEPComponents.h"

namespace ui {

void UEPRoot::onTouchEnded(const vl::TouchEvent*) {
    if (tellsListeners_) {
        routing::reportRelease(this);
    } else {
        routing::reportToScripts(this);
    }
}

void UEPLabel::onTouchEnded(const vl::TouchEvent*) {
    routing::reportRelease(this);
}

void UEPCheckBox::onTouchBegan(const vl::TouchEvent* event) {
    // The base class goes first, so that listeners find the new state.
    UECheckBox::onTouchBegan(event);
    routing::reportToListeners(this);
}

}  // namespace ui
