// Whatever a server sends, as long as it parses, the game in its world survives: the sweep of every type that the world
// hears, each with bodies that a hostile server would choose, with time passing between them.
//
// The sweep runs in parts, each a range of types played into a scene and a process of its own, so that ctest runs them
// side by side. VELORA_SWEEP_TYPES=0x3317,0x8004 plays only those types, in the parts whose ranges hold them.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/update/download/DownLoadResources.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

/// Beyond this a frame freezes the game: the player sees it stop. It is measured apart in the time that the game's
/// thread ran and in the time that it waited for something, leaving out the time that it was ready and waited for a
/// processor, which the machine's other programs take: the sweep runs beside the other tests.
constexpr auto kLongestFrame = std::chrono::seconds(1);
/// The live heap of a part may end this far above where it began: the looks and texts that the frames named are cached.
/// Each part ends within about 20 MB of its start, the one that goes back to the login and in again too.
constexpr size_t kHeapGrowth = size_t{48} << 20;
/// How many parts the sweep is cut into.
constexpr int kParts = 6;

/// The change of map leaves the game scene for the loading scene, and one to a map whose scene the package lacks, as a
/// hostile body names, leads back to the login (WorldHooksTest): the sweep then takes the hero into the world again.
constexpr uint16_t kChangeOfMap = 0x9001;

/// Every heard type that the sweep plays, in rising order.
const std::vector<uint16_t>& sweptTypes() {
    static const std::vector<uint16_t> types = rig::everyHeardType();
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

/// How long a step took: the time that the calling thread ran, and the time that it waited for something other than a
/// processor (a lock, a reply, a sleep).
struct Taken {
    std::chrono::nanoseconds run{};
    std::chrono::nanoseconds waited{};
};

/// The time that the calling thread has run and the time that it was ready to run, as the kernel keeps them.
struct Schedule {
    std::chrono::nanoseconds run{};
    std::chrono::nanoseconds ready{};
    std::chrono::steady_clock::time_point at;
};

Schedule schedule() {
    Schedule now;
    std::ifstream stats("/proc/thread-self/schedstat");
    long long run = 0;
    long long ready = 0;
    if (!(stats >> run >> ready)) {
        throw std::runtime_error("The kernel keeps no schedule of the thread.");
    }
    now.run = std::chrono::nanoseconds(run);
    now.ready = std::chrono::nanoseconds(ready);
    now.at = std::chrono::steady_clock::now();
    return now;
}

/// Times what `steps` does.
template <typename Steps>
Taken timed(Steps&& steps) {
    const Schedule before = schedule();
    steps();
    const Schedule after = schedule();
    const auto run = after.run - before.run;
    return {run, (after.at - before.at) - run - (after.ready - before.ready)};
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
        return {std::max(handled.run, stepped.run), std::max(handled.waited, stepped.waited)};
    }

    /// After a change of map: the new map's world, or, for a map whose scene is missing, the login, which has hung up,
    /// and from which the hero is taken into the world again. False if neither came.
    bool afterChangeOfMap() {
        const auto in = [](GAMESTATE state) { return MainController::getInstance()->getGameSceneIndex() == state; };
        const auto login = [&] { return in(GAMESTATE_LOGIN) && !GameScene::getInstance(); };
        const auto world = [&] { return in(GAMESTATE_GAME) && GameScene::getInstance() && GameWorld::current(); };
        if (!passUntil([&] { return world() || login(); })) {
            return false;
        }
        if (login()) {
            server.connectClient();
            enterWorld();
        }
        faults.take();
        return GameWorld::current() != nullptr;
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
    // The login scene that a change of map can lead to chooses the art as the update told it: the sample's update asks
    // for the full-size art, the only kind that the sample has.
    DownLoadResources::choices().forceHDResFlag = true;
    const std::vector<rig::HostileBody> bodies = rig::hostileBodies();
    play(0x9904, {});  // the first frame loads what every frame needs
    const size_t heapBefore = rig::liveHeap();
    for (const uint16_t type : types) {
        for (const rig::HostileBody& body : bodies) {
            const Taken taken = play(type, body.wire);
            EXPECT_TRUE(taken.run < kLongestFrame && taken.waited < kLongestFrame)
                << hex(type) << " with " << body.name << ": " << milliseconds(taken.run) << " ms of running, "
                << milliseconds(taken.waited) << " ms of waiting";
            if (type == kChangeOfMap) {
                ASSERT_TRUE(afterChangeOfMap()) << "no world after " << hex(type) << " with " << body.name;
            }
            ASSERT_NE(GameWorld::current(), nullptr)
                << "the world is gone after " << hex(type) << " with " << body.name;
        }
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
