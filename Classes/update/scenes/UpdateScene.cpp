/*
 * Runs the start-up check of the client's version and moves on to the next scene. Once the entry
 * transition ends, the question goes out over HTTP or the socket, or is left to the SDK, and a
 * wait is shown meanwhile. Either reply comes down to an address in updateUrl_ and a kind, which
 * offerUpdate turns into a box or into readyToLeave_. A timer polls all the while: it watches the
 * connection until readyToLeave_ is set, and from then on asks the download code which scene comes
 * next. For a socket login the connection must be opened before the question is sent.
 */
#include "Classes/update/scenes/UpdateScene.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/VideoPlay.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NetPackage.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/update/download/DownLoadResources.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"
#include "platform/java/Java.h"
#include "ui/decoder/ScreenCover.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {
namespace {

constexpr const char* kBackground = "res://fonts/Default.png";
constexpr uint32_t kVersionColor = 0x33FFFF;
constexpr int kOverlayZOrder = 20;
constexpr float kTickSeconds = 0.1f;

// With any other login type, checkUpdate sends nothing and starts no wait.
enum LoginType { kLoginOverHttp = 0, kLoginOverSocket = 1 };
constexpr uint16_t kUpdateReply = 0x1042;
constexpr float kReplySeconds = 30;
constexpr int kClientAccepted = 1;
// The reply's kinds are one higher than the box tags: kind 1 becomes box 0 through
// checkWithPlatform(true), kind 2 becomes box 1, and any other kind lets the player go on.
enum UpdateKind { kUpdateRequired = 1, kUpdateOffered = 2 };
constexpr int kDemoStorySkipped = 3;

// The first two must equal the codes that checkWithPlatform returns, because showCheckInfo uses
// its code as the tag of the box. The tag comes back in staysOpen and onAnswer.
enum Box { kRequiredBox = 0, kOfferedBox = 1, kRefusedBox = 2, kNoReplyBox = 3 };
constexpr TextId kRequiredText{TextTable::Download, 25};
constexpr TextId kNoReplyText{TextTable::Download, 27};
constexpr TextId kOfferedText{TextTable::Download, 29};

UpdateScene* instance = nullptr;

void applyAdvertisementSwitch(const vl::XMLNode& element) {
    // Only the first character counts: "1" and "12" both give 1, while an empty value or a letter
    // gives 0.
    const char first = element.getValue().empty() ? '0' : element.getValue().front();
    const int show = first >= '0' && first <= '9' ? first - '0' : 0;
    engine::log("open ===%d,----%d", show, static_cast<int>(element.getValueAsHexU32()));
    PublicConst::getInstance()->setShowIad(show);
}

/// The elements of the reply that are meant for other parts of the game.
constexpr struct {
    // A child of the reply's root. If the reply lacks it, parserServerState does not call the
    // function, and the setting stays as it was.
    const char* name;
    void (*apply)(const vl::XMLNode&);
} kSwitches[] = {
    {"restype", [](const vl::XMLNode& e) { ResourceData::getInstnce()->setISDownLoadAll(e.getValueAsInt() == 1); }},
    {"update_version_url", [](const vl::XMLNode& e) { DownLoadResources::setVersionAddress(e.getValue()); }},
    {"ifhd", [](const vl::XMLNode& e) { DownLoadResources::choices().forceHDResFlag = e.getValueAsInt() == 1; }},
    {"if_lead",
     [](const vl::XMLNode& e) {
         // Only 0 acts. Another value leaves the demo story's state alone rather than setting it
         // back.
         if (e.getValueAsInt() == 0) {
             PublicConst::getInstance()->setDemoStoryState(kDemoStorySkipped);
         }
     }},
    {"if_cg", [](const vl::XMLNode& e) { VideoPlay::getInstance()->setPlaySkip(e.getValueAsInt() == 0); }},
    {"appadcheck", applyAdvertisementSwitch},
};

void closeWait() {
    TopMessage::getInstance()->closeNetWaiting();
}

}  // namespace

void UpdateController::doUpdate(const std::string& url) {
    // A call that fails is only logged: no box tells the player, and the caller does not learn of
    // it.
    if (!java::tryCall(kJavaClass, "updateApk", url)) {
        engine::log("error to get methodInfo : VLUpdate.updateApk()");
    }
}

UpdateScene* UpdateScene::getInstance() {
    return instance;
}

UpdateScene::UpdateScene() {
    // The SDK manager gets a plain pointer to this scene, so the destructor has to take it back.
    ThirdSdkMgr::instance()->setUpdateBridge(this);
    instance = this;
}

UpdateScene::~UpdateScene() {
    instance = nullptr;
    // checkUpdate gives this scene to the overlay as the listener of its wait, so it must be
    // withdrawn before the object is gone. There may be no overlay left by now, hence the check
    // for null.
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->removeListener(this);
    }
    ThirdSdkMgr::instance()->setUpdateBridge(nullptr);
}

