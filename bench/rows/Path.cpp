// path: searches from one corner of a 200 x 200 maze to the other by the map's path finder, against Boost.Graph's A* on
// the same maze, with the same four moves and the same distance as its guide. Boost.Graph runs in the form that suits
// it best: a compressed sparse row graph, and maps that every search reuses, the heap's own too.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/property_map/property_map.hpp>
#include <limits>
#include <random>
#include <vector>

#include "Classes/world/map/A_Star.h"
#include "bench/support/Rows.h"

namespace bench {
namespace {

constexpr int kSide = 200;
constexpr int kMazes = 4;
constexpr int kWall = 0x00FF0000;

/// A maze dug from cell to cell at odd coordinates, with some walls knocked through so that routes can be chosen
/// among. Indexed by column, then row, as a map's terrain is.
std::vector<std::vector<int>> maze(unsigned seed) {
    std::vector<std::vector<int>> terrain(kSide, std::vector<int>(kSide, kWall));
    std::mt19937 random(seed);
    std::vector<std::pair<int, int>> trail = {{1, 1}};
    terrain[1][1] = 0;
    while (!trail.empty()) {
        const auto [x, y] = trail.back();
        std::vector<std::pair<int, int>> ways;
        for (const auto [dx, dy] : {std::pair{0, -2}, {0, 2}, {-2, 0}, {2, 0}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx > 0 && nx < kSide - 1 && ny > 0 && ny < kSide - 1 && terrain[nx][ny] == kWall) {
                ways.emplace_back(nx, ny);
            }
        }
        if (ways.empty()) {
            trail.pop_back();
            continue;
        }
        const auto [nx, ny] = ways[random() % ways.size()];
        terrain[(x + nx) / 2][(y + ny) / 2] = 0;
        terrain[nx][ny] = 0;
        trail.emplace_back(nx, ny);
    }
    for (int x = 1; x < kSide - 1; ++x) {
        for (int y = 1; y < kSide - 1; ++y) {
            if (terrain[x][y] == kWall && (x + y) % 2 == 1 && random() % 10 == 0) {
                terrain[x][y] = 0;
            }
        }
    }
    return terrain;
}

struct Corners {
    int sx;
    int sy;
    int ex;
    int ey;
};
constexpr Corners kCorners[] = {{1, 1, 197, 197}, {197, 1, 1, 197}};

const std::vector<std::vector<std::vector<int>>>& mazes() {
    static const auto all = [] {
        std::vector<std::vector<std::vector<int>>> made;
        for (unsigned seed = 1; seed <= kMazes; ++seed) {
            made.push_back(maze(seed));
        }
        return made;
    }();
    return all;
}

using Graph = boost::compressed_sparse_row_graph<boost::directedS>;
using Vertex = Graph::vertex_descriptor;

constexpr Vertex kCells = kSide * kSide;
constexpr int kFar = std::numeric_limits<int>::max();

Vertex vertexOf(int x, int y) {
    return static_cast<Vertex>(y * kSide + x);
}

/// Each open cell leads to each open cell beside it, one step each way.
Graph graphOf(const std::vector<std::vector<int>>& terrain) {
    std::vector<std::pair<Vertex, Vertex>> steps;
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            if (terrain[x][y] == kWall) {
                continue;
            }
            for (const auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && nx < kSide && ny >= 0 && ny < kSide && terrain[nx][ny] != kWall) {
                    steps.emplace_back(vertexOf(x, y), vertexOf(nx, ny));
                }
            }
        }
    }
    return Graph(boost::edges_are_unsorted_multi_pass, steps.begin(), steps.end(), kCells);
}

class Manhattan : public boost::astar_heuristic<Graph, int> {
public:
    explicit Manhattan(Vertex goal) : gx_(static_cast<int>(goal % kSide)), gy_(static_cast<int>(goal / kSide)) {}
    int operator()(Vertex v) const {
        return std::abs(static_cast<int>(v % kSide) - gx_) + std::abs(static_cast<int>(v / kSide) - gy_);
    }

private:
    int gx_;
    int gy_;
};

struct Arrived {};

