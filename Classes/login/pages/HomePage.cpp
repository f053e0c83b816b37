#include "Classes/login/pages/HomePage.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/login/LoginScene.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/login/pages/AccountSafeForms.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/builder/AnimationManager.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/decoder/ScreenCover.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/ui/UITextureCache.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "denglu/ui_denglu.gui.xml";
constexpr const char* kOpening = "login.ccbi";
/// The opening's painting, which lies under the whole screen.
constexpr const char* kBackdrop = "dusk";
constexpr const char* kAccountLabel = "tx1";
constexpr const char* kServerLabel = "tx2";
constexpr const char* kStartHint = "tsdj";
constexpr const char* kAccountCanvas = "k1";
constexpr const char* kServerCanvas = "k2";
constexpr const char* kAccountButton = "an1";
constexpr const char* kServerButton = "an2";
constexpr const char* kSecurityButton = "aqzx";
constexpr const char* kSecurityPanel = "hdo";
constexpr const char* kTencentPanel = "yyb";

constexpr std::pair<const char*, LoginPage> kSecurityButtons[] = {
    {"b1", kModifyPasswordPage}, {"b2", kBindMobilePage}, {"b3", kFetchPasswordPage},
    {"b4", kUnbindMobilePage},   {"b5", kContactPage},
};

constexpr float kPanelSeconds = 0.2f;
constexpr float kPanelResetDelay = 0.1f;

bool isOverseas() {
    return ThirdSdkMgr::instance()->getIsHarloSDK();
}

bool isTencent() {
    return ThirdSdkMgr::instance()->whichSdk() == SdkKind::kTencent;
}

engine::Node* createAccountSafeUI(int kind) {
    // clang-format off
    switch (kind) {
        case kModifyPasswordPage: return ModifyPassword::create();
        case kBindMobilePage:     return BindMobileCode::create();
        case kBindCodePage:       return BindInputCode::create();
        case kUnbindMobilePage:   return DeBindMobileCode::create();
        case kUnbindCodePage:     return DeBindInputCode::create();
        case kFetchPasswordPage:  return FetchPassword::create();
        case kContactPage:        return UI_ContactUs::create();
        default:                  return nullptr;
    }
    // clang-format on
}

}  // namespace

void HomePage::releaseGameResources() {
    MyResourceManager::getInstance(true)->destoryAll();
    vl::UITextureCache::sharedTextureCache()->removeAllTextures();
}

HomePage::HomePage(LoginProcessListenerGetter* getter) : LoginWindow(getter) {
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    releaseGameResources();
    accountData().createAccountSafeData();
    observeNotifications(this, &HomePage::onOpenRequested, &HomePage::onCloseRequested);
}

HomePage::~HomePage() {
    accountData().purgeAccountSafeData();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
}

bool HomePage::init() {
    PublicConst::getInstance()->setShowVer(UtilExt::GetVersion());
    engine::log("before create dl1.png,(%d)", static_cast<int>(vl::PlatformHelper::getSelfMemory() >> 20));

    opening_ = addBuiltScene(kOpening);
    if (engine::Node* backdrop = opening_->getNodeByKey(kBackdrop)) {
        ui::coverScreen(*backdrop, ui::Fit::KeepAspect);
    }
    if (!loadLayout(kLayout)) {
        return false;
    }
    addVersionLabel();
    adaptToChannel();
    startFlashing(kStartHint);
    setShown(kStartHint, false);
    if (opening_->m_pAnimationManager) {
        opening_->m_pAnimationManager->setCompletionCallback([this] { ccbNodeCallback(); });
    } else {
        ccbNodeCallback();
    }
    return true;
}

void HomePage::addVersionLabel() {
    auto* version = engine::Label::labelWithStringCBG(UtilExt::GetVersion(), "fonts/123.ttf", 16, 8, 0xFFFFFF, 0);
    version->setPosition(40, 10);
    version->setScaleY(-1);
    addChild(version);
}

