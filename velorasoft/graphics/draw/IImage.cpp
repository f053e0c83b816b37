/*
 * Builds pictures from a file, a plain colour or text, and answers questions about the texture
 * behind them. Each factory prepares a texture first and wraps it only at the end, so a failure it
 * detects gives null and the texture is freed with its `unique_ptr`. All later calls go through
 * the weak `texture_`, whether the image owns the texture or not.
 */
#include "velorasoft/graphics/draw/IImage.h"

#include <array>
#include <vector>

#include "platform/engine/render/GlState.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace vl {

namespace {

constexpr uint32_t kWhiteText = 0xFFFFFFFF;

using Pixel = std::array<uint8_t, 4>;

// Fractions are cut off, so 0.5 becomes 127. Components belong in 0 to 1, as a larger one would
// wrap in the byte. With alpha 0 the other three bytes become 0 too.
Pixel pixelOf(const Color& color) {
    auto byte = [](float component) { return static_cast<uint8_t>(static_cast<int>(component * 255)); };
    return color.A == 0 ? Pixel{} : Pixel{byte(color.R), byte(color.G), byte(color.B), byte(color.A)};
}

}  // namespace

IImage::IImage(VLTexture2D* borrowed) : texture_(borrowed) {}

// `texture_` is declared before `ownedTexture_`, so it reads the pointer before the move empties
// `owned`. Swapping the members would leave it null.
IImage::IImage(std::unique_ptr<VLTexture2D> owned) : texture_(owned.get()), ownedTexture_(std::move(owned)) {}

// Defined here because the header only declares `VLTexture2D`, and deleting one needs the full
// type.
IImage::~IImage() = default;

std::unique_ptr<IImage> IImage::wrap(VLTexture2D* texture) {
    return std::unique_ptr<IImage>(texture ? new IImage(texture) : nullptr);
}

std::unique_ptr<IImage> IImage::createFromFile(const std::string& path) {
    auto texture = std::make_unique<VLTexture2D>();
    return std::unique_ptr<IImage>(texture->initWithImageFile(path) ? new IImage(std::move(texture)) : nullptr);
}

std::unique_ptr<IImage> IImage::createWithSize(int w, int h, const Color& color) {
    // Negative sizes must go before the conversion to unsigned, which would make them huge.
    if (w < 0 || h < 0 || std::max(w, h) > engine::gl::maxTextureSize()) {
        return nullptr;
    }
    const unsigned pow2Width = vlNextPOT(w);
    const unsigned pow2Height = vlNextPOT(h);
    // The whole rounded area is filled, padding included: 100 x 60 takes 128 x 64 pixels, while
    // the content size stays 100 x 60.
    const std::vector<Pixel> pixels(size_t{pow2Width} * pow2Height, pixelOf(color));

    auto texture = std::make_unique<VLTexture2D>();
    texture->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, pow2Width, pow2Height, {w, h});
    return std::unique_ptr<IImage>(new IImage(std::move(texture)));
}

std::unique_ptr<IImage> IImage::createWithText(const std::string& text, const std::string& fontName, float fontSize,
                                               bool antiAlias, int border, const Color& color) {
    constexpr auto kLeft = engine::TextAlignment::Left;
    auto texture = std::make_unique<VLTexture2D>();
    const bool bordered = border > 0 && texture->initWithStringCBG(text, {}, kLeft, fontName, fontSize, border,
                                                                   kWhiteText, color.toARGB());
    // Reached with no border or when the bordered text failed; either way plain text is tried
    // before giving up.
    if (!bordered && !texture->initWithString(text, {}, kLeft, fontName, fontSize)) {
        return nullptr;
    }
    antiAlias ? texture->setAntiAliasTexParameters() : texture->setAliasTexParameters();
    return std::unique_ptr<IImage>(new IImage(std::move(texture)));
}

// A borrowed texture may be gone: the image then has size 0 and draws nothing.

int IImage::getWidth() const {
    return texture_ ? static_cast<int>(texture_->getContentW()) : 0;
}

int IImage::getHeight() const {
    return texture_ ? static_cast<int>(texture_->getContentH()) : 0;
}

int IImage::getPow2W() const {
    return texture_ ? static_cast<int>(texture_->getPow2W()) : 0;
}

int IImage::getPow2H() const {
    return texture_ ? static_cast<int>(texture_->getPow2H()) : 0;
}

uint64_t IImage::getMemSize() const {
    return texture_ ? texture_->getMemSize() : 0;
}

unsigned IImage::beginRender() {
    return texture_ ? texture_->beginRender() : 0;
}

std::unique_ptr<IImage> IImage::subImage(uint16_t, uint16_t, uint16_t, uint16_t) {
    return nullptr;
}

std::unique_ptr<BufferedGraphis2D> IImage::createGraphics() {
    return std::make_unique<BufferedGraphis2D>(this);
}

void IImage::unload() {
    // Acts on a borrowed texture as well, so everyone else who draws with it is affected.
    if (texture_) {
        texture_->unload();
    }
}

void IImage::reload() {
    if (texture_) {
        texture_->reload();
    }
}

}  // namespace vl
