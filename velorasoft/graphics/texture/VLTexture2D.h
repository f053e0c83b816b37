#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/PixelFormat.h"
#include "platform/engine/render/TextStyle.h"
#include "velorasoft/core/thread/Locks.h"
#include "velorasoft/core/thread/TaskManager.h"

namespace engine {
class Image;
class ShaderProgram;
}  // namespace engine

namespace vl {

class CompressedTextureData;
class VLTexture2D;
struct _Quard_4V;

/// The smallest power of two that is not below x; 0 for 0.
uint32_t vlNextPOT(uint32_t x);

/// Refills a texture whose content is made by code.
class VLTexture2DListener {
public:
    /// Calls `initWithImageData` on the texture and answers whether it did.
    virtual bool onContentReload(VLTexture2D* texture) = 0;

protected:
    ~VLTexture2DListener() = default;
};

/// The framework's GL texture: a power-of-two image whose top-left part holds the content, perhaps with a second image
/// as its alpha mask. It keeps no pixels once uploaded, but remembers how it was made, and is made again that way after
/// `unload` or a lost context.
///
/// Files and images may be loaded on any thread; off the GL thread the upload waits for `beginRender`. Everything else
/// belongs to the GL thread.
class VLTexture2D : public Runnable, public engine::Watchable {
public:
    /// How the content was made.
    struct CreateInfo {
        enum class Kind { None, File, Image, Text };

        Kind kind = Kind::None;
        std::string path;  ///< Already redirected.
        const engine::Image* image = nullptr;
        std::string text;
        engine::TextStyle style;
    };

    struct TexParameters {
        GLenum minFilter;
        GLenum magFilter;
        GLenum wrapS;
        GLenum wrapT;
    };

    /// The number of live textures.
    static AtomicInteger g_vlTextureCount;

    /// In the engine's default format, filtered linearly.
    VLTexture2D();
    /// `format` is used for images that have alpha.
    explicit VLTexture2D(engine::PixelFormat format, bool linear = true, GLenum wrap = GL_CLAMP_TO_EDGE);
    VLTexture2D(const VLTexture2D&) = delete;
    VLTexture2D& operator=(const VLTexture2D&) = delete;
    ~VLTexture2D() override;

    // Each initialiser answers whether the texture got content; one that fails leaves it as it was.

    /// A compressed container, PNG or JPEG, by data path, after the texture manager's redirection.
    bool initWithImageFile(const std::string& path);
    /// Loads at once all the same, and always answers true; a file that is missing now is tried again on reload.
    bool initWithImageFileAsync(const std::string& path);
    /// Loads the recorded file.
    void run(const std::string& name) override;

    /// The image must stay alive for as long as the texture may be reloaded.
    bool initWithImage(const engine::Image* image);
    /// Records nothing: only a listener can bring the content back.
    bool initWithImageData(const engine::Image* image);
    /// Likewise. `pixels` cover the whole power-of-two area, and are uploaded at once.
    bool initWithData(const void* pixels, engine::PixelFormat format, unsigned pow2Width, unsigned pow2Height,
                      engine::Size contentSize);

    /// Has the listener fill the texture, now and on every reload.
    bool initWithLoader(VLTexture2DListener* listener);
    void setContentListener(VLTexture2DListener* listener) { listener_ = listener; }

    bool initWithString(const std::string& text, const std::string& font, float size);
    bool initWithString(const std::string& text, engine::Size box, engine::TextAlignment alignment,
                        const std::string& font, float size);
    /// Bordered text; the colours are ARGB.
    bool initWithStringCBG(const std::string& text, engine::Size box, engine::TextAlignment alignment,
                           const std::string& font, float size, int border, uint32_t textColor, uint32_t borderColor);

    /// Uploads what is waiting, and drops it whether or not that worked.
    void beginDataToGL();
    /// To be called before drawing. Returns the GL name, 0 when there is no image.
    GLuint beginRender();

    /// Frees the GL images until `reload`. Meanwhile initialisers only record.
    void unload();
    void reload();
    /// Makes the content again, unless unloaded.
    void reloadContext();
    /// Frees the GL images and whatever waits for upload.
    void release();

