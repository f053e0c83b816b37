#pragma once

#include <string>
#include <vector>

#include "velorasoft/graphics/texture/CompressedTextureData.h"

namespace vl {

/// One embedded file of a V3Z container.
struct V3ZTrunk {
    std::string tag;  ///< Four letters that name the encoding.
    bool flag = false;
    int textureWidth = 0;
    int textureHeight = 0;
    int usedWidth = 0;
    int usedHeight = 0;
    std::string text;
    std::span<const uint8_t> data;  ///< Inside the container's bytes.
};

/// A V3Z container's head and its table of trunks.
struct V3ZHeader {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::string text;
    std::vector<V3ZTrunk> trunks;

    /// False unless the file is a container that holds all it claims.
    bool init(std::span<const uint8_t> file);
};

/// One picture in several GPU encodings, perhaps with an alpha mask; the first encoding that the GPU takes is used.
/// The format is described in docs/formats/editor.md.
class V3ZTextureData : public CompressedTextureData {
public:
    bool decodeData(FileData file) override;
    /// The same for a container that is compressed with zlib.
    bool unzipG3ZData(FileData file);

    bool initGLData(unsigned name) override;
    bool initMaskGLData(unsigned name) override;

    void releaseData();

private:
    /// Colour pictures in the order in which they are tried, then the masks.
    enum Role { kColorPvr, kColorAtc, kColorEtc, kColorDxt, kMaskEtc, kMaskPvr, kRoleCount };
    struct Encoding;

    static const Encoding* encodingOf(const std::string& tag);
    bool readTrunks(const V3ZHeader& header);
    bool upload(Role role, unsigned name) const;

    FileData file_;
    std::unique_ptr<TextureReader> readers_[kRoleCount];
};

}  // namespace vl
