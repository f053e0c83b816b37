#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/login/sdk/SdkBridges.h"
#include "platform/engine/base/Object.h"

namespace engine {
class Scene;
}

namespace velora {

class AccountData;
class SocketController;
class UserData;

/// The top-level scenes. Scripts use these names.
enum GAMESTATE : int32_t {
    GAMESTATE_LOGO = 0,
    GAMESTATE_LOGIN = 1,
    GAMESTATE_LOADING = 2,
    GAMESTATE_GAME = 3,
    GAMESTATE_DOWN_LOAD = 4,
    GAMESTATE_UPDATE = 5,
    GAMESTATE_SLICED_DOWNLOAD = 6,
    GAMESTATE_LOADING_BRAVEHALLS = 7,
    GAMESTATE_VIDEO = 8,
};

/// Is asked to move the game's connection to another server.
class NetWorkListener {
public:
    virtual ~NetWorkListener() = default;
    virtual void socketReConnect(const std::string& host, uint16_t port, uint32_t serverId) = 0;
    virtual void socketDisConnect() = 0;
};

/// Owns what lasts from scene to scene (the player's record, the account and the connection) and switches the scenes.
class MainController : public engine::Object,
                       public NetWorkListener,
                       public Sdk2GameBridge_Logout,
                       public Sdk2GameBridge_Exit {
public:
    /// The pages on which the login scene can start.
    static constexpr int kHomePage = 1;
    static constexpr int kRolePage = 5;

    /// Replaced at each login, so never keep the pointer.
    static UserData* userData;

    static MainController* getInstance();
    /// Null until `getInstance` has made it.
    static MainController* existing();
    ~MainController() override;

    /// Reads the configuration, prepares the environment and gives the first scene. Once, at start.
    engine::Scene* initialScene();
    bool initGameEnv();

    /// Holds back received packages, even if the state stays the same, until a scene calls `onSceneChanged`.
    void changeScene(GAMESTATE state);
    void onSceneChanged();
    GAMESTATE getGameSceneIndex() const { return state_; }
    /// Leaves the game and closes the login, whose stores (`LoginSession`) end once the game's scene has gone with its
    /// windows, as the login scene enters. The home page also forgets the current login.
    void backToLoginScene(int page);
    /// Set on the way back to the login scene.
    bool getClearFlag() const { return clearFlag_; }
    void setClearFlag(bool clear) { clearFlag_ = clear; }
    static void refreshUserData();
    /// The channel may run an exit flow of its own instead.
    void exitGame();

    AccountData* getAccountData() const { return accountData_.get(); }
    SocketController* getSocketController() const { return socketController_.get(); }

    /// Copies the login server's address from the configuration into the account data.
    void checkConnAddress();
    /// Connects to the login server unless there is a connection.
    void netConnect();
    /// Connects and introduces the device.
    void shortConnect();
    void closeConnect();
    void socketReConnect(const std::string& host, uint16_t port, uint32_t serverId) override;
    void socketDisConnect() override {}

    void onReqLogout() override;
    void onReqExit() override;

private:
    MainController();

    GAMESTATE state_ = GAMESTATE_LOGO;
    std::unique_ptr<AccountData> accountData_;
    std::unique_ptr<SocketController> socketController_;
    bool clearFlag_ = false;
};

/// Looks after the caches that belong to one login.
class DataTool {
public:
    static void releaseDataCache();
};

}  // namespace velora
