#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/PixelFormat.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/TextStyle.h"

namespace engine {

class CompressedImage;
class Image;

/// A GL texture with power-of-two sides whose top-left part holds a picture, perhaps with a second texture as its
/// alpha mask. It remembers where its pixels came from and comes back by itself after a lost context.
///
/// Pictures and pixels may be loaded on any thread, and are then uploaded when first bound. The rest belongs to the GL
/// thread.
class Texture : public Object {
public:
    Texture();
    ~Texture() override;

    /// The format of textures made from pictures with alpha.
    static PixelFormat getDefaultAlphaPixelFormat();
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    /// Fills every texture again in a new context.
    static void restoreAll();

    /// Loads a compressed container or a picture, through the `ResourceHooks`.
    bool initWithFile(const std::string& path);
    /// GL thread only. The data stays the caller's, so this texture cannot be restored.
    bool initWithCompressedData(CompressedImage& data);
    bool initWithImage(const Image& image);
    /// `pixels` are width x height pixels of an uncompressed format, with straight alpha.
    bool initWithData(std::vector<uint8_t> pixels, PixelFormat format, int width, int height, Size contentSize);
    /// Renders text, with a border if the style has one.
    bool initWithStringCBG(const std::string& text, const TextStyle& style);

    /// Whether it was made by `initWithStringCBG` with just these arguments.
    bool showsText(const std::string& text, const TextStyle& style) const;

    /// Replaces a rectangle of a texture made by `initWithData`; false unless it lies inside.
    bool updateRegion(int x, int y, int width, int height, std::span<const uint8_t> pixels);

    /// Linear filtering, the default, or nearest.
    void setAntialias(bool linear);

    /// Binds the mask, if any, on unit 1 and the texture on unit 0.
    void bindTexture();
    /// Uploads what was loaded off the GL thread, so that the names are those that will draw.
    void finishUpload();
    /// Draws the whole power-of-two area with its bottom-left corner at the point, blending as straight alpha.
    void drawAtPointOpacity(Point point, float opacity);

    GLuint getName() const { return name_; }
    GLuint getNameMask() const { return maskName_; }
    PixelFormat getPixelFormat() const { return format_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    /// The picture's own size. A pixel is a point.
    Size getContentSize() const { return contentSize_; }
    /// The share of the texture that the picture covers.
    float getMaxS() const;
    float getMaxT() const;
    /// Texture coordinates of a part of the picture, given in points from its top-left corner.
    Rect toTexCoords(const Rect& area) const;
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    /// The ordinary blend for this texture's kind of alpha.
    BlendFunc getBlendFunc() const { return premultiplied_ ? kBlendPremultiplied : kBlendStraight; }
    /// Null while the texture is empty.
    ShaderProgram* getShaderProgram() const { return program_.get(); }

private:
    struct FileSource {
        std::string path;
    };
    struct TextSource {
        std::string text;
        TextStyle style;
    };
    /// With no source to load again, the pixels are kept after the upload.
    using Source = std::variant<std::monostate, FileSource, TextSource>;

    bool takeImage(const Image& image, Source source);
    bool takePixels(std::vector<uint8_t> pixels, PixelFormat format, int width, int height, Size contentSize,
                    bool premultiplied);
    void describe(const CompressedImage& data);
    bool uploadIfPossible();
    bool upload();
    bool uploadCompressed(CompressedImage& data);
    void makeName();
    void deleteNames();
    void restore();

    Source source_;
    std::vector<uint8_t> pixels_;
    std::unique_ptr<CompressedImage> compressed_;
    bool uploadPending_ = false;

    GLuint name_ = 0;
    GLuint maskName_ = 0;
    uint32_t contextNumber_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    bool premultiplied_ = false;
    GLint filter_ = GL_LINEAR;
    Ref<ShaderProgram> program_;
};

}  // namespace engine
