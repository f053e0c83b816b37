#include "Classes/app/GameScene.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

/// The sample's own window, which is all script and shows itself.
const NamedWindow kHallOfFame("HallOfFame", []() -> engine::Node* {
    if (const velora::GameScene* scene = velora::GameScene::getInstance()) {
        velora::LuaCodeExecutor::runFunction("HallOfFame.showUIForm", scene->getGameMenu());
    }
    return nullptr;
});

}  // namespace
}  // namespace desktop
