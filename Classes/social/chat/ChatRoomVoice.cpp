/*
 * Runs a voice recording from the press on the voice button to the order to send it or drop it. A
 * press passes the channel checks and reaches goStartRecording. Finger moves and recordingUpdate
 * then watch for an end, and both finish through goStopRecording. The optional recordingSince_ is
 * the state they share: it is set exactly while a recording runs, and the handlers return early
 * without it. Whether the player has slid away to cancel is kept in the overlay, so
 * goStopRecording must ask the overlay before closing it or changing what it shows.
 */
#include "Classes/app/MainController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/chat/ChatRoom.h"
#include "Classes/social/voice/ChatRecordingUI.h"
#include "Classes/social/voice/VoiceCallBackManager.h"
#include "Classes/social/voice/VoiceRoomShow.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Clock.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr TextId kSpeakingTo{TextTable::Chat, 7};
constexpr TextId kNoLegion{TextTable::Chat, 12};
constexpr TextId kNoVoiceInWorld{TextTable::Chat, 125};

// A difference of 1 between start and end counts as too short, and one of 2 is long enough.
constexpr int kShortestSeconds = 2;
// Compared with a strict "greater than": 20 still records and 21 stops.
constexpr int kLongestSeconds = 20;
constexpr float kTooShortNoticeSeconds = 1;
/// The recording ends when the finger comes this near the button's edge.
constexpr float kButtonRim = 10;
// Measured on the screen, where y falls as the finger goes up: from 600 to 550 still records, and
// 549 cancels.
constexpr float kSlideToCancel = 50;

constexpr const char* kRecordingRowHolder = "ltk";
constexpr float kRecordingRowY = 315;
constexpr uint16_t kRecordingBubbleWidth = 100;
constexpr uint16_t kRecordingBubbleCorner = 30;

}  // namespace

// Voice mode can be switched off in any channel. A refused switch leaves the mode as it was.
void ChatRoom::changeToVoiceChat(bool on) {
    if (on && channel_ == kChannelWorld) {
        warn(kNoVoiceInWorld);
    } else {
        voiceMode_ = on;
    }
}

void ChatRoom::onTouchBeganFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    if (component != voiceButton_) {
        return;
    }
    // The press does not look at voiceMode_, so the world channel is refused here as well as in
    // changeToVoiceChat.
    if (channel_ == kChannelWorld) {
        warn(kNoVoiceInWorld);
    } else if (channel_ == kChannelLegion && MainController::userData->getLegionName().empty()) {
        warn(kNoLegion);
    } else if (ChatManager::getInstance()->checkTarget(channel_)) {
        goStartRecording();
    }
}

void ChatRoom::goStartRecording() {
    pressStartY_.reset();
    // The notice of a too short try may still be waiting for its timed hiding. Left scheduled,
    // that call would close the new overlay in the middle of this recording.
    unschedule(&ChatRoom::hideRecordingUI);
    hideRecordingUI();
    overlay_ = ChatRecordingUI::node();
    addComponent(overlay_);
    recordingSince_ = engine::Clock::nowSeconds();

    // The button reaches one of its heights further each way, so that the finger can slide without leaving it.
    const auto& [origin, size] = voiceButtonFrame_;
    // A button at y 100 and 40 high moves to y 60 and becomes 120 high. goStopRecording puts back
    // both values from voiceButtonFrame_.
    voiceButton_->setPositionY(origin.y - size.height);
    voiceButton_->setContentSize({size.width, 3 * size.height});
    VoiceCallBackManager::getInstance()->startRecording();
}

void ChatRoom::onTouchMovedFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component,
                                      const vl::TouchEvent* event) {
    if (component != voiceButton_ || !recordingSince_) {
        return;
    }
    // The slide is measured from the first move, since the handler of the press gets no position.
    // Later moves keep that first value.
    pressStartY_ = pressStartY_.value_or(event->screenPos.y);
    const engine::Size size = voiceButton_->getContentSize();
    const vl::Point2D at = event->localPos;
    // The smallest distance to the four edges decides. In a button of 200 by 120, a finger at
    // (195, 60) is 5 from the right edge, so the recording ends.
    if (std::min({at.x, at.y, size.width - at.x, size.height - at.y}) < kButtonRim) {
        goStopRecording(true);
    } else if (overlay_) {
        // The state is set on each move, so sliding back within the distance takes the cancelling
        // back.
        const bool slidUp = *pressStartY_ - event->screenPos.y > kSlideToCancel;
        overlay_->showUiByState(slidUp ? ChatRecordingUI::kCancel : ChatRecordingUI::kRecording);
    }
}

