// The crowd: named units walking and fighting in the field around the hero, monsters and other players in pairs that
// attack and hit each other. What the server says of them is queued raw, so the frame's own data pump handles it.
//   crowd-growth: the game's own time in a frame with 200 units, against that with 20.
//   crowd-share:  with 200, that time as a share of the whole frame.
//   crowd-spike:  the slowest whole frame while 200 units enter the view, against the median frame afterwards.
// The game's own time is the real time of the frame's step outside the GL driver: the time spent inside GL calls,
// which the program times (bench/support/GlTime.h), is taken out. With the software renderer, that is what the driver
// does on the main thread to take the calls; the filling of pixels runs on threads of its own, after the step. The
// whole frame is the real time from the step until the frame is drawn.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Classes/units/UnitSprite.h"
#include "bench/support/GlTime.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "tests/support/game/WorldWire.h"

namespace bench {
namespace {

using rig::Wire;
using Clock = std::chrono::steady_clock;

constexpr int kCrowd = 200;
constexpr int kFew = 20;
/// Each unit walks a tile and attacks its partner once a second.
constexpr int kWalkEvery = 45;
constexpr int kAttackEvery = 45;
constexpr int kAfterFrames = 90;

/// Three monsters to a player: the world shows at most 50 other players.
rig::WireUnit unitOf(int index) {
    const bool monster = index % 4 != 1;
    const auto number = static_cast<uint32_t>(100 + index);
    return {.id = monster ? rig::entity(1, number) : rig::entity(3, number),
            .tile = {static_cast<uint16_t>(6 + index % 20), static_cast<uint16_t>(22 + index / 20 % 12)},
            .name = (monster ? "Goblin " : "Rook ") + std::to_string(index),
            .hostile = true,
            .hp = 1'000'000,
            .speed = 120};
}

/// A frame as the server sends it: the head, then the body.
Wire frameOf(uint16_t type, const Wire& body, uint8_t result = 0) {
    return Wire().u16(5 + body.size()).u16(type).u8(result).add(body);
}

/// The hero in the field among the crowd.
class Crowd : public Field {
public:
    /// Brings units into view until `count` are there, or sends those beyond it away, and lets them load.
    void crowdOf(int count) {
        Wire bytes;
        uint32_t frames = 0;
        for (int index = std::min(inView_, count); index < std::max(inView_, count); ++index) {
            const rig::WireUnit unit = unitOf(index);
            if (index < count) {
                if (unit.templateType() != 0) {
                    bytes.add(frameOf(unit.templateType(), unit.templateBody()));
                    ++frames;
                }
                bytes.add(frameOf(unit.enterViewType(), unit.enterView()));
            } else {
                bytes.add(frameOf(0x9007, Wire().u64(unit.id)));
            }
            ++frames;
        }
        if (frames > 0) {
            server.sendRaw(bytes, frames);
        }
        inView_ = count;
    }

    /// Whether every unit of the crowd has been made and has loaded its look.
    bool crowdLoaded() const {
        for (int index = 0; index < inView_; ++index) {
            const auto* unit = world().findUnit<velora::UnitSprite>(unitOf(index).id);
            if (!unit || unit->getDelayLoad()) {
                return false;
            }
        }
        return true;
    }

    void settleCrowd() {
        if (!passUntil([this] { return crowdLoaded(); }, 20)) {
            throw std::runtime_error("the crowd does not load");
        }
        pass(1);
    }

    /// Queues what the units do in the next frame.
    void act() {
        Wire bytes;
        uint32_t frames = 0;
        for (int index = 0; index < inView_; ++index) {
            const rig::WireUnit unit = unitOf(index);
            const int turn = tick_ + index;
            if (turn % kWalkEvery == 0) {
                const auto x = static_cast<uint16_t>(unit.tile.x + (tick_ / kWalkEvery) % 2);
                if (index % 4 != 1) {
                    bytes.add(frameOf(0x9101, Wire().u16(x).u16(unit.tile.y).u8(3).u16(120).u64(unit.id).u16(0), 1));
                } else {
                    const engine::Point at = rig::Tile{x, unit.tile.y}.centre();
                    bytes.add(frameOf(0x9111, Wire().u16(at.x).u16(at.y).u8(3).u16(120).u32(100 + index).u16(1000), 1));
                }
                ++frames;
            }
            if (turn % kAttackEvery == 0 && index + 1 < inView_) {
                const uint64_t partner = unitOf(index ^ 1).id;
                bytes.add(
                    frameOf(0x9104, Wire().u64(unit.id).u64(partner).u32(250).u16(unit.tile.x).u16(unit.tile.y).u8(2)));
                bytes.add(frameOf(0x9106, Wire().u64(unit.id).u64(partner).u8(1).u32(7).u32(0).u32(0).u8(0)));
                frames += 2;
            }
        }
        ++tick_;
        if (frames > 0) {
            server.sendRaw(bytes, frames);
        }
    }

