/*
 * Holds one line of chat as plain values. The setters check nothing and do not adjust one
 * another's fields, so whoever fills the object must keep them consistent. String getters return
 * references to the members, which last only as long as the object and change with the next set.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velora {

/// One line of chat, as the views show it.
class ChatData {
public:
    uint32_t getChannelId() const { return channelId_; }
    void setChannelId(uint32_t channelId) { channelId_ = channelId; }
    int32_t getSendColor() const { return sendColor_; }
    void setSendColor(int32_t sendColor) { sendColor_ = sendColor; }
    int32_t getSendId() const { return sendId_; }
    void setSendId(int32_t sendId) { sendId_ = sendId; }
    const std::string& getSendName() const { return sendName_; }
    // Taken by value and moved, so a caller that passes a temporary or moves its string in avoids
    // a copy. The other string setters do the same.
    void setSendName(std::string sendName) { sendName_ = std::move(sendName); }
    const std::string& getAreaName() const { return areaName_; }
    void setAreaName(std::string areaName) { areaName_ = std::move(areaName); }
    const std::string& getReceiveName() const { return receiveName_; }
    void setReceiveName(std::string receiveName) { receiveName_ = std::move(receiveName); }
    int32_t getReceiveId() const { return receiveId_; }
    void setReceiveId(int32_t receiveId) { receiveId_ = receiveId; }
    const std::string& getContent() const { return content_; }
    void setContent(std::string content) { content_ = std::move(content); }
    bool getPositive() const { return positive_; }
    void setPositive(bool positive) { positive_ = positive; }
    uint8_t getSameServer() const { return sameServer_; }
    void setSameServer(uint8_t sameServer) { sameServer_ = sameServer; }
    bool getShowSendName() const { return showSendName_; }
    void setShowSendName(bool showSendName) { showSendName_ = showSendName; }
    const std::string& getVoiceFileName() const { return voiceFileName_; }
    void setVoiceFileName(std::string voiceFileName) { voiceFileName_ = std::move(voiceFileName); }
    const std::string& getVoiceTimeSec() const { return voiceTimeSec_; }
    void setVoiceTimeSec(std::string voiceTimeSec) { voiceTimeSec_ = std::move(voiceTimeSec); }
    uint8_t getVipLev() const { return vipLev_; }
    void setVipLev(uint8_t vipLev) { vipLev_ = vipLev; }

    // Both parts are needed: a line with a file name but no duration counts as text.
    bool isVoice() const { return !voiceFileName_.empty() && !voiceTimeSec_.empty(); }
    // The members are all values, so the copy shares nothing with this line and later changes to
    // either stay apart.
    ChatData copyData() const { return *this; }

private:
    // Holds flags, not ChatChannel numbers: the private channel is number 2 but has the flag 0x08.
    uint32_t channelId_ = 0;  ///< the channel's flags
    int32_t sendColor_ = 0;   ///< 0xRRGGBB, used only when every channel flag is set
    // An unset sender is 16777215, not 0, whereas an unset receiver is 0.
    int32_t sendId_ = 0xFFFFFF;
    std::string sendName_;  ///< empty for the player's own private lines
    std::string areaName_;  ///< the sender's server
    std::string receiveName_;
    int32_t receiveId_ = 0;
    std::string content_;    ///< display markup
    bool positive_ = false;  ///< a private line that the player sent
    uint8_t sameServer_ = 0;
    bool showSendName_ = true;
    std::string voiceFileName_;  ///< empty unless the line is spoken
    // Kept as text, so a caller that reckons with the duration must convert it first.
    std::string voiceTimeSec_;
    uint8_t vipLev_ = 0;
};

}  // namespace velora
