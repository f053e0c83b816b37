#include "Classes/story/miniworld/MiniWorld.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

constexpr const char* kPracticeScript = "luascript/miniworld.lua";
/// The world is framed between the parts of the HUD, so that what lies outside it shows that it is clipped. From the
/// design area's top-left corner.
constexpr engine::Point kCorner{310, 140};
constexpr engine::Size kSize{520, 425};

velora::MiniWorld* openPracticeYard() {
    velora::MiniWorld* world = velora::MiniWorld::create(kCorner);
    world->setContentSize(kSize);
    // The player keeps the shortcuts when the script stops.
    world->setResetFast(false);
    world->startMiniWorldWithLua(kPracticeScript);
    return world;
}

const NamedWindow kMiniWorld("MiniWorld", [] { return openPracticeYard(); });

}  // namespace
}  // namespace desktop
