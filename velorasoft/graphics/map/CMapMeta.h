#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "velorasoft/graphics/sprite/CCD.h"

namespace vl {

class ITiles;

/// One layer of a tile map.
class CMapLayer {
public:
    struct Cell {
        int tile = 0;
        int flip = 0;
        int flag = 0;
    };

    CMapLayer(int width, int height);

    /// Null outside the layer.
    Cell* cellAt(int column, int row);
    const Cell* cellAt(int column, int row) const;

private:
    int width_;
    int height_;
    std::vector<Cell> cells_;
};

/// A loaded tile map: layers of equally sized cells over one tile set, and a small table of block shapes.
class CMapMeta : public engine::Watchable {
public:
    static constexpr int kBlockTypeCount = 8;

    /// Inclusive, so empty when a last index lies before its first.
    struct CellRange {
        int firstColumn = 0;
        int firstRow = 0;
        int lastColumn = -1;
        int lastRow = -1;

        bool operator==(const CellRange&) const = default;
    };

    /// Pixels added to every cell's drawn size; 1 hides the seams between reduced-size textures.
    static float CellExpandSize;

    /// `tiles` stays its resource's; without it nothing is drawn.
    CMapMeta(ITiles* tiles, int cellW, int cellH, int layerCount, int widthBlock, int heightBlock);

    void fillMapCell(int layer, int column, int row, int tile, int flip, int flag);
    /// Type 1 is a box, any other a line. An index outside the table is ignored.
    void defineBlockType(int index, int type, int mask, int x1, int y1, int x2, int y2);
    const std::array<CCD, kBlockTypeCount>& getBlockTypes() const { return blockTypes_; }

    /// Outside the map the tile is -1, and the flip and the flag are 0.
    int getTile(int layer, int column, int row) const { return cellAt(layer, column, row).tile; }
    int getFlip(int layer, int column, int row) const { return cellAt(layer, column, row).flip; }
    int getFlag(int layer, int column, int row) const { return cellAt(layer, column, row).flag; }

    ITiles* getTiles() const { return tiles_; }
    int getCellW() const { return cellWidth_; }
    int getCellH() const { return cellHeight_; }
    int getWidthBlock() const { return columns_; }
    int getHeighBlock() const { return rows_; }
    int getWidthPixel() const;
    int getHeighPixel() const;
    int getLayerCount() const { return static_cast<int>(layers_.size()); }

    void renderCell(Graphics2D* g, int layer, int column, int row, float x, float y, float w, float h) const;

    /// Draws every layer's cells that the pixel rectangle touches and counts them. The caller brackets it with the
    /// tile set's `renderBegin` and `renderEnd`.
    int renderBath(Graphics2D* g, unsigned x, unsigned y, unsigned w, unsigned h) const;

    /// The cells that a pixel rectangle touches, once its four values are rounded up.
    CellRange getCellRegion(float x, float y, float w, float h) const;

private:
    CMapLayer::Cell cellAt(int layer, int column, int row) const;
    CellRange cellsTouching(int64_t x, int64_t y, int64_t w, int64_t h) const;

    engine::Weak<ITiles> tiles_;
    int cellWidth_;
    int cellHeight_;
    int columns_;
    int rows_;
    std::vector<CMapLayer> layers_;
    std::array<CCD, kBlockTypeCount> blockTypes_;
};

}  // namespace vl