bool UpdateScene::init() {
    engine::log("before UpdateScene::init dl1.png,(%d)", PublicConst::getInstance()->getFreeMemory());
    if (!UpdateLayer::init()) {
        return false;
    }
    ConfigParameter::getInstance();
    addBackground();

    const engine::Size screen = getContentSize();
    engine::Label* version = borderedLabel(PublicConst::getInstance()->getShowVer(), kVersionColor);
    // The anchor's x of 1 holds the label by its right edge at the screen's full width, so a
    // longer version text grows to the left.
    addUpright(this, version, {screen.width, screen.height})->setAnchorPoint({1, 0});

    TopMessage* overlay = TopMessage::create();
    overlay->setThisSize(screen);
    overlay->setPosition(ui::UEEditDecode::getRealOffetPoint());
    addChild(overlay, kOverlayZOrder);

    // This drives all the polling, ten times a second, until leaveOnceDecided unschedules it.
    schedule(&UpdateScene::update, kTickSeconds);
    engine::log("after UpdateScene::init dl1.png,(%d)", PublicConst::getInstance()->getFreeMemory());
    return true;
}

void UpdateScene::addBackground() {
    const engine::Size screen = getContentSize();
    // Without the picture there is nothing to stretch, and the scene carries on without a
    // background.
    if (engine::Sprite* picture = addUpright(this, ui::UIResourcesManage::create(kBackground), screen.center())) {
        ui::coverScreen(*picture, ui::Fit::Stretch);
    }
}

// The check starts here and not in init, so that neither a box nor the change to the next scene
// can fall into the entry transition.
void UpdateScene::onEnterTransitionDidFinish() {
    UpdateLayer::onEnterTransitionDidFinish();
    if (PublicConst::getInstance()->getLoginType() == kLoginOverSocket) {
        MainController::getInstance()->shortConnect();
    }
    MainController::getInstance()->onSceneChanged();
    checkUpdate();
}

// updateFinish calls this again after an installation, so it has to bear repeating: each round
// starts its own wait, and the new reply replaces the stored address.
void UpdateScene::checkUpdate() {
    const PublicConst& client = *PublicConst::getInstance();
    if (client.getLoginType() == kLoginOverHttp) {
        HttpServiceController::getInstance()->getServerState(client.getAppid(), vl::PlatformHelper::getDeviceUUID(),
                                                             client.getChannelId(), client.getUpdateVer(),
                                                             client.getPlatform());
    } else if (client.getLoginType() == kLoginOverSocket && !ThirdSdkMgr::instance()->updateSdk()) {
        SendHandler::checkUpdate(client.getUpdateVer(), client.getPlatform(),
                                 static_cast<int16_t>(client.getChannelId()));
    } else {
        // Reached when the SDK has taken the check over or the login type is neither of the two.
        // No reply is due then, and a wait would end in the box about a missing one.
        return;
    }
    // The HTTP question waits under the socket reply's type as well, so overTimeResult has one
    // type to recognise for both.
    TopMessage::getInstance()->setNetWaiting(kUpdateReply, false, this, kReplySeconds);
}

ServerStateInfo UpdateScene::parserServerState(const std::string& body) {
    engine::log("%s", body.c_str());
    const std::unique_ptr<vl::XMLNode> root = vl::XMLNode::parseFromText(body);
    if (!root) {
        // The default status is 0, not kClientAccepted, so a body that does not parse ends in
        // processHttpPacket as a refusal with an empty message.
        return {};
    }
    for (const auto& [name, apply] : kSwitches) {
        if (const vl::XMLNode* element = root->findChild(name)) {
            apply(*element);
        }
    }

    // An absent element is read as this empty one, which spares each field below a check for null.
    // The lambda hands out its address, so it has to live until the result is built.
    const vl::XMLNode missing("");
    const auto child = [&](const char* name) {
        const vl::XMLNode* element = root->findChild(name);
        return element ? element : &missing;
    };
    const vl::XMLNode* content = root->findChild("content");
    // The designators must keep the order in which ServerStateInfo declares its members, or this
    // does not compile.
    return {
        .status = child("status")->getValueAsInt(),
        .isupdate = child("isupdate")->getValueAsInt(),
        .updateurl = child("updateurl")->getValue(),
        .srvstate = child("srvstate")->getValueAsInt(),
        .starttime = child("starttime")->getValue(),
        .endtime = child("endtime")->getValue(),
        .bbsurl = child("bbsurl")->getValue(),
        .content = buildUntrustedMarkup(content),
        .message = child("message")->getValue(),
    };
}

