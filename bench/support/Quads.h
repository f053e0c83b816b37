#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace bench {

/// A 256 x 256 RGBA picture of 256 tiles of 16 pixels, each a different colour with a dark frame.
std::vector<uint8_t> tileAtlas();
constexpr int kAtlasSize = 256;
constexpr int kTileSize = 16;

/// Where a quad is and which tile of the atlas it shows, in pixels from the top-left corner of the screen.
struct Placed {
    float x;
    float y;
    int tile;
};

/// The baseline of the drawing rows: the quads in one vertex buffer, drawn by a single call of the plainest shader, as
/// fast as GL can be asked to draw them. It uses the current context and leaves GL as it found it only in part: the
/// engine must forget its cached state afterwards.
class OneCall {
public:
    OneCall(int screenWidth, int screenHeight);
    ~OneCall();
    OneCall(const OneCall&) = delete;
    OneCall& operator=(const OneCall&) = delete;

    /// Writes the quads into the buffer.
    void place(const std::vector<Placed>& quads);
    /// Clears the screen, draws, and waits for the driver.
    void frame();

private:
    int width_;
    int height_;
    GLuint program_ = 0;
    GLuint texture_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei count_ = 0;
    std::vector<float> data_;
};

/// The same quads through SDL2's own 2D renderer, on a window and context of its own.
class SdlFrame {
public:
    SdlFrame(int screenWidth, int screenHeight);
    ~SdlFrame();
    SdlFrame(const SdlFrame&) = delete;
    SdlFrame& operator=(const SdlFrame&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    /// Clears, copies each quad, and waits until the frame is drawn.
    void frame(const std::vector<Placed>& quads);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Window* previousWindow_ = nullptr;
    void* previousContext_ = nullptr;
};

/// `count` tiles in rows across the screen, layer after layer when one does not hold them all.
std::vector<Placed> tileGrid(int count, int screenWidth, int screenHeight);

}  // namespace bench