    /// The seconds of a frame: the game's own, those inside GL calls during the step, and the whole frame's.
    struct Timed {
        double game;
        double inGl;
        double frame;
    };

    /// Steps a frame and draws it.
    Timed timedFrame() {
        const Clock::time_point start = Clock::now();
        const double startInGl = glSeconds();
        step(kFrameSeconds, true);
        const double stepped = std::chrono::duration<double>(Clock::now() - start).count();
        const double inGl = glSeconds() - startInGl;
        glFinish();
        return {stepped - inGl, inGl, std::chrono::duration<double>(Clock::now() - start).count()};
    }

private:
    int inView_ = 0;
    int tick_ = 0;
};

/// Times the frames of a crowd of `count`: the game's own part, or the whole.
void crowdFrames(benchmark::State& state, int count, bool whole) {
    Crowd& crowd = sharedByTheRow<Crowd>();
    crowd.crowdOf(count);
    crowd.settleCrowd();
    double inGl = 0;
    for (auto _ : state) {
        crowd.act();
        const Crowd::Timed timed = crowd.timedFrame();
        state.SetIterationTime(whole ? timed.frame : timed.game);
        inGl += timed.inGl;
    }
    // For the log: the milliseconds a frame that the step spent in the driver, which the game's own time leaves out.
    state.counters["gl-ms"] = benchmark::Counter(inGl * 1e3, benchmark::Counter::kAvgIterations);
}

void crowdEntry(benchmark::State& state) {
    Crowd& crowd = sharedByTheRow<Crowd>();
    double spike = 0;
    for (auto _ : state) {
        crowd.crowdOf(0);
        crowd.pass(1);
        crowd.crowdOf(kCrowd);
        double slowest = 0;
        constexpr int kPatience = 20 * 45;
        for (int frame = 0; frame < 10 || !crowd.crowdLoaded(); ++frame) {
            if (frame == kPatience) {
                state.SkipWithError("the crowd does not load");
                return;
            }
            crowd.act();
            slowest = std::max(slowest, crowd.timedFrame().frame);
        }
        std::vector<double> after;
        for (int frame = 0; frame < kAfterFrames; ++frame) {
            crowd.act();
            after.push_back(crowd.timedFrame().frame);
        }
        std::ranges::nth_element(after, after.begin() + kAfterFrames / 2);
        spike = slowest / after[kAfterFrames / 2];
        state.SetIterationTime(slowest);
    }
    state.counters["spike"] = spike;
}

BENCHMARK_CAPTURE(crowdFrames, 200, kCrowd, false)->Name("crowd-growth/200")->UseManualTime();
BENCHMARK_CAPTURE(crowdFrames, 20, kFew, false)->Name("crowd-growth/20")->UseManualTime();
BENCHMARK_CAPTURE(crowdFrames, game, kCrowd, false)->Name("crowd-share/game")->UseManualTime();
BENCHMARK_CAPTURE(crowdFrames, frame, kCrowd, true)->Name("crowd-share/frame")->UseManualTime();
// Only the first entry loads the crowd's looks; later ones would find them cached.
BENCHMARK(crowdEntry)->Name("crowd-spike/entry")->UseManualTime()->Iterations(1)->Repetitions(1);

constexpr int kRendererThreads = 2;
const bool growth = addRow({"crowd-growth", {timesOf("crowd-growth/200", "crowd-growth/20", 11)}, kRendererThreads});
const bool share = addRow({"crowd-share", {timesOf("crowd-share/game", "crowd-share/frame", 0.25)}, kRendererThreads});
const bool spike = addRow({"crowd-spike", {counterOf("crowd-spike/entry", "spike", 3)}, kRendererThreads});

}  // namespace
}  // namespace bench
