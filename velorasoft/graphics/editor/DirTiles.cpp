/*
 * Fills the three kinds of tile storage from picture files in a folder. The constructor sets every
 * tile's clip from the images set without opening a file; init later reads the pictures through
 * the subclass's loadPictures and then builds the vertex buffer. Tile geometry is thus known
 * before there are pixels.
 */
#include "velorasoft/graphics/editor/DirTiles.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

template <class Tiles>
DirTiles<Tiles>::DirTiles(const ImagesSet& set, const std::string& folder, const std::string& name)
    : Tiles(name, set.getCount()), set_(set), folder_(folder) {
    // Index advances for empty clips too, so tile numbers match positions in the set.
    for (int index = 0; const ImagesSet::Clip& clip : set.clips) {
        this->setTile(index++, clip.x, clip.y, clip.width, clip.height);
    }
}

template <class Tiles>
void DirTiles<Tiles>::init() {
    // The flag is set before loading, so a failed load is not tried again by calling init once
    // more.
    if (std::exchange(inited_, true)) {
        return;
    }
    // A draw before the pictures were read has left a buffer of empty quads.
    this->cleanGLBuffer();
    if (loadPictures()) {
        this->initGLBuffer();
    }
}

template <class Tiles>
std::unique_ptr<VLTexture2D> DirTiles<Tiles>::newTexture() const {
    if (set_.imageInfo.starts_with("png24")) {
        return std::make_unique<VLTexture2D>(engine::PixelFormat::RGBA8888);
    }
    if (set_.imageInfo.starts_with("png8")) {
        return std::make_unique<VLTexture2D>(engine::PixelFormat::RGBA4444);
    }
    return std::make_unique<VLTexture2D>();
}

// With folder "res", set "tiles" and type "png", an empty suffix gives res/tiles.png, "_1_0" gives
// res/tiles_1_0.png and "/3" gives res/tiles/3.png.
template <class Tiles>
std::string DirTiles<Tiles>::picturePath(const std::string& suffix) const {
    return folder_ + "/" + set_.name + suffix + "." + set_.fileType;
}

// The member templates are defined in this source file, so other code can link only against the
// bases instantiated here.
template class DirTiles<TilesGroup>;
template class DirTiles<TilesSplitGroup>;
template class DirTiles<TilesClips>;

bool DirTilesGroup::loadPictures() {
    texture_ = newTexture();
    if (!texture_->initWithImageFile(picturePath(""))) {
        return false;
    }
    textureWidth_ = static_cast<int>(texture_->getPow2W());
    textureHeight_ = static_cast<int>(texture_->getPow2H());
    return true;
}

DirTilesSplitGroup::DirTilesSplitGroup(const ImagesSet& set, const std::string& folder, const std::string& name)
    : DirTiles(set, folder, name) {
    const uint32_t width = vlNextPOT(set.fullWidth);
    const uint32_t height = vlNextPOT(set.fullHeight);
    const auto blockSize = static_cast<uint32_t>(std::max(set.splitSize, 0));
    auto blocksIn = [blockSize](uint32_t side) {
        // A side of 1024 with blocks of 256 gives 4. A side shorter than a block would give 0 and
        // is raised to 1; the upper limit is what the 8-bit grid counts can hold.
        return static_cast<uint8_t>(std::clamp<uint32_t>(blockSize == 0 ? 1 : side / blockSize, 1, UINT8_MAX));
    };
    textureWidth_ = static_cast<int>(width);
    textureHeight_ = static_cast<int>(height);
    setGrid(blocksIn(width), blocksIn(height), blockSize);
}

bool DirTilesSplitGroup::loadPictures() {
    for (int column = 0; column < getColumnCount(); ++column) {
        for (int row = 0; row < getRowCount(); ++row) {
            std::unique_ptr<VLTexture2D> block = newTexture();
            // A block that fails to load stays null in the grid, and the remaining blocks are
            // still read.
            if (block->initWithImageFile(picturePath(engine::format("_%d_%d", column, row)))) {
                setBlock(column, row, std::move(block));
            }
        }
    }
    return true;
}

bool DirTilesClips::loadPictures() {
    for (int index = getCount() - 1; index >= 0; --index) {
        if (!isActive(index)) {
            continue;
        }
        clipTextures_[index] = newTexture();
        clipTextures_[index]->initWithImageFile(picturePath("/" + std::to_string(index)));

        const Rectangle2D clip = getClipRect(index);
        // No single picture gives the overall size, so it grows to the furthest right and bottom
        // edge among active tiles: clips ending at 40 and 96 give 96.
        textureWidth_ = std::max(textureWidth_, truncateToInt(clip.x + clip.width));
        textureHeight_ = std::max(textureHeight_, truncateToInt(clip.y + clip.height));
    }
    return true;
}

}  // namespace vl
