#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/render/PixelFormat.h"

namespace engine {

/// A picture in one of the GPU's own formats, as the application's container reader hands it over.
class CompressedImage {
public:
    virtual ~CompressedImage() = default;

    /// Each uploads into the texture `name`, which is bound.
    virtual bool initGLData(unsigned name) = 0;
    virtual bool initMaskGLData(unsigned name) = 0;

    virtual bool hasMask() const = 0;
    virtual unsigned getWidth() const = 0;
    virtual unsigned getHeight() const = 0;
    virtual unsigned getPowW() const = 0;
    virtual unsigned getPowH() const = 0;
    virtual PixelFormat getPixelFormat() const = 0;
};

/// How the application takes part in loading pictures, frame lists, particles and scene-builder files. Set before
/// anything is loaded; called on whichever thread loads. Each may be left empty.
struct ResourceHooks {
    /// The file to load in place of a picture.
    std::function<std::string(const std::string& path)> redirectTextureFile;
    /// Null for a file that is no compressed container.
    std::function<std::unique_ptr<CompressedImage>(const std::string& path)> openCompressedImage;
    /// A whole file. Without this hook the engine's own file service is asked.
    std::function<std::optional<std::vector<uint8_t>>(const std::string& path)> loadData;
    /// Rebuilds the application's own textures in a new GL context, after the engine's.
    std::function<void()> reloadTextures;
};

ResourceHooks& resourceHooks();

/// A whole file. A path without "res://" that is not found is tried again with it.
std::optional<std::vector<uint8_t>> loadResource(const std::string& path);

}  // namespace engine
