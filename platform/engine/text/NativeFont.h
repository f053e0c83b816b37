#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"

namespace engine {

/// One rendered character. Measures are in pixels.
struct Glyph {
    float width = 0;
    float height = 0;
    float advance = 0;
    /// From the pen, and down from the top of the line.
    float xOffset = 0;
    float yOffset = 0;
    /// Rows of luminance and alpha, a byte each.
    std::vector<uint8_t> pixels;
};

/// A font object of the host, which renders one character at a time. GL thread only.
class NativeFont : public Object {
public:
    /// Its static methods take the handle that "createFont" gave.
    static constexpr const char* kJavaClass = "com/velora/engine/NativeFont";

    /// Null when the host has no font service.
    static Ref<NativeFont> create();
    ~NativeFont() override;

    void setFont(const std::string& name, int size, bool bold);
    /// The line height of the font that was set.
    float getDefaultHeight() const { return defaultHeight_; }
    /// Nothing when the host cannot render the character.
    std::optional<Glyph> loadCharactor(uint32_t code);

    /// The host's answer from within `loadCharactor`: rows of ARGB pixels.
    static void onCharactorLoaded(std::span<const int32_t> pixels, int width);

private:
    explicit NativeFont(int32_t handle) : handle_(handle) {}

    int32_t handle_;
    float defaultHeight_ = 0;
};

}  // namespace engine