class StopAtGoal : public boost::default_astar_visitor {
public:
    explicit StopAtGoal(Vertex goal) : goal_(goal) {}
    void examine_vertex(Vertex v, const Graph&) const {
        if (v == goal_) {
            throw Arrived();
        }
    }

private:
    Vertex goal_;
};

/// Boost.Graph's A* in its fastest form: on a compressed sparse row graph, every step of weight 1, with maps that are
/// made once and only reset for each search. The search is put together from Boost.Graph's own parts as its
/// `astar_search_no_init` puts it together, but for the heap's record of where each vertex stands in it: that function
/// makes the record anew in every search, this one keeps it, and a record that is not reset is never read, since the
/// heap writes a vertex's place when the vertex comes in.
class BoostSearch {
public:
    BoostSearch() : parents_(kCells), lengths_(kCells), costs_(kCells), colours_(kCells), placesInHeap_(kCells) {}

    /// The length of the shortest walk.
    int operator()(const Graph& graph, const Corners& corners) {
        using Queue = boost::d_ary_heap_indirect<Vertex, 4, std::size_t*, int*, std::less<int>>;
        using Visitor = boost::detail::astar_bfs_visitor<Manhattan, StopAtGoal, Queue, Vertex*, int*, int*,
                                                         boost::static_property_map<int>, boost::default_color_type*,
                                                         boost::closed_plus<int>, std::less<int>>;
        const Vertex start = vertexOf(corners.sx, corners.sy);
        const Vertex goal = vertexOf(corners.ex, corners.ey);
        const Manhattan guide(goal);
        std::ranges::fill(lengths_, kFar);
        std::ranges::fill(costs_, kFar);
        std::ranges::fill(colours_, boost::white_color);
        parents_[start] = start;
        lengths_[start] = 0;
        costs_[start] = guide(start);
        Queue queue(costs_.data(), placesInHeap_.data(), std::less<int>());
        Visitor visitor(guide, StopAtGoal(goal), queue, parents_.data(), costs_.data(), lengths_.data(),
                        boost::static_property_map<int>(1), colours_.data(), boost::closed_plus<int>(kFar),
                        std::less<int>(), 0);
        try {
            boost::breadth_first_visit(graph, start, queue, visitor, colours_.data());
        } catch (const Arrived&) {
            return lengths_[goal];
        }
        return -1;
    }

private:
    std::vector<Vertex> parents_;
    std::vector<int> lengths_;
    std::vector<int> costs_;
    std::vector<boost::default_color_type> colours_;
    std::vector<std::size_t> placesInHeap_;
};

void pathOurs(benchmark::State& state) {
    std::vector<std::unique_ptr<velora::A_Star>> finders;
    for (const auto& terrain : mazes()) {
        finders.push_back(std::make_unique<velora::A_Star>(kSide, kSide, terrain));
    }
    BoostSearch boostSearch;
    for (size_t i = 0; i < finders.size(); ++i) {
        const Graph graph = graphOf(mazes()[i]);
        for (const Corners& corners : kCorners) {
            finders[i]->Pathfinding(corners.sx, corners.sy, corners.ex, corners.ey);
            if (finders[i]->getMoveCount() != boostSearch(graph, corners)) {
                state.SkipWithError("the path finder's walk is not the shortest");
                return;
            }
        }
    }
    for (auto _ : state) {
        for (const auto& finder : finders) {
            for (const Corners& corners : kCorners) {
                benchmark::DoNotOptimize(finder->Pathfinding(corners.sx, corners.sy, corners.ex, corners.ey));
            }
        }
    }
}

void pathBoost(benchmark::State& state) {
    std::vector<Graph> graphs;
    for (const auto& terrain : mazes()) {
        graphs.push_back(graphOf(terrain));
    }
    BoostSearch boostSearch;
    for (auto _ : state) {
        for (const Graph& graph : graphs) {
            for (const Corners& corners : kCorners) {
                benchmark::DoNotOptimize(boostSearch(graph, corners));
            }
        }
    }
}

BENCHMARK(pathOurs)->Name("path/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(pathBoost)->Name("path/boost-graph")->UseRealTime()->Unit(benchmark::kMillisecond);

const bool row = addRow({"path", {timesOf("path/ours", "path/boost-graph", 0.5)}});

}  // namespace
}  // namespace bench
