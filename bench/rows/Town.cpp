// idle-allocations: the heap allocations of a frame while the hero stands in town with the HUD, the median of many
// frames. memory: the peak resident memory of a process that has stood in town for a while, above that of one that
// has only drawn an empty GL window; each is measured in a child process of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "bench/support/Allocations.h"
#include "bench/support/Child.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "bench/support/Stage.h"

namespace bench {
namespace {

constexpr int kFrames = 90;
constexpr float kStandSeconds = 5;

void idleAllocations(benchmark::State& state) {
    InTown& hero = town();
    // The first seconds load what the town shows.
    hero.pass(kStandSeconds);
    std::vector<uint64_t> counts;
    counts.reserve(kFrames * 64);
    const char* sites = std::getenv("VELORA_BENCH_ALLOCATION_SITES");
    showSites(sites && *sites && std::string_view(sites) != "0");
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            countAllocations(true);
            hero.frames();
            counts.push_back(allocations());
            countAllocations(false);
        }
    }
    showSites(false);
    std::ranges::nth_element(counts, counts.begin() + static_cast<std::ptrdiff_t>(counts.size() / 2));
    state.counters["allocations"] = static_cast<double>(counts[counts.size() / 2]);
}

/// The peak of resident memory of `work` run in a child process, in megabytes; negative if it failed.
template <class Work>
double peakOfChild(Work work) {
    const std::optional<std::vector<double>> peak = inChild([&] {
        work();
        return std::vector<double>{megabytesOf("VmHWM")};
    });
    return peak && peak->size() == 1 ? peak->front() : -1;
}

void reportPeak(benchmark::State& state, double peak) {
    if (peak < 0) {
        state.SkipWithError("the child process failed");
        return;
    }
    state.counters["MB"] = peak;
}

void memoryTown(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        peak = peakOfChild([] {
            InTown hero;
            hero.pass(kStandSeconds);
            hero.frames(kFrames);
        });
    }
    reportPeak(state, peak);
}

void memoryEmptyWindow(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state) {
        peak = peakOfChild([] {
            Stage stage;
            for (int frame = 0; frame < kFrames; ++frame) {
                stage.frame();
            }
        });
    }
    reportPeak(state, peak);
}

[[maybe_unused]] const bool allocationsCounted =
    kCountsAllocations && benchmark::RegisterBenchmark("idle-allocations/town", idleAllocations)
                              ->Iterations(1)
                              ->Unit(benchmark::kMillisecond);
BENCHMARK(memoryTown)->Name("memory/town")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(memoryEmptyWindow)->Name("memory/empty-window")->Iterations(1)->Unit(benchmark::kMillisecond);

const bool allocationsRow = addRow({"idle-allocations", {counterOf("idle-allocations/town", "allocations", 0)}});
const bool memoryRow = addRow({"memory", {counterAbove("memory/town", "memory/empty-window", "MB", 120)}});

}  // namespace
}  // namespace bench
