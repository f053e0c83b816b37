#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace desktop {

/// What a frame looked like: RGBA bytes, top row first.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    /// The colour as 0xRRGGBB; y counts from the top.
    uint32_t at(int x, int y) const;
    /// Writes a PNG, creating its folder.
    bool save(const std::filesystem::path& file) const;
    /// The bytes of a PNG, or nothing if it cannot be encoded.
    std::optional<std::string> png() const;

    /// Reads what has been drawn, before it is presented.
    static Screenshot take(int width, int height);
};

/// The window and its OpenGL ES 2.0 context, current on the thread that opened it.
class Window {
public:
    /// A headless window needs no display. Gives null and the reason when there is no GL to be had.
    static std::unique_ptr<Window> open(int width, int height, bool headless, std::string& error);
    /// The open window, or null.
    static Window* current();
    ~Window();

    /// False for a window on no display, such as a headless one.
    bool isSeen() const;
    int width() const;
    int height() const;
    /// Shows the frame drawn, and hands it to the driver also where nobody sees it.
    void present();
    Screenshot screenshot() const { return Screenshot::take(width(), height()); }

    /// Gives the window a new size in pixels, as a phone's split screen or fold gives its surface; false where the
    /// drawing surface did not follow.
    bool resize(int width, int height);

    /// Throws the GL context away and makes a new one, as a phone does in the background.
    bool replaceContext();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace desktop
