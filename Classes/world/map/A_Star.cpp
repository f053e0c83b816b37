#include "Classes/world/map/A_Star.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

A_Star::A_Star(int width, int height, const std::vector<std::vector<int>>& terrain)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    const size_t cells = static_cast<size_t>(width_) * height_;
    blocked_.assign(cells, true);
    for (int x = 0; x < std::min<int>(width_, std::ssize(terrain)); ++x) {
        for (int y = 0; y < std::min<int>(height_, std::ssize(terrain[x])); ++y) {
            blocked_[cell(x, y)] = (terrain[x][y] & kWallBits) == kWallBits;
        }
    }
    visits_.resize(cells);
    nodes_.reserve(cells);
    open_.reserve(cells);
    // An empty walk must not read as null.
    result_.reserve(2);
    instance = this;
}

A_Star::~A_Star() {
    if (instance == this) {
        instance = nullptr;
    }
}

const uint16_t* A_Star::Pathfinding(int sx, int sy, int ex, int ey, int limit) {
    reset();
    if (!contains(sx, sy) || !contains(ex, ey)) {
        return nullptr;
    }
    getPath(search(sx, sy, ex, ey), limit);
    return result_.data();
}

void A_Star::reset() {
    std::ranges::fill(visits_, Visit::Unseen);
    nodes_.clear();
    open_.clear();
    result_.clear();
    best_ = kStartNode;
}

int A_Star::search(int sx, int sy, int ex, int ey) {
    const bool goalBlocked = isBlocked(ex, ey);
    const int distance = manhattan(sx, sy, ex, ey);
    appendNode({.x = sx, .y = sy, .f = std::numeric_limits<int>::max(), .g = 0, .parent = kStartNode});

    while (!open_.empty()) {
        const int current = deleteNode();
        const SearchNode& node = nodes_[current];
        // No detour is made for a goal that cannot be entered.
        if (goalBlocked && current != kStartNode && node.f > distance) {
            return furthestOfBest();
        }
        visits_[cell(node.x, node.y)] = Visit::Closed;
        if (node.x == ex && node.y == ey) {
            return current;
        }
        expand(current, ex, ey);
    }
    return best_;
}

void A_Star::expand(int current, int ex, int ey) {
    const SearchNode from = nodes_[current];
    const int g = from.g + 1;
    for (const auto& [dx, dy] : kNeighbours) {
        const int x = from.x + dx;
        const int y = from.y + dy;
        if (isBlocked(x, y)) {
            continue;
        }
        Visit& visit = visits_[cell(x, y)];
        if (visit == Visit::Unseen) {
            visit = Visit::Open;
            const int f = g + manhattan(x, y, ex, ey);
            if (f <= nodes_[best_].f) {
                best_ = static_cast<int>(nodes_.size());
            }
            appendNode({.x = x, .y = y, .f = f, .g = g, .parent = current});
        } else if (visit == Visit::Open) {
            const size_t position = getIndexInOpenList(x, y);
            SearchNode& known = nodes_[open_[position]];
            if (g < known.g) {
                known.parent = current;
                known.f += g - known.g;
                known.g = g;
                sort(position);
            }
        }
    }
}

int A_Star::furthestOfBest() const {
    int furthest = kStartNode;
    for (int index = 1; index < std::ssize(nodes_); ++index) {
        if (nodes_[index].f == nodes_[best_].f && nodes_[index].g > nodes_[furthest].g) {
            furthest = index;
        }
    }
    return furthest;
}

void A_Star::getPath(int end, int limit) {
    for (int index = end; index != kStartNode; index = nodes_[index].parent) {
        if (const SearchNode& node = nodes_[index]; limit == 0 || node.g <= limit) {
            result_.push_back(static_cast<uint16_t>(node.y));
            result_.push_back(static_cast<uint16_t>(node.x));
        }
    }
    std::ranges::reverse(result_);
}

void A_Star::appendNode(const SearchNode& node) {
    open_.push_back(static_cast<int>(nodes_.size()));
    nodes_.push_back(node);
    sort(open_.size() - 1);
}

int A_Star::deleteNode() {
    const int cheapest = open_.front();
    open_.front() = open_.back();
    open_.pop_back();
    for (size_t position = 0, child = 1; child < open_.size(); position = child, child = 2 * child + 1) {
        if (child + 1 < open_.size() && costAt(child + 1) < costAt(child)) {
            ++child;
        }
        if (costAt(position) <= costAt(child)) {
            break;
        }
        std::swap(open_[position], open_[child]);
    }
    return cheapest;
}

void A_Star::sort(size_t position) {
    while (position > 0) {
        const size_t parent = (position - 1) / 2;
        if (costAt(position) >= costAt(parent)) {
            return;
        }
        std::swap(open_[position], open_[parent]);
        position = parent;
    }
}

size_t A_Star::getIndexInOpenList(int x, int y) const {
    const auto found =
        std::ranges::find_if(open_, [&](int index) { return nodes_[index].x == x && nodes_[index].y == y; });
    return found - open_.begin();
}

bool A_Star::checkLine(float x1, float y1, float x2, float y2) const {
    return getLastPoint(x1, y1, x2, y2) == engine::Point(x2, y2);
}

engine::Point A_Star::getLastPoint(float x1, float y1, float x2, float y2) const {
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
