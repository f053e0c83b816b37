#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/base/Ref.h"
#include "velorasoft/graphics/values/Color.h"

namespace vl {

class BufferedGraphis2D;
class VLTexture2D;

/// One picture, over a texture that it owns or borrows. The factories give null on failure. GL thread only.
class IImage : public engine::Watchable {
public:
    /// Borrows the texture. Once that is destroyed the image has size 0 and draws nothing.
    static std::unique_ptr<IImage> wrap(VLTexture2D* texture);
    static std::unique_ptr<IImage> createFromFile(const std::string& path);
    static std::unique_ptr<IImage> createWithSize(int w, int h, const Color& color);
    /// White text; with a border above 0, outlined in `color`.
    static std::unique_ptr<IImage> createWithText(const std::string& text, const std::string& fontName, float fontSize,
                                                  bool antiAlias, int border, const Color& color);

    ~IImage() override;

    int getWidth() const;
    int getHeight() const;
    int getPow2W() const;
    int getPow2H() const;
    uint64_t getMemSize() const;
    VLTexture2D* getTexture2D() const { return texture_; }

    /// The GL name, 0 when the texture cannot be made ready.
    unsigned beginRender();

    /// Always null: images are not divided.
    virtual std::unique_ptr<IImage> subImage(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
    virtual std::unique_ptr<BufferedGraphis2D> createGraphics();
    virtual void unload();
    virtual void reload();

private:
    explicit IImage(VLTexture2D* borrowed);
    explicit IImage(std::unique_ptr<VLTexture2D> owned);

    engine::Weak<VLTexture2D> texture_;
    std::unique_ptr<VLTexture2D> ownedTexture_;
};

}  // namespace vl
