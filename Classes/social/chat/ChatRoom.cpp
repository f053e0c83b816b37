/*
 * Lets the player write a line of chat with faces, an item and a pet, choose where it goes and
 * send it. text_ holds the line, with attachments as short codes: the editor takes it over while
 * it has the input and gives it back afterwards, and parseChatString then redraws the preview and
 * matches item_ and pet_ to the codes. The channel written to and the tab being read are kept
 * apart: a tapped tab sets both, the drop-down just the channel. The channel and the private
 * target are saved in the chat manager, from which init takes them up again.
 */
#include "Classes/social/chat/ChatRoom.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/social/records/ChatMarkup.h"
#include "Classes/social/voice/VoiceCallBackManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/text/SimpleTextInput.h"

namespace velora {
namespace {

using namespace chat_markup;

constexpr const char* kLayout = "liaotian/ui_liaotian1.gui.xml";
constexpr const char* kDropDown = "xkj";
constexpr const char* kEditor = "mzsrk2";
constexpr const char* kPreview = "nrxs";
constexpr const char* kTextHint = "mzsrk3";
constexpr const char* kTargetEditor = "mzsrk";
constexpr const char* kTargetView = "mzxs";
constexpr const char* kTargetHint = "mzsrk1";
constexpr const char* kList = "ltk1";
constexpr const char* kSendButton = "ltan";
constexpr const char* kFaceButton = "bq";
constexpr const char* kItemButton = "wpzs";
constexpr const char* kVoiceButton = "yy";
constexpr const char* kKeyboardButton = "yy1";
constexpr const char* kEndSpeechButton = "mzsrk5";
/// Four components of each, numbered from 1.
constexpr const char* kTabs = "t";
constexpr const char* kDropDownOpeners = "channel";
constexpr const char* kDropDownEntries = "pd";

constexpr TextId kNothingTyped{TextTable::Chat, 1};
constexpr TextId kFaceFiller{TextTable::Chat, 3};
constexpr TextId kOneItemOnly{TextTable::Chat, 4};
constexpr TextId kBeforeItem{TextTable::Chat, 5};
constexpr TextId kAfterItem{TextTable::Chat, 6};

constexpr uint16_t kLongestText = 40;
constexpr uint16_t kLongestName = 6;
constexpr int kLongestTextBeforeCode = 36;
constexpr int kEditorFontSize = 20;
constexpr float kRecordingCheckSeconds = 0.5f;
constexpr int16_t kFullMusic = 100;
constexpr int kWhite = 0xFFFFFF;

engine::Weak<ChatRoom> instance;

ChatManager& chat() {
    return *ChatManager::getInstance();
}

engine::Point touchPoint() {
    return engine::TouchRouter::instance().getTouchingPoint();
}

std::string nameOf(const char* group, int channel) {
    return group + std::to_string(channel + 1);
}

// The reverse of nameOf: "pd3" gives channel 2, while "pd5" or a name of another group gives
// nothing, which lets onTouchFromUEComp try one group after another.
std::optional<int> channelOf(const char* group, const std::string& name) {
    for (int channel = 0; channel < kChannelSystem; ++channel) {
        if (name == nameOf(group, channel)) {
            return channel;
        }
    }
    return std::nullopt;
}

std::string inColor(int color, const std::string& markup) {
    return vl::stringFormat("<font color=\"{0%s}\">{1%s}</font>", colorText(color), markup);
}

void setTyped(vl::SimpleTextInput* editor, const std::string& text) {
    editor->getTextField()->setString(text);
}

}  // namespace

ChatRoom* ChatRoom::getInstance() {
    return instance;
}

bool ChatRoom::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    editor_ = setUpEditor(kEditor, kLongestText);
    targetEditor_ = setUpEditor(kTargetEditor, kLongestName);
    preview_ = addView(kPreview, false);
    targetView_ = addView(kTargetView, true);
    voiceButton_ = getUEButton(kVoiceButton);
    const ui::UEPScrollPan* pane = getUEScrollPan(kList);
    if (!editor_ || !targetEditor_ || !preview_ || !targetView_ || !voiceButton_ || !pane) {
        engine::log("The layout %s lacks a component of the chat", kLayout);
        return false;
    }
    // Set after the checks, so that getInstance does not hand out a room that lacks its
    // components.
    instance = this;
    list_ = pane->getUIScrollView();
    voiceButtonFrame_ = {voiceButton_->getPosition(), voiceButton_->getContentSize()};
    getSurface()->setTouchEnable(false);  // the frame's tabs lie below
    const auto tab = [this](int channel) { return getUEToggleButton(nameOf(kTabs, channel)); };
    ui::UEPToggleButton::mutexCheckedState(tab(0), tab(1), tab(2), tab(3));
    setTyped(targetEditor_, chat().getSavePrivateName());

