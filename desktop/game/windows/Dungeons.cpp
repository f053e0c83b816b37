#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/dungeons/UnderCityResultUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

using namespace velora;

/// Nobody knows the body of the real message, so the screen is shown a made-up one.
engine::Node* createResult() {
    const UnderCityResult result(4, 1200, 3400, 20, 95, true);
    const UnderCityReward reward(60, {0, 1, 2, 2}, {0, 500, 10, 20}, 3, 2);
    return UnderCityResultUI::createUnderCityResultUI(
        engine::makeRef<UnderCityResultAndRewardNetMsg>(1, 0, result, reward));
}

const NamedWindow kBook("UnderCityMainUI", &UnderCityMainUI::createUnderCityMainUI);
const NamedWindow kResult("UnderCityResultUI", &createResult);

}  // namespace
}  // namespace desktop
