#include "Classes/social/RollingNotice.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/social/chat/ChatRoom.h"
#include "Classes/social/records/ChatManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "kuang/ui_tishik2.gui.xml";
constexpr const char* kFrame = "nk";
constexpr const char* kPanel = "t1";
constexpr const char* kWidthLabel = "kmd1";
constexpr const char* kPane = "np";

constexpr int kTextTag = 4095;
constexpr int kTextColor = 0xFFFF00;
constexpr int kFontSize = 24;
constexpr uint16_t kLineSpace = 9;
constexpr float kTextTop = 5;
/// What the frame of one line has beyond each further line, and the frames of two lines beyond a page's text.
constexpr int kFramePadding = 14;
constexpr int kPagePadding = 34;

constexpr float kShortHoldSeconds = 3;
constexpr float kLongHoldSeconds = 5;
constexpr float kTurnSeconds = 1;
constexpr float kFadeSeconds = 2;
/// The longest that notices wait unseen while no place is clear of what the windows show.
constexpr float kMostWaitSeconds = 8;

}  // namespace

// Held by the login, never by a `Ref` of a static, which would free its pictures at the program's end, when GL has
// gone.
RollingNotice* RollingNotice::getInstance() {
    return LoginSession::hold<RollingNotice>(
        LoginStore::rollingNotice, [] { return new RollingNotice; }, [](RollingNotice* banner) { banner->init(); },
        [](RollingNotice* banner) {
            banner->cleanAllMsg();
            banner->removeFromParent();
            banner->release();
        });
}

void RollingNotice::destroyInstance() {
    LoginSession::drop(LoginStore::rollingNotice);
}

bool RollingNotice::init() {
    if (!loadLayout(kLayout) || !getUECanvas(kFrame) || !getUECanvas(kPanel) || !getUELabel(kWidthLabel)) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    getSurface()->setforceDisableAllTouch(true);
    frame_ = getUECanvas(kFrame);
    frame_->setEnableTransForm(true);
    lineHeight_ = frame_->getHeigh();
    frameHome_ = frame_->getPosition();
    panel_ = getUECanvas(kPanel);
    textWidth_ = getUELabel(kWidthLabel)->getWidth();
    if (const ui::UEPScrollPan* pane = getUEScrollPan(kPane)) {
        pane->getUIScrollView()->setClipBounds(false);
    }
    return true;
}

void RollingNotice::postMessage(std::string text, bool longHold, uint8_t kind) {
    if (frame_) {
        queue_.push_back({std::move(text), longHold, kind});
        showStart();
    }
}

void RollingNotice::postChatLine(std::string text, uint8_t kind) {
    if (frame_) {
        queue_.push_back({std::move(text), false, kind, true});
        showStart();
    }
}

namespace {

/// Whether the chat's room shows on the running scene, in a window that is not on its way out.
bool theChatRoomShows() {
    const engine::Node* node = ChatRoom::getInstance();
    for (; node && node->getParent(); node = node->getParent()) {
        const auto* window = dynamic_cast<const MenuController*>(node);
        if (!node->isVisible() || (window && window->isLeaving())) {
            return false;
        }
    }
    return node && node == static_cast<const engine::Node*>(engine::Director::instance().getRunningScene());
}

}  // namespace

void RollingNotice::holdTheChatsLines() {
    if (showing_ && showingOfTheChat_ && theChatRoomShows()) {
        // Shown again, whole, once the room has closed.
        stopShowing();
        frame_->setVisible(false);
        queue_.push_front(current_);
        showStart();
    }
}

void RollingNotice::showStart() {
    if (showing_) {
        return;
    }
    // While the chat's room shows, its lines wait there, and the notices that it does not show pass before them.
    const bool roomShows = theChatRoomShows();
    const auto next =
        std::ranges::find_if(queue_, [&](const MessageData& notice) { return !roomShows || !notice.ofTheChat; });
    showing_ = next != queue_.end();
    frame_->setVisible(showing_);
    frame_->setOpacity(showing_ ? 255 : 0);
    if (!showing_) {
        return;
    }
    // The overlay's line of warning, laid where this banner shows, gives way to it.
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->keepWarningClearOf(frame_);
    }
    current_ = std::move(*next);
    queue_.erase(next);
    const MessageData& notice = current_;
    showingOfTheChat_ = notice.ofTheChat;

    const int lines = layOut(notice.text);
    const float width = frame_->getContentSize().width;
    if (notice.kind == kPaged && lines != 1) {
        frame_->setContentSize({width, 2 * lineHeight_ - kFramePadding});
        panel_->setContentSize({width, frame_->getHeigh() - kFramePadding});
        showScroll((lines - 1) / 2);
    } else {
        frame_->setContentSize({width, (lineHeight_ - kFramePadding) * lines + kFramePadding});
        panel_->setContentSize(frame_->getContentSize());
        fadeAfter(notice.longHold ? kLongHoldSeconds : kShortHoldSeconds);
    }
    keepClear();
}

