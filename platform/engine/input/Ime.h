#pragma once

#include <string>
#include <string_view>

#include "platform/engine/base/Geometry.h"

namespace engine {

enum class KeyboardEvent { WillShow = 0, DidShow = 1, WillHide = 2, DidHide = 3 };
/// How the user left the host's own text editor.
enum class InputControlEvent { Ok = 0, Cancel = 1, Close = 2 };

/// Where the on-screen keyboard moves from and to, and in how many seconds.
struct KeyboardInfo {
    Rect begin;
    Rect end;
    float duration = 0;
};

/// Something that text can be typed into. One at a time is attached and gets the input, as UTF-8. GL thread only.
class ImeDelegate {
public:
    /// Closes the keyboard if this one is attached.
    virtual ~ImeDelegate();

    /// Takes the input over if this one can attach and the attached one can detach. Does not open the keyboard.
    virtual bool attachWithIME();
    /// False if this one is not attached or cannot detach. Does not close the keyboard.
    virtual bool detachWithIME();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}

    virtual void insertText(std::string_view) {}
    /// Text that is still being composed.
    virtual void markText(std::string_view) {}
    virtual void deleteBackward() {}
    /// The editor's whole text.
    virtual void resetText(std::string_view) {}
    virtual std::string getContentText() { return {}; }

    virtual void keyboardWillShow(const KeyboardInfo&) {}
    virtual void keyboardDidShow(const KeyboardInfo&) {}
    virtual void keyboardWillHide(const KeyboardInfo&) {}
    virtual void keyboardDidHide(const KeyboardInfo&) {}

    virtual int keyboardType() { return 0; }
    virtual int returnKeyType() { return 0; }
    virtual bool isPassword() { return false; }

    virtual void textinputControlWillOk(std::string_view) {}
    virtual void textinputControlWillCancel(std::string_view) {}
    virtual void textinputControlWillClose(std::string_view) {}
};

namespace ime {

/// The delegate that gets the input, or null.
ImeDelegate* attached();
/// Asks the host to open or close its keyboard on behalf of a delegate. It stays open while another is attached.
void setIMEKeyboardState(bool open, ImeDelegate* delegate);

}  // namespace ime

}  // namespace engine
