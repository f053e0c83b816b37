#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/render/PixelFormat.h"

namespace vl {

/// Turns one texture file into GL uploads. It points into the file's bytes, which must outlive it, and refuses a file
/// whose header or levels lie outside them.
class TextureReader {
public:
    using Bytes = std::span<const uint8_t>;

    virtual ~TextureReader() = default;

    /// Uploads into the texture `name`, which is bound. GL thread only.
    virtual bool createGLTexture(unsigned name) const = 0;

    unsigned getWidth() const { return width_; }
    unsigned getHeight() const { return height_; }
    engine::PixelFormat getFormat() const { return format_; }
    bool getHasAlpha() const { return hasAlpha_; }

protected:
    /// Larger pictures are refused, which keeps every size computation from overflowing.
    static constexpr uint32_t kMaxSide = 1 << 16;

    /// So that an earlier error is not blamed on the upload.
    static void clearGlErrors();

    unsigned width_ = 0;
    unsigned height_ = 0;
    engine::PixelFormat format_ = engine::PixelFormat::RGBA8888;
    bool hasAlpha_ = false;
};

/// A PVR file of version 2, with power-of-two sides.
class TexturePVR : public TextureReader {
public:
    struct PixelType;

    bool unpackPVRData(Bytes file);
    bool createGLTexture(unsigned name) const override;

private:
    bool splitLevels(Bytes data);

    const PixelType* type_ = nullptr;
    std::vector<Bytes> levels_;
};

/// One level of ATC blocks behind a DDS-style header.
class TextureATC : public TextureReader {
public:
    bool InitATCData(Bytes file);
    bool createGLTexture(unsigned name) const override;

private:
    unsigned internalFormat_ = 0;
    Bytes data_;
};

/// A KTX 1 file of either byte order. It always reports ETC1 with alpha, and only two-dimensional textures upload.
class TextureETC : public TextureReader {
public:
    /// The fields after the identifier.
    struct Header {
        uint32_t endianness;
        uint32_t glType;
        uint32_t glTypeSize;
        uint32_t glFormat;
        uint32_t glInternalFormat;
        uint32_t glBaseInternalFormat;
        uint32_t pixelWidth;
        uint32_t pixelHeight;
        uint32_t pixelDepth;
        uint32_t numberOfArrayElements;
        uint32_t numberOfFaces;
        uint32_t numberOfMipmapLevels;
        uint32_t bytesOfKeyValueData;
    };

    enum class Error { None = 0, InvalidValue = 5, UnknownFileFormat = 9, UnsupportedTextureType = 10 };

    /// Reads and checks the file's header.
    Error _ktxCheckHeader(Bytes file);

    static void _ktxSwapEndian32(std::span<uint8_t> words);
    static void _ktxSwapEndian16(std::span<uint8_t> words);

    bool unpackETCData(Bytes file);
    bool createGLTexture(unsigned name) const override;

private:
    Error checkShape();
    bool splitLevels(Bytes data);
    bool uploadLevel(size_t level) const;
    bool holdsPixels(size_t bytes, uint32_t width, uint32_t height) const;
    bool isCompressed() const { return header_.glType == 0; }

    Header header_{};
    bool swapped_ = false;
    int dimensions_ = 0;
    std::vector<Bytes> levels_;  ///< The first face of each.
};

/// Stands in for a DDS reader: it accepts anything, and uploads nothing.
class TextureDXT : public TextureReader {
public:
    bool unpackDXTData(Bytes /*file*/) { return true; }
    bool createGLTexture(unsigned /*name*/) const override { return true; }
};

/// A reader that has accepted the file, or null: `openTexture(&TexturePVR::unpackPVRData, bytes)`.
template <class Reader>
std::unique_ptr<TextureReader> openTexture(bool (Reader::*unpack)(TextureReader::Bytes), TextureReader::Bytes file) {
    auto reader = std::make_unique<Reader>();
    return (*reader.*unpack)(file) ? std::move(reader) : nullptr;
}

}  // namespace vl
