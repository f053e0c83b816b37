#include "ui/components/UEPButton.h"

namespace ui {

void UEPButton::onTouchBegan(const vl::TouchEvent* event) {
    if (!routing::isRefused(this, false)) {
        UEButton::onTouchBegan(event);
        routing::reportBegan(this, event);
    }
}

void UEPButton::onTouchMoved(const vl::TouchEvent* event) {
    UEButton::onTouchMoved(event);
    routing::reportMoved(this, event);
}

void UEPButton::onTouchEnded(const vl::TouchEvent* event) {
    // Also for a refused tap: the name may have been listed while the finger was down.
    UEButton::onTouchEnded(event);
    if (!routing::isRefused(this, true)) {
        routing::reportRelease(this);
    }
}

}  // namespace ui
