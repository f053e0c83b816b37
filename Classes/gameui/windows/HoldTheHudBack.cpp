#include "Classes/gameui/windows/HoldTheHudBack.h"

#include <algorithm>

#include "Classes/gameui/windows/WindowShade.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Node.h"

namespace velora {
namespace {

/// Lies under all that a window draws and takes every first touch that none of its parts takes.
class TakesTheTouchesBeside : public engine::Node {
public:
    Node* takerOf(const engine::Touch& touch) const override {
        return isVisible() && touch.getID() == 0 ? const_cast<TakesTheTouchesBeside*>(this) : nullptr;
    }
};

}  // namespace

void holdTheHudBack(engine::Node& window) {
    const bool held = std::ranges::any_of(window.getChildren(), [](const engine::Ref<engine::Node>& child) {
        return dynamic_cast<const TakesTheTouchesBeside*>(child.get()) != nullptr;
    });
    if (!held) {
        window.addChild(engine::make<TakesTheTouchesBeside>(), WindowShade::kUnder);
    }
    WindowShade::layUnderWhileModal(window);
}

}  // namespace velora