void RollingNotice::keepClear(float elapsed) {
    if (!frame_) {
        return;
    }
    // The chat's lines that waited for its room to close show now, and one that shows as the room opens waits.
    if (!showing_ && !queue_.empty()) {
        showStart();
    }
    holdTheChatsLines();
    if (!showing_) {
        return;
    }
    // The banner is drawn over the windows, and so over their rows: a portrait and a name in a list of helpers, the
    // level and class of a player nearby. It leaves what the windows and the HUD show, their controls, texts and
    // titles, at the nearest place up or down, else sideways, that is clear of them; where none is, as over a window
    // that fills the screen, it waits unseen, its time standing still, and shows once there is one, so that the player
    // reads both the window and the notice. The names of the world under it give way to it whole, as to a window.
    // The wait has a bound: a window may stay open for as long as the player likes, and the server's notices must not
    // queue behind it unseen. Past the bound the banner shows where it lies on the fewest of them and keeps its
    // seconds, until a place is clear again and a new wait may begin.
    const bool wasHeld = held_;
    const engine::Point before = frame_->getPosition();
    frame_->setPosition(frameHome_);
    whatTheScreenShows(this, kept_);
    const bool clear = moveClearOf(*frame_, *frame_, kept_);
    waited_ = clear ? 0 : waited_ + (held_ ? elapsed : 0);
    held_ = !clear && waited_ < kMostWaitSeconds;
    frame_->setVisible(!held_);
    for (engine::Node* node : {static_cast<engine::Node*>(frame_), static_cast<engine::Node*>(text_)}) {
        if (node) {
            held_ ? node->pauseTimersAndActions() : node->resumeTimersAndActions();
        }
    }
    // The overlay's line of warning, laid below this banner, follows it where it has moved.
    if (TopMessage* overlay = TopMessage::existing();
        overlay && (held_ != wasHeld || frame_->getPosition() != before)) {
        overlay->keepWarningClearOf(frame_);
    }
}

int RollingNotice::layOut(const std::string& text) {
    if (!text_) {
        text_ = TextShow::node(textWidth_);
        text_->setFont(kFontSize, "song");
        panel_->addChild(text_, 0, kTextTag);
        panel_->setClipBounds(true);
    }
    text_->setPosition(0, kTextTop);
    text_->clearText();
    vl::TextLayer& layer = *text_->getLayer();
    layer.setLineSpace(kLineSpace);
    text_->setUntrustedText(ChatManager::getContentString(text, kTextColor, kFontSize));
    if (layer.getLineCount() == 1) {
        layer.setAnchor(vl::TextAnchor::Center);
    }
    return layer.getLineCount();
}

void RollingNotice::showScroll(int pagesLeft) {
    if (pagesLeft <= 0) {
        fadeAfter(kLongHoldSeconds);
    } else if (text_) {
        text_->runAction(act::sequence(act::delay(kLongHoldSeconds),
                                       act::moveBy(kTurnSeconds, {0, kPagePadding - 2 * lineHeight_}),
                                       act::call(this, &RollingNotice::showScroll, pagesLeft - 1)));
    }
}

void RollingNotice::fadeAfter(float seconds) {
    frame_->runAction(
        act::sequence(act::delay(seconds), act::fadeTo(kFadeSeconds, 0), act::call(this, &RollingNotice::showEndCB)));
}

void RollingNotice::showEndCB() {
    showing_ = false;
    showStart();
}

void RollingNotice::stopShowing() {
    if (std::exchange(showing_, false)) {
        frame_->stopAllActions();
        text_->stopAllActions();
    }
}

void RollingNotice::cleanAllMsg() {
    queue_.clear();
    if (showing_) {
        stopShowing();
        std::exchange(text_, nullptr)->removeFromParent();
        frame_->setVisible(false);
    }
}

void RollingNotice::onEnter() {
    MenuController::onEnter();
    if (frame_) {
        showStart();
        schedule(&RollingNotice::keepClear);
    }
}

void RollingNotice::onExit() {
    unschedule(&RollingNotice::keepClear);
    stopShowing();
    MenuController::onExit();
}

}  // namespace velora
