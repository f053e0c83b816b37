#pragma once

#include <cstdint>

namespace engine {

/// How a texture stores its pixels. Containers and scripts use the numbers.
enum class PixelFormat : int32_t {
    RGBA8888 = 0,
    RGB888 = 1,
    RGB565 = 2,
    A8 = 3,
    I8 = 4,
    AI88 = 5,
    RGBA4444 = 6,
    RGB5A1 = 7,
    PVRTC4 = 8,
    PVRTC2 = 9,
    ATC = 10,
    ETC1 = 11,
};

/// 0 for the compressed formats.
int bytesPerPixel(PixelFormat format);

namespace gl {

/// Fills the bound texture from tightly packed rows, or only sizes it when `pixels` is null. Does nothing for a
/// compressed format.
void uploadPixels(PixelFormat format, int width, int height, const void* pixels);
/// Replaces a rectangle of the bound texture.
void uploadRegion(PixelFormat format, int x, int y, int width, int height, const void* pixels);

}  // namespace gl

}  // namespace engine