void HomePage::adaptToChannel() {
    const int loginType = ThirdSdkMgr::instance()->loginTypeSdk();
    if (loginType == kAppLogin) {
        setShown(kAccountCanvas, false);
    } else if (loginType != kOfficialLogin && !isOverseas()) {
        if (isTencent()) {
            setShown(kTencentPanel, true);
        }
        setShown(kAccountCanvas, false);
        setShown(kServerCanvas, false);
    }
}

void HomePage::ccbNodeCallback() {
    startsByATouch_ = !isTencent();
    showStartHint();
    if (opening_->m_pAnimationManager) {
        opening_->m_pAnimationManager->setCompletionCallback(nullptr);
    }
}

void HomePage::onEnter() {
    LoginWindow::onEnter();
    placed_ = getPosition();
    screen_ = ui::seenScreen();
    // After the window's own following, which this page lays out again part by part.
    resized_ = engine::NotificationCenter::instance().subscribe(engine::kEventScreenResized,
                                                                [this](engine::Object*) { followScreen(); });
    scheduleUpdate();
    if (accountData().isNewPlayer()) {
        tell(&Listener::onRegisterInputOpen);
    }
}

void HomePage::onExit() {
    resized_ = {};
    LoginWindow::onExit();
}

void HomePage::followScreen() {
    const engine::Rect after = ui::seenScreen();
    const engine::Rect before = std::exchange(screen_, after);
    if (before == after) {
        return;
    }
    // The page spreads over the whole screen, its parts by its edges and its middle: the version in the top left
    // corner, the logo at the top's middle, the account by the left of the foot and the server by its right. Moved
    // whole, by where all of them lie together, they would stay by the edge they stood nearest; each follows on its
    // own instead, as the backdrop covers the new screen.
    setPosition(placed_);
    const engine::Node* security = getUECanvas(kSecurityPanel);
    const engine::Point panelBefore = security ? security->getPosition() : engine::Point();
    // A part as large as the whole screen, as the body that the layout places its parts in, holds parts that each
    // stand by their own edges. Such a body keeps the size it was laid out at: from a wider screen back to a narrower
    // one it is as large as the narrower alone, and its parts must still follow on their own, back to their places.
    const engine::Size spread(std::min(before.size.width, after.size.width),
                              std::min(before.size.height, after.size.height));
    std::function<void(const engine::Node&)> followEachOf = [&](const engine::Node& whole) {
        const std::vector<engine::Ref<engine::Node>> inside = whole.getChildren();
        for (const engine::Ref<engine::Node>& each : inside) {
            const engine::Rect box = screenBoxOf(*each);
            if (box.size.width >= spread.width - 1 && box.size.height >= spread.height - 1) {
                followEachOf(*each);
            } else {
                ui::followScreen(*each, before, after);
            }
        }
    };
    const std::vector<engine::Ref<engine::Node>> parts = getChildren();
    for (const engine::Ref<engine::Node>& part : parts) {
        if (part.get() == opening_) {
            // The scene-builder file's root, over the whole screen: the parts inside it.
            for (const engine::Ref<engine::Node>& root : opening_->getChildren()) {
                followEachOf(*root);
            }
        } else if (part.get() == getSurface() && getSurface()->getMainRoot()) {
            // The layout, over the whole screen, spreads over the new one, and its parts follow inside it.
            getSurface()->followScreen(before, after);
            followEachOf(*getSurface()->getMainRoot());
        } else {
            ui::followScreen(*part, before, after);
        }
    }
    // The security panel, laid out at its middle while it shows, goes back to its own place when it closes.
    if (security && isShowing(kSecurityPanel)) {
        panelPosition_ += security->getPosition() - panelBefore;
    }
}

void HomePage::update(float /*seconds*/) {
    if (!isOverseas()) {
        setText(kAccountLabel, accountData().getUserAccount());
        setText(kServerLabel, accountData().getLastLoginServerInfo()->getSvrName());
    }
    showStartHint();
}

