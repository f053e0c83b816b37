#include <gmock/gmock.h>

#include <memory>

#include "Classes/world/map/A_Star.h"

namespace velora {
namespace {

using Walk = std::vector<std::pair<int, int>>;

/// '#' is a wall; '~' has a block byte that stops only the map's own test.
std::unique_ptr<A_Star> gridOf(const std::vector<std::string>& rows) {
    std::vector<std::vector<int>> terrain(rows[0].size());
    for (const std::string& row : rows) {
        for (size_t x = 0; x < row.size(); ++x) {
            terrain[x].push_back(row[x] == '#' ? 0x00FF0000 : row[x] == '~' ? 0x00010000 : 0);
        }
    }
    return std::make_unique<A_Star>(terrain.size(), rows.size(), terrain);
}

Walk walk(A_Star& finder, int sx, int sy, int ex, int ey, int limit = 0) {
    const uint16_t* tiles = finder.Pathfinding(sx, sy, ex, ey, limit);
    Walk steps;
    for (int step = 0; step < finder.getMoveCount(); ++step) {
        steps.emplace_back(tiles[2 * step], tiles[2 * step + 1]);
    }
    return steps;
}

TEST(PathFinderTest, GoesRoundAWallAndHeedsTheLimit) {
    const auto finder = gridOf({".#.", ".#.", ".~."});
    EXPECT_EQ(walk(*finder, 0, 0, 2, 0), (Walk{{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));
    EXPECT_EQ(walk(*finder, 0, 0, 2, 0, 3), (Walk{{0, 1}, {0, 2}, {1, 2}}));
}

// On open ground every walk to the far corner is as short as the others: the order of the neighbours (up, down, left,
// right), the newest of the cheapest being the best, and the open heap's ties pick this one.
TEST(PathFinderTest, AmongWalksOfOneLengthTakesTheOneThatTheTiesGive) {
    const auto finder = gridOf({"...", "...", "..."});
    EXPECT_EQ(walk(*finder, 0, 0, 2, 2), (Walk{{0, 1}, {1, 1}, {2, 1}, {2, 2}}));
}

TEST(PathFinderTest, StopsShortOfAGoalThatItCannotReach) {
    const auto finder = gridOf({"...#.", "...##"});
    EXPECT_EQ(walk(*finder, 0, 0, 3, 0), (Walk{{1, 0}, {2, 0}})) << "blocked";
    EXPECT_EQ(walk(*finder, 0, 0, 4, 0), (Walk{{1, 0}, {2, 0}})) << "walled in";
}

TEST(PathFinderTest, TellsAnEmptyWalkFromEndsOutsideTheGrid) {
    const auto finder = gridOf({"..", ".."});
    EXPECT_NE(finder->Pathfinding(1, 1, 1, 1), nullptr);
    EXPECT_EQ(finder->getMoveCount(), 0);
    EXPECT_EQ(finder->Pathfinding(0, 0, 2, 0), nullptr);
    EXPECT_EQ(finder->Pathfinding(-1, 0, 1, 0), nullptr);
}

TEST(PathFinderTest, SearchesTheWholeOfAHugeMap) {
    std::vector<std::string> rows(260, std::string(260, '.'));
    for (int y = 0; y < 259; ++y) {
        rows[y][258] = '#';
    }
    EXPECT_EQ(walk(*gridOf(rows), 0, 0, 259, 0).size(), 259u * 3);
}

TEST(PathFinderTest, ALineEndsBeforeAWallOrTheMapsEdge) {
    const auto finder = gridOf({".~.#."});
    EXPECT_TRUE(finder->checkLine(5, 5, 90, 20));
    EXPECT_FALSE(finder->checkLine(5, 5, 140, 5));
    EXPECT_NEAR(finder->getLastPoint(5, 5, 140, 5).x, 95.5, 0.5);
    EXPECT_NEAR(finder->getLastPoint(5, 5, 5, 9000).y, 31.5, 0.5);
}

TEST(PathFinderTest, TheNewestStaysTheSingletonWhenTheOldGoes) {
    auto old = gridOf({"."});
    auto newest = gridOf({"."});
    old.reset();
    EXPECT_EQ(A_Star::getInstance(), newest.get());
    newest.reset();
    EXPECT_EQ(A_Star::getInstance(), nullptr);
}

}  // namespace
}  // namespace velora