void UpdateScene::processHttpPacket(HttpResponsetPacket* packet) {
    // A reply of another type leaves the wait and the connection as they are.
    if (packet->getDataType() != kHttpServerState) {
        return;
    }
    serverState_ = parserServerState(packet->getBody());
    closeWait();
    if (serverState_.status == kClientAccepted) {
        doUpdate();
    } else {
        showRefusal(serverState_.message);
    }
    MainController::getInstance()->closeConnect();
}

void UpdateScene::processPacket(NetPackage* package) {
    engine::log("UpdateScene receive %x  result=%d", package->getType(), package->getResult());
    if (package->getType() != kUpdateReply) {
        return;
    }
    closeWait();
    // After a result of 0 come the address and then one byte with the kind; after any other result
    // comes the reason as text. Popping consumes the package, so the address must be taken before
    // the kind.
    if (package->getResult() != 0) {
        showRefusal(package->popString());
    } else {
        updateUrl_ = package->popString();
        offerUpdate(package->popAnByte());
    }
    MainController::getInstance()->closeConnect();
}

void UpdateScene::doUpdate() {
    // The SDK is asked first. If it takes the update over, the address and kind of the reply go
    // unused, and the scene can still leave through onReqUpdateFinish.
    if (!ThirdSdkMgr::instance()->updateSdk()) {
        updateUrl_ = serverState_.updateurl;
        offerUpdate(serverState_.isupdate);
    }
}

void UpdateScene::offerUpdate(int kind) {
    if (kind == kUpdateRequired || kind == kUpdateOffered) {
        showCheckInfo(UpdateController::checkWithPlatform(kind == kUpdateRequired));
    } else {
        readyToChangeScene();
    }
}

void UpdateScene::showCheckInfo(int code) {
    // After a failed installation the question is asked again, while the box that requires it is still open.
    if ((code == kRequiredBox || code == kOfferedBox) && !hasBox(code)) {
        ask(code, (code == kRequiredBox ? kRequiredText : kOfferedText).text());
    }
}

void UpdateScene::showRefusal(const std::string& reason) {
    tell(kRefusedBox, reason, {kCancelPicture, ""});
}

void UpdateScene::overTimeResult(int type) {
    // Reached both from the overlay's wait and from watchConnection, so a slow server and a lost
    // connection show the same box.
    if (type == kUpdateReply) {
        tell(kNoReplyBox, kNoReplyText.text());
    }
}

void UpdateScene::forceUpdateCancelSdk() {
    MainController::getInstance()->exitGame();
}

bool UpdateScene::staysOpen(int tag, Button button) const {
    // The required box stays while the installer runs, so the player can press again but not get
    // past it. Because it stays, hasBox also keeps showCheckInfo from putting a second one on top
    // after a failed installation.
    return tag == kRequiredBox && button == Button::Left;
}

void UpdateScene::onAnswer(int tag, Button button) {
    // Left is tested before the tag. Any other button passes over an offered update but ends the
    // game on the remaining boxes, so a required update cannot be declined.
    if (button == Button::Left) {
        UpdateController::doUpdate(updateUrl_);
    } else if (tag == kOfferedBox) {
        readyToChangeScene();
    } else {
        MainController::getInstance()->exitGame();
    }
}

void UpdateScene::update(float seconds) {
    processAllData(seconds);
    // Once the scene is ready to leave, the connection is no longer watched, so a socket that
    // closes now cannot raise the no-reply box.
    if (readyToLeave_) {
        leaveOnceDecided();
    } else {
        watchConnection();
    }
}

void UpdateScene::leaveOnceDecided() {
    // Passing false only looks for the object. initConfig therefore runs on the first tick alone,
    // and later ticks poll the object made then.
    if (!DownLoadResources::getInstance(false)) {
        DownLoadResources::getInstance(true)->initConfig(true);
    }
    const int next = DownLoadResources::getInstance(true)->getNextScene();
    // The flag and the timer are left as they are, so the next tick asks again.
    if (next == DownLoadResources::kUndecided) {
        return;
    }
    closeWait();
    // The polling ends before the change of scene is asked for; a further tick could otherwise ask
    // for it a second time.
    readyToLeave_ = false;
    unschedule(&UpdateScene::update);
    if (next == DownLoadResources::kMounted) {
        MainController::getInstance()->changeScene(GAMESTATE_VIDEO);
        // On the other branch the object is kept, with its configuration already started, for the
        // downloading that follows.
        DownLoadResources::destroyInstance();
    } else {
        MainController::getInstance()->changeScene(GAMESTATE_DOWN_LOAD);
    }
    MainController::getInstance()->closeConnect();
}

void UpdateScene::watchConnection() {
    SocketController* socket = MainController::getInstance()->getSocketController();
    if (socket->getCloseResult() > 0) {
        closeWait();
        overTimeResult(kUpdateReply);
        // Marks the closing as dealt with. A value left above 0 would report it again on every
        // tick.
        socket->setCloseResult(-1);
    }
}

}  // namespace velora
