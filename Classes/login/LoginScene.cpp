/*
 * Runs the login screens, from choosing an account to entering the game. Notifications ask for a
 * page or a network step: pages are swapped by scheduled calls, steps go to the network handler,
 * which also receives the replies. A replaceable listener decides how the flow opens for the SDK
 * in use. Pages lie in two layers, full pages at the back and boxes in front. The listener is made
 * on entering and the start page opens once the transition has finished, so that order must hold.
 */
#include "Classes/login/LoginScene.h"

#include <algorithm>
#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/account/ResultParsers.h"
#include "Classes/login/flow/LoginNetMsgHandler.h"
#include "Classes/login/pages/CredentialsInput.h"
#include "Classes/login/pages/HomePage.h"
#include "Classes/login/pages/LoginNotice.h"
#include "Classes/login/pages/ServerLists.h"
#include "Classes/login/pages/UI_CreateRole.h"
#include "Classes/login/pages/UI_Queue.h"
#include "Classes/login/pages/UI_SelectRoleList.h"
#include "Classes/login/sdk/SdkHooks.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/update/download/DownLoadResources.h"
#include "Classes/update/download/LocalFiles.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {
namespace {

constexpr unsigned kTitleMusic = 5000;
constexpr int kBackLayerZ = 1;
constexpr int kFrontLayerZ = 2;
constexpr int kTopLayerZ = 100;
/// Also its z order.
constexpr int kQueueTag = 99;

enum DemoStoryState { kPlayDemoStory = 1, kSkipDemoStory = 3 };

/// Unless the update service has ruled the story out, the configuration decides.
void decideOnDemoStory() {
    PublicConst* constants = PublicConst::getInstance();
    // A story that was decided as played is looked up again on each entry to the game, while a
    // skipped one stays skipped. A missing configuration or switch counts as skip.
    if (constants->getDemoStoryState() != kSkipDemoStory) {
        const vl::IniSimpleToolA* config = GlobalConfig::addConfig("res://system.ini");
        const bool play = config && config->GetBoolValue("Switch", "SingleMode", false);
        constants->setDemoStoryState(play ? kPlayDemoStory : kSkipDemoStory);
    }
}

// Shows a notice only when the reply succeeded and its srvstate is above 0. Without content the
// notice keeps its own text. The content comes from the server, so it passes through
// buildUntrustedMarkup before it is shown.
void showMaintenanceNotice(const HttpResponsetPacket* serverState) {
    engine::log("Server state: %s", serverState->getBody().c_str());
    const ServiceReply reply(serverState);
    if (!reply.succeeded() || reply.number("srvstate") <= 0) {
        return;
    }
    LoginNotice* notice = LoginNotice::show();
    if (notice && reply.has("content")) {
        notice->setTextConent(buildUntrustedMarkup(reply.find("content")));
    }
}

}  // namespace

engine::Scene* LoginScene::createScene(int startStage) {
    // Whichever way leads here, the login that the player leaves is closed before the scene of its game goes: what
    // goes with it finds the stores that it knew and makes none, and they end as this scene enters.
    LoginSession::close();
    return engine::Scene::createWith(engine::initialised(new LoginScene(startStage), &LoginScene::init));
}

LoginScene::LoginScene(int startStage) : startStage_(startStage), handler_(engine::makeRef<LoginNetMsgHandler>(this)) {
    observeNotifications(this, &LoginScene::onNotificated);
}

LoginScene::~LoginScene() = default;

bool LoginScene::init() {
    PublicConst::getInstance()->freshTotalMemory();
    frontLayer_ = addPageLayer(kFrontLayerZ);
    backLayer_ = addPageLayer(kBackLayerZ);

    SoundController* sound = SoundController::getInstance();
    // The title music is loaded only if another piece is current, so coming back while it is set
    // does not restart it here. With the music switched off, nothing is touched.
    if (sound->getBGIndex() != kTitleMusic && GameSetData::getInstance()->isBgSound()) {
        sound->stopBGMusic();
        sound->loadBGMusic(kTitleMusic);
        sound->playBGMusic();
    }
    setKeypadEnabled(true);
    engine::Director::instance().setAnimationInterval(ConfigParameter::getInstance()->getGameFrameTime());
    DownLoadResources::getInstance(true)->initConfig(false);
    return Layer::init();
}