    chat().setChatListener(this);
    // The channel comes first, as the saved one then serves as the tab to open. changeLabel also
    // fills the list, so list_ must be set by now.
    changeChannel(chat().getSaveChannel());
    changeLabel(channel_);
    schedule(&ChatRoom::recordingUpdate, kRecordingCheckSeconds);
    return true;
}

// Ends what may still be running when the room closes: a recording, and the voice lines that play
// or wait to play. The music goes to full whatever its volume was.
ChatRoom::~ChatRoom() {
    VoiceCallBackManager* voice = VoiceCallBackManager::getInstance();
    if (recordingSince_) {
        voice->stopRecording(0);
    }
    voice->closeAllPlayingVoice();
    voice->clearAutoPlayFiles();
    SoundController::getInstance()->setBGVolume(kFullMusic);
}

vl::SimpleTextInput* ChatRoom::setUpEditor(const std::string& name, uint16_t maxCharacters) {
    const ui::UEPTextInput* input = getUETextInput(name);
    // A missing component gives null, on which init fails before the editor is used.
    vl::SimpleTextInput* editor = input ? input->getTextField() : nullptr;
    if (editor) {
        editor->setMaxCharCount(maxCharacters);
        editor->getTextField()->setFontSize(kEditorFontSize);
        editor->addIMEListener(this);
    }
    return editor;
}

TextShow* ChatRoom::addView(const std::string& canvas, bool wraps) {
    ui::UEPCanvas* holder = getUECanvas(canvas);
    if (!holder) {
        return nullptr;
    }
    // A view that does not wrap is given the width 0. The anchor at the middle of the left edge
    // keeps a text of whatever height centred in its holder.
    TextShow* view = TextShow::node(wraps ? holder->getWidth() : 0);
    view->setAnchorPoint({0, 0.5});
    view->setPosition(0, holder->getContentSize().height / 2);
    holder->addChild(view);
    return view;
}

// While the drop-down is open a touch does no more than close it, after choosing a channel if it
// fell on an entry: one on the send button sends nothing, and one on a tab leaves the list as it
// was.
void ChatRoom::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (dropDownOpen_) {
        if (const auto channel = channelOf(kDropDownEntries, name)) {
            changeChannel(*channel);
        }
        channelSelect(false);
        setChecked(nameOf(kTabs, tab_), true);  // a tapped tab has checked itself
    } else if (name == kSendButton) {
        doSendChat();
    } else if (channelOf(kDropDownOpeners, name)) {
        channelSelect(true, touchPoint());
    } else if (const auto tab = channelOf(kTabs, name)) {
        changeLabel(*tab);
        changeChannel(*tab);
    } else if (name == kFaceButton) {
        addComponent(FaceSelect::createFaceSelect(this, touchPoint()));
        changeToVoiceChat(false);
    } else if (name == kItemButton) {
        openItemPicker();
    } else if (name == kVoiceButton || name == kKeyboardButton) {
        changeToVoiceChat(name == kVoiceButton);
    } else if (name == kEndSpeechButton) {
        goStopRecording(true);
    }
}

// Voice mode ends even when a second item is refused.
void ChatRoom::openItemPicker() {
    if (item_) {
        warn(kOneItemOnly);
    } else {
        addComponent(ChatShow::createChatShow(this, touchPoint()));
    }
    changeToVoiceChat(false);
}

