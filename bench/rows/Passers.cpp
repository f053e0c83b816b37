// passers-by: a frame of the town in which new players and new kinds of monster enter the view, after 30,000 of each
// have passed, over the same frame after 300. The looks and kinds that the server sends are kept, each found by its key
// and at most so many: a search of them all, for each that came and each unit that entered, made the frame grow with
// every one ever seen.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Classes/app/MainController.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/records/UserData.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/WorldWire.h"

namespace bench {
namespace {

using rig::WireUnit;

constexpr int kEntering = 10;
constexpr int kMany = 30000;
constexpr int kFew = 300;

WireUnit passerBy(uint32_t number) {
    return {.id = rig::entity(3, 1000000 + number), .tile = {18, 28}, .name = "P" + std::to_string(number)};
}

WireUnit monster(uint32_t number) {
    return {.id = rig::entity(1, 1000000 + number),
            .tile = {20, 28},
            .look = static_cast<uint16_t>(number % 60000 + 1),
            .name = "M" + std::to_string(number)};
}

/// As many looks and kinds as had passed, told to the world as the server's frames tell it; the caches first emptied.
void havePassed(int count, uint32_t& next) {
    velora::UserData& record = *velora::MainController::userData;
    record.removePlayerInfo();
    record.removeMonsterInfo();
    velora::GameWorld& world = rig::WorldTest::world();
    for (int passed = 0; passed < count; ++passed, ++next) {
        auto look = std::make_unique<velora::PlayerInfo>();
        rig::readWhole(passerBy(next).templateBody(), [&](velora::NetPackage* package) { look->readPlayer(package); });
        world.addPlayerInfo(std::move(look));
        auto kind = std::make_unique<velora::MonsterInfo>();
        rig::readWhole(monster(next).templateBody(), [&](velora::NetPackage* package) { kind->read(package); });
        world.addMonsterInfo(std::move(kind));
    }
}

/// One frame in which players and monsters of kinds not seen before enter the view; they leave outside the time.
void passersBy(benchmark::State& state, int passedBefore) {
    InTown& town = bench::town();
    static uint32_t next = 1;
    havePassed(once() ? passedBefore / 10 : passedBefore, next);
    for (auto _ : state) {
        const uint32_t first = next;
        for (int entering = 0; entering < kEntering; ++entering, ++next) {
            for (const WireUnit& unit : {passerBy(next), monster(next)}) {
                town.server.push(unit.templateType(), unit.templateBody());
                town.server.push(unit.enterViewType(), unit.enterView());
            }
        }
        town.frames();
        state.PauseTiming();
        for (uint32_t gone = first; gone < next; ++gone) {
            town.server.push(0x9007, rig::Wire().u64(passerBy(gone).id));
            town.server.push(0x9007, rig::Wire().u64(monster(gone).id));
        }
        town.frames();
        town.server.takeRequests();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(passersBy, many, kMany)->Name("passers-by/30000")->UseRealTime();
BENCHMARK_CAPTURE(passersBy, few, kFew)->Name("passers-by/300")->UseRealTime();

const bool passersRow = addRow({"passers-by", {timesOf("passers-by/30000", "passers-by/300", 1.25)}});

}  // namespace
}  // namespace bench
