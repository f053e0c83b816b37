#pragma once

#include <memory>

#include "Classes/app/DataProcess.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/login/flow/LoginProcessListener.h"
#include "platform/engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace velora {

class LoginNetMsgHandler;

/// Shows the login pages, whole screens behind and windows in front, and turns what the current listener asks for into
/// page switches and requests. See docs/login.md.
class LoginScene : public engine::Layer, public DataProcess, public LoginProcessListenerGetter {
public:
    /// `startStage` is one of the first five `LoginPage`s; the role list is fetched before it is shown. Closes the
    /// login that the player leaves (`LoginSession::close`), on every way to the login scene; it opens the next as it
    /// enters. The way back from the game is `MainController::backToLoginScene`.
    static engine::Scene* createScene(int startStage);

    explicit LoginScene(int startStage);
    ~LoginScene() override;

    LoginProcessListenerBase* get() override { return listener_.get(); }
    /// The box in front, else the page behind, or the form that either shows over itself.
    const engine::Node* pageInFront() const override;
    /// The page comes in the next tick, and so never inside the touch or the reply that asked for it.
    void openUI(int kind);
    /// Whether a box, such as that of a new account, stands in front of the page behind it.
    bool showsABoxInFront() const;
    void sendRequest(LoginStep step);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float seconds) override { processAllData(seconds); }
    void keyBackClicked() override;
    void processPacket(NetPackage* package) override;
    void processHttpPacket(HttpResponsetPacket* packet) override;

private:
    engine::Node* addPageLayer(int zOrder);
    void initProcessListener();
    void initProcessStage();
    void onNotificated(NotificationMsg& notification);
    void switchListenerMode();

    void changeToHomePage_Impl();
    void changeToLoginInput_Impl();
    void changeToRegist_Impl();
    void changeToServerList_Impl();
    void changeToSelectRole_Impl();
    void changeToCreateRole_Impl();
    void changeToRecommendServer_Impl();
    void changeToQueueUI_Impl();
    void changeToUserAgreement_Impl();
    void clearPages();

    int startStage_;
    engine::Node* backLayer_ = nullptr;
    engine::Node* frontLayer_ = nullptr;
    std::unique_ptr<LoginProcessListenerBase> listener_;
    engine::Ref<LoginNetMsgHandler> handler_;
};

}  // namespace velora