// Choosing the world channel leaves voice mode. The tab is not touched, so the player can read one
// channel and write to another. The hint comes last because it depends on channel_.
void ChatRoom::changeChannel(int channel) {
    if (channel == kChannelWorld) {
        changeToVoiceChat(false);
    }
    channel_ = channel;
    chat().setSaveChannel(channel);
    setShown(kTargetEditor, channel == kChannelPrivate);
    setShown(kTargetView, channel == kChannelPrivate);
    showTargetHint();
}

void ChatRoom::showTargetHint() {
    setShown(kTargetHint, channel_ == kChannelPrivate && chat().getSavePrivateName().empty());
}

void ChatRoom::changeLabel(int tab) {
    tab_ = tab;
    for (int other = 0; other < kChannelSystem; ++other) {
        setChecked(nameOf(kTabs, other), other == tab);
    }
    fliterMessage();
}

// The name is saved before the channel changes, since the hint shows or hides by the saved name.
// The view is cleared because the editor now shows the name, which would otherwise appear twice.
void ChatRoom::setPrivateChat(const std::string& name) {
    chat().setSavePrivateName(name);
    changeChannel(kChannelPrivate);
    changeLabel(kChannelPrivate);
    targetView_->clearText();
    setTyped(targetEditor_, name);
}

// The animation object is made at the first opening and kept, so the point passed later has no
// effect. If the layout has no drop-down, dropDownOpen_ stays false and touches still reach the
// other buttons.
void ChatRoom::channelSelect(bool open, engine::Point from) {
    ui::UEPCanvas* dropDown = getUECanvas(kDropDown);
    dropDownOpen_ = open && dropDown;
    if (dropDownOpen_) {
        dropDown->setVisible(true);
        dropDown->setEnableTransForm(true);
        if (!dropDownAppear_) {
            dropDownAppear_ = engine::Ref<UIAppear>::adopt(
                UIAppear::createScaleAnimationByPosition(dropDown, dropDown->getContentSize(), from, this));
        }
        dropDownAppear_->runAppearAnimation();
    } else if (dropDownAppear_) {
        dropDownAppear_->runRemoveAnimation();
    }
}

// The flag is read at this call, so a drop-down that was opened again after its closing began
// stays visible.
void ChatRoom::uiRemoved(UIAppear* appear) {
    if (appear == dropDownAppear_) {
        setShown(kDropDown, dropDownOpen_);
    } else {
        MenuController::uiRemoved(appear);
    }
}

// The view is cleared as the editor takes over its text, so that the same words are not shown in
// both.
void ChatRoom::attachWithIME(vl::UICompoment* input) {
    if (input == editor_) {
        setShown(kTextHint, false);
        preview_->clearText();
        setTyped(editor_, text_);
    } else if (input == targetEditor_) {
        setShown(kTargetHint, false);
        targetView_->clearText();
        setTyped(targetEditor_, chat().getSavePrivateName());
    }
}

// The order matters: the editor is read before it is emptied, and the name is saved before the
// hint and the view are set, as both go by the saved one.
void ChatRoom::detachWithIME(vl::UICompoment* input) {
    if (input == editor_) {
        text_ = editor_->getText();
        setTyped(editor_, "");
        parseChatString();
    } else if (input == targetEditor_) {
        chat().setSavePrivateName(targetEditor_->getText());
        setTyped(targetEditor_, "");
        showTargetHint();
        targetView_->setString(chat().getSavePrivateName());
    }
}

// A count of 36 leaves four of the editor's 40 for the code, and at 37 the code is refused. The
// check is needed here because appendCode adds to text_ directly, past the editor and its limit.
bool ChatRoom::hasRoomForCode() const {
    return UtilExt::getStringNum(text_) <= kLongestTextBeforeCode;
}

void ChatRoom::appendCode(int face) {
    text_ += faceCode(face);
    parseChatString();
}

