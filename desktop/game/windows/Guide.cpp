/*
 * Registers a guide hint as a window: opening it hands the player's data a guide id, a kind and a
 * new script executor, and null goes back because there is no node to add.
 */
#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/guide/PlayerHelpScriptExecutor.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

/// A forced guide, as every id below 50000 is.
constexpr uint32_t kHintId = 2;
constexpr uint8_t kPushedGuide = 2;

const NamedWindow kHint("PlayerHelpHint", [] {
    velora::MainController::userData->setPlayerHelpExecutor(kHintId, kPushedGuide,
                                                            std::make_unique<velora::PlayerHelpScriptExecutorCPP>());
    return nullptr;
});

}  // namespace
}  // namespace desktop
