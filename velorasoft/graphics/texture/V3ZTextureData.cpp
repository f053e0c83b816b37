/*
 * Reads a container of trunks, each holding picture data in some encoding, and uploads the first
 * colour encoding that works. decodeData() keeps the file, parses its header and has readTrunks()
 * open a reader for each usable trunk, filed by role; unzipG3ZData() inflates the container first
 * and then goes the same way. The readers point into file_, so both are released together.
 * Uploading frees neither.
 */
#include "velorasoft/graphics/texture/V3ZTextureData.h"

#include <zlib.h>

#include <algorithm>

#include "velorasoft/core/io/ByteConvert.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/CheckedReader.h"

namespace vl {

namespace {

constexpr size_t kMinFileSize = 33;
/// The version whose trunks have a used size and a text.
constexpr int32_t kExtendedVersion = 256;
// The older form without data: five fields of four bytes and a flag of one.
constexpr size_t kMinTrunkSize = 21;

constexpr size_t kG3ZSizeAt = 4;
constexpr size_t kG3ZHeadSize = 8;
/// Several encodings of the largest picture that a phone takes.
constexpr uint32_t kMaxInflatedSize = 256 << 20;
/// The best that the deflate format can do.
constexpr uint64_t kMaxInflation = 1032;

// The fields are read strictly in file order. Older files have no used size, so the picture's size
// stands in, which is why init() must read width and height before the trunks.
V3ZTrunk readTrunk(CheckedReader& in, const V3ZHeader& header, bool extended) {
    V3ZTrunk trunk;
    trunk.tag = in.tag();
    if (!extended) {
        in.s32();  // Reserved.
    }
    trunk.flag = in.boolean();
    trunk.textureWidth = in.s32();
    trunk.textureHeight = in.s32();
    trunk.usedWidth = extended ? in.s32() : header.width;
    trunk.usedHeight = extended ? in.s32() : header.height;
    if (extended) {
        trunk.text = in.string();
    }
    trunk.data = in.bytes(in.s32());
    return trunk;
}

template <auto unpack>
std::unique_ptr<TextureReader> open(TextureReader::Bytes file) {
    return openTexture(unpack, file);
}

}  // namespace

bool V3ZHeader::init(std::span<const uint8_t> file) {
    CheckedReader in(file);
    if (file.size() < kMinFileSize || in.tag() != "VL3Z") {
        return false;
    }
    const bool extended = in.s32() == kExtendedVersion;
    width = in.s32();
    height = in.s32();
    alpha = in.boolean();
    if (extended) {
        text = in.string();
    }
    trunks.resize(in.count(kMinTrunkSize));
    for (V3ZTrunk& trunk : trunks) {
        trunk = readTrunk(in, *this, extended);
    }
    // Reading errors are asked for once, after the last trunk. Negative sides are refused because
    // they end up in unsigned fields.
    return in.ok() && width >= 0 && height >= 0;
}

struct V3ZTextureData::Encoding {
    std::string_view tag;
    // The slot in readers_. Tags that share a role share the slot, so a later accepted trunk
    // replaces an earlier one.
    Role role;
    std::unique_ptr<TextureReader> (*open)(TextureReader::Bytes);
};

const V3ZTextureData::Encoding* V3ZTextureData::encodingOf(const std::string& tag) {
    constexpr auto pvr = open<&TexturePVR::unpackPVRData>;
    constexpr auto atc = open<&TextureATC::InitATCData>;
    constexpr auto ktx = open<&TextureETC::unpackETCData>;
    constexpr auto dds = open<&TextureDXT::unpackDXTData>;
    static constexpr Encoding kEncodings[] = {
        {"PVR4", kColorPvr, pvr}, {"PVR2", kColorPvr, pvr}, {"PVR1", kColorPvr, pvr}, {"PVRA", kMaskPvr, pvr},
        {"ATCE", kColorAtc, atc}, {"ATCI", kColorAtc, atc}, {"ATC3", kColorAtc, atc}, {"ETC1", kColorEtc, ktx},
        {"ETCA", kMaskEtc, ktx},  {"DXT1", kColorDxt, dds}, {"DXT3", kColorDxt, dds}, {"DXT5", kColorDxt, dds},
    };
    const auto* found = std::ranges::find(kEncodings, tag, &Encoding::tag);
    return found == std::end(kEncodings) ? nullptr : found;
}

bool V3ZTextureData::decodeData(FileData file) {
    releaseData();
    // Stored before parsing, because the readers point into these bytes and outlive the local
    // header.
    file_ = std::move(file);
    V3ZHeader header;
    if (!header.init(file_.bytes()) || !readTrunks(header)) {
        releaseData();
        return false;
    }
    width_ = header.width;
    height_ = header.height;
    hasAlpha_ = header.alpha;
    hasMask_ = readers_[kMaskEtc] || readers_[kMaskPvr];
    return true;
}

bool V3ZTextureData::readTrunks(const V3ZHeader& header) {
    bool accepted = false;
    for (const V3ZTrunk& trunk : header.trunks) {
        // The sizes are those of the last trunk visited, accepted or not.
        usedWidth_ = trunk.usedWidth;
        usedHeight_ = trunk.usedHeight;
        pow2Width_ = vlNextPOT(trunk.textureWidth);
        pow2Height_ = vlNextPOT(trunk.textureHeight);

        const Encoding* encoding = encodingOf(trunk.tag);
        std::unique_ptr<TextureReader> reader = encoding ? encoding->open(trunk.data) : nullptr;
        // An unknown tag or a refused trunk is passed over; the file fails only when no trunk at
        // all is accepted.
        if (!reader) {
            continue;
        }
        accepted = true;
        format_ = reader->getFormat();
        readers_[encoding->role] = std::move(reader);
        if (encoding->role == kColorAtc || encoding->role == kColorDxt) {
            break;  // These carry their own alpha, so no mask follows.
        }
    }
    return accepted;
}

bool V3ZTextureData::unzipG3ZData(FileData file) {
    if (file.size() < kG3ZHeadSize) {
        return false;
    }
    const uint32_t declaredSize = ConvertBytesToU32(file.data() + kG3ZSizeAt);
    const std::span<const uint8_t> stream = file.bytes().subspan(kG3ZHeadSize);
    // Checked before the buffer is allocated, so that a false size cannot claim much memory: a
    // stream of 100 bytes may declare at most 103200.
    if (declaredSize == 0 || declaredSize > kMaxInflatedSize || declaredSize > stream.size() * kMaxInflation) {
        return false;
    }

    std::vector<uint8_t> container(declaredSize);
    uLongf size = declaredSize;
    // size goes in as the room available and comes back as the bytes written, so a stream that
    // ends early is refused as well.
    if (uncompress(container.data(), &size, stream.data(), stream.size()) != Z_OK || size != declaredSize) {
        return false;
    }
    // The stream points into the file, so this has to wait until inflating is done. It frees the
    // packed bytes before decoding.
    file.dispose();
    return decodeData(FileData(std::move(container)));
}

bool V3ZTextureData::upload(Role role, unsigned name) const {
    return readers_[role] && readers_[role]->createGLTexture(name);
}

bool V3ZTextureData::initGLData(unsigned name) {
    // Stops at the first upload that succeeds. An empty slot counts as a failure, so the next
    // encoding gets its turn.
    return upload(kColorPvr, name) || upload(kColorAtc, name) || upload(kColorEtc, name) || upload(kColorDxt, name);
}

bool V3ZTextureData::initMaskGLData(unsigned name) {
    // Both masks are tried, with no short cut. They go into the same texture, so when both succeed
    // the PVR mask, uploaded second, is the one that stays.
    const bool etc = upload(kMaskEtc, name);
    return upload(kMaskPvr, name) || etc;
}

void V3ZTextureData::releaseData() {
    // The readers go first, as they point into the file.
    std::ranges::fill(readers_, nullptr);
    file_.dispose();
}

}  // namespace vl
