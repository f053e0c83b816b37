#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Classes/gameui/text/TextLinkListener.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/social/chat/ChatPickers.h"
#include "Classes/social/records/ChatManager.h"
#include "velorasoft/text/IMEListener.h"

namespace vl {
class SimpleTextInput;
class UIScrollView;
}  // namespace vl

namespace velora {

class ChatRecordingUI;
class TextShow;

/// An item or a pet that is attached to the line being written.
struct TextItemData {
    int color = 0;     ///< 0xRRGGBB
    std::string name;  ///< markup
    std::string id;    ///< decimal
    int8_t uiType = 0;
};

/// The chat page of the social frame: the lines of one tab, an editor with faces and an item, and a button to speak.
class ChatRoom : public MenuController,
                 public TextLinkListener,
                 public vl::IMEListener,
                 public ChatListener,
                 public FaceSelectListener,
                 public ChatShowListener,
                 public ItemDetailFunctionSource {
public:
    static ChatRoom* createChatRoom() { return engine::create<ChatRoom>(); }
    /// Null while it is closed.
    static ChatRoom* getInstance();

    ~ChatRoom() override;
    bool init() override;

    // Channels and writing: ChatRoom.cpp

    /// Where the next line goes.
    void changeChannel(int channel);
    /// Which lines the list shows.
    void changeLabel(int tab);
    void channelSelect(bool open, engine::Point from = {});
    void setPrivateChat(const std::string& name);
    void doSendChat();
    /// Shows the typed text as it will look, and drops the attachments whose codes have been erased.
    void parseChatString();

    void selectFace(int face) override;
    void selectItem(PropItemDetailCommonData* detail, bool fromBag) override;
    void attachWithIME(vl::UICompoment* input) override;
    void detachWithIME(vl::UICompoment* input) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void uiRemoved(UIAppear* appear) override;

    // The list: ChatRoomList.cpp

    void newMessage(ChatData* line) override;
    void textLink(const std::string& link, engine::Point) override;
    /// Builds one older row while the view is near its top.
    void visit() override;

    // Speaking: ChatRoomVoice.cpp

    void changeToVoiceChat(bool on);
    void goStartRecording();
    void goStopRecording(bool send);
    void doSendVoiceChat(const std::string& file, const std::string& seconds);
    void onTouchBeganFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) override;
    void onTouchMovedFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component,
                                const vl::TouchEvent* event) override;

private:
    static constexpr int kFontSize = 24;
    /// The lines that the list keeps while it is open, twice what the chat manager keeps: anyone may send a line, and
    /// each costs a row. Beyond it the oldest goes.
    static constexpr size_t kMostLines = 100;
    static constexpr uint16_t kRowHeight = 60;
    static constexpr const char* kVoiceBubblePicture = "ui_edit/res/big_picture/lt/lt_1.png";

    vl::SimpleTextInput* setUpEditor(const std::string& name, uint16_t maxCharacters);
    TextShow* addView(const std::string& canvas, bool wraps);
    void showTargetHint();
    bool hasRoomForCode() const;
    void appendCode(int face);
    void openItemPicker();

    bool tabShows(const ChatData& line) const;
    void fliterMessage();
    void releaseCurrentMessage();
    void showMessage();
    /// Builds the row above the others, and gives the height that it takes.
    float addMessToScrollView(size_t index);
    void moveRows(float down);
    /// Drops the oldest lines beyond the most that the list keeps, with their rows, and closes the room they took.
    void dropOldestLines();
    void growContainer();
    void roomToBottom(bool force);
    ui::UIComponent* createMessageNode(const ChatData* line, int size);
    TextShow* createLineText(const ChatData& line, int size);
    void openRoleLink(const std::string& link);

    void recordingUpdate();
    void hideRecordingUI();
    void showRecordingAnim(bool show);
    ui::UIComponent* createRecordingRow() const;

    int tab_ = kChannelLocal;
    int channel_ = kChannelLocal;
    bool dropDownOpen_ = false;
    engine::Ref<UIAppear> dropDownAppear_;

    std::string text_;
    std::optional<TextItemData> item_;
    std::optional<TextItemData> pet_;
    vl::SimpleTextInput* editor_ = nullptr;
    vl::SimpleTextInput* targetEditor_ = nullptr;
    TextShow* preview_ = nullptr;
    TextShow* targetView_ = nullptr;

    std::vector<ChatData> lines_;
    /// The oldest of them, which have no row yet.
    size_t unbuilt_ = 0;
    /// The rows of the others, oldest first.
    std::deque<engine::Weak<ui::UIComponent>> builtRows_;
    vl::UIScrollView* list_ = nullptr;
    ui::UIComponent* rows_ = nullptr;
    /// Where the next older row ends, and the next newer one begins.
    float top_ = 0;
    float height_ = 0;
    /// The content's height when the view was last adjusted.
    float lastBottom_ = 0;

    bool voiceMode_ = false;
    ui::UEPButton* voiceButton_ = nullptr;
    engine::Rect voiceButtonFrame_;
    std::optional<float> pressStartY_;
    /// In seconds since 1970.
    std::optional<int64_t> recordingSince_;
    engine::Weak<ChatRecordingUI> overlay_;
    engine::Weak<ui::UIComponent> recordingRow_;
};

}  // namespace velora
