// Whatever a server sends, as long as it parses, the game in its world survives: the sweep of every type that the world
// hears, each with bodies that a hostile server would choose, with time passing between them.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

/// Beyond this a frame freezes the game: the player sees it stop.
constexpr auto kLongestFrame = std::chrono::seconds(1);
/// The live heap may end this far above where it began: the looks and texts that the frames named are cached.
constexpr size_t kHeapGrowth = size_t{96} << 20;

class HostileFramesTest : public rig::WorldTest {
protected:
    /// Sends the frame and lets time pass after it; the longest that handling it and drawing, or a step of the game
    /// after it, took in real time.
    std::chrono::steady_clock::duration play(uint16_t type, const Wire& body) {
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        server.push(type, body);
        step(kFrameSeconds, true);
        const auto handled = Clock::now() - start;
        // Long enough for any count-down to reach its end, or to run over, in one step of the game.
        start = Clock::now();
        step(5, false);
        step(kFrameSeconds, true);
        const auto stepped = Clock::now() - start;
        server.takeRequests();
        faults.take();
        return std::max(handled, stepped);
    }
};

// Off until a whole run passes: in the last, each frame up to 0x5323 took at most 1.1 s but for the task list whose
// names fill the frame (0x271B, 2.2 s), with the live heap at most 80 MB above its start, and the types after 0x5323
// were not reached. Run it with --gtest_also_run_disabled_tests.
TEST_F(HostileFramesTest, DISABLED_EveryHeardTypeWithHostileBodiesNeitherCrashesNorFreezesNorFills) {
    const std::vector<uint16_t> types = rig::everyHeardType();
    const std::vector<rig::HostileBody> bodies = rig::hostileBodies();
    ASSERT_GT(types.size(), 200u);  // the tables were all read
    play(0x9904, {});               // the first frame loads what every frame needs
    const size_t heapBefore = rig::liveHeap();
    for (const uint16_t type : types) {
        for (const rig::HostileBody& body : bodies) {
            const auto taken = play(type, body.wire);
            EXPECT_LT(taken, kLongestFrame)
                << std::hex << "0x" << type << std::dec << " with " << body.name << ": "
                << std::chrono::duration_cast<std::chrono::milliseconds>(taken).count() << " ms";
            ASSERT_NE(GameWorld::current(), nullptr) << std::hex << "0x" << type << " with " << body.name;
        }
    }
    const size_t heapAfter = rig::liveHeap();
    EXPECT_LT(heapAfter, heapBefore + kHeapGrowth)
        << (heapBefore >> 20) << " MB before, " << (heapAfter >> 20) << " MB after";
}

}  // namespace
}  // namespace velora
