#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/render/PixelFormat.h"
#include "platform/engine/render/TextStyle.h"

namespace engine {

/// `Unknown` is recognised by content.
enum class ImageFormat { Png, Jpeg, Tiff, Unknown };

/// Pixels in main memory, top row first: RGBA, or three bytes of RGB without alpha. A plain object, not counted, and
/// usable on any thread; only text must be rendered on the GL thread. An initialiser that fails leaves it empty.
class Image {
public:
    Image();
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    /// How many images exist.
    static int getLiveCount();
    /// Whether an image may be this large. Sizes from files are checked before memory is taken for them.
    static bool isSaneSize(int64_t width, int64_t height);

    /// Decodes a file's bytes, with straight alpha. Damaged data is logged.
    bool initWithImageData(std::span<const uint8_t> bytes, ImageFormat format = ImageFormat::Unknown);
    /// Transparent RGBA.
    bool initWithSize(int width, int height);
    /// Takes width x height pixels of 4 bytes, or of 3 without alpha.
    bool initWithPixels(std::vector<uint8_t> pixels, int width, int height, bool hasAlpha, bool premultiplied);

    /// Has the host render UTF-8 text, premultiplied.
    bool initWithText(const std::string& text, const TextStyle& style);
    /// The same in the host's own terms: `alignment` is an `alignmentCode`, and a side of 0 fits the text.
    bool initWithColorString(const std::string& text, int width, int height, int alignment, const std::string& fontName,
                             int fontSize, int borderWidth, uint32_t textColor, uint32_t borderColor);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool isPremultipliedAlpha() const { return premultiplied_; }
    int getBitsPerComponent() const { return 8; }
    int getBytesPerPixel() const { return hasAlpha_ ? 4 : 3; }
    std::span<const uint8_t> getData() const { return pixels_; }

    /// The alpha of a pixel; 0 outside the image.
    uint8_t getPixel(int x, int y) const;
    /// Fills a rectangle with 0xRRGGBBAA, if it lies wholly inside.
    void setPixels(uint32_t color, int x, int y, int width, int height);
    /// Copies a rectangle without blending, if it lies wholly inside both images.
    void copyPixels(const Image& source, int sourceX, int sourceY, int width, int height, int x, int y);
    void premultiplyAlpha();

    /// The image in the top-left corner of a zeroed buffer of the given size, which must hold it. Empty unless the
    /// format is RGBA8888, RGB888, RGB565, RGBA4444 or RGB5A1.
    std::vector<uint8_t> toTexturePixels(PixelFormat format, int width, int height) const;

private:
    bool contains(int x, int y, int width, int height) const;
    size_t offsetOf(int x, int y) const;
    bool fail();

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    bool premultiplied_ = false;
};

}  // namespace engine
