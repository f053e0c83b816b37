#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/base/Geometry.h"

namespace velora {

/// Finds walks over the tiles of the loaded map, in four directions. The order of the neighbours and the heap's ties
/// decide among routes of one length. It works on its own copy of the terrain, where only a block byte of 0xFF blocks.
class A_Star {
public:
    /// The newest; null before the first map.
    static A_Star* getInstance() { return instance; }
    /// Becomes the one that units find their ways with again, after another map's.
    void makeCurrent() { instance = this; }

    /// `terrain` is indexed by column, then row.
    A_Star(int width, int height, const std::vector<std::vector<int>>& terrain);
    A_Star(const A_Star&) = delete;
    A_Star& operator=(const A_Star&) = delete;
    ~A_Star();

    /// The tiles after the start as `getMoveCount` pairs of x and y, valid until the next search. A goal that cannot
    /// be reached gives a walk towards it, and an end outside the grid gives null. A limit of 0 keeps every step.
    const uint16_t* Pathfinding(int sx, int sy, int ex, int ey, int limit = 0);
    int getMoveCount() const { return static_cast<int>(result_.size() / 2); }

    // In map pixels. Whatever lies outside the map is blocked.
    bool checkLine(float x1, float y1, float x2, float y2) const;
    engine::Point getLastPoint(float x1, float y1, float x2, float y2) const;

private:
    /// What a search knows of a cell. The walls, and a frame of them around the map, are set once per map.
    enum Visit : uint8_t { Unseen, Open, Closed, Wall };

    /// Sixteen bytes, so that one is handed over in two registers. A walk's tiles are 16-bit numbers in any case.
    struct SearchNode {
        uint16_t x;
        uint16_t y;
        int f;  ///< The estimated length of the whole walk.
        int g;  ///< The steps from the start.
        int parent;
    };

    /// An entry of the open heap, with its node's f beside it, so that the heap is ordered without looking at nodes.
    struct OpenEntry {
        int f;
        int node;
    };
    static constexpr OpenEntry kBeyondTheHeap{.f = std::numeric_limits<int>::max(), .node = -1};

    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    /// The place of a cell in the framed grid; a cell of the frame lies one step outside the map.
    int cell(int x, int y) const { return (y + 1) * stride_ + x + 1; }
    bool isBlocked(int x, int y) const { return !contains(x, y) || walls_[cell(x, y)] == Wall; }

    void reset();
    /// Gives the node at which the walk ends.
    int search(int sx, int sy, int ex, int ey);
    void expand(int current, int ex, int ey);
    int furthestOfBest() const;
    void getPath(int end, int limit);

    void appendNode(SearchNode node, int at);
    int deleteNode();
    void sort(size_t position);
    /// Moves an entry up the heap from a place, as `sort` does, and puts it where it stops.
    void rise(size_t position, OpenEntry rising);
    size_t getIndexInOpenList(int node) const;
    /// Puts an entry at a place of the heap and notes the place for its node.
    void place(size_t position, OpenEntry entry);

    static inline A_Star* instance = nullptr;

    int width_;
    int height_;
    /// Cells per row of the framed grid: the map's, and one on each side.
    int stride_;
    /// The framed grid with only the walls set: what each search starts from.
    std::vector<Visit> walls_;
    std::vector<Visit> visits_;
    /// Room for a node of every cell; a search uses the first `nodeCount_`.
    std::vector<SearchNode> nodes_;
    int nodeCount_ = 0;
    /// The node that a search made for each cell it has seen, by framed cell.
    std::vector<int> nodeAt_;
    /// A binary heap of `openCount_` entries, cheapest first, followed by `kBeyondTheHeap`.
    std::vector<OpenEntry> open_;
    size_t openCount_ = 0;
    int best_ = 0;
    std::vector<uint16_t> result_;
};

}  // namespace velora