// Numbers from kPictureFaces on are not pictures: parseChatString takes their codes for the item
// or the pet, so they must not enter the text as faces.
void ChatRoom::selectFace(int face) {
    if (hasRoomForCode() && face >= 0 && face < kPictureFaces) {
        appendCode(face);
    }
}

void ChatRoom::selectItem(PropItemDetailCommonData* detail, bool fromBag) {
    if (item_) {
        warn(kOneItemOnly);
    } else if (detail && hasRoomForCode()) {
        // item_ must be set before the code is appended, since appendCode runs parseChatString,
        // which looks for the item that belongs to the code. uiType becomes 0 for an item from the
        // bag and 1 for a worn one, and the mask cuts the table's colour down to 0xRRGGBB.
        item_ = {.color = static_cast<int>(UtilExt::getTABLE_ITEMCOLOR(detail->quality) & 0xFFFFFF),
                 .name = formatMarkup("{0%s}{1%s}<f>{2%s}</f>", kBeforeItem, OutsideText{detail->name}, kAfterItem),
                 .id = std::to_string(detail->uId),
                 .uiType = !fromBag};
        appendCode(kItemFace);
    }
}

// Both attachments are taken out first and put back as their codes are met, so one whose code was
// erased is gone and another can be picked. The first code of a kind gets the attachment, and a
// second copy of it draws nothing. A text without a slash has no codes to replace, so both stay
// dropped.
void ChatRoom::parseChatString() {
    std::optional<TextItemData> unplacedItem = std::exchange(item_, std::nullopt);
    std::optional<TextItemData> unplacedPet = std::exchange(pet_, std::nullopt);
    const auto place = [](std::optional<TextItemData>& unplaced, std::optional<TextItemData>& placed) {
        if (!unplaced) {
            return std::string();
        }
        placed = std::exchange(unplaced, std::nullopt);
        return inColor(placed->color, placed->name);
    };
    const auto face = [&](int index) {
        if (index < kPictureFaces) {
            return faceImage(index, kFaceFiller.text());
        }
        return index == kItemFace ? place(unplacedItem, item_) : place(unplacedPet, pet_);
    };

    setShown(kTextHint, text_.empty());
    preview_->clearText();
    const int color = kChatChannels[channel_].color;
    if (text_.find('/') != std::string::npos) {
        const std::string markup =
            replaceFaces(text_, face, [](const std::string& run) { return "<a>" + run + "</a>"; });
        preview_->addAttributedString(buildUntrustedMarkup(inColor(color, markup)).get(), vl::TextAnchor::Left);
    } else if (!text_.empty()) {
        preview_->addText(text_, color);
    }
}

// A refusal leaves the text and its attachments in place, so the player can correct the line and
// send it again.
void ChatRoom::doSendChat() {
    if (text_.empty()) {
        warn(kNothingTyped);
        return;
    }
    if (!chat().checkTarget(channel_)) {
        return;
    }
    std::vector<std::string> links;
    if (item_) {
        // The item travels as a link beside the text, which keeps a marker in place of the code.
        // An item with the id 77 gets the link value ird=77|, the key that openRoleLink looks up
        // when a line is tapped. White is sent as colour 0.
        links.push_back(vl::stringFormat("<l color=\"{0%s}\" link=\"ird={1%s}|\">{2%s}</l>",
                                         colorText(item_->color == kWhite ? 0 : item_->color), item_->id, item_->name));
        text_ = vl::stringReplace(text_, faceCode(kItemFace), "<hl>");
    }
    if (pet_) {
        links.push_back(vl::stringFormat("<pet color=\"{0%s}\" link=\"prd={1%s}|\">{2%s}</pet>", colorText(pet_->color),
                                         pet_->id, pet_->name));
        text_ = vl::stringReplace(text_, faceCode(kPetFace), "<pet>");
    }
    // text_ is emptied as it is handed over, but item_ is still read for its uiType.
    // parseChatString then finds no codes and so drops the item and the pet.
    chat().sendText(channel_, std::exchange(text_, {}), std::move(links), item_ ? item_->uiType : 0);
    setTyped(editor_, "");
    parseChatString();
}

}  // namespace velora
