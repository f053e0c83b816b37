/*
 * Maps a tile index to a texture and a pixel region inside it, for three ways of storing the
 * pixels. The base class asks through sourceOf, and an empty Source stands for a tile that cannot
 * be drawn from here. The textures are owned by these objects and handed out as plain pointers,
 * which stay good only until the owner drops or replaces them.
 */
#include "velorasoft/graphics/draw/TilesGroup.h"

#include "platform/engine/base/FailureReport.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/Lookup.h"

namespace vl {

TilesGroup::TilesGroup(std::string name, int count) : ITiles(std::move(name), count) {}

TilesGroup::~TilesGroup() = default;

// The image is begun on g only after the texture itself has agreed to render, so a false result
// leaves no image begun here.
bool TilesGroup::renderBegin(Graphics2D* g) {
    ITiles::renderBegin(g);
    if (!texture_ || texture_->beginRender() == 0) {
        return false;
    }
    g->beginImage(texture_.get());
    return true;
}

ITiles::Source TilesGroup::sourceOf(int index) const {
    const Rectangle2D clip = getClipRect(index);
    return {texture_.get(), clip.x, clip.y, clip.width, clip.height};
}

std::vector<VLTexture2D*> TilesGroup::textures() const {
    return texture_ ? std::vector{texture_.get()} : std::vector<VLTexture2D*>();
}

uint64_t TilesGroup::getMemSize() const {
    return texture_ ? texture_->getMemSize() : 0;
}

TilesSplitGroup::TilesSplitGroup(std::string name, int count) : ITiles(std::move(name), count) {}

TilesSplitGroup::~TilesSplitGroup() = default;

// Clearing before resizing destroys the old blocks; resizing alone would keep those that fit, at
// positions that mean something else in the new grid.
void TilesSplitGroup::setGrid(uint8_t columns, uint8_t rows, uint32_t blockSize) {
    columnCount_ = columns;
    rowCount_ = rows;
    blockSize_ = blockSize;
    blocks_.clear();
    blocks_.resize(size_t{columns} * rows);
}

// Needs setGrid first, and a column and row inside that grid, since the index is not checked. With
// 2 rows, column 1 row 0 is entry 1 * 2 + 0 = 2.
void TilesSplitGroup::setBlock(int column, int row, std::unique_ptr<VLTexture2D> texture) {
    blocks_[column * rowCount_ + row] = std::move(texture);
}

ITiles::Source TilesSplitGroup::sourceOf(int index) const {
    const Rectangle2D clip = getClipRect(index);
    // Must come before the casts and divisions below: a negative float has no defined unsigned
    // value, and a block size of 0 would divide by zero.
    if (blockSize_ == 0 || clip.x < 0 || clip.y < 0) {
        return {};
    }
    const auto x = static_cast<uint32_t>(clip.x);
    const auto y = static_cast<uint32_t>(clip.y);
    const uint32_t column = x / blockSize_;
    const uint32_t row = y / blockSize_;
    if (column >= columnCount_ || row >= rowCount_) {
        return {};
    }
    // With blocks of 256, a clip at (300, 20) lies in column 1, row 0, at (44, 20) within that
    // block. The texture is null if the block was never set.
    return {blocks_[column * rowCount_ + row].get(), static_cast<float>(x % blockSize_),
            static_cast<float>(y % blockSize_), clip.width, clip.height};
}

std::vector<VLTexture2D*> TilesSplitGroup::textures() const {
    return existing(blocks_);
}

uint64_t TilesSplitGroup::getMemSize() const {
    return memSizeOf(blocks_);
}

// Only reports the clip; sourceOf is what keeps it from being drawn, by returning an empty Source
// for the same condition.
void TilesSplitGroup::checkTile(int index) const {
    if (const Rectangle2D clip = getClipRect(index); clip.x < 0 || clip.y < 0) {
        engine::tellFailure(
            engine::format("%s\n index: %d , clipX: %f, clipY: %f\n", getName().c_str(), index, clip.x, clip.y),
            getName());
    }
}

TilesClips::TilesClips(std::string name, int count) : ITiles(std::move(name), count) {
    clipTextures_.resize(ITiles::getCount());
}

TilesClips::~TilesClips() = default;

VLTexture2D* TilesClips::getTile(int index) const {
    const auto* texture = elementAt(clipTextures_, index);
    return texture ? texture->get() : nullptr;
}

ITiles::Source TilesClips::sourceOf(int index) const {
    return {getTile(index), 0, 0, getWidth(index), getHeight(index)};
}

// Takes its size from the texture, where sourceOf takes it from the tile. Both go through the
// virtual getTile, so an override of that changes both.
ITiles::Source TilesClips::stretchedSourceOf(int index) const {
    VLTexture2D* texture = getTile(index);
    if (!texture) {
        return {};
    }
    return {texture, 0, 0, static_cast<float>(texture->getContentW()), static_cast<float>(texture->getContentH())};
}

std::vector<VLTexture2D*> TilesClips::textures() const {
    return existing(clipTextures_);
}

uint64_t TilesClips::getMemSize() const {
    return memSizeOf(clipTextures_);
}

}  // namespace vl
