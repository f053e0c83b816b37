#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class GameFunInterface;
class NotificationCornerInfoUpdated;
class PopUpUIBase;

/// The main menu: two panels of numbered buttons that slide out of the hero's portrait. A touch beside them closes it,
/// and so does the close of a window that it opened, or the answer to a box that a button showed in place of one. It
/// fires `closeDelegate` when it leaves the scene.
class MainMenuUI : public MenuController {
public:
    /// Gives the one that exists, if one does. Null without its layout.
    static MainMenuUI* create();
    static MainMenuUI* getInstance();

    bool init() override;
    void onExit() override;
    /// Never takes a touch: one that reaches the menu closes it.
    bool takesTouch(const vl::TouchEvent&) const override { return false; }
    bool testCacheTouch(const vl::TouchEvent& event) override;
    /// A window opened from the menu stands over it, and may hide it. Once that window has gone the player is back in
    /// the game: the menu, which hides the HUD's buttons at the top right, closes rather than showing again. A window
    /// that something else opened over it leaves it as it was.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    void setGamefunInterface(GameFunInterface* game) { game_ = game; }
    /// Opens the feature of a numbered button. The touch is in world coordinates.
    void doFunction(int index, engine::Point touch);
    /// Slides the panels away first.
    void closeMenu();
    /// Closes at once.
    virtual void setClosedEvent();
    /// Whether both panels have arrived.
    bool isFullVisible() const;

    void setMenuVisible(const std::string& name, bool visible);
    ui::UEPButton* getMainMenuUiButton(const std::string& name) const { return getUEButton(name); }
    /// `which` is the number of the badge's button.
    void setCornerLabel(int which, int count);
    /// Counts the badge to which that kind belongs again.
    void updateCornerInfo(int kind, int value);

private:
    static int countBadge(const std::vector<int>& kinds);
    void openFunction(int index, engine::Point touch);
    void slideIn();
    void show(engine::Node* window) const;
    void onBadge(NotificationCornerInfoUpdated& badge);
    /// Whether what the menu opened, if it opened anything, has gone: its windows are gone or on their way out, and
    /// its boxes have been answered.
    bool isBackFromWindows() const;
    void closeAfterWindowAbove();

    GameFunInterface* game_ = nullptr;
    engine::Node* downPanel_ = nullptr;
    engine::Node* sidePanel_ = nullptr;
    /// The x of the side panel and the y of the other, when they are out.
    engine::Point fullPosition_;
    /// The windows that a button of the menu opened, since it opened the last.
    std::vector<engine::Weak<engine::Node>> opened_;
    /// The boxes that a button queued in place of a window, as the word that there is no mercenary yet. A box that
    /// tells of a function not open yet comes before the button acts, and keeps the menu for another choice.
    std::vector<engine::Weak<PopUpUIBase>> notices_;
    bool closing_ = false;
    bool hidden_ = false;
};

}  // namespace velora
