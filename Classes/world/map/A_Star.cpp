/*
 * Finds walks over a tile grid with an A* search and tests straight lines against the same walls.
 * Pathfinding resets the working arrays, search takes nodes off a binary heap and expands them,
 * and getPath follows the parents back from the node where the search ended. The arrays are sized
 * once and shared by all searches of an object, so one search must end before the next begins, and
 * each overwrites the last result.
 */
#include "Classes/world/map/A_Star.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "Classes/world/map/GameMap.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

constexpr int kStartNode = 0;
constexpr int kWallBits = 0x00FF0000;
/// Up, down, left, right.
constexpr std::pair<int, int> kNeighbours[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

int manhattan(int x1, int y1, int x2, int y2) {
    return std::abs(x1 - x2) + std::abs(y1 - y2);
}

}  // namespace

// Everything starts as wall and only cells that the terrain describes are opened, so short or
// missing columns stay blocked, as does the frame.
A_Star::A_Star(int width, int height, const std::vector<std::vector<int>>& terrain)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), stride_(width_ + 2) {
    const size_t framed = static_cast<size_t>(stride_) * (height_ + 2);
    walls_.assign(framed, Wall);
    for (int x = 0; x < std::min<int>(width_, std::ssize(terrain)); ++x) {
        for (int y = 0; y < std::min<int>(height_, std::ssize(terrain[x])); ++y) {
            // The whole byte must be set: 0x00FF0000 is a wall, 0x00010000 is not.
            walls_[cell(x, y)] = (terrain[x][y] & kWallBits) == kWallBits ? Wall : Unseen;
        }
    }
    // Made once, so that a search allocates nothing but what its walk may add to the result.
    const size_t cells = static_cast<size_t>(width_) * height_;
    visits_.resize(framed);
    nodeAt_.resize(framed);
    nodes_.resize(cells);
    // One entry more than there are cells, for the end mark that follows a full heap.
    open_.resize(cells + 1);
    // An empty walk must not read as null.
    result_.reserve(2);
    instance = this;
}

A_Star::~A_Star() {
    // Only the current object clears the pointer, so deleting an older map's finder leaves the
    // newer one in use. An older finder does not step in by itself; that takes makeCurrent.
    if (instance == this) {
        instance = nullptr;
    }
}

const uint16_t* A_Star::Pathfinding(int sx, int sy, int ex, int ey, int limit) {
    reset();
    // The reset has already emptied the result, so getMoveCount gives 0 along with the null.
    if (!contains(sx, sy) || !contains(ex, ey)) {
        return nullptr;
    }
    getPath(search(sx, sy, ex, ey), limit);
    return result_.data();
}

void A_Star::reset() {
    std::ranges::copy(walls_, visits_.begin());
    nodeCount_ = 0;
    openCount_ = 0;
    open_[0] = kBeyondTheHeap;
    result_.clear();
    best_ = kStartNode;
}

int A_Star::search(int sx, int sy, int ex, int ey) {
    const bool goalBlocked = isBlocked(ex, ey);
    const int goal = cell(ex, ey);
    const int distance = manhattan(sx, sy, ex, ey);
    // The start's huge f lets its first open neighbour replace it as best_. The start is taken off
    // the heap and closed before any neighbour is made, so no cell gets a second node.
    appendNode({.x = static_cast<uint16_t>(sx),
                .y = static_cast<uint16_t>(sy),
                .f = std::numeric_limits<int>::max(),
                .g = 0,
                .parent = kStartNode},
               cell(sx, sy));

    while (openCount_ > 0) {
        const int current = deleteNode();
        const SearchNode& node = nodes_[current];
        // No detour is made for a goal that cannot be entered.
        if (goalBlocked && current != kStartNode && node.f > distance) {
            return furthestOfBest();
        }
        const int at = cell(node.x, node.y);
        visits_[at] = Closed;
        if (at == goal) {
            return current;
        }
        expand(current, ex, ey);
    }
    // The heap ran empty without reaching the goal, so the walk ends at the latest made node of
    // the lowest estimate.
    return best_;
}

