// growth: the resident memory of a process after 50 changes of map and 20 openings of every window, against that after
// the first of each, with as many live objects and textures at the end as after the first. Every window is each of the
// host's table (desktop/game/Windows.h) and each screen that the game's own router opens by its index (GotoUI): each is
// opened in the game scene, let appear, and closed again as the game closes its windows. The hero goes from town to the
// field and back between the openings. All of it runs in a child process of its own.
//
// The scripted server answers none of what the windows ask, so before each reading the hero stands idle until the game
// has dropped those requests itself, and then until nothing more comes over the wire. The rig draws few of its frames
// and shows none: after each drawn one the driver is waited for, as a shown frame would be, so that what the game
// frees meanwhile is freed in the driver too. A run with --once does two openings and four changes of map.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/player/records/UserData.h"
#include "bench/support/Child.h"
#include "bench/support/Hero.h"
#include "bench/support/Rows.h"
#include "desktop/game/Windows.h"
#include "platform/engine/base/Object.h"
#include "tests/support/game/WorldWire.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace bench {
namespace {

struct Work {
    int mapChanges;
    int openings;
};
constexpr Work kWork{50, 20};
constexpr Work kOnce{4, 2};
/// The router's indexes are below this; after the first round only those that opened something are tried again.
constexpr int kRouterIndexes = 10'000;
/// Long enough for the game to drop every request left unanswered: it waits six minutes, aged in steps of 20 seconds.
constexpr float kIdleSeconds = 400;
/// For the last replies on the wire, while no game time passes.
constexpr auto kQuiet = std::chrono::milliseconds(300);
/// The practice yard's script runs on a worker thread, in real time, and soon puts a skill on the hero's first
/// shortcut, whose records the game keeps from then on. The yard stays open until it has, so that each run is in the
/// same state after the first opening.
constexpr const char* kPracticeYard = "MiniWorld";

struct Reading {
    double megabytes = 0;
    double objects = 0;
    double textures = 0;
};

/// The hero, from town, on the roads between the maps and through every window.
class Roads : public InTown {
public:
    /// Two changes of map: to the field, and home to town.
    void roundTrip() {
        travel(rig::WireMap{});
        glFinish();
        travel(rig::townMap());
        glFinish();
    }

    /// Opens each window once. The first time, every index of the router is tried, and those that open something kept.
    void openEveryWindow() {
        for (const std::string& name : desktop::windowNames()) {
            openAndClose([&] {
                const bool opened = desktop::openWindow(name);
                if (name == kPracticeYard && !waitFor(firstShortcutTaken)) {
                    std::fprintf(stderr, "growth: the practice yard gave the hero no skill\n");
                }
                return opened;
            });
        }
        const auto route = [](int index) { return velora::GotoUI::withMainAndSubIndex(index) == 1; };
        if (screens_.empty()) {
            for (int index = 1; index < kRouterIndexes; ++index) {
                if (openAndClose([&] { return route(index); })) {
                    screens_.push_back(index);
                }
            }
        } else {
            for (const int index : screens_) {
                openAndClose([&] { return route(index); });
            }
        }
    }

    Reading read() {
        pass(kIdleSeconds);
        quiet(kQuiet);
        frames();
        glFinish();
        return {megabytesOf("VmRSS"), static_cast<double>(engine::Object::liveCount()),
                static_cast<double>(vl::VLTexture2DManager::getInstance()->textureCount())};
    }

    size_t screens() const { return screens_.size(); }
    size_t faultCount() const { return faultCount_; }

private:
    static bool firstShortcutTaken() {
        const velora::FastSlots& slots = velora::MainController::userData->getAllFast();
        return !slots.empty() && slots[0] && slots[0]->isSkillAndPetSpriteFast();
    }

    /// Frames in which no game time passes, for what other threads and the wire bring.
    void quiet(std::chrono::milliseconds lasting) {
        const auto until = std::chrono::steady_clock::now() + lasting;
        (void)waitFor([&] { return std::chrono::steady_clock::now() >= until; });
    }

    /// Whether `open` opened anything: what it says, or a window in the game's menu layer.
    template <class Open>
    bool openAndClose(const Open& open) {
        velora::GameScene& scene = gameScene();
        const bool opened = open() || scene.getGameMenu()->getChildrenCount() > 0;
        if (opened) {
            settle();
            glFinish();
            scene.removeAllUIComponent();
            settle();
            glFinish();
        }
        // What the windows asked is dropped unanswered, and what the rig noted is let go.
        server.takeRequests();
        faultCount_ += faults.take().size();
        return opened;
    }

    std::vector<int> screens_;
    size_t faultCount_ = 0;
};

void log(const char* when, const Reading& reading) {
    std::fprintf(stderr, "growth: %s: %.1f MB, %.0f objects, %.0f textures\n", when, reading.megabytes, reading.objects,
                 reading.textures);
}

std::vector<double> travelAndOpen(Work work) {
    Roads hero;
    const int trips = work.mapChanges / 2;
    Reading first;
    for (int round = 1; round <= work.openings; ++round) {
        hero.openEveryWindow();
        // The round trips spread over the rounds as evenly as they go, the first one in the first round.
        for (int trip = trips * (round - 1) / work.openings; trip < trips * round / work.openings; ++trip) {
            hero.roundTrip();
        }
        if (round == 1) {
            first = hero.read();
            log("after the first of each", first);
        }
    }
    const Reading last = hero.read();
    log("at the end", last);
    std::fprintf(stderr, "growth: %zu windows of the host's table, %zu screens of the router, %zu faults seen\n",
                 desktop::windowNames().size(), hero.screens(), hero.faultCount());
    return {last.megabytes / first.megabytes, last.objects - first.objects, last.textures - first.textures,
            first.megabytes, last.megabytes};
}

void growth(benchmark::State& state) {
    if (engine::Object::liveCount() < 0) {
        state.SkipWithError("this process does not count the live objects");
        return;
    }
    countersFromChild(
        state, [] { return travelAndOpen(once() ? kOnce : kWork); },
        {"growth", "objects", "textures", "first-MB", "last-MB"}, "the child process failed");
}

BENCHMARK(growth)->Name("growth/town")->Iterations(1)->Unit(benchmark::kSecond);

// Each run takes minutes.
const bool row = addRow({.name = "growth",
                         .measures = {counterOf("growth/town", "growth", 1.05), counterIs("growth/town", "objects", 0),
                                      counterIs("growth/town", "textures", 0)},
                         .repetitions = 3,
                         .countsObjects = true});

}  // namespace
}  // namespace bench
