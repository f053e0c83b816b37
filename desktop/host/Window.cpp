#include "desktop/host/Window.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <png.h>

#include <algorithm>
#include <utility>

#include "platform/engine/render/QuadBatch.h"

namespace desktop {
namespace {

constexpr size_t kBytesPerPixel = 4;

Window* openWindow = nullptr;

/// The GL driver never frees its tables. If it were unloaded with the window they would look like anonymous leaks.
void keepLibrariesLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace

uint32_t Screenshot::at(int x, int y) const {
    const size_t offset = (static_cast<size_t>(y) * width + x) * kBytesPerPixel;
    return pixels.at(offset) << 16 | pixels.at(offset + 1) << 8 | pixels.at(offset + 2);
}

namespace {

png_image imageOf(const Screenshot& shot) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = shot.width;
    image.height = shot.height;
    image.format = PNG_FORMAT_RGBA;
    return image;
}

}  // namespace

bool Screenshot::save(const std::filesystem::path& file) const {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    png_image image = imageOf(*this);
    return png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

std::optional<std::string> Screenshot::png() const {
    png_image image = imageOf(*this);
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    image = imageOf(*this);
    const bool encoded = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr) != 0;
    return encoded ? std::optional(bytes.substr(0, size)) : std::nullopt;
}

Screenshot Screenshot::take(int width, int height) {
    const size_t stride = width * kBytesPerPixel;
    Screenshot shot{width, height, std::vector<uint8_t>(stride * height)};
    uint8_t* const bytes = shot.pixels.data();
    engine::batch::flush();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(bytes + y * stride, bytes + (y + 1) * stride, bytes + (height - 1 - y) * stride);
    }
    // A screen shows no alpha, whatever blending left in the buffer.
    for (size_t alpha = 3; alpha < stride * height; alpha += kBytesPerPixel) {
        bytes[alpha] = 0xFF;
    }
    return shot;
}

std::unique_ptr<Window> Window::open(int width, int height, bool headless, std::string& error) {
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    std::unique_ptr<Window> window(new Window);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
            SDL_GL_SetAttribute(bits, 8);
        }
        window->window_ = SDL_CreateWindow("Velora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    }
    if (!window->window_ || !window->replaceContext()) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to a window that nobody can see, and the game would wait for a player for ever.
    if (!headless && !window->isSeen()) {
        error = "there is no display; --headless plays a replay without one";
        return nullptr;
    }
    openWindow = window.get();
    return window;
}

Window* Window::current() {
    return openWindow;
}

Window::~Window() {
    openWindow = nullptr;
    keepLibrariesLoaded();
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::resize(int width, int height) {
    if (isSeen()) {
        SDL_SetWindowSize(window_, width, height);
        SDL_PumpEvents();
        return this->width() == width && this->height() == height;
    }
    // A window that nobody sees keeps the drawing surface that it was made with, so it is made anew at the new size
    // and the GL context, with everything that the game has loaded into it, moves over to it.
    SDL_Window* resized = SDL_CreateWindow("Velora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_GetWindowFlags(window_) & (SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE));
    if (!resized || SDL_GL_MakeCurrent(resized, context_) != 0) {
        if (resized) {
            SDL_DestroyWindow(resized);
        }
        SDL_GL_MakeCurrent(window_, context_);
        return false;
    }
    SDL_DestroyWindow(std::exchange(window_, resized));
    return this->width() == width && this->height() == height;
}

bool Window::isSeen() const {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy";
}

int Window::width() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int Window::height() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

void Window::present() {
    // A window on no display draws into a buffer of its own, whose swap does nothing: not even hand the frame to the
    // driver. A software renderer then saves up frame after frame, and with them every texture that they drew, let go
    // or not, until its queue is full.
    if (!isSeen()) {
        glFlush();
    }
    SDL_GL_SwapWindow(window_);
}

bool Window::replaceContext() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr;
}

}  // namespace desktop
