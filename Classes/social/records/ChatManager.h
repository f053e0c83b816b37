#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Classes/net/NetMsgListener.h"
#include "Classes/social/records/ChatChannel.h"
#include "Classes/social/records/ChatData.h"
#include "velorasoft/text/TextAttribute.h"
#include "velorasoft/ui/ListenerSet.h"

namespace vl {
class AttributedString;
}

namespace velora {

class ChatBroadcastNetMsg;
class ChatNetMsg;
class SecreteChatNetMsg;

/// Hears of every new line of chat.
class ChatListener {
public:
    virtual ~ChatListener() = default;
    /// The line lasts for the call; copy it to keep it.
    virtual void newMessage(ChatData* line) = 0;
};

/// Keeps the latest lines of chat from the entry into the game until the return to the login scene, and tells the views
/// of each new one. All chat requests are sent through it, so that it hears their replies.
class ChatManager : public NetMsgListener {
public:
    static ChatManager* getInstance();
    static void destroyInstance();

    ChatManager();

    /// Listeners are watched, not kept.
    void setChatListener(ChatListener* listener) { listeners_.add(listener); }
    void delChatListener(ChatListener* listener) { listeners_.remove(listener); }

    /// Oldest first.
    const std::deque<ChatData>& getMessage() const { return lines_; }
    void setMessage(std::deque<ChatData> lines) { lines_ = std::move(lines); }

    void addMessage(const ChatNetMsg* push);
    void addSendSecreteMessage(const SecreteChatNetMsg* reply);
    void clientAddMsgToLegionChannel(const std::string& text);
    /// Stores a line unannounced. In a full list a channel that is over its quota loses a line, the new line's first.
    void addMessageData(ChatData line);
    /// Drops the oldest line of a channel, if it has one.
    bool removeMessage(int channel);
    void initMessageSize();

    /// Where the chat window sent last.
    const std::string& getSavePrivateName() const { return savePrivateName_; }
    void setSavePrivateName(std::string name) { savePrivateName_ = std::move(name); }
    int getSaveChannel() const { return saveChannel_; }
    void setSaveChannel(int channel) { saveChannel_ = channel; }

    // A private line goes to the saved name.
    void sendText(int channel, std::string content, std::vector<std::string> links, int8_t itemUiType);
    void sendVoice(int channel, const std::string& file, const std::string& seconds);
    /// False, with a warning, for the private channel while there is no saved name.
    bool checkTarget(int channel) const;

    void onReceived(NormalNetMsg* message) override;

    // What the views ask of a line.
    static ChatChannel getChannelIndex(uint32_t flags);
    static int getLineColor(const ChatData& line);
    static bool isOwnRole(int32_t roleId);
    /// "To Ann" or "From Ann", as the texts have it.
    static std::string getPrivateHeader(const ChatData& line);
    /// Who a chat strip names before a line, as letters: the private header, the system's name or the sender's.
    static std::string getSpeaker(const ChatData& line);
    /// A line as a chat strip shows it, in the line's colour at `size`: the speaker, ":" and the line's markup, or the
    /// voice icon in place of a voice line's; a line that names no speaker alone. The speaker is laid in as the letters
    /// it holds, and the whole is built as the server's markup is. Null when it holds nothing.
    static std::unique_ptr<vl::AttributedString> buildStripLine(const ChatData& line, int size);
    /// Of the sender, or else of the receiver; empty when the line names neither.
    static std::string getRoleLink(const ChatData& line);
    /// A style that sets only the size and that link.
    static vl::TextAttribute createMessageInfo(const ChatData* line, int size);
    static std::string getContentString(const std::string& content, int color, int size);

    // Received content to display markup. The rich-text reader drops text that follows a child element, so every
    // plain run gets an element of its own.
    static std::string parseContent(const std::string& content);
    static std::string parseContent_wp(const std::string& run);
    static std::string parseContent_text(const std::string& run, size_t start, size_t closeStart, size_t closeLength);

    static std::string formatVoiceContent(const std::string& file, const std::string& seconds);
    /// Whether the content has a voice tag, whose two values are then kept until the next call.
    bool parseVoiceChatContent(const std::string& content);
    const std::string& getVoiceFileName() const { return voiceFileName_; }
    const std::string& getVoiceTimeSec() const { return voiceTimeSec_; }

private:
    void readContent(ChatData& line, const std::string& content);
    void announce(ChatData line);
    bool isOverQuota(int channel) const;
    void send(int channel, std::string content, std::vector<std::string> links, int8_t itemUiType, bool spoken);

    vl::ListenerSet<ChatListener> listeners_;
    std::deque<ChatData> lines_;
    std::array<int, kChatChannels.size()> quotas_{};
    size_t capacity_ = 0;
    std::string savePrivateName_;
    int saveChannel_ = kChannelLocal;
    std::string voiceFileName_;
    std::string voiceTimeSec_;
};

}  // namespace velora
