#pragma once

#include <cstdint>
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
    enum class Visit : uint8_t { Unseen, Open, Closed };

    struct SearchNode {
        int x;
        int y;
        int f;  ///< The estimated length of the whole walk.
        int g;  ///< The steps from the start.
        int parent;
    };

    bool contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    size_t cell(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    bool isBlocked(int x, int y) const { return !contains(x, y) || blocked_[cell(x, y)]; }

    void reset();
    /// Gives the node at which the walk ends.
    int search(int sx, int sy, int ex, int ey);
    void expand(int current, int ex, int ey);
    int furthestOfBest() const;
    void getPath(int end, int limit);

    void appendNode(const SearchNode& node);
    int deleteNode();
    void sort(size_t position);
    size_t getIndexInOpenList(int x, int y) const;
    int costAt(size_t position) const { return nodes_[open_[position]].f; }

    static inline A_Star* instance = nullptr;

    int width_;
    int height_;
    std::vector<bool> blocked_;
    std::vector<Visit> visits_;
    std::vector<SearchNode> nodes_;
    std::vector<int> open_;  ///< A binary heap of node indexes, cheapest first.
    int best_ = 0;
    std::vector<uint16_t> result_;
};

}  // namespace velora