// Turns the vertical axis over, so that pages count y downwards from the top edge. In a window 640
// high, a child at y 100 appears at 640 - 100 = 540 in the scene's own upward axis.
engine::Node* LoginScene::addPageLayer(int zOrder) {
    engine::Node* layer = engine::create<vl::VLNode>();
    layer->setScaleY(-1);
    layer->setPosition(0, engine::Director::instance().getWinSize().height);
    addChild(layer, zOrder);
    // The overlay's lines leave what the pages show, as they leave the game's windows.
    holdsWindows(*layer);
    return layer;
}

// Finds the innermost visible window that the player faces. It starts in the front layer if that
// shows anything, else in the back one, and then goes down through windows nested in windows. Null
// means that the chosen layer shows no window.
const engine::Node* LoginScene::pageInFront() const {
    const auto lastWindowIn = [](const engine::Node* holder) -> const engine::Node* {
        if (holder == nullptr) {
            return nullptr;
        }
        const auto& children = holder->getChildren();
        // Searched from the end, because later children are drawn over earlier ones. Hidden
        // children and nodes that are not a MenuController are passed over.
        const auto shown = std::find_if(children.rbegin(), children.rend(), [](const auto& child) {
            return child->isVisible() && dynamic_cast<const MenuController*>(child.get()) != nullptr;
        });
        return shown == children.rend() ? nullptr : shown->get();
    };
    const engine::Node* page = lastWindowIn(showsABoxInFront() ? frontLayer_ : backLayer_);
    // Each round looks for a window directly inside the last one found. For a page that holds a
    // form that holds a dialog, the result is the dialog.
    for (const engine::Node* form = lastWindowIn(page); form != nullptr; form = lastWindowIn(form)) {
        page = form;
    }
    return page;
}

// Any visible child counts here, window or not. The layer is tested first, as it does not exist
// before init has made it.
bool LoginScene::showsABoxInFront() const {
    return frontLayer_ &&
           std::ranges::any_of(frontLayer_->getChildren(), [](const auto& box) { return box->isVisible(); });
}

void LoginScene::onEnter() {
    Layer::onEnter();
    // The scene of the login that ended has gone with its windows: that login's stores end, and what is asked for from
    // now on is the next login's.
    LoginSession::open();
    HomePage::releaseGameResources();
    PublicConst::getInstance()->resLimitedLevel = 0;
    PublicConst::getInstance()->freshTotalMemory();
    if (const vl::VLTexture2DManager* textures = vl::VLTexture2DManager::getInstance()) {
        textures->dumpTextureInfo();
    }
    scheduleUpdate();
    addChild(TopLayer::getInstance(), kTopLayerZ);
    // Must come before the transition finishes, since initProcessStage uses the listener without a
    // check.
    initProcessListener();
    accountData().loadFromLocal();
    Sdk_BDtongji::logEventWithDurationTime();
}

// The first page waits for the end of the transition, when the listener from onEnter is in place.
// The state asked for here comes back through processHttpPacket, which may put a maintenance
// notice over that page.
void LoginScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    DataTool::releaseDataCache();
    MainController::getInstance()->onSceneChanged();
    SoundController::getInstance()->playBGMusic();
    MainController::getInstance()->refreshUserData();
    initProcessStage();

    const PublicConst& build = *PublicConst::getInstance();
    HttpServiceController::getInstance()->getServerState(build.getAppid(), vl::PlatformHelper::getDeviceUUID(),
                                                         build.getChannelId(), build.getUpdateVer(),
                                                         build.getPlatform());
    Sdk_AppStore::showGad();
}

