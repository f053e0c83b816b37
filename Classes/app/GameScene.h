#pragma once

#include <cstdint>
#include <string>

#include "Classes/app/DataProcess.h"
#include "Classes/app/GameFunInterface.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/login/sdk/SdkBridges.h"
#include "platform/engine/scene/Scene.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class Layer;
}
namespace ui {
class VLFormBase;
}

namespace velora {

class EffectManage;
class GameWorld;
class MainUI;
class NotificationShowMainMenuUIState;
class PopUpUIBase;

/// The scene of the running game, made anew for each map. It holds the world, the HUD, the open windows and the
/// overlay, pumps the network, and deals with a lost connection. Its layers exist from the end of its entry transition.
class GameScene : public engine::Scene,
                  private DataProcess,
                  public ui::ActionListener,
                  public WaitingListener,
                  public GameFunInterface,
                  public VLMessageListener,
                  public Sdk2GameBridge_Logic {
public:
    /// The tags of the scene's own children.
    static constexpr int kMapInfoTag = 5;
    static constexpr int kCountDownTag = 6;
    static constexpr int kBlackScreenTag = 23;

    /// Makes the scene that `getInstance` gives from then on.
    static GameScene* scene();
    /// Null while there is none.
    static GameScene* getInstance();

    GameScene();
    ~GameScene() override;

    GameWorld* getGameWorld() const { return gameWorld_; }
    /// The parent of the open windows.
    ui::VLFormBase* getGameMenu() const { return gameMenu_; }
    MainUI* getMainUI() const { return mainUI_; }
    engine::Layer* getGameLayer() const { return gameLayer_; }

    // Windows

    /// Null is ignored, so the result of a factory can be passed as it is.
    void addUIComponent(engine::Node* window, bool hidesOthers = false) override;
    void addUIComponent(engine::Node* window, int zOrder, int tag, bool hidesOthers);
    bool isOpenUI() const;
    /// They go in the next frame.
    void removeAllUIComponent() override;
    void addQueMsgAtTopLayer(PopUpUIBase* popUp);
    void createSocialUI();
    void createMailUI();
    void onReqGotoUIShop() override;

    // The HUD and the main menu

    /// What a new touch would take among the parts laid over the world and under the windows, the front first: a
    /// battle map's panel, then the HUD. Null where none would. It asks and changes nothing.
    engine::Node* takerUnderTheWindows(const engine::Touch& touch) const;
    /// Gives a new touch to that taker, which acts on it.
    void beginTouchUnderTheWindows(engine::Touch* touch, const engine::Node* taker) const;
    /// Whether the node is one of those parts or lies inside one.
    bool isUnderTheWindows(const engine::Node* node) const;

    void hideAllUI(bool visible) override;
    void showMoveAndSkillUI(bool visible) override;
    /// Type 9 is the hero's runes; the others are parts of the HUD.
    void setGameMainUIVisible(int type, bool visible);
    void setLayerVisible(bool visible);
    void showMainMenu() override;
    void mainMenuClosed() override;
    uint8_t getIsShowMainMenuUI() const { return mainMenuShown_; }
    void setIsShowMainMenuUI(uint8_t shown) { mainMenuShown_ = shown; }
    bool isNeedHideActivityBoad() const;

    // Overlays

    /// A count below 1 removes the countdown; one that is running stays as it is.
    void createCountDown(int count, int x, int y);
    /// Replaces the node given before.
    void createMapInfo(engine::Node* node);
    /// Made on first use.
    EffectManage* getEffectManage();
    void addEffect(int kind, int value);
    /// Where the results that play over the screen lie on it now, as "Quest complete": the banner that greets the
    /// player on a map waits while one plays, and the names of the world keep clear of them.
    std::vector<engine::Rect> resultsOnScreen() const;
    /// The open windows and dialogs that the player sees, as an NPC's, and what the top layer shows over them: its
    /// dialogs, as an invitation, and the overlay's lines; and the notice banner at the top, over all of them, whose
    /// frame shows only while a notice does. The names of the world give way to them as to the HUD.
    /// Filled into `windows`, emptied first, so that a caller in every frame keeps its room and allocates nothing.
    void windowsOnScreen(std::vector<const engine::Node*>& windows) const;
    void closeBlackScreen();
    /// A rolling notice.
    void postMessage(const std::string& text, bool flag, int kind);
    /// A line of the chat's system channel as a rolling notice, under the same rule as the other notices.
    void postChatLine(const std::string& text, int kind);
    void addPlayerHelpLayer(engine::Node* node, int zOrder);
    void addWeatherLayer(engine::Node* node);
    void showChangeMapPrompt(int type);
    /// Opens the window that was chosen for after the change of map.
    void autoOpenGameUI();

    /// Scripts may call these; there is nothing to do.
    void setCornerLabel(int, int) {}
    void initGameScene() {}
    void openExitPopNode() {}

    // The connection (GameSceneConnection.cpp)

    void processPacket(NetPackage* package) override;
    void pingServer(float);
    /// Both offer to reconnect or to go back to the login scene.
    void createExitToLoginUI(const std::string& text);
    void createFastConnentUI(const std::string& text) { createExitToLoginUI(text); }
    /// Offers only the login scene.
    void createExitToLoginUI2(const std::string& text);
    /// Goes through the login again without leaving the scene.
    void fastConnect();
    void reconnectDataReset();
    void reconnectedDataInit();
    void overTimeResult(int type) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void visit() override;

private:
    /// The answers to the offer of skipping the opening story.
    static constexpr const char* kSkipStory = "story_skip";
    static constexpr const char* kContinueStory = "story_continue";

    /// The packages and replies that came since the last time, unless the game plays on its own.
    void takeInData(float seconds);
    void tick(float seconds);
    void buildLayers();
    void addBattlePanel();
    void addAttackWarning();
    void greetMap();
    void onMainMenuState(NotificationShowMainMenuUIState& notification);

    void checkConnection();
    void reportLoss(int closeResult);
    void onServerSelected(NetPackage& package);
    void onClientValidated();
    void answerLoss(bool reconnect);

    engine::Layer* gameLayer_ = nullptr;
    GameWorld* gameWorld_ = nullptr;
    ui::VLFormBase* gameMenu_ = nullptr;
    MainUI* mainUI_ = nullptr;
    EffectManage* effectManage_ = nullptr;
    uint8_t mainMenuShown_ = 0;
    /// The server has put the player out; later failures to connect are not reported.
    bool putOut_ = false;
};

/// Opens a window in the game scene, if there is one of each: `openWindow(LanternUI::create());`.
void openWindow(engine::Node* window);

}  // namespace velora
