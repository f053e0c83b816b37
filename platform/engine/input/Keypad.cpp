/*
 * Sends key presses to the registered delegates through weak entries, holding each one only during
 * its callback.
 */
#include "platform/engine/input/Keypad.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/ListenerList.h"

namespace engine::keypad {
namespace {

ListenerList<Weak<KeypadDelegate>>& delegates() {
    // Never destroyed, so delegates that go during program exit can still remove themselves.
    static auto& list = *new ListenerList<Weak<KeypadDelegate>>;
    return list;
}

}  // namespace

void addDelegate(KeypadDelegate* delegate) {
    delegates().addUnique(delegate);
}

void removeDelegate(const KeypadDelegate* delegate) {
    delegates().remove(delegate);
}

bool dispatch(Key key) {
    // Entries of dead delegates go first, so that `heard` counts only living ones. One that dies
    // during the round is skipped by the check below.
    delegates().remove(nullptr);
    const bool heard = !delegates().empty();
    delegates().forEach([&](KeypadDelegate* delegate) {
        if (delegate) {
            const KeepAlive held(delegate);
            key == Key::Back ? delegate->keyBackClicked() : delegate->keyMenuClicked();
        }
    });
    return heard;
}

}  // namespace engine::keypad
