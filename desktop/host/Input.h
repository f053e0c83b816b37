#pragma once

union SDL_Event;

namespace desktop {

class Window;

/// Turns the window's events into what a phone would report.
class Input {
public:
    explicit Input(const Window& window) : window_(window) {}

    /// Forwards the pending events; false once the player has closed the window.
    bool poll();
    bool isInBackground() const { return inBackground_; }

private:
    void onWindowEvent(const SDL_Event& event);
    void onMouseEvent(const SDL_Event& event);
    void onKey(const SDL_Event& event);
    void pressBack();
    /// Typed or pasted: inserted, or the whole text after Ctrl+A.
    void enterText(const char* text);
    void setInBackground(bool inBackground);

    const Window& window_;
    bool fingerDown_ = false;
    bool inBackground_ = false;
    bool allSelected_ = false;
};

}  // namespace desktop
