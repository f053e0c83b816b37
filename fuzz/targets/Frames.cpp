// Frames as a server sends them, played into the game scene with the hero in its world: the input is the bytes of the
// stream, one frame after another (the 2-byte length that counts the 5-byte head, the type, the result, the body), and
// game time passes after each. What the world does with values that parse is what this target tries; the others stop
// once the frame is read.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "desktop/host/StandIns.h"
#include "platform/java/Java.h"
#include "tests/support/game/HostileFrames.h"
#include "tests/support/game/WorldTest.h"

namespace {

constexpr size_t kHeadSize = 5;
/// Past this an input is not worth its time: the sweep of ./check sends each type alone.
constexpr size_t kMostFrames = 64;

/// The game scene of the tests' own rig, kept from input to input while its world lasts.
class Stage : public rig::WorldTest {
public:
    void TestBody() override {}

    void play(uint16_t type, uint8_t result, std::span<const uint8_t> body) {
        server.push(type, rig::Wire({body.begin(), body.end()}), result);
        step(kFrameSeconds, true);
        step(2, false);
        server.takeRequests();
        faults.take();
    }
};

/// Never destroyed at the exit: the engine's own statics go before it.
std::unique_ptr<Stage>& stage() {
    static auto* made = new std::unique_ptr<Stage>;
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::set<uint16_t> leaving(std::begin(rig::kLeavesTheScene), std::end(rig::kLeavesTheScene));
    if (!stage()) {
        // As the tests' own program starts.
        setenv("LP_NUM_THREADS", "0", 0);
        java::setHost(&desktop::StandIns::instance());
        desktop::StandIns::instance().startRecording();
        desktop::StandIns::instance().keepTable();
    }
    if (!stage() || !velora::GameWorld::current()) {
        stage().reset();
        stage() = std::make_unique<Stage>();
    }
    std::span<const uint8_t> input(data, size);
    for (size_t played = 0; input.size() >= kHeadSize && played < kMostFrames; ++played) {
        const size_t length = std::min<size_t>(input[0] | input[1] << 8, input.size());
        const uint16_t type = static_cast<uint16_t>(input[2] | input[3] << 8);
        const uint8_t result = input[4];
        const std::span<const uint8_t> body = input.subspan(kHeadSize, std::max(length, kHeadSize) - kHeadSize);
        input = input.subspan(std::max(length, kHeadSize));
        if (leaving.contains(type)) {
            continue;
        }
        stage()->play(type, result, body);
        if (!velora::GameWorld::current()) {
            break;  // the next input starts a world anew
        }
    }
    return 0;
}
