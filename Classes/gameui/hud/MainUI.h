#pragma once

#include "Classes/player/hero/HeroListeners.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/scene/Node.h"
#include "velorasoft/ui/UIListeners.h"

namespace velora {

class ComboNumber;
class GameFunInterface;
class GVGTargetData;
class GVGTaskPanel;
class MainUIRewardIcons;
class MainUIShortcutBar;
class RepairWarning;
class RightPad;
class TargetUI;
class TaskFrame;
class TouchChat;
class TouchHeroIcon;
class TouchSmallMap;
class TouchWheel;
class UIBossHpShow;
class UIProgressTimer;
class UnderCityUiHp;

/// The root of the heads-up display, made anew with each game scene. Any of its parts may be null. See docs/hud.md.
class MainUI : public engine::Node, public ui::ActionListener, public TargetListner {
public:
    /// The kinds of `setUiVisibleByType`.
    enum Part { kWheel, kPad, kOkButton, kSkillButtons, kPortrait, kSmallMap, kChat, kTasks, kShortcutBar };

    /// Not yet initialised: `setGameFunInterface` comes first, then `init`.
    static MainUI* create() { return engine::make<MainUI>(); }
    /// That of the game scene; null outside it, and while the HUD is being built.
    static MainUI* current();

    ~MainUI() override;

    void setGameFunInterface(GameFunInterface* game) { game_ = game; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    TouchWheel* getTouchWheel() const { return touchWheel_; }
    TargetUI* getTargetUI() const { return targetUI_; }
    RightPad* getRightPad() const { return rightPad_; }
    TouchSmallMap* getSmallMap() const { return smallMap_; }
    TaskFrame* getTaskFrame() const { return taskFrame_; }
    GVGTaskPanel* getGvgTaskPanel() const { return gvgTaskPanel_; }
    TouchHeroIcon* getHeroPortrait() const { return heroPortrait_; }
    TouchChat* getChatFrame() const { return chatFrame_; }
    RepairWarning* getRepairWarning() const { return repairWarning_; }
    ComboNumber* getComboNumber() const { return comboNumber_; }
    MainUIShortcutBar* getShortCutBar() const { return shortcutBar_; }
    MainUIRewardIcons* getRewardIcons() const { return rewardIcons_; }
    UIBossHpShow* getuiBossHp() const { return bossHp_; }
    UnderCityUiHp* getUnderCityHp() const { return underCityHp_; }

    /// With `all`, the other flags count as set.
    void showUINode(bool all, bool wheel, bool pad, bool portrait, bool map, bool chat, bool task, bool repair,
                    bool bar);
    /// Anything but a `Part` is ignored.
    void setUiVisibleByType(int kind, bool visible);
    void setTaskFrameVisible(bool visible);
    /// Shows the guild war's targets in place of the tasks, or the tasks again.
    void showGVGTaskPanel(bool show, const std::vector<GVGTargetData>& targets);
    static void setNodeVisible(engine::Node* node, bool visible);

    /// Makes the HUD follow the present hero's target.
    void addTargetListener();
    void addTarget(Unit* unit) override;
    void removeTarget() override;

    /// Not part of the usual HUD.
    void addEquipRepairFrame();
    /// A button of two numbered pictures that reports to the HUD. It is not added.
    ui::UIComponent* createButton(int x, int y, int tag, int image);
    void itemAction(ui::UIComponent*, ui::ActionEvent*) override {}

private:
    /// Adds a part that may be null.
    template <class Component>
    Component* added(Component* part) {
        addChild(part);
        return part;
    }

    void addTouchWheel();
    void addSkillButton();
    void addHeroIcon();
    void addSmallMap();
    void addChatFrame();
    void addExperienceBar();
    void addTaskFrame();
    void addRewardIcons();
    void addComboNumber();
    void addTopShortcutBar();
    void addGVGTaskPanel();
    void addBossHp();
    void addUnderCityUiHp();
    /// Lays the parts out again on a screen of a new size: each keeps its distance to the edges it stood by.
    void followScreen(engine::Object*);

    GameFunInterface* game_ = nullptr;
    /// The screen on which the parts were laid out.
    engine::Rect screen_;
    ui::UIComponent* experienceOverlay_ = nullptr;
    UIProgressTimer* experienceBar_ = nullptr;
    TouchWheel* touchWheel_ = nullptr;
    TargetUI* targetUI_ = nullptr;
    RightPad* rightPad_ = nullptr;
    TouchSmallMap* smallMap_ = nullptr;
    TaskFrame* taskFrame_ = nullptr;
    GVGTaskPanel* gvgTaskPanel_ = nullptr;
    TouchHeroIcon* heroPortrait_ = nullptr;
    TouchChat* chatFrame_ = nullptr;
    RepairWarning* repairWarning_ = nullptr;
    ComboNumber* comboNumber_ = nullptr;
    MainUIShortcutBar* shortcutBar_ = nullptr;
    MainUIRewardIcons* rewardIcons_ = nullptr;
    UIBossHpShow* bossHp_ = nullptr;
    UnderCityUiHp* underCityHp_ = nullptr;
};

/// A part of the present HUD, or null: `if (RightPad* pad = hudPart(&MainUI::getRightPad))`.
template <class Part>
Part* hudPart(Part* (MainUI::*getter)() const) {
    const MainUI* hud = MainUI::current();
    return hud ? (hud->*getter)() : nullptr;
}

}  // namespace velora
