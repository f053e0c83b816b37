/*
 * Keeps the one delegate that receives typed text and hands that role over by asking first and
 * notifying after. Attaching and opening the keyboard are separate steps, except that a destroyed
 * delegate that was attached also closes it.
 */
#include "platform/engine/input/Ime.h"

#include <utility>

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/services/Device.h"
#include "platform/java/Java.h"

namespace engine {
namespace {

ImeDelegate* attachedDelegate = nullptr;

}  // namespace

ImeDelegate::~ImeDelegate() {
    if (attachedDelegate == this) {
        attachedDelegate = nullptr;
        ime::setIMEKeyboardState(false, this);
    }
}

bool ImeDelegate::attachWithIME() {
    if (attachedDelegate == this) {
        return true;
    }
    // The callbacks below may release either delegate, so both are held until the end.
    const KeepAlive self(this);
    const KeepAlive previous(attachedDelegate);
    // Both questions come before any change, so a refusal leaves the present delegate attached.
    if ((attachedDelegate && !attachedDelegate->canDetachWithIME()) || !canAttachWithIME()) {
        return false;
    }
    // The slot is emptied before the old delegate is told, so `attached()` returns null during its
    // callback.
    if (ImeDelegate* detached = std::exchange(attachedDelegate, nullptr)) {
        detached->didDetachWithIME();
    }
    attachedDelegate = this;
    didAttachWithIME();
    return true;
}

bool ImeDelegate::detachWithIME() {
    const KeepAlive self(this);
    if (attachedDelegate != this || !canDetachWithIME()) {
        return false;
    }
    // While it was asked, its owner may have passed the input on already.
    if (attachedDelegate == this) {
        attachedDelegate = nullptr;
        didDetachWithIME();
    }
    return true;
}

ImeDelegate* ime::attached() {
    return attachedDelegate;
}

void ime::setIMEKeyboardState(bool open, ImeDelegate* delegate) {
    if (open) {
        java::call(kKeyboardClass, "open");
    } else if (!attachedDelegate || attachedDelegate == delegate) {
        java::call(kKeyboardClass, "close");
    }
}

}  // namespace engine
