/*
 * Drains SDL's event queue and turns each event of interest into calls on the engine's host
 * functions: touches, keys, text edits, resizes, pause and resume. Three flags carry what earlier
 * events left behind: whether the finger is down, whether the game is in the background, and
 * whether the next edit replaces the whole text.
 */
#include "desktop/host/Input.h"

#include <SDL.h>

#include <memory>
#include <utility>

#include "desktop/host/Device.h"
#include "desktop/host/Window.h"
#include "platform/engine/scene/HostEntry.h"

namespace desktop {

namespace host = engine::host;

// A quit returns at once, leaving the events behind it in the queue.
bool Input::poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                onWindowEvent(event);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                onMouseEvent(event);
                break;
            case SDL_KEYDOWN:
                onKey(event);
                break;
            case SDL_TEXTINPUT:
                enterText(event.text.text);
                break;
            default:
                break;
        }
    }
    return true;
}

void Input::onWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            host::surfaceResized(window_.width(), window_.height());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setInBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            setInBackground(false);
            break;
        default:
            break;
    }
}

void Input::setInBackground(bool inBackground) {
    // Only a change is passed on: maximizing a window that was never minimized goes from false to
    // false and resumes nothing.
    if (std::exchange(inBackground_, inBackground) != inBackground) {
        inBackground ? host::pause() : host::resume();
    }
}

void Input::onMouseEvent(const SDL_Event& event) {
    using engine::TouchPhase;
    if (event.type == SDL_MOUSEMOTION) {
        // A phone reports no finger that hovers, so motion counts only during a drag.
        if (fingerDown_) {
            host::touch(TouchPhase::Moved, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        }
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A press or release of any button, not just the left, ends the select-all.
    allSelected_ = false;
    // The button is tested first, so that other buttons leave the flag alone. A release with no
    // press before it changes nothing and sends no Ended.
    if (event.button.button == SDL_BUTTON_LEFT && std::exchange(fingerDown_, down) != down) {
        host::touch(down ? TouchPhase::Began : TouchPhase::Ended, static_cast<float>(event.button.x),
                    static_cast<float>(event.button.y));
    }
}

void Input::onKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    // A held Escape goes back once, while a held Backspace deletes at every repeat.
    if (key.sym == SDLK_ESCAPE && !event.key.repeat) {
        pressBack();
    } else if (key.sym == SDLK_APPLICATION) {
        host::keyPressed(engine::Key::Menu);
    } else if (key.sym == SDLK_BACKSPACE) {
        std::exchange(allSelected_, false) ? host::resetText("") : host::deleteBackward();
    } else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
        // Enter does not replace the selected text: the line end is inserted into it.
        allSelected_ = false;
        host::insertText("\n");
    } else if (key.sym == SDLK_a && (key.mod & KMOD_CTRL)) {
        allSelected_ = keyboardOpen();
    } else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) {
        // SDL allocates this copy, which must live until enterText returns and be freed by
        // SDL_free.
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        enterText(pasted.get());
    }
}

void Input::pressBack() {
    // A phone's back key closes the keyboard while one is open, and reaches the game only after that. An input that
    // would keep its keyboard open must not take the back key away for good.
    if (keyboardOpen()) {
        // Dropped here, or the select-all would outlive the input it was made in.
        allSelected_ = false;
        host::inputControlFinished(engine::InputControlEvent::Close, "");
        if (!keyboardOpen()) {
            return;
        }
    }
    host::keyPressed(engine::Key::Back);
}

// The first piece uses up the select-all: after Ctrl+A, "h" resets the text to "h" and "i" is then
// inserted.
void Input::enterText(const char* text) {
    // After a select-all the editor's whole text changes, and a phone's editor hands that over as a whole.
    std::exchange(allSelected_, false) ? host::resetText(text) : host::insertText(text);
}

}  // namespace desktop
