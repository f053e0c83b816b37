// A player whose link drops often, or a server that sends the change of map to a map whose scene is missing again and
// again, goes back to the login and into the world many times in one run: each world must find the memory as the
// first one left it.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/update/download/DownLoadResources.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

/// Enough returns for any cache that keeps the pictures of a few scenes, or a queue of a few frames, to fill and
/// come back down: the software renderer's saved-up frames held three returns and let go at the fourth.
constexpr int kReturns = 12;
/// What the rig itself keeps of a return (its record of the host's calls, about 130 KB), and a few of the caches'
/// lists growing by doubling, all within this.
constexpr size_t kGrowth = size_t{16} << 20;
/// A socket that the server has only just closed may still be counted.
constexpr ptrdiff_t kMoreFilesOpen = 2;

/// The files, sockets and pipes that the process holds open.
ptrdiff_t openFiles() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
}

class ReturnsToTheLoginTest : public rig::WorldTest {
protected:
    /// The change of map to a map whose scene the package lacks leads back to the login, which has hung up.
    void backToTheLoginAndIn() {
        server.push(0x9001, rig::WireMap{.mapId = 77, .resourceId = 77}.wire());
        ASSERT_TRUE(passUntil([] {
            return MainController::getInstance()->getGameSceneIndex() == GAMESTATE_LOGIN && !GameScene::getInstance();
        }));
        pass(1);
        faults.take();
        server.connectClient();
        enterWorld();
        frames();
    }
};

TEST_F(ReturnsToTheLoginTest, EachWorldHoldsWhatTheFirstHeld) {
    // The login scene chooses the art as the sample's update told it: the full-size art, the only kind it has.
    DownLoadResources::choices().forceHDResFlag = true;
    std::vector<size_t> heaps;
    ptrdiff_t filesInTheFirst = 0;
    for (int round = 0; round < kReturns; ++round) {
        ASSERT_NO_FATAL_FAILURE(backToTheLoginAndIn());
        heaps.push_back(rig::liveHeap());
        if (round == 0) {
            filesInTheFirst = openFiles();
        }
    }
    const size_t first = heaps.front();
    const size_t most = *std::ranges::max_element(heaps);
    EXPECT_LT(most, first + kGrowth) << (first >> 20) << " MB in the first world, " << (most >> 20) << " MB in world "
                                     << (std::ranges::max_element(heaps) - heaps.begin() + 1);
    // Neither the packs nor the connections of a login are opened again and left open.
    EXPECT_LE(openFiles(), filesInTheFirst + kMoreFilesOpen);
    EXPECT_NE(GameWorld::current(), nullptr);
}

}  // namespace
}  // namespace velora
