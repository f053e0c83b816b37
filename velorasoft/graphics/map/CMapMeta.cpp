#include "velorasoft/graphics/map/CMapMeta.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/values/Lookup.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

namespace {

// The product is taken in 64 bits and capped, as a huge map would overflow an int: 100000 cells of
// 50000 pixels give INT_MAX, not a negative size.
int pixelsOf(int cells, int cellSize) {
    return static_cast<int>(std::min<int64_t>(int64_t{cells} * cellSize, INT_MAX));
}

int roundUp(float value) {
    return truncateToInt(std::ceil(value));
}

}  // namespace

// The cells are sized from the clamped members, not from the arguments, so a negative width gives
// an empty layer. This relies on `width_` and `height_` being declared before `cells_`.
CMapLayer::CMapLayer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), cells_(static_cast<size_t>(width_) * height_) {}

const CMapLayer::Cell* CMapLayer::cellAt(int column, int row) const {
    const bool inside = column >= 0 && column < width_ && row >= 0 && row < height_;
    // Rows lie one after another: in a layer 10 cells wide, column 3 of row 2 is at index 2 * 10 +
    // 3 = 23. The bounds must be tested per axis, since column 10 of row 0 would otherwise read
    // the first cell of row 1.
    return inside ? &cells_[static_cast<size_t>(row) * width_ + column] : nullptr;
}

CMapLayer::Cell* CMapLayer::cellAt(int column, int row) {
    // Casting the const away is legal because this overload runs only on a layer that is not
    // const.
    return const_cast<Cell*>(std::as_const(*this).cellAt(column, row));
}

float CMapMeta::CellExpandSize = 0;

CMapMeta::CMapMeta(ITiles* tiles, int cellW, int cellH, int layerCount, int widthBlock, int heightBlock)
    : tiles_(tiles),
      cellWidth_(std::max(cellW, 0)),
      cellHeight_(std::max(cellH, 0)),
      columns_(std::max(widthBlock, 0)),
      rows_(std::max(heightBlock, 0)) {
    // Each layer gets the map's own clamped size, so one cell range fits them all. A count of zero
    // or less makes no layers.
    for (int layer = 0; layer < layerCount; ++layer) {
        layers_.emplace_back(columns_, rows_);
    }
}

void CMapMeta::fillMapCell(int layer, int column, int row, int tile, int flip, int flag) {
    CMapLayer* cells = elementAt(layers_, layer);
    if (CMapLayer::Cell* cell = cells ? cells->cellAt(column, row) : nullptr) {
        *cell = {tile, flip, flag};
    }
}

CMapLayer::Cell CMapMeta::cellAt(int layer, int column, int row) const {
    const CMapLayer* cells = elementAt(layers_, layer);
    const CMapLayer::Cell* cell = cells ? cells->cellAt(column, row) : nullptr;
    return cell ? *cell : CMapLayer::Cell{.tile = -1};
}

void CMapMeta::defineBlockType(int index, int type, int mask, int x1, int y1, int x2, int y2) {
    if (CCD* shape = elementAt(blockTypes_, index)) {
        const auto create = type == CCD::kBox ? CCD::createCDRect_2Point : CCD::createCDLine;
        *shape = create(mask, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                        static_cast<float>(y2));
    }
}

int CMapMeta::getWidthPixel() const {
    return pixelsOf(columns_, cellWidth_);
}

int CMapMeta::getHeighPixel() const {
    return pixelsOf(rows_, cellHeight_);
}

void CMapMeta::renderCell(Graphics2D* g, int layer, int column, int row, float x, float y, float w, float h) const {
    if (tiles_) {
        const CMapLayer::Cell cell = cellAt(layer, column, row);
        tiles_->render(g, cell.tile, x, y, w, h, cell.flip);
    }
}

int CMapMeta::renderBath(Graphics2D* g, unsigned x, unsigned y, unsigned w, unsigned h) const {
    const CellRange range = cellsTouching(x, y, w, h);
    if (range.firstColumn > range.lastColumn || range.firstRow > range.lastRow) {
        return 0;  // a map without rows would otherwise still walk every column of every layer
    }
    const auto width = static_cast<float>(cellWidth_);
    const auto height = static_cast<float>(cellHeight_);
    int count = 0;
    // Layers form the outer loop so that a later layer is drawn over the whole of an earlier one.
    for (int layer = 0; layer < getLayerCount(); ++layer) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            for (int row = range.firstRow; row <= range.lastRow; ++row) {
                // The expansion enlarges only the drawn size, not the step between cells, so
                // neighbours overlap by that amount.
                renderCell(g, layer, column, row, static_cast<float>(column) * width, static_cast<float>(row) * height,
                           width + CellExpandSize, height + CellExpandSize);
                ++count;
            }
        }
    }
    return count;
}

CMapMeta::CellRange CMapMeta::getCellRegion(float x, float y, float w, float h) const {
    return cellsTouching(roundUp(x), roundUp(y), roundUp(w), roundUp(h));
}

// Works in 64 bits so that `x + w` cannot wrap for large unsigned input. The far edge counts as
// touched: with cells of 32 pixels, x = 40 and w = 50 give columns 1 to 2, while x = 0 and w = 64
// give 0 to 2.
CMapMeta::CellRange CMapMeta::cellsTouching(int64_t x, int64_t y, int64_t w, int64_t h) const {
    // Avoids a division by zero; the default range is empty.
    if (cellWidth_ == 0 || cellHeight_ == 0) {
        return {};
    }
    // The first index is not capped at the map's size: a rectangle beyond the right edge gets a
    // first column above its last, which is how callers see that it is empty.
    auto first = [](int64_t cell) { return static_cast<int>(std::clamp<int64_t>(cell, 0, INT_MAX)); };
    auto last = [](int64_t cell, int count) { return static_cast<int>(std::min<int64_t>(cell, count - 1)); };
    return {first(x / cellWidth_), first(y / cellHeight_), last((x + w) / cellWidth_, columns_),
            last((y + h) / cellHeight_, rows_)};
}

}  // namespace vl
