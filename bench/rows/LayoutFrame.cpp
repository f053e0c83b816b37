// layout-frame: what it costs a replay to keep the pixels of the frame that it draws before each layout step, which the
// layout check reads the pictures under texts in, against a whole frame of the hero standing in town.
#include <benchmark/benchmark.h>

#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "desktop/replay/Layout.h"

namespace bench {
namespace {

void frameKept(benchmark::State& state) {
    InTown& hero = town();
    hero.frames();
    for (auto _ : state) {
        desktop::keepFrameForLayout();
    }
}

void frameInTown(benchmark::State& state) {
    InTown& hero = town();
    for (auto _ : state) {
        hero.frames();
    }
}

BENCHMARK(frameKept)->Name("layout-frame/kept")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(frameInTown)->Name("layout-frame/frame")->UseRealTime()->Unit(benchmark::kMicrosecond);

const bool row = addRow({"layout-frame", {timesOf("layout-frame/kept", "layout-frame/frame", 0.5)}});

}  // namespace
}  // namespace bench