void ChatRoom::recordingUpdate() {
    if (!recordingSince_) {
        return;
    }
    const int64_t seconds = engine::Clock::nowSeconds() - *recordingSince_;
    if (overlay_) {
        // A quick tap never shows the row. Later calls change nothing, because showRecordingAnim
        // returns when the row is there.
        if (seconds >= 1) {
            showRecordingAnim(true);
        }
        overlay_->showVolume(VoiceCallBackManager::getInstance()->getVoicePercent());
    }
    // The lifting of the finger is noticed here, by asking the button.
    if (seconds > kLongestSeconds || !voiceButton_->isTouchPressed()) {
        goStopRecording(true);
    }
}

// Ends a recording once: a further call finds recordingSince_ empty and returns. `send` is only a
// wish, which a short or cancelled recording overrides.
void ChatRoom::goStopRecording(bool send) {
    if (!recordingSince_) {
        return;
    }
    showRecordingAnim(false);
    voiceButton_->setPosition(voiceButtonFrame_.origin);
    voiceButton_->setContentSize(voiceButtonFrame_.size);
    pressStartY_.reset();

    const bool tooShort =
        engine::Clock::nowSeconds() - *std::exchange(recordingSince_, std::nullopt) < kShortestSeconds;
    // A lost overlay counts as cancelled, which is why the branch for a short recording can use
    // overlay_ without a check.
    const bool cancelled = !overlay_ || overlay_->isCancelState();
    if (tooShort && !cancelled) {
        overlay_->showUiByState(ChatRecordingUI::kTooShort);
        scheduleOnce(&ChatRoom::hideRecordingUI, kTooShortNoticeSeconds);
    } else {
        hideRecordingUI();
    }
    VoiceCallBackManager::m_sendVoiceChannel = ChatManager::getInstance()->getSaveChannel();
    VoiceCallBackManager::getInstance()->stopRecording(send && !tooShort && !cancelled);
}

void ChatRoom::hideRecordingUI() {
    if (overlay_) {
        overlay_->setClosed();
        overlay_.reset();
    }
}

void ChatRoom::showRecordingAnim(bool show) {
    if (show && recordingRow_) {
        return;
    }
    // Hiding also puts the rows back when no recording row was made.
    rows_->setPositionY(show ? -kRowHeight : 0);
    if (show) {
        list_->lookAt(0, lastBottom_, false);
        recordingRow_ = createRecordingRow();
        addTo(kRecordingRowHolder, recordingRow_);
    } else if (recordingRow_) {
        recordingRow_->removeFromParent();
        recordingRow_.reset();
    }
}

ui::UIComponent* ChatRoom::createRecordingRow() const {
    ChatData line;
    std::string header = MainController::userData->getName();
    if (channel_ == kChannelPrivate) {
        line.setReceiveName(ChatManager::getInstance()->getSavePrivateName());
        header = kSpeakingTo.format(line.getReceiveName());
    } else {
        line.setSendName(header);
    }
    const vl::TextAttribute speaker = ChatManager::createMessageInfo(&line, kFontSize);
    const float width = list_->getContentSize().width;
    TextShow* text = TextShow::node(list_->getWidth());
    header = ChatManager::getContentString(header, kChatChannels[channel_].color, kFontSize);
    text->addText(buildUntrustedMarkup(header), vl::TextAnchor::Left, &speaker, false);
    text->setLineContent();
    text->setAnchorPoint({1, 0.5});
    text->setPosition(width, kRowHeight / 2);

    ui::UIComponent* bubble = ui::UIComponent::create(kRecordingBubbleWidth, kRowHeight);
    bubble->setLayerRect(
        UtilExt::getUILayerRect(vl::UILAYER_STYLE_IMAGE_ALL_9, kVoiceBubblePicture, kRecordingBubbleCorner, true));
    bubble->addChild(VoiceRoomShow::node("", "", bubble->getContentSize(), false));
    bubble->setAnchorPoint({1, 1});
    // The bubble ends where the text begins: with a width of 400 and a text of 120, the text spans
    // 280 to 400 and the bubble 180 to 280.
    bubble->setPosition(width - text->getContentSize().width, kRowHeight);
    bubble->runAction(act::sequence(act::delay(1), act::blink(kLongestSeconds, kLongestSeconds)));

    ui::UIComponent* row = ui::UIComponent::create(list_->getWidth(), kRowHeight);
    row->addChild(text);
    row->addChild(bubble);
    row->setPosition(0, kRecordingRowY);
    return row;
}

void ChatRoom::doSendVoiceChat(const std::string& file, const std::string& seconds) {
    if (!file.empty() && !seconds.empty()) {
        changeLabel(channel_);
        ChatManager::getInstance()->sendVoice(channel_, file, seconds);
    }
}

}  // namespace velora
