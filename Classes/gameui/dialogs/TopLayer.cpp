#include "Classes/gameui/dialogs/TopLayer.h"

#include <algorithm>
#include <iterator>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "ui/forms/BlockTouchNode.h"

namespace velora {
namespace {

constexpr int kDialogOrder = 1;
constexpr int kDialogTag = 1;
constexpr int kOverlayOrder = 100;
constexpr int kOverlayTag = 2;
constexpr int kExitOrder = 1000;
constexpr int kExitTag = 1000;
/// From the top of the design area: below the title and the row of tabs of a full-size window, which a warning laid
/// at 100 covered while the player was about to tap them.
constexpr int kWarningY = 124;

constexpr const char* kExitAction = "exitConfirm";
constexpr TextId kExitQuestion{TextTable::Warning, 145};

engine::Weak<TopLayer> instance;

}  // namespace

TopLayer* TopLayer::getInstance() {
    if (!instance) {
        instance = create();
    }
    return instance;
}

TopLayer* TopLayer::existing() {
    return instance;
}

void TopLayer::holdUntilNextScene() {
    if (existing()) {
        // What the old map waits for is not the new map's: a wait left open would cover it, spinner and all, and take
        // its taps until its time ran out, as no overlay made anew with its scene ever did.
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->closeNetWaiting();
        }
        LoginSession::hold<TopLayer>(LoginStore::topLayerBetweenMaps, [] {
            TopLayer* layer = existing();
            layer->retain();
            return layer;
        });
    }
}

bool TopLayer::init() {
    setScaleY(-1);
    setPosition(0, engine::Director::instance().getWinSize().height);
    addTopMessage();
    return true;
}

void TopLayer::addTopMessage() {
    TopMessage* overlay = TopMessage::create();
    addChild(overlay, kOverlayOrder, kOverlayTag);
    overlay->setDrawWarningY(kWarningY);
}

void TopLayer::onEnter() {
    // The layer may come from a scene that has cleaned it up, or have lost the overlay to one that made its own.
    if (!getChildByTag(kOverlayTag)) {
        addTopMessage();
    }
    scheduleUpdate();
    VLNode::onEnter();
    // The scene keeps it from now on.
    LoginSession::drop(LoginStore::topLayerBetweenMaps);
}

void TopLayer::onExit() {
    VLNode::onExit();
    lastMessage_.reset();
    BlockTouchNode::close(this);
}

void TopLayer::addQueMessage(std::unique_ptr<VLMessage> message) {
    if (!getPopUp()) {
        shownMessage_.reset();
    }
    if (!message || !message->getUI() || (lastMessage_ && lastMessage_->equal(message.get()))) {
        return;
    }
    lastMessage_ = message.get();
    if (isRunning()) {  // otherwise no update would come to lift the block
        BlockTouchNode::open(this);
    }
    engine::log("addQueMessage");
    queue_.addQueMessage(std::move(message));
}

void TopLayer::removeQueMessageListener(const VLMessageListener* listener) {
    if (!listener) {
        return;
    }
    PopUpUIBase* dialog = getPopUp();
    if (dialog && (dialog->messageListener == listener || dialog->messageListener.expired())) {
        dialog->doClose();
    }
    queue_.removeQueMessageListener(listener);
}

void TopLayer::keepQueMessagesForSuccessor(const VLMessageListener* listener) {
    if (!listener) {
        return;
    }
    PopUpUIBase* dialog = getPopUp();
    if (dialog && (dialog->messageListener == listener || dialog->messageListener.expired())) {
        dialog->answerTo(nullptr);
        shownAwaitsSuccessor_ = true;
    }
    queue_.keepForSuccessor(listener);
}

void TopLayer::adoptQueMessages(VLMessageListener* successor) {
    if (PopUpUIBase* dialog = getPopUp(); dialog && shownAwaitsSuccessor_) {
        dialog->answerTo(successor);
    }
    shownAwaitsSuccessor_ = false;
    queue_.adopt(successor);
}

void TopLayer::releaseMessage(bool removeShown) {
    queue_.clearAll();
    if (PopUpUIBase* dialog = getPopUp(); dialog && removeShown) {
        dialog->safeRemoveFromParent(true);
        shownMessage_.reset();
    }
}

PopUpUIBase* TopLayer::getPopUp() const {
    return getChildByTag<PopUpUIBase>(kDialogTag);
}

std::vector<PopUpUIBase*> TopLayer::getDialogs() const {
    std::vector<PopUpUIBase*> dialogs;
    for (const int tag : {kExitTag, kDialogTag}) {
        if (auto* dialog = getChildByTag<PopUpUIBase>(tag)) {
            dialogs.push_back(dialog);
        }
    }
    std::ranges::copy(queue_.dialogs(), std::back_inserter(dialogs));
    return dialogs;
}

void TopLayer::update(float /*seconds*/) {
    if (!getChildByTag(kDialogTag)) {
        addPopUp();
    }
    BlockTouchNode::close(this);
}

void TopLayer::addPopUp() {
    shownMessage_ = queue_.popTopMessage();
    lastMessage_ = shownMessage_.get();
    if (const engine::Ref dialog = shownMessage_ ? shownMessage_->getUI() : nullptr) {
        // Before the dialog may block touches for its own opening.
        BlockTouchNode::close(this);
        dialog->createUI();
        addChild(dialog, kDialogOrder, kDialogTag);
        engine::log("PopUpUIBase ------------------");
    }
}

void TopLayer::addExitGamePopup() {
    if (!getChildByTag(kExitTag)) {
        PopUpUI* dialog = PopUpUI::createPopUpUI(kExitAction, "back", kExitQuestion.text(), this);
        dialog->createUI();
        addChild(dialog, kExitOrder, kExitTag);
    }
}

PopUpUIBase* TopLayer::getExitPopUp() const {
    auto* exit = getChildByTag<PopUpUIBase>(kExitTag);
    return exit && !exit->isLeaving() ? exit : nullptr;
}

bool TopLayer::answerBack() {
    // The question to quit keeps the key and stays: a second press while it asks does nothing, as in the login
    // scene, and only its own buttons answer it.
    if (getChildByTag(kExitTag)) {
        return true;
    }
    if (PopUpUIBase* dialog = getPopUp()) {
        dialog->answerBack();
        return true;
    }
    return false;
}

void TopLayer::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kExitAction) {
        MainController::getInstance()->exitGame();
    }
}

}  // namespace velora
