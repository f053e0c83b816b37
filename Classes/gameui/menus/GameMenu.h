#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "platform/engine/input/Keypad.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

/// The game scene's layer of windows. It also plays the clicks of every layout, and answers the back key: it closes
/// the dialog or window in front, and asks to leave the game when none is open.
class GameMenu : public MenuController, public ui::UEDecodeListener, public engine::KeypadDelegate {
public:
    static GameMenu* createGameMenu();
    /// The latest one, for as long as it lives.
    static GameMenu* getGameMenu();

    GameMenu();
    /// Whether any window is visible.
    bool isShown() const;

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    /// The world may have been hidden behind a screen with a backdrop.
    void onDestorySurface(ui::UESurfaceNode* surface) override;

private:
    /// Closes the visible window drawn last that is not on its way out already; false when there is none.
    bool closeFrontWindow();
};

}  // namespace velora
