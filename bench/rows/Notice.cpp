// notice: what it costs to find the place of the overlay's line of warning over a long list that scrolls under it, as
// the world map's list of some two thousand entries, against over a short one of twenty. The line finds its place anew
// in every frame that the list moves under it; its cost must grow with the list no faster than the list itself.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Classes/gameui/windows/PlaceClear.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "platform/engine/scene/Director.h"

namespace bench {
namespace {

constexpr int kLong = 2000;
constexpr int kShort = 20;
/// The words of a row of the list, as an entry's name, level, place and the caption of its button.
constexpr int kWordsInARow = 4;
constexpr float kRowHeight = 22;

/// The words of a list of `words` entries, from the screen's top down, scrolled by `scrolled` points.
void theList(const engine::Rect& screen, int words, float scrolled, velora::Kept& kept) {
    kept.words.clear();
    for (int word = 0; word < words; ++word) {
        const int row = word / kWordsInARow;
        const int column = word % kWordsInARow;
        kept.words.push_back({screen.getMinX() + 100 + column * 190.0f,
                              screen.getMaxY() - 20 - (row + 1) * kRowHeight + scrolled, 180, 18});
    }
}

/// The line placed once a frame while the list scrolls a point a frame under it.
void placeTheLine(benchmark::State& state) {
    bench::field();  // the screen that the game lays out
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    // Over the list's third row, where the short list lies under it as much as the long one.
    const engine::Rect line{screen.getMidX() - 200, screen.getMaxY() - 90, 400, 30};
    velora::Kept kept;
    float scrolled = 0;
    for (auto _ : state) {
        scrolled = std::fmod(scrolled + 1, kRowHeight);
        theList(screen, static_cast<int>(state.range(0)), scrolled, kept);
        benchmark::DoNotOptimize(velora::placeClearOf(line, kept));
    }
}

BENCHMARK(placeTheLine)->Name("notice/long-list")->Arg(kLong)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(placeTheLine)->Name("notice/short-list")->Arg(kShort)->UseRealTime()->Unit(benchmark::kMicrosecond);

/// A hundred times the words: a figure of 100 is linear, and the limit leaves room for noise.
const bool row = addRow({"notice", {timesOf("notice/long-list", "notice/short-list", 150)}});

}  // namespace
}  // namespace bench
