#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The arena's overview: the first-placed player, the player's standing and the rows around it.
class ArenaNetMessage : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C29;
    static constexpr uint16_t kResponse = 0xD05A;

    ArenaNetMessage() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    /// Null before a successful reply. It lives as long as the message.
    ArenaData* getArenaData() const { return data_.get(); }
    /// 0 while the arena is closed.
    uint8_t getIsOpen() const { return isOpen_; }

private:
    std::unique_ptr<ArenaData> data_;
    uint8_t isOpen_ = 0;
};

/// Asks to be matched for a fight. The server's queue byte is not settled, so it is always 0.
template <uint16_t Request, uint16_t Response>
class ArenaQueueUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    ArenaQueueUpNetMsg() : NormalNetMsg(Request, Response) {}
    void write(NetPackage* package) override {
        package->pushU64(0);  // the null entity
        package->pushAnByte(0);
    }
    void read(NetPackage* package) override {
        averageWaitTime_ = package->popU32();
        remainTime_ = package->popU32();
    }

    /// Seconds.
    uint32_t getAverageWaitTime() const { return averageWaitTime_; }
    /// Seconds until the server gives up.
    uint32_t getRemainTime() const { return remainTime_; }

private:
    uint32_t averageWaitTime_ = 0;
    uint32_t remainTime_ = 0;
};

/// Leaves a queue. The reply carries nothing.
template <uint16_t Request, uint16_t Response>
class ArenaQuitQueueNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = Request;
    static constexpr uint16_t kResponse = Response;

    explicit ArenaQuitQueueNetMsg(uint8_t code) : NormalNetMsg(Request, Response), code_(code) {}
    void write(NetPackage* package) override { package->pushAnByte(code_); }

private:
    uint8_t code_;
};

/// The queues of the first stage, of the rematch and of the finals.
class PVPRequestToQueueUp : public ArenaQueueUpNetMsg<0x5C19, 0x5C20> {};
class PVPRemateRequestToQueueUp : public ArenaQueueUpNetMsg<0x5C38, 0x5C39> {};
class PVPFinalRequestToQueueUp : public ArenaQueueUpNetMsg<0x5C40, 0x5C41> {};

class PVPRequestToQuitQueueUp : public ArenaQuitQueueNetMsg<0x5C21, 0x5C22> {
public:
    static constexpr uint8_t kArena = 4;
    explicit PVPRequestToQuitQueueUp(uint8_t code = kArena) : ArenaQuitQueueNetMsg(code) {}
};
class PVPRemateRequestToQuitQueueUp : public ArenaQuitQueueNetMsg<0x5C3A, 0x5C3B> {
public:
    explicit PVPRemateRequestToQuitQueueUp(uint8_t code = 1) : ArenaQuitQueueNetMsg(code) {}
};
class PVPFinalRequestToQuitQueueUp : public ArenaQuitQueueNetMsg<0x5C42, 0x5C43> {
public:
    explicit PVPFinalRequestToQuitQueueUp(uint8_t code = 1) : ArenaQuitQueueNetMsg(code) {}
};

/// The two fighters of a duel that is about to begin, for the versus splash.
class PVPNotifyEnterFlashInfo : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C31;

    PVPNotifyEnterFlashInfo() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// Null before a successful read.
    ArenaFlashData* getArenaFlashData() const { return flashData_; }

private:
    engine::Ref<ArenaFlashData> flashData_;
};

/// The rematch's overview: its notice, state, time and players.
class ArenaRematchUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C3C;
    static constexpr uint16_t kResponse = 0x5C3D;

    ArenaRematchUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    const std::string& getnotice() const { return notice_; }
    /// Seconds.
    int32_t gettime() const { return time_; }
    const std::string& getcurChampion() const { return curChampion_; }
    /// Of the player's own row; 0 without one.
    uint32_t getRank() const { return rank_; }
    /// The own row's index less one, which is its place among the rows drawn; -1 without one.
    int getposition1() const { return position1_; }
    uint32_t getcount() const { return count_; }
    uint8_t getstate() const { return state_; }

    /// In the server's order. The first is never drawn.
    std::vector<_RematchList> rows;

private:
    std::string notice_;
    int32_t time_ = 0;
    std::string curChampion_;
    uint32_t rank_ = 0;
    int position1_ = -1;
    uint32_t count_ = 0;
    uint8_t state_ = 0;
};

/// The finals' overview: the stage, its phase and time, and the finalists with their bouts.
class ArenaFinalUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C3E;
    static constexpr uint16_t kResponse = 0x5C3F;

    ArenaFinalUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    std::string notice;
    std::string curChampion;  ///< the name of the first row
    uint32_t number = 0;
    int position = -1;  ///< the own row's index less one; -1 without one
    uint32_t count = 0;
    uint32_t time = 0;  ///< seconds of the current phase
    uint8_t stage = 0;
    uint8_t buttonState = 0;  ///< the phase
    std::string notice2;
    /// In the server's order; the first is the champion's and is never drawn.
    std::vector<std::shared_ptr<_FinalList>> rows;
};

/// The rematch's list of ranks: numbered records of three values and up to a few placed players.
class ArenaRematchRankNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C4A;
    static constexpr uint16_t kResponse = 0x5C4B;

    ArenaRematchRankNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getcount() const { return static_cast<uint8_t>(records.size()); }

    /// In the server's order.
    std::vector<_FinalRankList> records;
};

/// A finalist's support: asked for with type 0, given with types 1 and 2.
class ArenaRematchSupportNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C4C;
    static constexpr uint16_t kResponse = 0x5C4D;

    enum SupportType : uint8_t { kAsk = 0, kFirst = 1, kSecond = 2 };

    ArenaRematchSupportNetMsg(uint8_t supportType, uint32_t roleId)
        : NormalNetMsg(kRequest, kResponse), supportType_(supportType), roleId_(roleId) {}
    void write(NetPackage* package) override;
    std::optional<uint64_t> asksAbout() const override { return roleId_; }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }
    void read(NetPackage* package) override;

    uint32_t getroleId() const { return roleId_; }
    uint8_t getsupportType() const { return supportType_; }
    uint32_t getroleServerId() const { return roleServerId_; }
    uint8_t getprosession() const { return prosession_; }
    uint8_t getnsex() const { return nsex_; }
    const std::string& getserverName() const { return serverName_; }
    const std::string& getnname() const { return nname_; }
    uint32_t getroleFlower() const { return roleFlower_; }
    uint32_t getroleEgg() const { return roleEgg_; }
    uint32_t getflower() const { return flower_; }
    uint32_t getegg() const { return egg_; }
    /// 0 offers no support; 2 asks to confirm the first.
    uint8_t getstate() const { return state_; }
    uint8_t getcount() const { return static_cast<uint8_t>(lines_.size()); }
    const std::vector<std::string>& getLines() const { return lines_; }

private:
    uint8_t supportType_;
    uint32_t roleId_;
    uint8_t prosession_ = 0;
    uint8_t nsex_ = 0;
    std::string nname_;
    uint32_t roleServerId_ = 0;
    std::string serverName_;
    uint32_t roleFlower_ = 0;
    uint32_t roleEgg_ = 0;
    uint32_t flower_ = 0;
    uint32_t egg_ = 0;
    uint8_t state_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace velora
