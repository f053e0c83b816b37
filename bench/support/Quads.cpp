/*
 * Draws the same tiles in two ways, with hand-written GL in OneCall and through SDL's renderer in
 * SdlFrame, both from the picture that tileAtlas builds. OneCall splits the work: place fills the
 * buffers, and frame draws what was placed last. SdlFrame takes the whole list at each frame.
 * OneCall works on whichever context is current, while SdlFrame brings its own and gives the
 * earlier one back at its end.
 */
#include "bench/support/Quads.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace bench {
namespace {

// Turns pixels into clip space and flips y, which grows upwards in GL: on a 960 x 640 screen,
// (480, 0) becomes (0, 1), the middle of the top edge.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
uniform vec2 screen;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
    v_texCoord = texCoord;
})";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D picture;
void main() {
    gl_FragColor = texture2D(picture, v_texCoord);
})";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        throw std::runtime_error("The baseline's shader does not compile");
    }
    return shader;
}

}  // namespace

std::vector<uint8_t> tileAtlas() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
    for (int y = 0; y < kAtlasSize; ++y) {
        for (int x = 0; x < kAtlasSize; ++x) {
            // Tiles are numbered along the rows, 16 to a row: x 35, y 20 gives 1 * 16 + 2 = 18.
            const int tile = y / kTileSize * (kAtlasSize / kTileSize) + x / kTileSize;
            const bool frame = x % kTileSize == 0 || y % kTileSize == 0;
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * kAtlasSize + x) * 4];
            // The cast keeps the low eight bits: tile 18 gets 666 mod 256 = 154. As 37 is odd, no
            // two of the 256 tiles share a red value.
            pixel[0] = frame ? 20 : static_cast<uint8_t>(tile * 37);
            pixel[1] = frame ? 20 : static_cast<uint8_t>(tile * 91);
            pixel[2] = frame ? 20 : static_cast<uint8_t>(255 - tile);
            pixel[3] = 255;
        }
    }
    return pixels;
}

// With a count above zero, both sides of the screen must be at least one tile long, because
// columns and rows are divisors.
std::vector<Placed> tileGrid(int count, int screenWidth, int screenHeight) {
    const int columns = screenWidth / kTileSize;
    const int rows = screenHeight / kTileSize;
    std::vector<Placed> quads;
    for (int i = 0; i < count; ++i) {
        // On 960 x 640 there are 60 columns and 40 rows: quad 61 lies at (16, 16) with tile 427 %
        // 256 = 171, and quad 2400 begins a second layer at (0, 0).
        quads.push_back({static_cast<float>(i % columns * kTileSize),
                         static_cast<float>(i / columns % rows * kTileSize), (i * 7) % 256});
    }
    return quads;
}

OneCall::OneCall(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {
    program_ = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect only at linking, so they are bound before it; frame relies
    // on 0 and 1.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "texCoord");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    const std::vector<uint8_t> pixels = tileAtlas();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The texture has one level only, and GL's default minifying filter needs mipmaps: without
    // this line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
}

OneCall::~OneCall() {
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    glDeleteTextures(1, &texture_);
    glDeleteProgram(program_);
}

void OneCall::place(const std::vector<Placed>& quads) {
    constexpr float kStep = static_cast<float>(kTileSize) / kAtlasSize;
    constexpr int kColumns = kAtlasSize / kTileSize;
    data_.clear();
    for (const Placed& quad : quads) {
        // Tile 18 is in column 2 of row 1, so its corner is at s 0.125, t 0.0625.
        const float s = static_cast<float>(quad.tile % kColumns) * kStep;
        const float t = static_cast<float>(quad.tile / kColumns) * kStep;
        const float x = quad.x;
        const float y = quad.y;
        const float size = kTileSize;
        // Four floats a corner, position before texture, in the order top left, top right, bottom
        // left, bottom right, on which the indices below depend.
        data_.insert(data_.end(), {x, y, s, t, x + size, y, s + kStep, t, x, y + size, s, t + kStep, x + size, y + size,
                                   s + kStep, t + kStep});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The indices depend only on how many quads there are, so placing the same number again
    // uploads vertices alone. An empty list on a new object equals the initial 0, and frame then
    // draws nothing.
    if (static_cast<GLsizei>(quads.size() * 6) != count_) {
        // Four corners a quad, in 16-bit indices, which hold 16,384 quads.
        std::vector<uint16_t> indices;
        for (size_t quad = 0; quad < quads.size(); ++quad) {
            // The two triangles share the edge between corners 1 and 2: quad 1 yields 4, 5, 6 and
            // 6, 5, 7.
            for (const size_t corner : {0, 1, 2, 2, 1, 3}) {
                indices.push_back(static_cast<uint16_t>(quad * 4 + corner));
            }
        }
        count_ = static_cast<GLsizei>(indices.size());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

void OneCall::frame() {
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "screen"), static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // While a buffer is bound, the last argument is an offset into it: corners are 16 bytes apart,
    // with the texture coordinates at byte 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_SHORT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glFinish();
}

// The current window and context are noted before SDL makes its own current. If the window or the
// renderer fails, renderer_ stays null and isOpen returns false.
SdlFrame::SdlFrame(int screenWidth, int screenHeight)
    : previousWindow_(SDL_GL_GetCurrentWindow()), previousContext_(SDL_GL_GetCurrentContext()) {
    // Batching is what makes SDL's renderer fast; it is on by default only when no driver is named.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Filtered as the engine filters its textures.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow("baseline", 0, 0, screenWidth, screenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (renderer_) {
        const std::vector<uint8_t> pixels = tileAtlas();
        // On a little-endian machine this format lies in memory as R, G, B, A, the byte order of
        // tileAtlas.
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), kAtlasSize * 4);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
}

SdlFrame::~SdlFrame() {
    // Destroying a renderer also frees its textures, so the texture goes first, and the window
    // that the renderer draws on goes last.
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_GL_MakeCurrent(previousWindow_, previousContext_);
}

void SdlFrame::frame(const std::vector<Placed>& quads) {
    constexpr int kColumns = kAtlasSize / kTileSize;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Placed& quad : quads) {
        const SDL_Rect source{quad.tile % kColumns * kTileSize, quad.tile / kColumns * kTileSize, kTileSize, kTileSize};
        const SDL_FRect target{quad.x, quad.y, kTileSize, kTileSize};
        SDL_RenderCopyF(renderer_, texture_, &source, &target);
    }
    // Batched copies may still be queued inside SDL; they must reach GL first, or glFinish would
    // not wait for them.
    SDL_RenderFlush(renderer_);
    glFinish();
}

}  // namespace bench
