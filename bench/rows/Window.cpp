// window: opening the bag a second time, from making the window until it stands in the running scene, against parsing
// its layout files: the bag's own and every layout that they name, read from the packs as the decoder reads them. The
// frame that then shows it is left out of both, as the software renderer's filling of the screen would outweigh them.
#include <benchmark/benchmark.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Classes/items/RoleBag.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "bench/support/Rows.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/Messages.h"
#include "ui/forms/VLFormBase.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/files/DataLoader.h"

namespace bench {
namespace {

using Type = velora::tEPackBagType;

constexpr const char* kLayoutRoot = "ui_edit/";

engine::Ref<velora::Pack> packOf(Type type, uint16_t unlocked, const std::vector<rig::WireItem>& items) {
    return velora::Pack::createWithFullPackage(rig::receivedPackage(0, rig::fullBag(64, unlocked, items)).get(), type);
}

/// The game on the sample, its server played by the benchmark, with a player who has a potion in the bag. The player
/// has not entered the world, and the bag's layer is all that the running scene shows besides the top layer.
class Bag : public rig::GameTest {
public:
    Bag() {
        rig::player().setPacksack(packOf(Type::Bag, 40, {potion}));
        rig::player().setFashionPacksack(packOf(Type::FashionBag, 40, {}));
        rig::player().setEquipPack(packOf(Type::WornEquipment, 12, {}));
        rig::player().setEquipFashionPack(packOf(Type::WornFashion, 5, {}));
        layer_ = show(ui::VLFormBase::create());
        layer_->setScaleY(-1);
        layer_->setPositionY(engine::Director::instance().getWinSize().height);
    }
    void TestBody() override {}

    velora::RoleBag* openBag() {
        velora::RoleBag* bag = velora::RoleBag::create();
        layer_->addComponent(bag);
        return bag;
    }

    /// Shows the bag for a frame, answers what it asked, and takes it away again.
    void closeBag(velora::RoleBag* bag) {
        frames();
        for (const rig::ClientFrame& request : server.takeRequests()) {
            if (request.type == 0x2509) {
                server.reply(0x250A, potion.plainDetail());
            }
        }
        bag->removeFromParent();
        frames();
    }

    const rig::WireItem potion{.pos = 1, .uId = 70, .num = 5, .isNew = 0};

private:
    ui::VLFormBase* layer_ = nullptr;
};

/// The game can start only once in a process: both sides of the row share it.
Bag& game() {
    return sharedByTheRow<Bag>();
}

void windowOurs(benchmark::State& state) {
    Bag& game = bench::game();
    game.closeBag(game.openBag());
    for (auto _ : state) {
        velora::RoleBag* bag = game.openBag();
        state.PauseTiming();
        game.closeBag(bag);
        state.ResumeTiming();
    }
}

/// The layout and those it names as its parts, each once.
std::vector<std::string> layoutFiles(const std::string& first) {
    static const std::regex kNamed(R"([A-Za-z0-9_/]+\.gui\.xml)");
    std::vector<std::string> files = {first};
    std::set<std::string> seen = {first};
    for (size_t i = 0; i < files.size(); ++i) {
        const vl::FileData text = vl::loadData(kLayoutRoot + files[i]);
        const std::string content(text.text());
        for (auto match = std::sregex_iterator(content.begin(), content.end(), kNamed); match != std::sregex_iterator();
             ++match) {
            if (seen.insert(match->str()).second) {
                files.push_back(match->str());
            }
        }
    }
    return files;
}

void windowLayouts(benchmark::State& state) {
    game();
    const std::vector<std::string> files = layoutFiles(velora::RoleBag::kLayout);
    for (const std::string& file : files) {
        if (!vl::XMLNode::parseFromFile(kLayoutRoot + file)) {
            state.SkipWithError(("a layout does not parse: " + file).c_str());
            return;
        }
    }
    state.SetLabel(std::to_string(files.size()) + " files");
    for (auto _ : state) {
        for (const std::string& file : files) {
            benchmark::DoNotOptimize(vl::XMLNode::parseFromFile(kLayoutRoot + file));
        }
    }
}

BENCHMARK(windowOurs)->Name("window/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(windowLayouts)->Name("window/layouts")->UseRealTime()->Unit(benchmark::kMillisecond);

const bool row = addRow({"window", {timesOf("window/ours", "window/layouts", 5)}});

}  // namespace
}  // namespace bench
