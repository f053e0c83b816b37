#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class GameFunInterface;
class NotificationCornerInfoUpdated;

/// The main menu: two panels of numbered buttons that slide out of the hero's portrait. A touch beside them closes it.
/// It fires `closeDelegate` when it leaves the scene.
class MainMenuUI : public MenuController {
public:
    /// Gives the one that exists, if one does. Null without its layout.
    static MainMenuUI* create();
    static MainMenuUI* getInstance();

    bool init() override;
    void onExit() override;
    bool testCacheTouch(const vl::TouchEvent& event) override;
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
    void slideIn();
    void show(engine::Node* window) const;
    void onBadge(NotificationCornerInfoUpdated& badge);

    GameFunInterface* game_ = nullptr;
    engine::Node* downPanel_ = nullptr;
    engine::Node* sidePanel_ = nullptr;
    /// The x of the side panel and the y of the other, when they are out.
    engine::Point fullPosition_;
    bool closing_ = false;
};

}  // namespace velora