    void setTexParameters(const TexParameters& parameters);
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    engine::ShaderProgram* getShaderProgram() const { return program_.get(); }
    void setShaderProgram(engine::ShaderProgram* program);

    // Mipmaps are never built, and no load is ever left running.
    void generateMipmap() {}
    bool hasMipmaps() const { return false; }
    bool isAsyncLoading() const { return false; }
    void setAnsyncPriority(int /*priority*/) {}

    GLuint getGLName() const { return name_; }
    unsigned getPow2W() const { return layout_.pow2Width; }
    unsigned getPow2H() const { return layout_.pow2Height; }
    unsigned getContentW() const { return static_cast<unsigned>(layout_.content.width); }
    unsigned getContentH() const { return static_cast<unsigned>(layout_.content.height); }
    /// The share of the GL image that the content covers.
    float getMaxS() const { return layout_.maxS; }
    float getMaxT() const { return layout_.maxT; }

    /// The figures of the game's memory budget, which overstate compressed formats and leave out the mask.
    unsigned bitsPerPixelForFormat() const;
    uint64_t getMemSize() const;

    /// For logs.
    std::string getCreateRes() const;
    std::string getCreateDesc() const;

    void drawAtPoint(engine::Point point) { drawAtPointOpacity(point, 1); }
    void drawAtPointOpacity(engine::Point point, float opacity);
    void drawInRect(const engine::Rect& rect);
    /// One strip of four vertices, tinted by four floats.
    void drawQuard(const float* vertices, const float* texCoords, const float* color);
    /// One strip of 4 x `count` vertices. This and the following do not call `beginRender`.
    void drawQuards(const float* vertices, const float* texCoords, unsigned count, const float* color);
    /// The same from `_Quard_4V`s at a byte offset in a GL buffer.
    void drawQuardsBuffer(GLuint buffer, unsigned offset, unsigned count, const float* color);
    /// One such quad from memory, which can join the draws around it.
    void drawQuardsData(const _Quard_4V& quad, const float* color);
    /// A triangle fan in the tint of the previous draw.
    void drawFan(const float* vertices, const float* texCoords, unsigned vertexCount);

private:
    /// What the GL image holds, or will hold.
    struct Layout {
        engine::PixelFormat format = engine::PixelFormat::RGBA8888;
        unsigned pow2Width = 0;
        unsigned pow2Height = 0;
        engine::Size content;
        float maxS = 0;
        float maxT = 0;

        Layout() = default;
        Layout(engine::PixelFormat pixelFormat, unsigned width, unsigned height, engine::Size contentSize,
               engine::Size usedSize);
    };

    bool loadFile(const std::string& path);
    void rebuildFrom(CreateInfo info);
    void record(CreateInfo info);
    bool _formatTextureWithImage(const engine::Image& image, unsigned pow2Width, unsigned pow2Height);
    void _formatTextureWithCompressed(std::unique_ptr<CompressedTextureData> payload);
    bool _initGLData(const void* pixels, const Layout& layout);
    bool _initCompressedGLData(CompressedTextureData& payload);
    GLuint makeBoundName();
    void applyTexParameters() const;
    void deleteNames();

    void drawWhole(const engine::Rect& rect, float opacity);
    void drawVertices(GLenum mode, const void* positions, const void* texCoords, GLsizei stride, unsigned vertexCount,
                      const float* color);
    /// False when the quad cannot wait to be drawn with others.
    bool queueQuad(const float* positions, const float* texCoords, GLsizei stride, const float* color);
    /// `positions` and `texCoords` may be offsets in the bound array buffer.
    void drawDirectly(GLenum mode, const void* positions, const void* texCoords, GLsizei stride, unsigned vertexCount,
                      const float* color);

    engine::PixelFormat requestedFormat_;
    Layout layout_;
    GLuint name_ = 0;
    GLuint maskName_ = 0;
    uint32_t context_ = 0;  ///< The GL context to which the names belong.
    CreateInfo createInfo_;
    engine::Ref<engine::ShaderProgram> program_;
    TexParameters parameters_;
    std::vector<uint8_t> pendingPixels_;
    std::unique_ptr<CompressedTextureData> pendingPayload_;
    VLTexture2DListener* listener_ = nullptr;
    bool active_ = true;
};

}  // namespace vl
