#pragma once

#include "velorasoft/ui/ListenerSet.h"

namespace vl {

class UICompoment;

/// How a window learns that one of its text inputs has got or lost the keyboard.
class IMEListener {
public:
    virtual ~IMEListener() = default;

    virtual void attachWithIME(UICompoment* input) = 0;
    virtual void detachWithIME(UICompoment* input) = 0;
};

/// The listeners of one text input.
class IMEListenerDispatcher {
public:
    void addIMEListener(IMEListener* listener) { listeners_.add(listener); }
    void removeIMEListener(IMEListener* listener) { listeners_.remove(listener); }

    void attachWithIME(UICompoment* input) const { listeners_.notify(&IMEListener::attachWithIME, input); }
    void detachWithIME(UICompoment* input) const { listeners_.notify(&IMEListener::detachWithIME, input); }

private:
    ListenerSet<IMEListener> listeners_;
};

/// Posted through the notification centre, with the input as its object, whenever the player changes the text of an
/// input: by typing, by deleting, or as the host's own editor gives it back.
inline constexpr const char* kEventTextTyped = "event_text_typed";

/// Whether hiding the on-screen keyboard ends the input, which is so on one target platform only.
bool hidingKeyboardEndsInput();

}  // namespace vl
