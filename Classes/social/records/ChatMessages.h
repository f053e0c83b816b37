#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Says a line in a public channel. It comes back as a `ChatNetMsg`.
class ChatBroadcastNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x8002;
    static constexpr uint16_t kResponse = 0x8003;

    ChatBroadcastNetMsg(uint32_t channelFlags, std::string content, std::vector<std::string> links, int8_t itemUiType)
        : NormalNetMsg(kRequest, kResponse),
          channelFlags_(channelFlags),
          content_(std::move(content)),
          links_(std::move(links)),
          itemUiType_(itemUiType) {}

    void write(NetPackage* package) override;

    uint8_t getIsVoiceChat() const { return isVoiceChat_; }
    void setIsVoiceChat(uint8_t isVoiceChat) { isVoiceChat_ = isVoiceChat; }

    /// Only this result comes with a reason.
    static constexpr uint8_t kRefusedWithReason = 8;
    void unhappyResult(NetPackage* package) override;

private:
    uint32_t channelFlags_ = 0;
    std::string content_;             ///< with placeholders where the links go
    std::vector<std::string> links_;  ///< an item's, then a pet's
    int8_t itemUiType_ = 0;           ///< where the linked item lies
    uint8_t isVoiceChat_ = 0;
};

/// Says a line to one player. The reply replaces the target and the text with the server's own.
class SecreteChatNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x8000;
    static constexpr uint16_t kResponse = 0x8001;

    SecreteChatNetMsg(uint32_t roleId, std::string name, std::string content, std::vector<std::string> links,
                      int8_t itemUiType)
        : NormalNetMsg(kRequest, kResponse),
          roleId_(roleId),
          name_(std::move(name)),
          content_(std::move(content)),
          links_(std::move(links)),
          itemUiType_(itemUiType) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint32_t getRoleId() const { return roleId_; }
    const std::string& getName() const { return name_; }
    const std::string& getContent() const { return content_; }
    uint8_t getIsVoiceChat() const { return isVoiceChat_; }
    void setIsVoiceChat(uint8_t isVoiceChat) { isVoiceChat_ = isVoiceChat; }

private:
    uint32_t roleId_ = 0;  ///< 0 to go by the name
    std::string name_;
    std::string content_;             ///< with placeholders where the links go
    std::vector<std::string> links_;  ///< an item's, then a pet's
    int8_t itemUiType_ = 0;           ///< where the linked item lies
    uint8_t isVoiceChat_ = 0;
};

/// A line of any channel, private and system lines included.
class ChatNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x8004;

    ChatNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    uint32_t getChannelId() const { return channelId_; }
    uint32_t getSendId() const { return sendId_; }
    uint8_t getPro() const { return pro_; }
    const std::string& getSendName() const { return sendName_; }
    const std::string& getContent() const { return content_; }
    uint8_t getSameServer() const { return sameServer_; }
    const std::string& getAreaName() const { return areaName_; }
    uint8_t getVipLev() const { return vipLev_; }

protected:
    explicit ChatNetMsg(uint16_t response) : NormalNetMsg(0, response) {}

private:
    uint32_t channelId_ = 0;
    uint32_t sendId_ = 0;
    uint8_t pro_ = 0;
    std::string sendName_;
    std::string content_;
    uint8_t sameServer_ = 0;
    std::string areaName_;
    uint8_t vipLev_ = 0;
};

/// A line for the rolling notice during a guild war; it never enters the chat.
class GVGChatNetMsg : public ChatNetMsg {
public:
    static constexpr uint16_t kResponse = 0x8006;

    GVGChatNetMsg() : ChatNetMsg(kResponse) {}
};

/// A text for the rolling notice.
class MsgBoardCastNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6C12;

    MsgBoardCastNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override { text_ = package->popString(); }

    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

}  // namespace velora
