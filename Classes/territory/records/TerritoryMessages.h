/*
 * Defines the messages by which the manor's screens talk to the server, one class for each
 * exchange. The constructor hands the request and response ids to NormalNetMsg and keeps the
 * arguments, write() puts those into the package, and read() stores the reply in the same object.
 * A screen therefore reads the answer from the message that it sent. Several replies do not repeat
 * what was asked, so that the object is also what ties an answer to its plot or slot. A rise in
 * level is the exception, as it has no request of its own.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/territory/records/TerritoryRecords.h"

namespace velora {

/// Fetches the whole manor.
class TerritoryUiNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6320;
    // The two ids of a pair follow no rule, neither a fixed step nor a shared range, so each class
    // states both.
    static constexpr uint16_t kResponse = 0xD074;

    TerritoryUiNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { territory_.read(package); }

    // A reference into the message: it must not be used once the message is gone.
    const _TERRITORY_UI& getTerritory() const { return territory_; }

private:
    _TERRITORY_UI territory_;
};

/// Fetches one plot. The plot's screen keeps it and sends it again.
class NetMsgTEChildUI : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6321;
    static constexpr uint16_t kResponse = 0xD079;

    // In `uiType(uiType)` the outer name is the field and the inner one the parameter.
    explicit NetMsgTEChildUI(uint8_t uiType) : NormalNetMsg(kRequest, kResponse), uiType(uiType) {}

    void write(NetPackage* package) override { package->pushAnByte(uiType); }
    void read(NetPackage* package) override;

    bool getIsInited() const { return isInited_; }
    // read() leaves the flag alone, so it stays set when the message is sent again. A caller that
    // wants the screen filled afresh has to clear it.
    void setIsInited(bool isInited) { isInited_ = isInited; }

    uint8_t uiType = 0;
    uint16_t level = 0;
    // NetMsgTEChildUITimeSyn brings the same pair, so that a later answer can renew it without
    // fetching the whole plot.
    uint16_t syncValue1 = 0;
    uint16_t syncValue2 = 0;
    uint32_t seconds = 0;
    uint32_t fastCost = 0;  ///< of collecting at once
    uint8_t ripe = 0;       ///< 1 if it is
    uint8_t spare = 0;
    std::vector<TerritoryProfitItem> items;

private:
    bool isInited_ = false;  ///< the screen has been filled from it
};

/// Asks whether a plot is ripe, or pays to make it so.
class NetMsgTEChildUITimeSyn : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD07A;
    static constexpr uint16_t kResponse = 0xD07B;

    // Both arguments are uint8_t, so the compiler does not notice if they are swapped: the plot
    // comes first, then a SynType.
    NetMsgTEChildUITimeSyn(uint8_t uiType, uint8_t synType)
        : NormalNetMsg(kRequest, kResponse), uiType(uiType), synType(synType) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    enum SynType : uint8_t { kTimeUp = 1, kPayToCollect = 2 };

    // Not part of the reply, which gives only the time and the sync values; it still tells which
    // plot they belong to.
    uint8_t uiType = 0;
    uint8_t synType = 0;
    uint32_t seconds = 0;  ///< 0 when it is ripe
    uint16_t syncValue1 = 0;
    uint16_t syncValue2 = 0;
};

/// Collects a ripe plot.
class NetMsgTEChildUICollect : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD07C;
    static constexpr uint16_t kResponse = 0x6322;

    explicit NetMsgTEChildUICollect(uint8_t uiType) : NormalNetMsg(kRequest, kResponse), uiType(uiType) {}

    void write(NetPackage* package) override { package->pushAnByte(uiType); }
    void read(NetPackage* package) override;

    uint8_t uiType = 0;
    std::vector<TerritoryProfitItem> items;
    // Kept apart from `items` because the reply sends two lists, one after the other.
    std::vector<TerritoryProfitItem> extraItems;
    std::string message;
};

/// Asks what a building would yield at its next level.
class NetMsgTEChildUIProfit : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6323;
    static constexpr uint16_t kResponse = 0x6324;

    NetMsgTEChildUIProfit(uint8_t type, uint16_t level) : NormalNetMsg(kRequest, kResponse), type(type), level(level) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint8_t type = 0;
    // Sent as the level asked about, then overwritten by the level in the reply. Sending the same
    // object again asks about the latter.
    uint16_t level = 0;
    uint16_t nextLevel = 0;
    // The items whose `listKind` is 0; read() puts the others in `otherItems`, and both are
    // replaced by each reply.
    std::vector<TerritoryLevelUpItem> mainItems;
    std::vector<TerritoryLevelUpItem> otherItems;
    uint32_t amount = 0;
    uint32_t extraAmount = 0;
};

/// Gives a friend help, or takes theirs.
class NetMsgTEHelpFriend : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6325;
    static constexpr uint16_t kResponse = 0x6326;

    NetMsgTEHelpFriend(uint8_t helpType, uint32_t roleId)
        : NormalNetMsg(kRequest, kResponse), helpType(helpType), roleId(roleId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    enum HelpType : uint8_t { kGive = 1, kTake = 2 };

    // Sent as one of HelpType and then replaced by the reply's own value, so after read() it tells
    // which kind of help was answered.
    uint8_t helpType = 0;
    uint32_t roleId = 0;
    // Each entry names its plot and the seconds taken off there, so one help can shorten several
    // plots.
    std::vector<STerritoryHelpResult> results;
};

/// Lists the friends whom the player might help.
class NetMsgTEHelpFriendList : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD046;
    static constexpr uint16_t kResponse = 0xD047;

    NetMsgTEHelpFriendList() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    uint16_t helpCount = 0;  ///< given today
    uint16_t helpMax = 0;
    std::vector<STerritoryHelpFriend> friends;
};

/// Fetches the exploration slots.
class NetMsgTEExploreList : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6327;
    static constexpr uint16_t kResponse = 0xD048;

    NetMsgTEExploreList() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    std::vector<STerritoryExploreLevel> levels;
    std::vector<STerritoryExploreLevelLocked> lockedLevels;
    std::vector<STerritoryExploreTimeType> timeTypes;
    uint32_t exploreCount = 0;  ///< how many are left
};

/// Sends a mercenary exploring.
class NetMsgTEStartExplore : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6329;
    static constexpr uint16_t kResponse = 0x632A;

    // The slot and the duration are both uint8_t with the 64-bit mercenary between them. Integers
    // convert silently in such a call, so arguments in the wrong order still compile, and a
    // mercenary's id would lose all but its low eight bits.
    NetMsgTEStartExplore(uint8_t levelId, uint64_t mercenaryId, uint8_t timeType)
        : NormalNetMsg(kRequest, kResponse), levelId(levelId), mercenaryId(mercenaryId), timeType(timeType) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint8_t levelId = 0;
    uint64_t mercenaryId = 0;
    uint8_t timeType = 0;
    // The time, cost and count are known only after read(); until then they are 0.
    uint32_t seconds = 0;
    uint32_t finishCost = 0;
    uint32_t exploreCount = 0;
};

/// Claims what an exploration brought home.
class NetMsgTEClaimExploreAward : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x632D;
    static constexpr uint16_t kResponse = 0x632C;

    explicit NetMsgTEClaimExploreAward(uint8_t levelId) : NormalNetMsg(kRequest, kResponse), levelId(levelId) {}

    void write(NetPackage* package) override { package->pushAnByte(levelId); }
    void read(NetPackage* package) override;

    // The reply leaves out the slot, so this is the only record of whose award was claimed.
    uint8_t levelId = 0;
    uint8_t quality = 0;  ///< 0 if none was reached
    std::vector<STerritoryExploreQualityConfig> qualities;
    std::vector<TerritoryProfitItem> items;
    std::vector<TerritoryProfitItem> extraItems;
    std::string message;
};

/// Pays to finish an exploration at once.
class NetMsgExploreTimeSyn : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD04D;
    static constexpr uint16_t kResponse = 0xD04E;

    explicit NetMsgExploreTimeSyn(uint8_t levelId) : NormalNetMsg(kRequest, kResponse), levelId(levelId) {}

    // Only write() is overridden, so this class keeps no field of the reply.
    void write(NetPackage* package) override { package->pushAnByte(levelId); }

    uint8_t levelId = 0;
};

/// A building has risen a level.
class TerriToryLevelUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD04C;

    // The request id is 0 because the game never asks for this: the server sends it unbidden, and
    // read() is the only direction defined.
    TerriToryLevelUpNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    uint8_t type = 0;
    uint16_t oldLevel = 0;
    uint16_t newLevel = 0;
    std::vector<TerritoryLevelUpItem> items;
    uint32_t amount = 0;
    uint32_t extraAmount = 0;
};

/// Lists the buildings.
class TerritoryListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD075;
    static constexpr uint16_t kResponse = 0xD076;

    TerritoryListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { package->popList<uint8_t>(territoryList_); }

    const std::vector<_TERRITORY_LIST>& getTerritoryList() const { return territoryList_; }
    // Narrowed to uint8_t, so it equals the size of the list for up to 255 buildings.
    uint8_t getNum() const { return static_cast<uint8_t>(territoryList_.size()); }

private:
    std::vector<_TERRITORY_LIST> territoryList_;
};

/// Starts a building's upgrade, or pays to finish it. The reply lists the buildings again.
class TerritoryUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD077;
    static constexpr uint16_t kResponse = 0xD078;

    // The second argument is a Payment, not an amount: 1 starts the upgrade, 2 pays to finish it.
    TerritoryUpNetMsg(uint8_t type, uint8_t money) : NormalNetMsg(kRequest, kResponse), type_(type), money_(money) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { package->popList<uint8_t>(territoryList_); }

    // write() takes both values at the time it runs, so one message can serve another building or
    // payment if they are set before it is sent.
    void setType(uint8_t type) { type_ = type; }
    void setMoney(uint8_t money) { money_ = money; }
    const std::vector<_TERRITORY_LIST>& getTerritoryList() const { return territoryList_; }
    uint8_t getNum() const { return static_cast<uint8_t>(territoryList_.size()); }

    enum Payment : uint8_t { kUpgrade = 1, kFinishNow = 2 };

private:
    uint8_t type_ = 0;
    uint8_t money_ = 0;
    std::vector<_TERRITORY_LIST> territoryList_;
};

/// Opens a building, or an exploration slot.
class TerritoryOpenNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD07D;
    static constexpr uint16_t kResponse = 0x632E;

    // The type goes out first, then the index. Both are uint8_t, so swapping them would compile
    // and open something else.
    TerritoryOpenNetMsg(uint8_t type, uint8_t index) : NormalNetMsg(kRequest, kResponse), type_(type), index_(index) {}

    void write(NetPackage* package) override;

private:
    uint8_t type_ = 0;
    uint8_t index_ = 0;  ///< the slot, or 0
};

}  // namespace velora
