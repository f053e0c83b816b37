#pragma once

#include <memory>
#include <string>

#include "Classes/app/DataProcess.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/sdk/SdkBridges.h"
#include "Classes/update/scenes/UpdateLayer.h"

namespace vl {
class AttributedString;
}

/// What the update service says about the servers and this client, under the names of its reply's elements.
struct ServerStateInfo {
    /// 1 if the client is accepted; otherwise `message` says why not.
    int32_t status = 0;
    /// 1 if a newer client is required, 2 if one is offered.
    int32_t isupdate = 0;
    std::string updateurl;
    int32_t srvstate = 0;
    std::string starttime;
    std::string endtime;
    std::string bbsurl;
    std::shared_ptr<vl::AttributedString> content;
    std::string message;
};

namespace velora {

/// The host's installer of new clients.
class UpdateController {
public:
    static constexpr const char* kJavaClass = "com/tarvo2/tools/VLUpdate";

    /// The code for `UpdateScene::showCheckInfo`.
    static int checkWithPlatform(bool forced) { return forced ? 0 : 1; }
    /// The host reports the end through `UpdateScene::updateFinish`, on the GL thread.
    static void doUpdate(const std::string& url);
};

/// The first scene. It asks whether this client may play, offers a newer one, and then has the resources checked.
class UpdateScene : public UpdateLayer, public DataProcess, public WaitingListener, public Sdk2GameBridge_Update {
public:
    static engine::Scene* scene() { return sceneAround(create()); }
    static UpdateScene* create() { return engine::create<UpdateScene>(); }
    /// Null while there is none.
    static UpdateScene* getInstance();

    UpdateScene();
    ~UpdateScene() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float seconds) override;

    void checkUpdate();
    /// This also applies the switches that the reply holds for the rest of the game.
    static ServerStateInfo parserServerState(const std::string& body);
    void doUpdate();
    /// 0 requires the new client, and 1 offers it.
    void showCheckInfo(int code);
    void readyToChangeScene() { readyToLeave_ = true; }
    void updateFinish(int /*result*/) { checkUpdate(); }
    virtual void forceUpdateCancelSdk();

    void processPacket(NetPackage* package) override;
    void processHttpPacket(HttpResponsetPacket* packet) override;
    void overTimeResult(int type) override;
    void onReqUpdateFinish() override { readyToChangeScene(); }

private:
    void onAnswer(int tag, Button button) override;
    bool staysOpen(int tag, Button button) const override;

    void addBackground();
    void offerUpdate(int kind);
    void showRefusal(const std::string& reason);
    void leaveOnceDecided();
    void watchConnection();

    ServerStateInfo serverState_;
    std::string updateUrl_;
    bool readyToLeave_ = false;
};

}  // namespace velora
