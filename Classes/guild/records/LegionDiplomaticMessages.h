#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/guild/records/GuildSearchPage.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Another guild of the server, and how it stands towards the player's.
struct LegionDiplomaticListItemData {
    uint64_t id = 0;
    std::string name;
    uint32_t icon = 0;  ///< counted from 0
    uint8_t level = 0;
    /// 0 at peace, 1 at war, 2 allied, 3 after a war, 4 asked for an alliance.
    uint8_t status = 0;
    uint32_t time = 0;  ///< seconds left in a war or an alliance

    void read(NetPackage* package);
};

/// The guilds whose names hold a text, and what declaring and stopping a war costs the player's guild.
class LegionDiplomaticInfoNetMsg : public GuildSearchPage {
public:
    static constexpr uint16_t kRequest = 0x3876;
    static constexpr uint16_t kResponse = 0xD06F;

    LegionDiplomaticInfoNetMsg(uint16_t first, uint8_t second, uint16_t third, std::string filter)
        : GuildSearchPage(kRequest, kResponse, first, second, third, std::move(filter)) {}

    void read(NetPackage* package) override;

    uint16_t getListLen() const { return static_cast<uint16_t>(legionList_.size()); }
    uint32_t getApplyListLen() const { return applyListLen_; }
    uint8_t getCoopNum() const { return coopNum_; }
    uint8_t getMaxCoopNum() const { return maxCoopNum_; }
    /// Seconds until a war can be declared without paying.
    int32_t getNextCallWarTime() const { return nextCallWarTime_; }
    /// What stopping a war takes.
    uint8_t getNeedItem1Num() const { return needItem1Num_; }
    uint8_t getNeedItem1Quality() const { return needItem1Quality_; }
    const std::string& getNeedItem1Name() const { return needItem1Name_; }
    /// What declaring a war before its time takes.
    uint8_t getNeedItem2Num() const { return needItem2Num_; }
    uint8_t getNeedItem2Quality() const { return needItem2Quality_; }
    const std::string& getNeedItem2Name() const { return needItem2Name_; }
    /// Below 1, a declaration is paid for with the price.
    uint16_t getDeclareWarItemNum() const { return declareWarItemNum_; }
    uint16_t getDeclareWarItemNumPrice() const { return declareWarItemNumPrice_; }
    /// Below 1, a stop is paid for with the price.
    uint16_t getStopWarItemNum() const { return stopWarItemNum_; }
    uint16_t getStopWarItemNumPrice() const { return stopWarItemNumPrice_; }
    const std::vector<LegionDiplomaticListItemData>& getLegionList() const { return legionList_; }

private:
    std::vector<LegionDiplomaticListItemData> legionList_;
    uint32_t applyListLen_ = 0;
    uint8_t coopNum_ = 0;
    uint8_t maxCoopNum_ = 0;
    int32_t nextCallWarTime_ = 0;
    std::string needItem1Name_;
    uint8_t needItem1Num_ = 0;
    uint8_t needItem1Quality_ = 0;
    std::string needItem2Name_;
    uint8_t needItem2Num_ = 0;
    uint8_t needItem2Quality_ = 0;
    uint16_t declareWarItemNum_ = 0;
    uint16_t declareWarItemNumPrice_ = 0;
    uint16_t stopWarItemNum_ = 0;
    uint16_t stopWarItemNumPrice_ = 0;
};

/// Everything the player's guild does towards another: war, alliance, and the answers to alliance requests.
class LegionDiplomaticHandleNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3878;
    static constexpr uint16_t kResponse = 0x3879;
    enum HandleType : uint8_t {
        kDeclareWar = 1,
        kAskAlliance = 2,
        kAcceptAlliance = 3,
        kRefuseAlliance = 4,
        kStopWar = 5,
        /// Asked before every declaration; the reply may ask the player to confirm once more.
        kCheckWar = 6,
    };

    /// `paid` is set when the player agreed to spend an item or a price.
    LegionDiplomaticHandleNetMsg(uint64_t legionId, uint8_t handleType, uint8_t paid)
        : NormalNetMsg(kRequest, kResponse), legionId_(legionId), handleType_(handleType), paid_(paid) {}

    void write(NetPackage* package) override {
        package->pushAnByte(handleType_);
        package->pushU64(legionId_);
        package->pushAnByte(paid_);
    }
    void read(NetPackage* package) override {
        legionId_ = package->popU64();
        breakFlag_ = package->popAnByte();
    }

    uint8_t getHandleType() const { return handleType_; }
    uint64_t getLegionId() const { return legionId_; }
    bool isLegionBreak() const { return breakFlag_ == 1; }

private:
    uint64_t legionId_;
    uint8_t handleType_;
    uint8_t paid_;
    uint8_t breakFlag_ = 0;
};

/// A guild that asks the player's for an alliance.
struct LegionCooprationApplyListData {
    uint64_t legionId = 0;
    uint8_t legionIcon = 0;  ///< counted from 0
    std::string legionName;

    void read(NetPackage* package);
};

/// The alliance requests that wait for an answer.
class LegionDiplomaticInviteListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x387A;
    static constexpr uint16_t kResponse = 0xD070;

    LegionDiplomaticInviteListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { package->popList<uint32_t>(applyList_); }

    const std::vector<LegionCooprationApplyListData>& getLegionApplyList() const { return applyList_; }

private:
    std::vector<LegionCooprationApplyListData> applyList_;
};

}  // namespace velora