void LoginScene::onExit() {
    unscheduleUpdate();
    MainController::getInstance()->setClearFlag(false);
    Sdk_AppStore::hideGad();
    Layer::onExit();
    // Whenever this scene is freed, the next one's listener must keep the SDK's bridges.
    listener_.reset();
}

// The back key does not step back through the pages: whichever is shown, it offers to leave the
// game.
void LoginScene::keyBackClicked() {
    TopLayer::getInstance()->addExitGamePopup();
}

void LoginScene::initProcessListener() {
    // The old listener is destroyed before the new one is built. Plain assignment would do it the
    // other way round, and the old one's clean-up would then run after the new one's set-up.
    listener_.reset();
    switch (ThirdSdkMgr::instance()->loginTypeSdk()) {
        case kChannelLogin:
            listener_ = std::make_unique<LoginProcessListenerSDK>();
            break;
        case kAppLogin:
            listener_ = std::make_unique<LoginProcessListenerApp>();
            break;
        default:
            listener_ = std::make_unique<LoginProcessListenerOfficial>();
    }
}

// Swaps the listener for the kind that the present one names. The kind is read before the old
// listener goes, and switchModeDone runs on the new one. After onExit there is no listener, and
// the call does nothing.
void LoginScene::switchListenerMode() {
    if (listener_) {
        const int kind = listener_->switchMode();
        listener_.reset();
        listener_ = LoginProcessListenerFactory::createByType(kind);
        listener_->switchModeDone();
    }
}

// The scene only reports the stage; the listener decides what to open for it. Stages not listed,
// such as kCreateRolePage, open nothing here.
void LoginScene::initProcessStage() {
    // clang-format off
    switch (startStage_) {
        case kHomePage:       return listener_->onHomePageOpen();
        case kLoginInputPage: return listener_->onLoginInputOpen();
        case kRegisterPage:   return listener_->onRegisterInputOpen();
        case kServerListPage: return listener_->onSelectServerOpen();
        case kRoleListPage:   return listener_->onTryGetRoleList();
        default:              return;
    }
    // clang-format on
}

void LoginScene::onNotificated(NotificationMsg& notification) {
    const int type = notification.getMsgType();
    if (const auto* page = dynamic_cast<NotificationOpenLoginUI*>(&notification)) {
        openUI(page->kind);
    } else if (const auto* request = dynamic_cast<NotificationLoginNetRequest*>(&notification)) {
        // Only the step travels in the notification; the handler does the asking.
        sendRequest(request->step);
    } else if (type == NotificationFastLogin::kType || type == NotificationFastLoginFailed::kType) {
        switchListenerMode();
    }
}

void LoginScene::sendRequest(LoginStep step) {
    // Settled before the request goes out, so the state is known by the time the game answers.
    if (step == LoginStep::EnterGame) {
        decideOnDemoStory();
    }
    // clang-format off
    switch (step) {
        case LoginStep::Login:        return handler_->reqLogin();
        case LoginStep::Register:     return handler_->reqRegsiter();
        case LoginStep::FastRegister: return handler_->reqFastRegist();
        case LoginStep::SelectServer: return handler_->reqSelectServer();
        case LoginStep::RoleList:     return handler_->reqRoles();
        case LoginStep::EnterGame:    return handler_->reqEnterGame();
        case LoginStep::CancelQueue:  return handler_->reqCancelQueue();
    }
    // clang-format on
}

void LoginScene::processPacket(NetPackage* package) {
    handler_->onReceiveSocket(package);
}

void LoginScene::processHttpPacket(HttpResponsetPacket* packet) {
    // The handler sees every reply, the server state included. The notice comes after it, in
    // addition to whatever the handler does.
    handler_->onReceiveHTTP(packet);
    if (packet->getDataType() == kHttpServerState) {
        showMaintenanceNotice(packet);
    }
}

