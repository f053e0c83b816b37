// A downloaded texture file, read by every reader in turn: the container, its zlib form, and the files it embeds.

#include <cstdint>
#include <vector>

#include "velorasoft/graphics/texture/V3ZTextureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = [data, size] { return vl::FileData(std::vector<uint8_t>(data, data + size)); };
    vl::V3ZTextureData().decodeData(file());
    vl::V3ZTextureData().unzipG3ZData(file());
    vl::PVRTextureData().decodeData(file());
    vl::ATCTextureData().decodeData(file());
    vl::ETCTextureData().decodeData(file());
    return 0;
}
