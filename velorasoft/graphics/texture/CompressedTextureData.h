#pragma once

#include <memory>
#include <string>

#include "platform/engine/render/Resources.h"
#include "velorasoft/core/files/FileData.h"
#include "velorasoft/graphics/texture/TextureReaders.h"

namespace vl {

/// A texture file that goes to GL as it is stored, without being decoded into pixels. It may be read on any thread,
/// and is uploaded on the GL thread into textures that the caller has generated and bound.
class CompressedTextureData : public engine::CompressedImage {
public:
    /// Chooses the format by the path's suffix. Null for any other suffix and for a file that is missing or refused.
    static std::unique_ptr<CompressedTextureData> createCompressedTextureDataWithFile(const std::string& path);

    /// Takes a whole file and answers whether it is usable.
    virtual bool decodeData(FileData file) = 0;
    bool initMaskGLData(unsigned /*name*/) override { return false; }

    unsigned getWidth() const override { return width_; }
    unsigned getHeight() const override { return height_; }
    /// The size of the GL image.
    unsigned getPowW() const override { return pow2Width_; }
    unsigned getPowH() const override { return pow2Height_; }
    /// The part of it that holds the picture.
    unsigned getUsedW() const { return usedWidth_; }
    unsigned getUsedH() const { return usedHeight_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool hasMask() const override { return hasMask_; }
    engine::PixelFormat getPixelFormat() const override { return format_; }

protected:
    unsigned width_ = 1;
    unsigned height_ = 1;
    unsigned pow2Width_ = 1;
    unsigned pow2Height_ = 1;
    unsigned usedWidth_ = 1;
    unsigned usedHeight_ = 1;
    bool hasAlpha_ = false;
    bool hasMask_ = false;
    engine::PixelFormat format_ = engine::PixelFormat::RGBA8888;
};

/// A file that holds one picture without a mask. It is freed by its upload.
class SinglePictureData : public CompressedTextureData {
public:
    bool initGLData(unsigned name) override;

protected:
    /// Keeps the file for `reader`, which points into it, or is null when it refused it.
    bool adopt(FileData&& file, std::unique_ptr<TextureReader> reader);

private:
    FileData file_;
    std::unique_ptr<TextureReader> reader_;
};

/// A ".pvr" file.
class PVRTextureData : public SinglePictureData {
public:
    bool decodeData(FileData file) override;
};

/// An ".atc" file.
class ATCTextureData : public SinglePictureData {
public:
    bool decodeData(FileData file) override;
};

/// A ".ktx" file.
class ETCTextureData : public SinglePictureData {
public:
    bool decodeData(FileData file) override;
};

/// A ".dds" file, which is accepted and stays blank.
class DXTTextureData : public SinglePictureData {
public:
    bool decodeData(FileData file) override;
};

}  // namespace vl
