#include "Classes/app/MainController.h"

#include "Classes/app/ExitGameNetMsg.h"
#include "Classes/app/GameScene.h"
#include "Classes/app/LoadingScene.h"
#include "Classes/app/LogoScene.h"
#include "Classes/app/Session.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/app/config/AntiAliasTextureSetter.h"
#include "Classes/app/config/CookiePool.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/VideoPlayScene.h"
#include "Classes/arena/BraveHallsLoadingScene.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/login/LoginScene.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/ServiceEndpoint.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "Classes/update/scenes/DownloadScene.h"
#include "Classes/update/scenes/SlicedDownloadScene.h"
#include "Classes/update/scenes/UpdateScene.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "platform/engine/services/Settings.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/SimpleMessageBox.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/files/FileControl.h"

namespace velora {
namespace {

using engine::Director;

constexpr const char* kWritableFolder = "tarvo3";
constexpr const char* kMessageBoxLayout = "res://ui_messageBox.gui.xml";
constexpr int kUiMegabytes = 30;
constexpr int kUiReleasePercent = 80;
/// The ground that a window drawn over the whole screen stands on, in place of the world that it hides. Plain black
/// left bands of nothing beside a window wherever the screen's shape is not the window's: the sides of a wide phone's.
constexpr const char* kWindowGround = "res://ui_edit/res/theme/ground.png";

/// Holds the timers and actions of a whole tree; a node that enters another scene runs again.
void stopTree(engine::Node& node) {
    node.pauseTimersAndActions();
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        stopTree(*child);
    }
}

/// Null for a state that has no scene.
engine::Scene* createScene(GAMESTATE state) {
    switch (state) {
        case GAMESTATE_LOGO:
            return engine::Transition::zoomFlip(1.5f, LogoScene::scene());
        case GAMESTATE_LOGIN:
            return LoginScene::createScene(MainController::kHomePage);
        case GAMESTATE_LOADING:
            return engine::Transition::fade(1.0f, LoadingScene::scene());
        case GAMESTATE_GAME:
            return engine::Transition::fade(1.0f, GameScene::scene());
        case GAMESTATE_DOWN_LOAD:
            return DownloadScene::scene();
        case GAMESTATE_UPDATE:
            return UpdateScene::scene();
        case GAMESTATE_SLICED_DOWNLOAD:
            return SlicedDownloadScene::createScene();
        case GAMESTATE_LOADING_BRAVEHALLS:
            return BraveHallsLoadingScene::scene();
        case GAMESTATE_VIDEO:
            return VideoPlayScene::scene();
    }
    return nullptr;
}

/// The run holds the record's one reference, and the static field shows it, as scripts need a plain pointer.
void endUserData(UserData* record) {
    if (MainController::userData == record) {
        MainController::userData = nullptr;
    }
    record->release();
}

/// The screens' decoder lasts as long as the scenes that it decodes: one run.
void holdScreens() {
    RunSession::hold<ui::UEEditDecode>(
        RunStore::screens, [] { return ui::UEEditDecode::getInstance(); }, nullptr,
        [](ui::UEEditDecode*) { ui::UEEditDecode::destoryInstance(); });
}

// Given as the library loads, before anything can ask for a decoder: one asked for before the controller exists is the
// run's too.
[[maybe_unused]] const bool kScreensHeld = (ui::UEEditDecode::setKeeper(&holdScreens), true);

}  // namespace

UserData* MainController::userData = nullptr;

MainController* MainController::getInstance() {
    // Held by the run, which the game never ends: at exit, the singletons that its members would take leave of may
    // have gone already.
    return RunSession::hold<MainController>(RunStore::controller, [] { return new MainController; });
}

MainController* MainController::existing() {
    return RunSession::existing<MainController>(RunStore::controller);
}

MainController::MainController()
    : accountData_(std::make_unique<AccountData>()), socketController_(std::make_unique<SocketController>()) {
    refreshUserData();
    NetHandler::instance()->setSocketController(socketController_.get());
    NewSendHandler::createNewSendHandler();
    engine::settings::onSaveFailed([](engine::files::WriteResult saved) { tellDataNotSaved(saved.error); });
}

MainController::~MainController() {
    if (NetHandler* scripts = RunSession::existing<NetHandler>(RunStore::scriptHandlers)) {
        scripts->setSocketController(nullptr);  // the connection goes with the controller
    }
    engine::settings::onSaveFailed(nullptr);
    FastProtect::purge();
}

engine::Scene* MainController::initialScene() {
    engine::Scene* scene = createScene(GAMESTATE_UPDATE);
    state_ = GAMESTATE_UPDATE;
    UtilExt::readConfig();
    initGameEnv();
    // A kill while saving may have left the draft of any file; none is of use to this run. Swept once the game's
    // folder on the card is known, and before the update scene has run: a write under way waits for the sweep. Of the
    // files that the game keeps, only a voice clip that its sender named so ends as a draft does: it is fetched again.
    vl::FileControl::removeDrafts();
    return scene;
}