void HomePage::showStartHint() const {
    // A box in front, such as that of a new account, or the security panel takes the touch first: the hint would ask
    // for what does not start the game.
    const auto* scene = getParent() ? dynamic_cast<const LoginScene*>(getParent()->getParent()) : nullptr;
    const bool covered = isShowing(kSecurityPanel) || (scene && scene->showsABoxInFront());
    setShown(kStartHint, startsByATouch_ && !covered);
}

void HomePage::onOpenRequested(NotificationOpenLoginUI& request) {
    openAccountSafeUI(request.kind);
}

void HomePage::onCloseRequested(NotificationCloseLoginUI& request) {
    closeAccountSafeUI(request.kind);
}

void HomePage::openAccountSafeUI(int kind) {
    addChild(createAccountSafeUI(kind), kind, kind);
}

void HomePage::closeAccountSafeUI(int kind) {
    removeChildByTag(kind);
}

bool HomePage::isShowing(const std::string& canvas) const {
    const auto* found = getUECanvas(canvas);
    return found && found->isVisible();
}

void HomePage::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (isShowing(kSecurityPanel)) {
        onPanelTouched(name);
    } else if (isShowing(kTencentPanel)) {
        if (SdkBase* sdk = ThirdSdkMgr::instance()->getSdk(); sdk && (name == "qq" || name == "wx")) {
            sdk->login(name == "qq");
        }
    } else if (name == kSecurityButton) {
        openSecurityPanel();
    } else if (isOverseas()) {
        onOverseasTouched(name);
    } else if (name == kAccountButton) {
        tell(&Listener::onLoginInputOpen);
    } else if (name == kServerButton) {
        tell(&Listener::onRecommendServerOpen);
    } else if (!isTencent()) {
        tell(&Listener::onTouchStartGame);
    }
}

// In this edition the two buttons are the two ways to log in.
void HomePage::onOverseasTouched(const std::string& name) {
    Sdk_harlo* sdk = ThirdSdkMgr::instance()->getHarloSDK();
    if (sdk && name == kAccountButton) {
        PublicConst::getInstance()->setChannelId(Sdk_harlo::kFacebookChannelId);
        sdk->login(true);
    } else if (sdk && name == kServerButton) {
        sdk->logoutFB();
        PublicConst::getInstance()->setChannelId(Sdk_harlo::kOwnAccountChannelId);
        sdk->VLLogin(true);
    }
}

void HomePage::onPanelTouched(const std::string& name) {
    for (const auto& [button, page] : kSecurityButtons) {
        if (name == button) {
            openAccountSafeUI(page);
            return;
        }
    }
    closeSecurityPanel();
}

void HomePage::openSecurityPanel() {
    auto* panel = getUECanvas(kSecurityPanel);
    if (!panel || std::exchange(panelBusy_, true)) {
        return;
    }
    panelPosition_ = panel->getPosition();
    panelAnchor_ = panel->getAnchorPoint();
    const engine::Rect box = panel->boundingBox();
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(box.getMidX(), box.getMidY());
    panel->setScale(0);
    panel->setVisible(true);
    panel->setEnableTransForm(true);
    panel->runAction(act::sequence(act::scaleTo(kPanelSeconds, 1), act::call([this] { panelBusy_ = false; })));
}

void HomePage::closeSecurityPanel() {
    if (!std::exchange(panelBusy_, true)) {
        getUENode(kSecurityPanel)
            ->runAction(act::sequence(act::scaleTo(kPanelSeconds, 0), act::delay(kPanelResetDelay),
                                      act::call(this, &HomePage::resetSecurityPanel)));
    }
}

void HomePage::resetSecurityPanel() {
    auto* panel = getUENode(kSecurityPanel);
    panel->setScale(1);
    panel->setVisible(false);
    panel->setAnchorPoint(panelAnchor_);
    panel->setPosition(panelPosition_);
    panelBusy_ = false;
}

}  // namespace velora
