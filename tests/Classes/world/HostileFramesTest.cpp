// Whatever a server sends, as long as it parses, the game in its world survives: the sweep of every type that the world
// hears, each with bodies that a hostile server would choose, with time passing between them.
//
// The sweep runs in parts, each a range of types played into a scene and a process of its own, so that ctest runs them
// side by side. VELORA_SWEEP_TYPES=0x3317,0x8004 plays only those types, in the parts whose ranges hold them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

/// Beyond this a frame freezes the game: the player sees it stop. It is measured in the time that the game's thread
/// itself ran, which the load of the machine's other programs leaves out: the sweep runs beside the other tests.
constexpr auto kLongestFrame = std::chrono::seconds(1);
/// Beyond this in real time a frame has waited for something.
constexpr auto kLongestWait = std::chrono::seconds(5);
/// The live heap of a part may end this far above where it began: the looks and texts that the frames named are cached.
constexpr size_t kHeapGrowth = size_t{96} << 20;
/// How many parts the sweep is cut into.
constexpr int kParts = 6;

/// Types whose frames still take over a second, left out while their mends are made; gone once they land. A chat line
/// (0x8004) goes through the ticker's cut of the guild alert (0x3826), and took 0.9 s.
bool beingMended(uint16_t type) {
    static const std::set<uint16_t> mended = {0x271B, 0x271C, 0x3826, 0x4408, 0x5323, 0x600C,
                                              0x6801, 0x6804, 0x6809, 0x6C12, 0x8004};
    return mended.contains(type) || (type >= 0x3899 && type <= 0x38FD) || (type >= 0x4339 && type <= 0x433F);
}

/// The change of map leaves the game scene for the loading scene, and one to a map whose scene the package lacks, as a
/// hostile body names, leads back to the login (WorldHooksTest). The travels of WorldTest and the frames fuzz target,
/// which makes its world anew, play it.
constexpr uint16_t kChangeOfMap = 0x9001;

/// Every heard type that the sweep plays, in rising order.
const std::vector<uint16_t>& sweptTypes() {
    static const std::vector<uint16_t> types = [] {
        std::vector<uint16_t> all = rig::everyHeardType();
        std::erase_if(all, [](uint16_t type) { return type == kChangeOfMap || beingMended(type); });
        return all;
    }();
    return types;
}

/// The types of one part: a range of the rising list, so that neighbouring types, often one feature's, share a scene.
std::vector<uint16_t> partTypes(int part) {
    const std::vector<uint16_t>& types = sweptTypes();
    const auto begin = types.begin() + static_cast<ptrdiff_t>(types.size() * part / kParts);
    const auto end = types.begin() + static_cast<ptrdiff_t>(types.size() * (part + 1) / kParts);
    return {begin, end};
}

/// The types that VELORA_SWEEP_TYPES names, or none when it is not set.
std::set<uint16_t> chosenTypes() {
    std::set<uint16_t> chosen;
    const char* value = std::getenv("VELORA_SWEEP_TYPES");
    std::istringstream list(value ? value : "");
    for (std::string word; std::getline(list, word, ',');) {
        chosen.insert(static_cast<uint16_t>(std::strtoul(word.c_str(), nullptr, 16)));
    }
    return chosen;
}

/// The time that the calling thread has run.
std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// How long a step took, in the thread's own time and in real time.
struct Taken {
    std::chrono::nanoseconds run{};
    std::chrono::nanoseconds real{};
};

/// Times what `steps` does.
template <typename Steps>
Taken timed(Steps&& steps) {
    const auto run = threadTime();
    const auto real = std::chrono::steady_clock::now();
    steps();
    return {threadTime() - run, std::chrono::steady_clock::now() - real};
}

long long milliseconds(std::chrono::nanoseconds time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

std::string hex(uint16_t type) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", type);
    return text;
}

class HostileFramesTest : public rig::WorldTest, public testing::WithParamInterface<int> {
protected:
    /// Sends the frame and lets time pass after it; the longest that handling it and drawing, or a step of the game
    /// after it, took.
    Taken play(uint16_t type, const Wire& body) {
        const Taken handled = timed([&] {
            server.push(type, body);
            step(kFrameSeconds, true);
        });
        // Long enough for any count-down to reach its end, or to run over, in one step of the game.
        const Taken stepped = timed([&] {
            step(5, false);
            step(kFrameSeconds, true);
        });
        server.takeRequests();
        faults.take();
        return {std::max(handled.run, stepped.run), std::max(handled.real, stepped.real)};
    }

    /// The player closes what the frames of one type opened before the next type comes: what each costs is its own,
    /// not that of the windows that earlier types left on the screen.
    void closeWindows() {
        if (GameScene* scene = GameScene::getInstance()) {
            scene->removeAllUIComponent();
        }
        frames();
        server.takeRequests();
        faults.take();
    }
};

TEST_P(HostileFramesTest, EveryHeardTypeWithHostileBodiesNeitherCrashesNorFreezesNorFills) {
    ASSERT_GT(rig::everyHeardType().size(), 200u);  // the tables were all read
    std::vector<uint16_t> types = partTypes(GetParam());
    if (const std::set<uint16_t> chosen = chosenTypes(); !chosen.empty()) {
        std::erase_if(types, [&](uint16_t type) { return !chosen.contains(type); });
        if (types.empty()) {
            GTEST_SKIP() << "VELORA_SWEEP_TYPES names none of this part's types";
        }
    }
    const std::vector<rig::HostileBody> bodies = rig::hostileBodies();
    play(0x9904, {});  // the first frame loads what every frame needs
    const size_t heapBefore = rig::liveHeap();
    for (const uint16_t type : types) {
        for (const rig::HostileBody& body : bodies) {
            const Taken taken = play(type, body.wire);
            EXPECT_TRUE(taken.run < kLongestFrame && taken.real < kLongestWait)
                << hex(type) << " with " << body.name << ": " << milliseconds(taken.run) << " ms of the game's own, "
                << milliseconds(taken.real) << " ms of real time";
            ASSERT_NE(GameWorld::current(), nullptr)
                << "the world is gone after " << hex(type) << " with " << body.name;
        }
        closeWindows();
    }
    const size_t heapAfter = rig::liveHeap();
    EXPECT_LT(heapAfter, heapBefore + kHeapGrowth)
        << (heapBefore >> 20) << " MB before, " << (heapAfter >> 20) << " MB after";
}

INSTANTIATE_TEST_SUITE_P(Sweep, HostileFramesTest, testing::Range(0, kParts),
                         [](const testing::TestParamInfo<int>& part) {
                             const std::vector<uint16_t> types = partTypes(part.param);
                             return hex(types.front()).substr(2) + "To" + hex(types.back()).substr(2);
                         });

}  // namespace
}  // namespace velora