bool MainController::initGameEnv() {
    vl::FileControl::setWriteablePathInSD(kWritableFolder);
    ui::UIResourcesManage::sharedResManage()->setMaxMemory(kUiMegabytes);
    ui::UIResourcesManage::sharedResManage()->setReleaseProportion(kUiReleasePercent);
    ui::SimpleMessageBox::setConfigName(kMessageBoxLayout);
    ui::SimpleMessageBox::setUEName("msgbox_leftbtn", "msgbox_rightbtn", "msgbox_centerbtn", "neikuang", "title");
    ui::UESurfaceNode::setBackBlackImgPath(kWindowGround);
    ThirdSdkMgr::instance()->initSdk(PublicConst::getInstance()->getAppid(),
                                     PublicConst::getInstance()->getChannelId());
    AntiAliasTextureSetter::setAllAntiAliasTexture();
    ui::UEEditDecode::getInstance()->setAutoReleseRes(false);
    return true;
}

void MainController::changeScene(GAMESTATE state) {
    socketController_->setCanGetPackege(false);
    if (std::exchange(state_, state) == state) {
        return;
    }
    if (state == GAMESTATE_SLICED_DOWNLOAD) {
        NewSendHandler::sendNetMsg(new ExitGameNetMsg);
    }
    if (engine::Scene* scene = createScene(state)) {
        Director::instance().replaceScene(scene);
    }
}

void MainController::onSceneChanged() {
    socketController_->setCanGetPackege(true);
}

void MainController::backToLoginScene(int page) {
    // The game stops first: until the login scene replaces it, its world and windows would go on acting for the login
    // that ends.
    if (engine::Scene* game = Director::instance().getRunningScene()) {
        stopTree(*game);
    }
    // The login ends here, before its link, and nothing more is made for it (the login scene closes it too, on every
    // way there). Its stores (the chat first, then the banner, and every other, the waiting guides among them) end
    // only as the login scene enters and opens the next login: by then the director has taken the game's scene off the
    // stage, and that scene has gone with its windows, which took their leave of the stores that they knew. So none of
    // them, whichever it is, asks for a store of a login that has ended.
    LoginSession::close();
    // The login's link and connection end with it, also on the way back to the role list: since replies name no
    // request, one still on its way would be read by the next login as its own. What it asked is answered by nothing
    // that the next one reads, whoever still waits for it hears so (nothing that it lost is asked again for a closed
    // login), and the next login connects anew.
    closeConnect();
    NewSendHandler::cleanAllNetMsg();
    socketController_->setCanGetPackege(false);
    state_ = GAMESTATE_LOGIN;
    clearFlag_ = true;
    if (page == kHomePage) {
        accountData_->clearCurLoginInfo();
    }
    Director::instance().replaceScene(LoginScene::createScene(page));
}

void MainController::refreshUserData() {
    userData = new UserData;  // shown before the last one goes, which may still ask for it as it ends
    RunSession::drop(RunStore::playerRecord);
    RunSession::hold<UserData>(RunStore::playerRecord, [] { return userData; }, nullptr, &endUserData);
}

void MainController::exitGame() {
    if (!ThirdSdkMgr::instance()->exitSdk()) {
        Director::instance().end();
    }
}

void MainController::checkConnAddress() {
    const ServiceEndpoint endpoint = ServiceEndpoint::load();
    accountData_->getCurrentLoginServerInfo()->setServerIP(endpoint.address);
    accountData_->getCurrentLoginServerInfo()->setPort(endpoint.port);
}

void MainController::netConnect() {
    checkConnAddress();
    if (!socketController_->getNetWork()) {
        const UserServerInfo* server = accountData_->getCurrentLoginServerInfo();
        socketController_->connect(server->getServerIP(), server->getPort(), 0);
    }
}

void MainController::shortConnect() {
    netConnect();
    SendHandler::macInfo(0, vl::PlatformHelper::getDeviceUUID(), 0);
}

void MainController::closeConnect() {
    socketController_->closeCurrentConnect();
}

void MainController::socketReConnect(const std::string& host, uint16_t port, uint32_t serverId) {
    socketController_->reConnect(host, port, serverId);
}

void MainController::onReqLogout() {
    NewSendHandler::sendNetMsg(new ExitGameNetMsg);
}

void MainController::onReqExit() {
    Director::instance().end();
}

void DataTool::releaseDataCache() {
    CookiePool::purge();
    StrengthenCache::purge();
}

}  // namespace velora
