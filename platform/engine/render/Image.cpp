/*
 * Holds 8-bit pixels in rows without padding and fills, copies and converts them. The initialisers
 * here store their result through initWithPixels, which ties the buffer's length to the size and
 * alpha flag; the pixel methods rely on that match for their offsets. Rectangles are checked by
 * contains before an offset is computed, and one that does not fit is ignored. Copies and texture
 * output share convertRow, which goes pixel by pixel only when the formats differ.
 */
#include "platform/engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/engine/base/Color.h"

namespace engine {

namespace {

// Atomic because images may be created and destroyed on several threads.
std::atomic<int> liveImages;

Color4B readPixel(const uint8_t* pixel, bool hasAlpha) {
    return {pixel[0], pixel[1], pixel[2], hasAlpha ? pixel[3] : uint8_t{255}};
}

void writePacked(uint8_t* pixel, int value) {
    const auto packed = static_cast<uint16_t>(value);
    // memcpy keeps the machine's byte order, as GL expects for packed 16-bit pixels, and needs no
    // aligned address.
    std::memcpy(pixel, &packed, sizeof packed);
}

// Narrow channels keep their top bits, without rounding: in RGB565, (255, 128, 0) becomes 31, 32,
// 0, packed as 0xFC00. RGB5A1 keeps one bit of alpha, so 127 turns transparent and 128 opaque. The
// default branch copies the colour's leading bytes, so it relies on Color4B being laid out as r,
// g, b, a.
void writePixel(uint8_t* pixel, Color4B c, PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB565:
            return writePacked(pixel, (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
        case PixelFormat::RGBA4444:
            return writePacked(pixel, (c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | c.a >> 4);
        case PixelFormat::RGB5A1:
            return writePacked(pixel, (c.r >> 3) << 11 | (c.g >> 3) << 6 | (c.b >> 3) << 1 | c.a >> 7);
        default:
            std::memcpy(pixel, &c, format == PixelFormat::RGB888 ? 3 : 4);
    }
}

PixelFormat formatOf(const Image& image) {
    return image.hasAlpha() ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
}

void convertRow(const uint8_t* from, const Image& source, uint8_t* to, PixelFormat format, int count) {
    const size_t fromStep = source.getBytesPerPixel();
    if (format == formatOf(source)) {
        // An image may be copied onto itself, so the two ranges can overlap, which memcpy does not
        // allow.
        std::memmove(to, from, count * fromStep);
        return;
    }
    const size_t toStep = bytesPerPixel(format);
    for (int i = 0; i < count; ++i) {
        writePixel(to + i * toStep, readPixel(from + i * fromStep, source.hasAlpha()), format);
    }
}

}  // namespace

Image::Image() {
    ++liveImages;
}

Image::~Image() {
    --liveImages;
}

int Image::getLiveCount() {
    return liveImages;
}

bool Image::initWithSize(int width, int height) {
    if (!isSaneSize(width, height)) {
        return fail();
    }
    // The vector starts zeroed, which makes the pixels transparent. The size check must come
    // first, since a negative side would turn into a huge size_t.
    return initWithPixels(std::vector<uint8_t>(size_t{4} * width * height), width, height, true, false);
}

bool Image::initWithPixels(std::vector<uint8_t> pixels, int width, int height, bool hasAlpha, bool premultiplied) {
    // The length must match exactly: 2 x 2 pixels take 16 bytes with alpha and 12 without. A zero
    // side is accepted with an empty buffer.
    if (!isSaneSize(width, height) || pixels.size() != size_t{hasAlpha ? 4u : 3u} * width * height) {
        return fail();
    }
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    premultiplied_ = premultiplied;
    return true;
}

bool Image::isSaneSize(int64_t width, int64_t height) {
    constexpr int64_t kLongestSide = 65535;
    constexpr int64_t kMostPixels = 8192 * 8192;
    // The sides are bounded before they are multiplied, so the 64-bit product cannot overflow.
    // 65535 x 1024 just fits under the limit of 67108864 pixels, while 65535 x 1025 does not.
    return width >= 0 && height >= 0 && width <= kLongestSide && height <= kLongestSide &&
           width * height <= kMostPixels;
}

uint8_t Image::getPixel(int x, int y) const {
    return contains(x, y, 1, 1) ? readPixel(&pixels_[offsetOf(x, y)], hasAlpha_).a : 0;
}

void Image::setPixels(uint32_t color, int x, int y, int width, int height) {
    if (!contains(x, y, width, height)) {
        return;
    }
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            writePixel(&pixels_[offsetOf(column, row)], Color4B::fromRGBA(color), formatOf(*this));
        }
    }
}

void Image::copyPixels(const Image& source, int sourceX, int sourceY, int width, int height, int x, int y) {
    if (!source.contains(sourceX, sourceY, width, height) || !contains(x, y, width, height)) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        convertRow(&source.pixels_[source.offsetOf(sourceX, sourceY + row)], source, &pixels_[offsetOf(x, y + row)],
                   formatOf(*this), width);
    }
}

void Image::premultiplyAlpha() {
    if (hasAlpha_ && !premultiplied_) {
        for (uint8_t *pixel = pixels_.data(), *end = pixel + pixels_.size(); pixel != end; pixel += 4) {
            for (int channel = 0; channel < 3 && pixel[3] != 255; ++channel) {
                // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
                // Opaque pixels are skipped because they would not change.
                pixel[channel] = static_cast<uint8_t>((pixel[channel] * pixel[3] + 127) / 255);
            }
        }
    }
    // Set without alpha as well, since opaque colours are the same in both forms. It also keeps a
    // second call from darkening the pixels again.
    premultiplied_ = true;
}

std::vector<uint8_t> Image::toTexturePixels(PixelFormat format, int width, int height) const {
    constexpr PixelFormat kColorFormats[] = {PixelFormat::RGBA8888, PixelFormat::RGB888, PixelFormat::RGB565,
                                             PixelFormat::RGBA4444, PixelFormat::RGB5A1};
    if (width < width_ || height < height_ || std::ranges::count(kColorFormats, format) == 0) {
        return {};
    }
    const size_t stride = static_cast<size_t>(width) * bytesPerPixel(format);
    std::vector<uint8_t> result(stride * height);
    // The width test keeps an image with rows but no columns from indexing an empty buffer.
    for (int row = 0; row < height_ && width_ > 0; ++row) {
        convertRow(&pixels_[offsetOf(0, row)], *this, &result[row * stride], format, width_);
    }
    return result;
}

bool Image::contains(int x, int y, int width, int height) const {
    // Compares with the room that is left instead of adding x + width, which could overflow for
    // large arguments. Empty rectangles count as outside, so callers may take the address of the
    // first pixel.
    return x >= 0 && y >= 0 && width > 0 && height > 0 && width <= width_ - x && height <= height_ - y;
}

size_t Image::offsetOf(int x, int y) const {
    return (static_cast<size_t>(y) * width_ + x) * getBytesPerPixel();
}

bool Image::fail() {
    // Zero by zero with no bytes passes the checks in initWithPixels, so this cannot recurse, and
    // it drops whatever the image held before.
    initWithPixels({}, 0, 0, false, false);
    return false;
}

}  // namespace engine
