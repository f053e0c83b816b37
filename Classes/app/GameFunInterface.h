#pragma once

namespace engine {
class Node;
}

namespace velora {

/// What the HUD asks of the scene that holds it.
class GameFunInterface {
public:
    virtual ~GameFunInterface() = default;

    virtual void showMainMenu() = 0;
    virtual void addUIComponent(engine::Node* window, bool hidesOthers) = 0;
    virtual void mainMenuClosed() = 0;
    /// Despite the name, true shows the windows and the HUD.
    virtual void hideAllUI(bool visible) = 0;
    virtual void showMoveAndSkillUI(bool visible) = 0;
    virtual void removeAllUIComponent() = 0;
};

}  // namespace velora
