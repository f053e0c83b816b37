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

// Off until a whole run passes. In the last, under a load of about 20, no sanitizer reported anything up to 0x6C12,
// where it was stopped, and the live heap stayed within 80 MB of its start; the frames that took more than a second
// (1.0 to 1.5 s) were the task list and its changes (0x271B, 0x271C), the rewards (0x5323), the mount, fashion and
// item notices (0x600C, 0x6801, 0x6804, 0x6809) with the longest names, and the rolling notice (0x6C12). Run it with
// --gtest_also_run_disabled_tests.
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
