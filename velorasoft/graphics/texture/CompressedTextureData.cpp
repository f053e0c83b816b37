/*
 * Picks a loader by the path's suffix, reads the file and lets the loader accept or refuse it. For
 * the single-picture formats, decodeData() builds a reader over the file's bytes and gives both to
 * adopt(), which takes the size and format from the reader. initGLData() then uploads through that
 * reader once and lets go of both.
 */
#include "velorasoft/graphics/texture/CompressedTextureData.h"

#include <algorithm>
#include <string_view>

#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/graphics/texture/V3ZTextureData.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace vl {

namespace {

// The decode function is a parameter so that one class can serve two suffixes: .v3z and .g3z both
// make a V3ZTextureData but enter it differently.
template <class Payload, auto decode = &Payload::decodeData>
std::unique_ptr<CompressedTextureData> open(FileData file) {
    auto payload = std::make_unique<Payload>();
    return (*payload.*decode)(std::move(file)) ? std::move(payload) : nullptr;
}

struct FileKind {
    std::string_view suffix;
    std::unique_ptr<CompressedTextureData> (*open)(FileData);
};

constexpr FileKind kFileKinds[] = {
    {".v3z", open<V3ZTextureData>}, {".g3z", open<V3ZTextureData, &V3ZTextureData::unzipG3ZData>},
    {".pvr", open<PVRTextureData>}, {".atc", open<ATCTextureData>},
    {".ktx", open<ETCTextureData>}, {".dds", open<DXTTextureData>},
};

}  // namespace

std::unique_ptr<CompressedTextureData> CompressedTextureData::createCompressedTextureDataWithFile(
    const std::string& path) {
    const auto* kind = std::ranges::find_if(kFileKinds, [&](const FileKind& k) { return path.ends_with(k.suffix); });
    if (kind == std::end(kFileKinds)) {
        return nullptr;
    }
    FileData file = loadData(path);
    return file ? kind->open(std::move(file)) : nullptr;
}

bool SinglePictureData::adopt(FileData&& file, std::unique_ptr<TextureReader> reader) {
    if (!reader) {
        return false;
    }
    width_ = pow2Width_ = usedWidth_ = reader->getWidth();
    height_ = pow2Height_ = usedHeight_ = reader->getHeight();
    format_ = reader->getFormat();
    hasAlpha_ = reader->getHasAlpha();
    file_ = std::move(file);
    reader_ = std::move(reader);
    return true;
}

bool SinglePictureData::initGLData(unsigned name) {
    const bool uploaded = reader_ && reader_->createGLTexture(name);
    // The reader goes before the bytes it points into. Both go even when the upload failed, so a
    // second call returns false.
    reader_.reset();
    file_.dispose();
    return uploaded;
}

bool PVRTextureData::decodeData(FileData file) {
    // std::move is only a cast here, as adopt() takes a reference. The file therefore still holds
    // its bytes while the reader is built, whichever argument is evaluated first.
    return adopt(std::move(file), openTexture(&TexturePVR::unpackPVRData, file.bytes()));
}

bool ATCTextureData::decodeData(FileData file) {
    if (!adopt(std::move(file), openTexture(&TextureATC::InitATCData, file.bytes()))) {
        return false;
    }
    pow2Width_ = usedWidth_ = vlNextPOT(width_);
    pow2Height_ = usedHeight_ = vlNextPOT(height_);
    return true;
}

bool ETCTextureData::decodeData(FileData file) {
    return adopt(std::move(file), openTexture(&TextureETC::unpackETCData, file.bytes()));
}

bool DXTTextureData::decodeData(FileData file) {
    return adopt(std::move(file), openTexture(&TextureDXT::unpackDXTData, file.bytes()));
}

}  // namespace vl
