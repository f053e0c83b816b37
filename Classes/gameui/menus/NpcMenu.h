#pragma once

#include <deque>
#include <vector>

#include "Classes/gameui/hud/GivesWayToTheHud.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/world/navigation/NpcMessages.h"
#include "platform/engine/services/NotificationCenter.h"

namespace velora {

class Npc;
class SceneBuilderBaseLayer;

/// What an NPC says, with buttons for up to three of its functions. It shows nothing until the server has answered.
class NpcMenu : public MenuController, public GivesWayToTheHud {
public:
    static constexpr int kTag = 2100;

    static NpcMenu* createNpcMenu(uint64_t npcUnitId, uint32_t functionFlag, const std::string& name);
    /// Opens the NPC's menu in the game scene, unless one is open.
    static void openFor(const Npc& npc);

    /// Numbers from 32 on test the last bit, and remove nothing.
    static bool checkFunction(uint32_t mask, uint8_t function) {
        return (mask >> std::min<int>(function, 31) & 1) != 0;
    }
    static uint32_t removeFunction(uint32_t mask, uint8_t function) {
        return function < 32 ? mask & ~(1u << function) : mask;
    }

    /// Opens what an entry stands for. The menu stays open.
    void selectMenu(int index);
    /// The button of the entry of that number.
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Beside what it draws, once it has opened and until it closes, while no other window is shown.
    bool givesWayAt(engine::Point point) const override;
    /// A tap beside what the menu draws on one of the HUD's controls, or on a battle map's panel over the HUD, is
    /// theirs, and the menu closes as its close button closes it; elsewhere beside it the tap only closes it.
    engine::Node* takerOf(const engine::Touch& touch) const override;
    engine::Node* on_touchBegan(engine::Touch* touch) override;
    void onExit() override;

private:
    /// Whether no other window is shown in its layer.
    bool aloneOverTheHud() const;
    void getNetData(uint32_t functionFlag);
    void initMenuList(uint32_t mask);
    void initOtherMenuList(const NpcMenuNetMsg& reply);
    void createUI();
    void showGreeting();
    void createMenu();
    void enterGuildRaid(int raid);
    void buttonCallback(engine::Object* sender);
    void close();
    void ccbNodeCallback(bool closed);
    /// Hides, while the words stand, each control of the HUD that their sheet covers in part, and shows again those
    /// that it hid before, as after a change of the screen's size.
    void holdBackTheHudThatItCuts();
    /// Holds back the HUD's controls that show where they did not at the last judgement, and that the sheet cuts.
    void judgeTheHudShownSince();

    uint64_t npcUnitId_ = 0;
    std::string npcName_;
    std::string greeting_;
    uint16_t portrait_ = 0;
    bool dialogArrived_ = false;
    bool menuArrived_ = false;
    std::deque<NpcMenuItem> entries_;
    SceneBuilderBaseLayer* scene_ = nullptr;
    bool animating_ = false;
    /// The HUD's controls that the sheet would cut, hidden while it stands.
    hud::HeldBack heldBack_;
    /// The HUD's controls that showed at the last judgement, and where.
    struct Judged {
        engine::Weak<engine::Node> control;
        engine::Rect box;
    };
    std::vector<Judged> judged_;
    std::vector<HudControl> shown_;
    engine::Subscription resized_;
};

}  // namespace velora
