#pragma once

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "ui/controls/UIComponent.h"

namespace velora {

class NotificationCornerInfoUpdated;
class NotificationShowMainMenuUI;

/// The icons along the top of the HUD: features that are unlocked, and the buttons of the present map. Callers name an
/// icon by its function's number in the unlock table.
class MainUIShortcutBar : public ui::UIComponent, public ui::UECompTouchListener, public VLMessageListener {
public:
    /// The functions whose icons the server shows.
    static constexpr int kWorldBossFunction = 3300;
    static constexpr int kDailyGiftFunction = 4600;

    static MainUIShortcutBar* create() { return engine::create<MainUIShortcutBar>(); }
    ~MainUIShortcutBar() override;
    bool init() override;

    /// Shows what the map and the unlock table allow, and takes up a remembered automatic fight.
    void initFunctionIcon();
    void initCornerInfo();
    void updateCornerInfo(int type, int value);

    /// The number of the function's icon, or 0.
    static int getMenuIndex(int function);
    void showCutBar(int function, bool visible);
    /// True for a function without an icon.
    bool isVisibleCutBar(int function) const;
    /// In world coordinates; (0, 0) without an icon.
    engine::Point getIconPos(int function) const;

    void refreshPhysical(int value, int max);
    void refreshBloodStone(int count);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    engine::Node* icon(int number) const;
    void showIcon(int number, bool visible);
    /// Moves the map's panel off the icons shown.
    void keepPanelsClear();
    void initCityIcons();
    void initFieldIcons();
    void showAutoFight(bool on);
    void setAutoFight(bool on);
    void askToLeave(uint8_t mapType);
    void onMainMenu(NotificationShowMainMenuUI& menu);
    void onBadge(NotificationCornerInfoUpdated& badge);

    ui::UESurfaceNode* surface_ = nullptr;
    /// Where the layout puts the blood stones.
    engine::Point bloodStonesHome_;
};

}  // namespace velora
