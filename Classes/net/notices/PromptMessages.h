#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A line to show as a warning.
class TipMessageNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4408;

    TipMessageNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getShowType() const { return showType_; }
    uint16_t getMessageType() const { return messageType_; }
    const std::string& getContentTxt() const { return contentTxt_; }

private:
    uint8_t showType_ = 0;
    uint16_t messageType_ = 0;
    std::string contentTxt_;
};

/// The number of unread mails.
class NewMailNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4A04;

    NewMailNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { num_ = package->popU16(); }

    uint16_t getNum() const { return num_; }

private:
    uint16_t num_ = 0;
};

/// The count on a red-dot badge has changed.
class CornerInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3417;

    CornerInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    CornerInfoNetMsg(uint16_t requestType, uint16_t responseType) : NormalNetMsg(requestType, responseType) {}
    void read(NetPackage* package) override;

    uint8_t getCornerId() const { return cornerId_; }
    void setCornerId(uint8_t cornerId) { cornerId_ = cornerId; }
    uint8_t getCountType() const { return countType_; }
    void setCountType(uint8_t countType) { countType_ = countType; }
    uint32_t getCount() const { return count_; }
    void setCount(uint32_t count) { count_ = count; }

private:
    uint8_t cornerId_ = 0;
    uint8_t countType_ = 0;
    uint32_t count_ = 0;
};

/// The same for a badge of the manor.
class CornerInfoMarnorNetMsg : public CornerInfoNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD04B;

    CornerInfoMarnorNetMsg() : CornerInfoNetMsg(0, kResponse) {}
};

/// Shows the daily button in the shortcut bar.
class DayDayButtonMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x533C;

    DayDayButtonMsg() : NormalNetMsg(0, kResponse) {}
};

/// Starts the count-down on the screen.
class CountDownStartNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4344;

    CountDownStartNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { time_ = package->popAnByte(); }

    /// In seconds.
    uint8_t getTime() const { return time_; }

private:
    uint8_t time_ = 0;
};

/// Ends the count-down on the screen.
class CountDownOverNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4345;

    CountDownOverNetMsg() : NormalNetMsg(0, kResponse) {}
};

/// Starts a story.
class StoryStartNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9021;

    StoryStartNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// As the server sent it: check it before it becomes a path.
    const std::string& getStoryName() const { return storyName_; }
    void setStoryName(std::string storyName) { storyName_ = std::move(storyName); }
    /// Whether the story runs for the first time.
    bool getFirst() const { return first_; }
    void setFirst(bool first) { first_ = first; }

private:
    std::string storyName_;
    bool first_ = false;
};

/// The server's side of a story is over.
class StoryServerOverNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9024;

    StoryServerOverNetMsg() : NormalNetMsg(0, kResponse) {}
};

/// The role has to play the single-player story first.
class NetMsgForceSingleStory : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x202B;

    NetMsgForceSingleStory() : NormalNetMsg(0, kResponse) {}
};

/// Starts a tutorial guide.
class PlayerHelpStartNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3419;

    PlayerHelpStartNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { scriptId_ = package->popU32(); }

    uint32_t getScriptId() const { return scriptId_; }

private:
    uint32_t scriptId_ = 0;
};

/// Reports the end of a story.
class StoryOverNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9022;

    StoryOverNetMsg() : NormalNetMsg(kRequest, 0) {}
};

/// Reports the end of a tutorial guide.
class PlayerHelpOverNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x341A;

    explicit PlayerHelpOverNetMsg(uint32_t scriptId) : NormalNetMsg(kRequest, 0), scriptId_(scriptId) {}
    void write(NetPackage* package) override { package->pushU32(scriptId_); }

private:
    uint32_t scriptId_ = 0;
};

}  // namespace velora
