#pragma once

namespace engine {

enum class Key { Back, Menu };

/// Hears the device's keys.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

/// Every delegate hears every key, in the order in which they were added. They are watched, not kept. GL thread only.
namespace keypad {

void addDelegate(KeypadDelegate* delegate);
void removeDelegate(const KeypadDelegate* delegate);
/// Tells whether there was a delegate.
bool dispatch(Key key);

}  // namespace keypad

}  // namespace engine
