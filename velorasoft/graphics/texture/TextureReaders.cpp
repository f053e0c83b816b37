/*
 * Checks PVR, ATC and KTX files and uploads their pictures to GL. The unpack functions record size
 * and format and keep spans into the file instead of copies, so the file must stay in place until
 * createGLTexture() has run. PVR and KTX data is cut into mipmap levels, PVR by computing each
 * length and KTX by reading it from the file, while ATC has a single level. The uploads flush the
 * batch and then clear old GL errors, because glGetError() decides their result.
 */
#include "velorasoft/graphics/texture/TextureReaders.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <bit>
#include <string_view>

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/QuadBatch.h"
#include "velorasoft/core/io/ByteConvert.h"

namespace vl {

using engine::PixelFormat;

namespace {

// Does no bounds check: callers first compare the file's size with that of the header.
uint32_t wordAt(TextureReader::Bytes file, size_t offset) {
    return ConvertBytesToU32(&file[offset]);
}

std::string_view tagAt(TextureReader::Bytes file, size_t offset) {
    return {reinterpret_cast<const char*>(&file[offset]), 4};
}

// Halves the side once per level and stops at 1, so 8 gives 8, 4, 2, 1, 1. The level must stay
// below 32, the width of the shifted type, which the limits on the number of levels ensure.
uint32_t levelSide(uint32_t side, size_t level) {
    return std::max(side >> level, 1u);
}

}  // namespace

void TextureReader::clearGlErrors() {
    // Bounded, because a lost context may report an error for ever.
    for (int left = 16; left > 0 && glGetError() != GL_NO_ERROR; --left) {
    }
}

// PVR

struct TexturePVR::PixelType {
    uint8_t code;
    PixelFormat format;
    unsigned bitsPerPixel;
    // Zero marks raw pixels, which are uploaded with glFormat and glType. Compressed types leave
    // those two at zero.
    GLenum compressedFormat = 0;
    // Raw types count each pixel as a block of 1 by 1, so that one length formula serves both
    // kinds.
    unsigned blockWidth = 1;
    unsigned blockHeight = 1;
    GLenum glFormat = 0;
    GLenum glType = 0;
};

namespace {

namespace pvr {

constexpr size_t kHeightAt = 4;
constexpr size_t kWidthAt = 8;
constexpr size_t kPixelTypeAt = 16;
constexpr size_t kDataLengthAt = 20;
constexpr size_t kAlphaMaskAt = 40;
constexpr size_t kTagAt = 44;
constexpr size_t kHeaderSize = 52;
constexpr size_t kMaxLevels = 16;
// PVRTC stores at least two blocks each way, so a 4x4 level at four bits per pixel takes 4 blocks
// of 8 bytes, 32 in all, and not 8.
constexpr uint32_t kMinBlocks = 2;

constexpr TexturePVR::PixelType kPixelTypes[] = {
    {0x10, PixelFormat::RGBA4444, 16, 0, 1, 1, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {0x11, PixelFormat::RGB5A1, 16, 0, 1, 1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {0x12, PixelFormat::RGBA8888, 32, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE},
    {0x13, PixelFormat::RGB565, 16, 0, 1, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {0x1B, PixelFormat::A8, 8, 0, 1, 1, GL_ALPHA, GL_UNSIGNED_BYTE},
    {0x16, PixelFormat::I8, 8, 0, 1, 1, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {0x17, PixelFormat::AI88, 16, 0, 1, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {0x18, PixelFormat::PVRTC2, 2, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 8, 4},
    {0x19, PixelFormat::PVRTC4, 4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 4, 4},
};

}  // namespace pvr

}  // namespace

bool TexturePVR::unpackPVRData(Bytes file) {
    if (file.size() < pvr::kHeaderSize || tagAt(file, pvr::kTagAt) != "PVR!") {
        return false;
    }
    width_ = wordAt(file, pvr::kWidthAt);
    height_ = wordAt(file, pvr::kHeightAt);
    // A side of zero is refused here too, since it has no bit set.
    if (!std::has_single_bit(width_) || !std::has_single_bit(height_) || std::max(width_, height_) > kMaxSide) {
        return false;
    }
    const auto* type = std::ranges::find(pvr::kPixelTypes, file[pvr::kPixelTypeAt], &PixelType::code);
    const uint32_t dataLength = wordAt(file, pvr::kDataLengthAt);
    // The subtraction cannot wrap, because the file is known to hold a whole header. Bytes after
    // the declared length are ignored.
    if (type == std::end(pvr::kPixelTypes) || dataLength > file.size() - pvr::kHeaderSize) {
        return false;
    }
    type_ = type;
    format_ = type->format;
    hasAlpha_ = wordAt(file, pvr::kAlphaMaskAt) != 0;
    return splitLevels(file.subspan(pvr::kHeaderSize, dataLength));
}

// Takes levels off the front, largest first, until the data is used up; the header's own level
// count is not consulted. A 16x16 PVRTC4 picture gives 4 x 4 blocks of 8 bytes, or 128, and then
// 32 for each smaller level. Empty data gives no levels and still succeeds, and createGLTexture()
// then has nothing to do.
bool TexturePVR::splitLevels(Bytes data) {
    levels_.clear();
    while (!data.empty()) {
        if (levels_.size() == pvr::kMaxLevels) {
            return false;
        }
        const uint32_t width = levelSide(width_, levels_.size());
        const uint32_t height = levelSide(height_, levels_.size());
        // Computed in 64 bits, because 65536 by 65536 pixels of four bytes make 2^34.
        const uint64_t blocks = uint64_t{std::max(width / type_->blockWidth, pvr::kMinBlocks)} *
                                std::max(height / type_->blockHeight, pvr::kMinBlocks);
        const uint64_t blockSize = type_->blockWidth * type_->blockHeight * type_->bitsPerPixel / 8;
        // The length is cut to what is left. The two-block minimum asks 16 bytes of a 1x1 RGBA8888
        // level, but its 4 bytes at the end of the file are enough.
        const auto length = static_cast<size_t>(std::min<uint64_t>(blocks * blockSize, data.size()));

        // GL is told the length of compressed data, but reads raw pixels by the picture's size.
        if (type_->compressedFormat == 0 && length < blockSize * width * height) {
            return false;
        }
        levels_.push_back(data.first(length));
        data = data.subspan(length);
    }
    return true;
}

bool TexturePVR::createGLTexture(unsigned name) const {
    if (levels_.empty()) {
        return true;
    }
    // Tested before any GL call, so that a refusal leaves the texture and the GL state untouched.
    if (type_->compressedFormat != 0 && !engine::gl::supportsPvrtc()) {
        return false;
    }
    engine::batch::flush();
    clearGlErrors();
    engine::gl::bindTexture(name);
    // Rows of raw pixels follow each other without padding. At GL's default alignment of 4, a row
    // of two A8 pixels would be read as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = 0; level < levels_.size(); ++level) {
        const auto width = static_cast<GLsizei>(levelSide(width_, level));
        const auto height = static_cast<GLsizei>(levelSide(height_, level));
        const Bytes data = levels_[level];
        if (type_->compressedFormat != 0) {
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), type_->compressedFormat, width, height, 0,
                                   static_cast<GLsizei>(data.size()), data.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(type_->glFormat), width, height,
                         0, type_->glFormat, type_->glType, data.data());
        }
        if (glGetError() != GL_NO_ERROR) {
            return false;
        }
    }
    return true;
}

// ATC

namespace {

namespace atc {

constexpr size_t kHeightAt = 12;
constexpr size_t kWidthAt = 16;
constexpr size_t kFlagsAt = 80;
constexpr size_t kCodeAt = 84;
constexpr size_t kHeaderSize = 128;
constexpr uint32_t kAlphaFlag = 1;

struct Encoding {
    std::string_view code;
    GLenum format;
};

constexpr Encoding kEncodings[] = {
    {"ATC ", GL_ATC_RGB_AMD},
    {"ATCI", GL_ATC_RGBA_EXPLICIT_ALPHA_AMD},
    {"ATCA", GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD},
};

}  // namespace atc

}  // namespace

bool TextureATC::InitATCData(Bytes file) {
    if (file.size() < atc::kHeaderSize) {
        return false;
    }
    const auto* encoding = std::ranges::find(atc::kEncodings, tagAt(file, atc::kCodeAt), &atc::Encoding::code);
    width_ = wordAt(file, atc::kWidthAt);
    height_ = wordAt(file, atc::kHeightAt);
    if (encoding == std::end(atc::kEncodings) || std::max(width_, height_) > kMaxSide) {
        return false;
    }
    internalFormat_ = encoding->format;
    format_ = PixelFormat::ATC;
    hasAlpha_ = wordAt(file, atc::kFlagsAt) & atc::kAlphaFlag;
    // The whole rest of the file is the one level. Its length goes to GL with the sides, and a
    // mismatch shows up as a GL error at upload.
    data_ = file.subspan(atc::kHeaderSize);
    return true;
}

// The name is not used: the image goes to whichever texture is bound, so the caller must have
// bound the right one.
bool TextureATC::createGLTexture(unsigned) const {
    engine::batch::flush();
    clearGlErrors();
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat_, static_cast<GLsizei>(width_),
                           static_cast<GLsizei>(height_), 0, static_cast<GLsizei>(data_.size()), data_.data());
    return glGetError() == GL_NO_ERROR;
}

// KTX

namespace {

namespace ktx {

constexpr uint8_t kIdentifier[] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
// 12 bytes of identifier and 13 words of fields, 64 bytes in all.
constexpr size_t kHeaderSize = sizeof(kIdentifier) + sizeof(TextureETC::Header);
constexpr uint32_t kSameOrder = 0x04030201;
constexpr uint32_t kOtherOrder = 0x01020304;
constexpr uint32_t kCubeFaces = 6;
constexpr int kAlignment = 4;

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8. In 64 bits even the largest 32-bit
// size does not wrap.
uint64_t padded(uint64_t size) {
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

/// 0 for what GL ES 2 cannot take.
unsigned bytesPerPixel(GLenum format, GLenum type) {
    // The packed types hold a whole pixel in one short, so the format does not matter for the
    // size.
    if (type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_5_5_1) {
        return 2;
    }
    constexpr std::pair<GLenum, unsigned> kChannels[] = {
        {GL_ALPHA, 1}, {GL_LUMINANCE, 1}, {GL_LUMINANCE_ALPHA, 2}, {GL_RGB, 3}, {GL_RGBA, 4}};
    const auto* channels = std::ranges::find(kChannels, format, &std::pair<GLenum, unsigned>::first);
    return type == GL_UNSIGNED_BYTE && channels != std::end(kChannels) ? channels->second : 0;
}

// Reverses the bytes of each element in place. A tail shorter than one element stays as it is.
void reverseEach(std::span<uint8_t> bytes, size_t size) {
    for (; bytes.size() >= size; bytes = bytes.subspan(size)) {
        std::ranges::reverse(bytes.first(size));
    }
}

}  // namespace ktx

}  // namespace

void TextureETC::_ktxSwapEndian32(std::span<uint8_t> words) {
    ktx::reverseEach(words, sizeof(uint32_t));
}

void TextureETC::_ktxSwapEndian16(std::span<uint8_t> words) {
    ktx::reverseEach(words, sizeof(uint16_t));
}

TextureETC::Error TextureETC::_ktxCheckHeader(Bytes file) {
    if (file.size() < ktx::kHeaderSize || !std::ranges::equal(file.first(sizeof(ktx::kIdentifier)), ktx::kIdentifier)) {
        return Error::UnknownFileFormat;
    }
    uint8_t fields[sizeof(Header)];
    // Copied because the swap works in place and the file's bytes are read-only.
    std::ranges::copy(file.subspan(sizeof(ktx::kIdentifier), sizeof(Header)), fields);
    swapped_ = ConvertBytesToU32(fields) == ktx::kOtherOrder;
    if (swapped_) {
        _ktxSwapEndian32(fields);
    }
    ConvertBytesToArray(fields, sizeof(uint32_t), sizeof(Header) / sizeof(uint32_t), &header_);

    const uint32_t typeSize = header_.glTypeSize;
    // The type size matters only for swapping the level data, so it is checked only for swapped
    // files. glType and glFormat must be both zero, for compressed data, or both set, for raw
    // pixels; isCompressed() relies on this and looks at glType alone.
    if (header_.endianness != ktx::kSameOrder || (swapped_ && typeSize != 1 && typeSize != 2 && typeSize != 4) ||
        (header_.glType == 0) != (header_.glFormat == 0)) {
        return Error::InvalidValue;
    }
    return checkShape();
}

// Counts the dimensions from the sides that are not zero, and an array adds one. A 64 wide picture
// with no height and 16 array elements thus has two dimensions and can be uploaded, with the
// elements as its rows. A two-dimensional array counts as three: it passes here but is refused by
// createGLTexture().
TextureETC::Error TextureETC::checkShape() {
    if (header_.pixelWidth == 0 || (header_.pixelDepth != 0 && header_.pixelHeight == 0)) {
        return Error::InvalidValue;
    }
    dimensions_ = header_.pixelDepth != 0 ? 3 : header_.pixelHeight != 0 ? 2 : 1;

    const bool cube = header_.numberOfFaces == ktx::kCubeFaces;
    if (cube ? dimensions_ != 2 : header_.numberOfFaces != 1) {
        return Error::InvalidValue;
    }
    if (header_.numberOfArrayElements != 0) {
        if (cube || dimensions_ == 3) {
            return Error::UnsupportedTextureType;
        }
        ++dimensions_;
    }

    header_.numberOfMipmapLevels = std::max(header_.numberOfMipmapLevels, 1u);
    const uint32_t largestSide = std::max({header_.pixelWidth, header_.pixelHeight, header_.pixelDepth});
    // The length of a full mipmap chain: a largest side of 8 has a bit width of 4, for the levels
    // 8, 4, 2 and 1.
    const auto possibleLevels = static_cast<uint32_t>(std::bit_width(largestSide));
    return header_.numberOfMipmapLevels > possibleLevels ? Error::InvalidValue : Error::None;
}

bool TextureETC::unpackETCData(Bytes file) {
    // The header check must come first: it fills header_ and ensures that the file is at least a
    // header long, without which the subtraction could wrap.
    if (_ktxCheckHeader(file) != Error::None || header_.bytesOfKeyValueData > file.size() - ktx::kHeaderSize ||
        std::max({header_.pixelWidth, header_.pixelHeight, header_.numberOfArrayElements}) > kMaxSide) {
        return false;
    }
    width_ = header_.pixelWidth;
    height_ = header_.pixelHeight;
    format_ = PixelFormat::ETC1;
    hasAlpha_ = true;
    return splitLevels(file.subspan(ktx::kHeaderSize + header_.bytesOfKeyValueData));
}

bool TextureETC::splitLevels(Bytes data) {
    levels_.clear();
    while (levels_.size() < header_.numberOfMipmapLevels) {
        uint8_t sizeField[sizeof(uint32_t)];
        if (data.size() < sizeof(sizeField)) {
            return false;
        }
        std::ranges::copy(data.first(sizeof(sizeField)), sizeField);
        data = data.subspan(sizeof(sizeField));
        if (swapped_) {
            _ktxSwapEndian32(sizeField);
        }

        const uint32_t imageSize = ConvertBytesToU32(sizeField);
        // Each face is padded to four bytes. Six faces of 10 bytes take 72, all of which are
        // skipped, while only the first 10 are kept as the level.
        const uint64_t allFaces = ktx::padded(imageSize) * header_.numberOfFaces;
        if (allFaces > data.size()) {
            return false;
        }
        levels_.push_back(data.first(imageSize));
        data = data.subspan(static_cast<size_t>(allFaces));
    }
    return true;
}

bool TextureETC::createGLTexture(unsigned) const {
    if (dimensions_ != 2 || header_.numberOfFaces != 1) {
        return false;
    }
    engine::batch::flush();
    clearGlErrors();
    // Rows in a KTX file are padded to four bytes, and holdsPixels() counts on it. It is set anew
    // because a PVR upload leaves the alignment at 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, ktx::kAlignment);
    for (size_t level = 0; level < levels_.size(); ++level) {
        if (ktx::padded(levels_[level].size()) > ktx::padded(levels_[0].size()) || !uploadLevel(level)) {
            return false;
        }
    }
    return true;
}

bool TextureETC::uploadLevel(size_t level) const {
    const uint32_t width = levelSide(width_, level);
    const uint32_t height = header_.numberOfArrayElements ? header_.numberOfArrayElements : levelSide(height_, level);

    Bytes data = levels_[level];
    // Declared outside the block below because data may point into it until the upload is done.
    std::vector<uint8_t> reordered;
    // Single bytes have no order, so only larger elements are swapped, and in a copy, as the file
    // is read-only.
    if (swapped_ && header_.glTypeSize > 1) {
        reordered.assign(data.begin(), data.end());
        header_.glTypeSize == 2 ? _ktxSwapEndian16(reordered) : _ktxSwapEndian32(reordered);
        data = reordered;
    }

    if (isCompressed()) {
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), header_.glInternalFormat,
                               static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                               static_cast<GLsizei>(data.size()), data.data());
    } else if (holdsPixels(data.size(), width, height)) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(header_.glBaseInternalFormat),
                     static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, header_.glFormat, header_.glType,
                     data.data());
    } else {
        return false;
    }
    return glGetError() == GL_NO_ERROR;
}

// Keeps GL from reading past the level. The last row needs no padding: for 3x2 RGB bytes a row is
// 9, padded to 12, so 12 + 9 = 21 bytes are enough. A row of 0 means an unsupported format. The
// height is at least 1, so height - 1 cannot wrap.
bool TextureETC::holdsPixels(size_t bytes, uint32_t width, uint32_t height) const {
    const uint64_t row = uint64_t{ktx::bytesPerPixel(header_.glFormat, header_.glType)} * width;
    return row != 0 && bytes >= ktx::padded(row) * (height - 1) + row;
}

}  // namespace vl
