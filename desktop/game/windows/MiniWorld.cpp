#include "Classes/story/miniworld/MiniWorld.h"
#include "desktop/game/Windows.h"
#include "platform/engine/scene/Director.h"

namespace desktop {
namespace {

constexpr const char* kPracticeScript = "luascript/miniworld.lua";
/// The world is framed inside the screen, so that what lies outside it shows that it is clipped.
constexpr float kMargin = 60;

velora::MiniWorld* openPracticeYard() {
    const engine::Size screen = engine::Director::instance().getWinSize();
    velora::MiniWorld* world = velora::MiniWorld::create({kMargin, kMargin});
    world->setContentSize({screen.width - 2 * kMargin, screen.height - 2 * kMargin});
    // The player keeps the shortcuts when the script stops.
    world->setResetFast(false);
    world->startMiniWorldWithLua(kPracticeScript);
    return world;
}

const NamedWindow kMiniWorld("MiniWorld", [] { return openPracticeYard(); });

}  // namespace
}  // namespace desktop
