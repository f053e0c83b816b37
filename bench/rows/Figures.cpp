// figures: placing the figure of a hit among 200 that show about 20 units bunched together, over placing it beside one.
// Each figure takes the first place about its unit's head that no figure showing will meet while both rise and fade;
// a crowd bunched in one spot stacks its figures in rows far down. Comparing every place tried with every figure
// showing, each at every look ahead, made a big fight's frame grow with the square of its figures; working out every
// place's whole way as the walk goes down those rows cost about four times what the placing costs now.
#include <benchmark/benchmark.h>

#include <vector>

#include "Classes/battle/DamagedData.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "platform/engine/scene/Node.h"

namespace bench {
namespace {

using velora::DamagedData;
using velora::NumEffectShow;
using velora::NumEffectShowManager;

constexpr int kUnits = 20;
constexpr int kCrowd = 200;

DamagedData hitOn(int unit) {
    DamagedData record;
    record.kind = DamagedData::kHit;
    record.value1 = 288;
    record.value2 = unit % 3 == 2 ? 1 : 0;
    record.targetId = 5000 + static_cast<uint64_t>(unit);
    return record;
}

/// Where a unit of the bunch stands in the map: a few pixels from the others.
engine::Point spotOf(int unit) {
    return {400 + static_cast<float>(unit % 5) * 3, 300 + static_cast<float>(unit / 5) * 2};
}

/// One figure placed and shown while `state.range(0)` others show, then given back.
void placeAFigure(benchmark::State& state) {
    bench::field();  // the login that holds the pool, and the packs of the digits
    NumEffectShowManager& pool = *NumEffectShowManager::getInstance();
    // In the running scene, so that the figures run their actions; no frame passes, as for a crowd struck at once.
    engine::Node* layer = engine::Node::create();
    rig::EngineTest::scene()->addChild(layer);
    std::vector<NumEffectShow*> showing;
    for (int figure = 0; figure < state.range(0); ++figure) {
        NumEffectShow* node = pool.getNode(hitOn(figure % kUnits), spotOf(figure % kUnits));
        layer->addChild(node);
        showing.push_back(node);
    }
    const DamagedData next = hitOn(0);
    for (auto _ : state) {
        NumEffectShow* node = pool.getNode(next, spotOf(0));
        layer->addChild(node);
        node->finishShow();
    }
    for (NumEffectShow* node : showing) {
        node->finishShow();
    }
    layer->removeFromParent();
}

BENCHMARK(placeAFigure)->Name("figures/crowd")->Arg(kCrowd)->UseRealTime();
BENCHMARK(placeAFigure)->Name("figures/one")->Arg(1)->UseRealTime();

const bool figuresRow = addRow({"figures", {timesOf("figures/crowd", "figures/one", 8)}});

}  // namespace
}  // namespace bench
