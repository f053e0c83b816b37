// names: what it costs the world in every frame to keep its names clear of what lies over them, with the bag open,
// against the whole frame with the bag open. The names give way to the pictures and words of every open window, whose
// trees are walked anew in each frame; the walk must stay a small share of the frame.
#include <benchmark/benchmark.h>

#include "Classes/app/GameScene.h"
#include "Classes/items/RoleBag.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/Messages.h"

namespace bench {
namespace {

using Type = velora::tEPackBagType;

engine::Ref<velora::Pack> packOf(Type type, uint16_t unlocked, const std::vector<rig::WireItem>& items) {
    return velora::Pack::createWithFullPackage(rig::receivedPackage(0, rig::fullBag(64, unlocked, items)).get(), type);
}

/// The hero in town with the bag open over the world, its forty cells and their items shown.
InTown& withTheBagOpen() {
    static InTown& hero = []() -> InTown& {
        InTown& town = bench::town();
        std::vector<rig::WireItem> items;
        for (uint16_t cell = 1; cell <= 40; ++cell) {
            items.push_back({.pos = cell, .uId = 70u + cell, .num = 5, .isNew = 0});
        }
        rig::player().setPacksack(packOf(Type::Bag, 40, items));
        rig::player().setFashionPacksack(packOf(Type::FashionBag, 40, {}));
        rig::player().setEquipPack(packOf(Type::WornEquipment, 12, {}));
        rig::player().setEquipFashionPack(packOf(Type::WornFashion, 5, {}));
        town.pass(2);
        town.open(velora::RoleBag::create());
        town.pass(1);
        town.server.takeRequests();
        return town;
    }();
    return hero;
}

void namesKeptClear(benchmark::State& state) {
    InTown& hero = withTheBagOpen();
    velora::GameWorld& world = hero.world();
    std::vector<const engine::Node*> windows;
    velora::GameScene::getInstance()->windowsOnScreen(windows);
    state.SetLabel(std::to_string(windows.size()) + " windows");
    for (auto _ : state) {
        world.keepTextsClear(1.0f / 60);
    }
}

/// The same with the bag hidden for the while: what the windows add to it.
void namesKeptClearWithoutTheBag(benchmark::State& state) {
    InTown& hero = withTheBagOpen();
    velora::GameWorld& world = hero.world();
    std::vector<const engine::Node*> windows;
    velora::GameScene::getInstance()->windowsOnScreen(windows);
    for (const engine::Node* window : windows) {
        const_cast<engine::Node*>(window)->setVisible(false);
    }
    for (auto _ : state) {
        world.keepTextsClear(1.0f / 60);
    }
    for (const engine::Node* window : windows) {
        const_cast<engine::Node*>(window)->setVisible(true);
    }
}

void frameWithTheBag(benchmark::State& state) {
    InTown& hero = withTheBagOpen();
    for (auto _ : state) {
        hero.frames();
    }
}

BENCHMARK(namesKeptClear)->Name("names/kept-clear")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(namesKeptClearWithoutTheBag)->Name("names/kept-clear-bare")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(frameWithTheBag)->Name("names/frame")->UseRealTime()->Unit(benchmark::kMicrosecond);

const bool row = addRow({"names", {timesOf("names/kept-clear", "names/frame", 0.1)}});

}  // namespace
}  // namespace bench