void A_Star::expand(int current, int ex, int ey) {
    // A copy, since appendNode writes into the same array during the loop.
    const SearchNode from = nodes_[current];
    const int fromCell = cell(from.x, from.y);
    const int g = from.g + 1;
    for (const auto& [dx, dy] : kNeighbours) {
        // The frame of walls keeps every neighbour inside the grid.
        const int at = fromCell + dy * stride_ + dx;
        const Visit visit = visits_[at];
        if (visit == Unseen) {
            visits_[at] = Open;
            const int x = from.x + dx;
            const int y = from.y + dy;
            const int f = g + manhattan(x, y, ex, ey);
            if (f <= nodes_[best_].f) {
                best_ = nodeCount_;
            }
            appendNode(
                {.x = static_cast<uint16_t>(x), .y = static_cast<uint16_t>(y), .f = f, .g = g, .parent = current}, at);
        } else if (visit == Open) {
            const int index = nodeAt_[at];
            SearchNode& known = nodes_[index];
            // A shorter way to an open cell. The distance left is unchanged, so f falls by as much
            // as g: from 5 steps to 3, both drop by 2. Closed cells are not reopened, as f never
            // falls along a walk.
            if (g < known.g) {
                known.parent = current;
                known.f += g - known.g;
                known.g = g;
                const size_t position = getIndexInOpenList(index);
                open_[position].f = known.f;
                sort(position);
            }
        }
    }
}

// Among the nodes that share the best estimate, the one with most steps has come nearest to the
// goal. The first made wins a tie.
int A_Star::furthestOfBest() const {
    int furthest = kStartNode;
    for (int index = 1; index < nodeCount_; ++index) {
        if (nodes_[index].f == nodes_[best_].f && nodes_[index].g > nodes_[furthest].g) {
            furthest = index;
        }
    }
    return furthest;
}

// Walks from the end to the start, so y is pushed before x and the reversal puts both right. For a
// walk (2,2), (2,3) it pushes 3, 2, 2, 2 and ends with 2, 2, 2, 3. A limit of 1 would keep just
// (2,2).
void A_Star::getPath(int end, int limit) {
    for (int index = end; index != kStartNode; index = nodes_[index].parent) {
        if (const SearchNode& node = nodes_[index]; limit == 0 || node.g <= limit) {
            result_.push_back(static_cast<uint16_t>(node.y));
            result_.push_back(static_cast<uint16_t>(node.x));
        }
    }
    std::ranges::reverse(result_);
}

void A_Star::appendNode(SearchNode node, int at) {
    const int index = nodeCount_++;
    nodes_[index] = node;
    nodeAt_[at] = index;
    open_[++openCount_] = kBeyondTheHeap;
    rise(openCount_ - 1, {.f = node.f, .node = index});
}

int A_Star::deleteNode() {
    const int cheapest = open_.front().node;
    const size_t size = --openCount_;
    // The last entry fills the gap at the top: it sinks while a child is cheaper, and each such
    // child moves up one level.
    const OpenEntry sinking = open_[size];
    open_[size] = kBeyondTheHeap;
    if (size == 0) {
        return cheapest;
    }
    size_t position = 0;
    for (size_t child = 1; child < size; child = 2 * position + 1) {
        // The entry past the last is never the cheaper, so a right child needs no test of its own.
        child += open_[child + 1].f < open_[child].f ? 1 : 0;
        if (sinking.f <= open_[child].f) {
            break;
        }
        place(position, open_[child]);
        position = child;
    }
    place(position, sinking);
    return cheapest;
}

void A_Star::sort(size_t position) {
    rise(position, open_[position]);
}

void A_Star::rise(size_t position, OpenEntry rising) {
    while (position > 0) {
        const size_t parent = (position - 1) / 2;
        if (rising.f >= open_[parent].f) {
            break;
        }
        place(position, open_[parent]);
        position = parent;
    }
    place(position, rising);
}

void A_Star::place(size_t position, OpenEntry entry) {
    open_[position] = entry;
}

// A linear scan. The node must be in the heap, which holds for any cell still marked Open.
size_t A_Star::getIndexInOpenList(int node) const {
    const auto heap = std::span(open_).first(openCount_);
    return std::ranges::find(heap, node, &OpenEntry::node) - heap.begin();
}

bool A_Star::checkLine(float x1, float y1, float x2, float y2) const {
    // Exact comparison works because a clear line returns the end point as given, not a sum of
    // steps with rounding in it.
    return getLastPoint(x1, y1, x2, y2) == engine::Point(x2, y2);
}

engine::Point A_Star::getLastPoint(float x1, float y1, float x2, float y2) const {
    // For a distance of 10.5 this makes 10 samples, 1.05 pixels apart. Below one pixel there are
    // none, the step goes unused and the end is returned untested. The start is never tested
    // either.
    const float samples = std::floor(vl::Math::getDistance4F(x1, y1, x2, y2));
    const engine::Point step((x2 - x1) / samples, (y2 - y1) / samples);
    engine::Point current(x1, y1);
    for (float sample = 0; sample < samples; ++sample) {
        const engine::Point next = current + step;
        if (isBlocked(GameMap::coordinateToTileWidth(next.x), GameMap::coordinateToTileHeight(next.y))) {
            return current;
        }
        current = next;
    }
    return {x2, y2};
}

}  // namespace velora
