#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/render/TextStyle.h"
#include "velorasoft/core/thread/Locks.h"
#include "velorasoft/graphics/values/Blend.h"

namespace engine {
class Image;
}

namespace vl {

class VLTexture2D;

/// The registry of all framework textures, and the place of texture-wide policy. The manager constructed last is the
/// instance, so the game installs its own by constructing it; from then on the engine's pictures load through it too.
class VLTexture2DManager {
public:
    /// Makes a plain manager when there is none.
    static VLTexture2DManager* getInstance();

    VLTexture2DManager();
    VLTexture2DManager(const VLTexture2DManager&) = delete;
    VLTexture2DManager& operator=(const VLTexture2DManager&) = delete;
    virtual ~VLTexture2DManager();

    /// The file to load in place of a picture. Called on whichever thread loads, and again with its own result when a
    /// texture is rebuilt.
    virtual std::string redirectTextureFile(const std::string& path) { return path; }
    virtual void onMemWarning(uint16_t /*level*/) {}

    /// To be called once there is a new GL context. GL thread only, as is the next.
    virtual void reloadAllTextures();
    virtual void unloadAllTextures();

    /// Textures call these themselves, on any thread.
    void addTexture(VLTexture2D* texture);
    void removeTexture(VLTexture2D* texture);
    /// Held while the textures are walked, and by a texture while it takes new content.
    static ReentrantLock& registryLock();

    uint64_t allTexMemSize() const;
    /// The textures that exist now, loaded or not.
    size_t textureCount() const;
    void dumpTextureInfo() const;

    /// Decodes a JPEG (by its extension) or a PNG. Null when the file is missing, or damaged, which shows a message.
    static std::unique_ptr<engine::Image> createImage(const std::string& path);
    /// Renders bordered text; the colours are ARGB. Null on failure.
    static std::unique_ptr<engine::Image> createImage(const std::string& text, engine::Size box,
                                                      engine::TextAlignment alignment, const std::string& font,
                                                      float size, int border, uint32_t textColor, uint32_t borderColor);
    /// Prints the first byte of each pixel, a column to a line.
    static void printHexImage(const engine::Image* image);

    /// Asks the GPU which compressed formats it takes, the first time only. Until then none is supported.
    static void listSupportCompressedFormats();
    /// Forgets what the GPU answered, so that the next `listSupportCompressedFormats` asks again. The game asks once
    /// for the whole run; this is for a run that starts over from nothing, as each test of a program does.
    static void forgetSupportCompressedFormats();
    static bool isSupportPVR();
    static bool isSupportATC();
    static bool isSupportS3TC();
    static bool isSupportETC();

    // All framework pictures have straight alpha, so the three uses share one blend.
    static Blend getOpacityBlend() { return BLEND_ALPHA; }
    static Blend getTransparentBlend() { return BLEND_ALPHA; }
    static Blend getEffectBlend() { return BLEND_ALPHA; }

    /// The texture units of alpha masks and of everything else.
    static void setActiveMaskTexture(GLenum unit) { s_maskUnit = unit; }
    static void setActiveNormalTexture(GLenum unit) { s_normalUnit = unit; }
    static GLenum getActiveMaskTexture() { return s_maskUnit; }
    static GLenum getActiveNormalTexture() { return s_normalUnit; }

private:
    static inline VLTexture2DManager* s_instance = nullptr;
    static inline GLenum s_maskUnit = GL_TEXTURE1;
    static inline GLenum s_normalUnit = GL_TEXTURE0;
};

}  // namespace vl
