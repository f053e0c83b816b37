#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A guild that has applied for a stronghold, or fights over one.
struct StrongholdReadyData {
    std::string guildName;
    uint16_t value = 0;  ///< shown beside the name

    void read(NetPackage* package);
};

using StrongholdFightListData = StrongholdReadyData;

/// A stronghold that is open for application.
struct StrongholdReadyList {
    uint32_t strongholdId = 0;
    uint32_t pictureId = 0;
    std::string name;
    uint16_t level = 0;
    std::string holderName;    ///< empty while nobody holds it
    uint8_t holderEmblem = 0;  ///< counted from 0
    uint16_t requiredLevel = 0;
    uint32_t applyCost = 0;
    uint8_t applyState = 0;  ///< of the player's guild, 0 if it has not applied
    std::vector<StrongholdReadyData> applicants;
    uint8_t maxApplicants = 3;

    void read(NetPackage* package);
};

/// The phase in which guilds apply. The two pairs make up the window's summary line.
struct LegionStrongholdReady {
    uint32_t firstCount = 0;
    uint32_t firstLimit = 0;
    uint32_t secondCount = 0;
    uint32_t secondLimit = 0;
    uint16_t guildLevel = 0;
    uint32_t guildFunds = 0;
    std::vector<StrongholdReadyList> strongholds;

    void read(NetPackage* package);
};

/// A stronghold that is being fought over.
struct StrongholdFightList {
    uint32_t strongholdId = 0;
    uint32_t pictureId = 0;
    uint8_t sideFlag = 0;
    std::string name;
    uint16_t level = 0;
    std::string holderName;
    uint8_t holderEmblem = 0;
    uint32_t occupancy = 0;
    uint32_t capacity = 0;
    uint8_t outcome = 0;     ///< 0 while undecided
    uint32_t countdown = 0;  ///< seconds until the battle opens
    std::vector<StrongholdFightListData> guilds;
    uint8_t maxGuilds = 3;

    void read(NetPackage* package);
};

/// The phase of the battles.
struct LegionStrongholdFight {
    std::vector<StrongholdFightList> strongholds;
    uint32_t firstCount = 0;
    uint32_t firstLimit = 0;

    void read(NetPackage* package);
};

/// A stronghold that the player's guild holds.
struct LegionStrongholdManageList {
    uint32_t strongholdId = 0;
    uint32_t pictureId = 0;
    std::string name;
    uint16_t level = 0;
    uint32_t infoValue1 = 0;
    uint32_t infoValue2 = 0;
    uint32_t infoValue3 = 0;

    void read(NetPackage* package);
};

/// A stronghold that it does not hold.
struct LegionStrongholdOtherList : LegionStrongholdManageList {
    std::string holderName;
    uint8_t holderEmblem = 0;

    void read(NetPackage* package);
};

/// The time between battles.
struct LegionStrongholdManage {
    uint32_t captionValue = 0;
    std::vector<LegionStrongholdManageList> own;
    std::vector<LegionStrongholdOtherList> others;
    uint8_t giveUpBlocked = 0;  ///< 1 hides the buttons for giving up

    void read(NetPackage* package);
};

/// The strongholds as they stand: one of the three records, or none for an unknown state.
struct LegionStrongholdNetData {
    uint8_t state = 0;
    std::optional<LegionStrongholdReady> ready;
    std::optional<LegionStrongholdFight> fight;
    std::optional<LegionStrongholdManage> manage;

    void read(NetPackage* package);

    enum State : uint8_t { kReady = 1, kFight = 2, kManage = 3 };
};

/// Fetches the state of the strongholds.
class LegionStrongholdNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x389C;
    static constexpr uint16_t kResponse = 0xD091;

    LegionStrongholdNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { m_data.emplace().read(package); }

    std::optional<LegionStrongholdNetData> m_data;  ///< empty until a good reply
};

/// Applies for a stronghold.
class LegionStrongholdApplyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3890;
    static constexpr uint16_t kResponse = 0x3891;

    explicit LegionStrongholdApplyNetMsg(uint32_t strongholdId)
        : NormalNetMsg(kRequest, kResponse), strongholdId_(strongholdId) {}

    void write(NetPackage* package) override { package->pushU32(strongholdId_); }

    void unhappyResult(NetPackage* package) override { errorText = package->popString(); }

    std::string errorText;

private:
    uint32_t strongholdId_ = 0;
};

/// Joins the battle for a stronghold.
class LegionStrongholdEnterNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3892;
    static constexpr uint16_t kResponse = 0x3893;

    explicit LegionStrongholdEnterNetMsg(uint32_t strongholdId)
        : NormalNetMsg(kRequest, kResponse), strongholdId_(strongholdId) {}

    void write(NetPackage* package) override { package->pushU32(strongholdId_); }

private:
    uint32_t strongholdId_ = 0;
};

/// Gives up a stronghold.
class LegionStrongholdGiveupNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3894;
    static constexpr uint16_t kResponse = 0x3895;

    explicit LegionStrongholdGiveupNetMsg(uint32_t strongholdId)
        : NormalNetMsg(kRequest, kResponse), strongholdId_(strongholdId) {}

    void write(NetPackage* package) override { package->pushU32(strongholdId_); }

private:
    uint32_t strongholdId_ = 0;
};

}  // namespace velora
