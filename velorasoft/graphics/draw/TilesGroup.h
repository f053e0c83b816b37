#pragma once

#include <memory>

#include "velorasoft/graphics/draw/ITiles.h"

// The three ways of keeping a tile set's pixels. Subclasses load the textures.

namespace vl {

/// Tiles that are regions of one texture.
class TilesGroup : public ITiles {
public:
    TilesGroup(std::string name, int count);
    ~TilesGroup() override;

    VLTexture2D* getTextuer2D() const { return texture_.get(); }

    bool isGroup() const override { return true; }
    /// False when the texture is not ready.
    bool renderBegin(Graphics2D* g) override;
    uint64_t getMemSize() const override;

protected:
    Source sourceOf(int index) const override;
    std::vector<VLTexture2D*> textures() const override;

    std::unique_ptr<VLTexture2D> texture_;
};

/// Tiles of a large picture cut into square blocks; each tile is a region of the block that holds its top-left corner.
class TilesSplitGroup : public ITiles {
public:
    TilesSplitGroup(std::string name, int count);
    ~TilesSplitGroup() override;

    int getColumnCount() const { return columnCount_; }
    int getRowCount() const { return rowCount_; }

    bool isGroup() const override { return true; }
    uint64_t getMemSize() const override;

protected:
    Source sourceOf(int index) const override;
    std::vector<VLTexture2D*> textures() const override;
    void checkTile(int index) const override;

    /// Makes a grid of empty blocks.
    void setGrid(uint8_t columns, uint8_t rows, uint32_t blockSize);
    void setBlock(int column, int row, std::unique_ptr<VLTexture2D> texture);

private:
    std::vector<std::unique_ptr<VLTexture2D>> blocks_;  ///< By column, then row.
    uint8_t columnCount_ = 0;
    uint8_t rowCount_ = 0;
    uint32_t blockSize_ = 0;
};

/// Tiles that each have a texture of their own.
class TilesClips : public ITiles {
public:
    TilesClips(std::string name, int count);
    ~TilesClips() override;

    bool isGroup() const override { return false; }
    uint64_t getMemSize() const override;
    /// Null for an empty tile.
    virtual VLTexture2D* getTile(int index) const;

protected:
    Source sourceOf(int index) const override;
    /// The whole texture, which a reduced-size picture makes smaller than the clip.
    Source stretchedSourceOf(int index) const override;
    std::vector<VLTexture2D*> textures() const override;

    std::vector<std::unique_ptr<VLTexture2D>> clipTextures_;
};

}  // namespace vl