// Changes are scheduled rather than made at once, because a change removes pages, and the
// notification may have come from one of them that is still running its own code. A kind that is
// not in the table is ignored.
void LoginScene::openUI(int kind) {
    static constexpr std::pair<int, void (LoginScene::*)()> kSwitches[] = {
        {kHomePage, &LoginScene::changeToHomePage_Impl},
        {kLoginInputPage, &LoginScene::changeToLoginInput_Impl},
        {kRegisterPage, &LoginScene::changeToRegist_Impl},
        {kServerListPage, &LoginScene::changeToServerList_Impl},
        {kRoleListPage, &LoginScene::changeToSelectRole_Impl},
        {kCreateRolePage, &LoginScene::changeToCreateRole_Impl},
        {kRecommendedServersPage, &LoginScene::changeToRecommendServer_Impl},
        {kQueuePage, &LoginScene::changeToQueueUI_Impl},
        {kUserAgreementPage, &LoginScene::changeToUserAgreement_Impl},
    };
    for (const auto& [page, change] : kSwitches) {
        if (page == kind) {
            scheduleOnce(change);
        }
    }
}

// Used by the full pages: home, role list and role creation. The boxes clear the front layer at
// most, so the page behind them stays.
void LoginScene::clearPages() {
    frontLayer_->removeAllChildren();
    backLayer_->removeAllChildren();
}

void LoginScene::changeToHomePage_Impl() {
    clearPages();
    // Creation can fail, and both layers are already empty by then, so the screen stays without a
    // page.
    if (HomePage* page = HomePage::create(this)) {
        backLayer_->addChild(page);
    } else {
        engine::log("pHomePage  is  null");
        // Its layout comes from the packs: the next look at them reads each whole, in case one changed and kept its
        // size and time.
        local_files::doubtPacks();
    }
}

void LoginScene::changeToSelectRole_Impl() {
    clearPages();
    backLayer_->addChild(UI_SelectRoleList::create(this));
}

void LoginScene::changeToCreateRole_Impl() {
    clearPages();
    backLayer_->addChild(UI_CreateRole::create(this));
}

// This page and the recommended servers also end fast mode, since the player is choosing.
void LoginScene::changeToLoginInput_Impl() {
    frontLayer_->removeAllChildren();
    frontLayer_->addChild(LoginInputFactory::create(this));
    // Replaces a listener that a fast login may have switched in with the one that belongs to the
    // SDK's login type.
    initProcessListener();
}

void LoginScene::changeToRecommendServer_Impl() {
    frontLayer_->removeAllChildren();
    frontLayer_->addChild(UI_RecommendServerList::create(this));
    initProcessListener();
}

// Keeps the present listener, unlike the login input, so registering does not end fast mode.
void LoginScene::changeToRegist_Impl() {
    frontLayer_->removeAllChildren();
    frontLayer_->addChild(RegisterInputFactory::create(this));
}

void LoginScene::changeToServerList_Impl() {
    frontLayer_->removeAllChildren();
    frontLayer_->addChild(SelectServerList::create(this));
}

void LoginScene::changeToQueueUI_Impl() {
    // Queue news can come repeatedly. A queue box already shown is refreshed in place, and is
    // found by its tag; anything else in front gives way to a new one.
    if (auto* shown = frontLayer_->getChildByTag<UI_Queue>(kQueueTag)) {
        shown->refreshContent();
    } else {
        frontLayer_->removeAllChildren();
        frontLayer_->addChild(UI_Queue::create(this), kQueueTag, kQueueTag);
    }
}

void LoginScene::changeToUserAgreement_Impl() {
    // Nothing is removed first: the agreement lies over the box it was opened from, which is still
    // there with its input once the agreement closes.
    frontLayer_->addChild(UserAgreementUI::create());
}

}  // namespace velora
