/*
 * Pushes made-up SDL key, text and mouse events through the desktop input and compares what a
 * focused text field and the game's back-key delegate receive. The fixture's helpers queue an
 * event and poll at once, so typing and key presses take effect before the helper returns. Showing
 * and hiding the keyboard is reported only once frames have run, so the tests call frames() before
 * reading those notices. The field logs its callbacks as one string, which take() returns and
 * empties, so each expectation covers only what came since the last take.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include <string>

#include "desktop/host/Input.h"
#include "desktop/host/Window.h"
#include "platform/engine/input/Ime.h"
#include "platform/engine/input/Keypad.h"
#include "tests/support/engine/EngineTest.h"

namespace {

using engine::ImeDelegate;
using engine::KeyboardInfo;

/// A text field that writes down what the keyboard tells it.
struct Field : ImeDelegate {
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void insertText(std::string_view text) override { heard += "insert:" + std::string(text) + " "; }
    void deleteBackward() override { heard += "delete "; }
    void resetText(std::string_view text) override { heard += "whole:" + std::string(text) + " "; }
    void keyboardWillShow(const KeyboardInfo& info) override { heard += "will-show" + height(info) + " "; }
    void keyboardDidShow(const KeyboardInfo& info) override { heard += "did-show" + height(info) + " "; }
    void keyboardWillHide(const KeyboardInfo& info) override { heard += "will-hide" + height(info) + " "; }
    void keyboardDidHide(const KeyboardInfo& info) override { heard += "did-hide" + height(info) + " "; }
    // With closes set, the field answers the closing notice by shutting its own keyboard; with it
    // cleared, the request is heard but the keyboard stays open.
    void textinputControlWillClose(std::string_view) override {
        heard += "closed ";
        if (closes) {
            engine::ime::setIMEKeyboardState(false, this);
        }
    }

    // The cast drops the fraction, so a height of 0 reads "(0)" rather than the "0.000000" that
    // std::to_string gives a float.
    static std::string height(const KeyboardInfo& info) {
        return "(" + std::to_string(int(info.end.size.height)) + ")";
    }
    std::string take() { return std::exchange(heard, {}); }

    // Entries stand in call order and each ends in a space, so expected strings need the trailing
    // space too.
    std::string heard;
    bool closes = true;
};

/// Writes down the back keys that reach the game.
struct Game : engine::KeypadDelegate {
    Game() { engine::keypad::addDelegate(this); }
    // Unregisters before the object dies, since the tests keep it as a local and the keypad was
    // given its address.
    ~Game() override { engine::keypad::removeDelegate(this); }
    void keyBackClicked() override { ++backs; }

    int backs = 0;
};

class KeyboardTest : public rig::EngineTest {
protected:
    /// Presses a key, with Ctrl held or not, as the window's own events would report it.
    void press(SDL_Keycode key, bool control = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = control ? KMOD_LCTRL : KMOD_NONE;
        SDL_PushEvent(&event);
        input.poll();
    }

    void typeText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event holds text in a fixed array, so longer text is cut to fit and still ends in a
        // null.
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        SDL_PushEvent(&event);
        input.poll();
    }

    // Built after the base fixture and dereferenced at once, so a current window must exist by
    // then.
    desktop::Input input{*desktop::Window::current()};
    Field field;
};

TEST_F(KeyboardTest, OpeningAndClosingAreToldOnALaterFrameAsAKeyboardOfNoHeight) {
    ASSERT_TRUE(field.attachWithIME());
    engine::ime::setIMEKeyboardState(true, &field);
    EXPECT_EQ(field.take(), "");
    frames();
    EXPECT_EQ(field.take(), "will-show(0) did-show(0) ");

    // Asking again while it is open changes nothing.
    engine::ime::setIMEKeyboardState(true, &field);
    frames();
    EXPECT_EQ(field.take(), "");

    engine::ime::setIMEKeyboardState(false, &field);
    frames();
    EXPECT_EQ(field.take(), "will-hide(0) did-hide(0) ");
}

TEST_F(KeyboardTest, AfterSelectingAllTheNextTextOrDeletionReplacesTheWholeText) {
    ASSERT_TRUE(field.attachWithIME());
    engine::ime::setIMEKeyboardState(true, &field);
    frames();
    field.take();

    typeText("ab");
    press(SDLK_BACKSPACE);
    press(SDLK_a, true);
    typeText("c");
    typeText("d");
    press(SDLK_a, true);
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    // Ctrl+A itself logs nothing. The "c" after it arrives as whole:c and "d" as a plain insert,
    // because the selection is used up; backspace on a selection resets the text to empty, logged
    // as "whole: ", and the next one is an ordinary delete.
    EXPECT_EQ(field.take(), "insert:ab delete whole:c insert:d whole: delete ");

    // A click ends the selection.
    press(SDLK_a, true);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&click);
    input.poll();
    typeText("e");
    EXPECT_EQ(field.take(), "insert:e ");
}

TEST_F(KeyboardTest, SelectingAllWithTheKeyboardClosedSelectsNothing) {
    press(SDLK_a, true);
    ASSERT_TRUE(field.attachWithIME());
    engine::ime::setIMEKeyboardState(true, &field);
    frames();
    field.take();
    typeText("x");
    // Had the early Ctrl+A been remembered, this would read "whole:x ".
    EXPECT_EQ(field.take(), "insert:x ");
}

}  // namespace

TEST_F(KeyboardTest, EscapeClosesAnOpenKeyboardBeforeItIsTheBackKey) {
    Game game;
    ASSERT_TRUE(field.attachWithIME());
    engine::ime::setIMEKeyboardState(true, &field);
    frames();
    field.take();

    press(SDLK_ESCAPE);
    // No will-hide or did-hide appears here because no frame has run since the key press.
    EXPECT_EQ(field.take(), "closed ");
    EXPECT_EQ(game.backs, 0);
    press(SDLK_ESCAPE);
    EXPECT_EQ(game.backs, 1);

    // An input that keeps its keyboard open does not keep the back key from the game.
    field.closes = false;
    engine::ime::setIMEKeyboardState(true, &field);
    press(SDLK_ESCAPE);
    EXPECT_EQ(field.take(), "closed ");
    // One Escape does both here: the field hears the request, and the count goes from 1 to 2.
    EXPECT_EQ(game.backs, 2);
}
