/*
 * Turns the host's events into calls on the engine's singletons. Surface and frame events go to
 * the director, pause and resume to the application's hooks if there is one, and touches to the
 * dispatcher. Keyboard events go to whichever text input is attached at that moment and are
 * dropped if there is none. surfaceCreated has to come before frames have any effect.
 */
#include "platform/engine/scene/HostEntry.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Application.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/services/Settings.h"

namespace engine::host {
namespace {

/// Calls a method of the attached text input, if there is one.
template <class Method, class... Args>
void tellInput(Method method, const Args&... args) {
    if (ImeDelegate* input = ime::attached()) {
        // The method may detach or release the very input it runs on, so the object is held until
        // the call returns.
        const KeepAlive held(input);
        (input->*method)(args...);
    }
}

}  // namespace

void surfaceCreated(int width, int height, const std::function<std::unique_ptr<Application>()>& makeApplication) {
    Director& director = Director::instance();
    if (director.isStarted()) {
        director.restoreContext();
    } else {
        director.start({width, height}, makeApplication ? makeApplication() : nullptr);
    }
}

void surfaceResized(int width, int height) {
    Director& director = Director::instance();
    // Read before setFrameSize overwrites it. A resize to the same size still reapplies the view,
    // but posts no event.
    const Size before = director.getUISize();
    director.setFrameSize({width, height});
    if (director.isStarted() && before != director.getUISize()) {
        NotificationCenter::instance().post(kEventScreenResized);
    }
}

void renderFrame() {
    Director::instance().runFrame();
}

void pause() {
    if (Application* application = Director::instance().getApplication()) {
        // An application that overrides this hook decides for itself whether the director pauses.
        application->onEnterBackground();
    } else {
        Director::instance().pause();
    }
    // Android may kill a background process without further notice, so settings are written now,
    // after the hook has had its chance to change them.
    settings::flush();
}

void resume() {
    if (Application* application = Director::instance().getApplication()) {
        application->onEnterForeground();
    } else {
        Director::instance().resume();
    }
}

void touches(TouchPhase phase, std::span<const Finger> fingers) {
    TouchDispatcher::instance().handleFingers(phase, fingers);
}

void touch(TouchPhase phase, float x, float y, int fingerId) {
    const Finger finger{fingerId, {x, y}};
    touches(phase, {&finger, 1});
}

bool keyPressed(Key key) {
    return keypad::dispatch(key);
}

void accelerated(const Acceleration& sample) {
    accelerometer::dispatch(sample);
}

void insertText(std::string_view text) {
    // An empty insertion is dropped, whereas resetText and markText pass empty text on.
    if (!text.empty()) {
        tellInput(&ImeDelegate::insertText, text);
    }
}

void deleteBackward() {
    tellInput(&ImeDelegate::deleteBackward);
}

void resetText(std::string_view text) {
    tellInput(&ImeDelegate::resetText, text);
}

void markText(std::string_view text) {
    tellInput(&ImeDelegate::markText, text);
}

std::string contentText() {
    return ime::attached() ? ime::attached()->getContentText() : std::string();
}

void keyboardChanged(KeyboardEvent event, const KeyboardInfo& info) {
    // A number from the host that matches no case does nothing.
    switch (event) {
        case KeyboardEvent::WillShow:
            return tellInput(&ImeDelegate::keyboardWillShow, info);
        case KeyboardEvent::DidShow:
            return tellInput(&ImeDelegate::keyboardDidShow, info);
        case KeyboardEvent::WillHide:
            return tellInput(&ImeDelegate::keyboardWillHide, info);
        case KeyboardEvent::DidHide:
            return tellInput(&ImeDelegate::keyboardDidHide, info);
    }
}

void inputControlFinished(InputControlEvent event, std::string_view text) {
    switch (event) {
        case InputControlEvent::Ok:
            return tellInput(&ImeDelegate::textinputControlWillOk, text);
        case InputControlEvent::Cancel:
            return tellInput(&ImeDelegate::textinputControlWillCancel, text);
        case InputControlEvent::Close:
            return tellInput(&ImeDelegate::textinputControlWillClose, text);
    }
}

}  // namespace engine::host
