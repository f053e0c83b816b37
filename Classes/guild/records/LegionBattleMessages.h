#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/gameui/SelectItemList.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A guild in the fortress battles: the player's own, one on its side or one against it.
class LegionBattleData : public SelectItemData {
public:
    enum Diplomacy : uint8_t { kOwn = 0, kOpponent = 1, kAlly = 2 };

    void read(NetPackage* package);

    uint64_t getLegionID() const { return legionID_; }
    uint32_t getAtkPopNum() const { return atkPopNum_; }
    uint32_t getAtkTotalNum() const { return atkTotalNum_; }
    uint32_t getDefPopNum() const { return defPopNum_; }
    uint32_t getDefTotalNum() const { return defTotalNum_; }
    uint32_t getInvadePopNum() const { return invadePopNum_; }
    uint32_t getInvadeTotalNum() const { return invadeTotalNum_; }
    const std::string& getLegionName() const { return legionName_; }
    uint16_t getLegionLv() const { return legionLv_; }
    uint8_t getDiplomacyState() const { return diplomacyState_; }
    uint8_t getLegionIcon() const { return legionIcon_; }
    /// 1 for the guilds whose fortress the player would defend, 0 for those he would attack.
    uint8_t getBtnState() const { return btnState_; }
    uint8_t getIsSelf() const { return isSelf_; }
    /// 1 when the battle is closed.
    uint8_t getLegionBattleState() const { return legionBattleState_; }
    /// Seconds until the battle starts, counted from `getTimeFix`.
    uint32_t getStartTime() const { return startTime_; }
    void setStartTime(uint32_t seconds) { startTime_ = seconds; }
    uint64_t getTimeFix() const { return timeFix_; }
    void setTimeFix(uint64_t second) { timeFix_ = second; }

private:
    uint64_t legionID_ = 0;
    uint32_t atkPopNum_ = 0;
    uint32_t atkTotalNum_ = 0;
    uint32_t defPopNum_ = 0;
    uint32_t defTotalNum_ = 0;
    uint32_t invadePopNum_ = 0;
    uint32_t invadeTotalNum_ = 0;
    std::string legionName_;
    uint16_t legionLv_ = 0;
    uint8_t diplomacyState_ = 0;
    uint8_t legionIcon_ = 0;
    uint8_t btnState_ = 0;
    uint8_t isSelf_ = 0;
    uint8_t legionBattleState_ = 0;
    uint32_t startTime_ = 0;
    uint64_t timeFix_ = 0;
};

/// The guilds of one battle list.
class LegionBattleList : public SelectItemList {};

/// The fortress battles that the player may join.
class LegionBattleListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38B3;
    static constexpr uint16_t kResponse = 0x38B4;

    LegionBattleListNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    LegionBattleList* getLegionBattleList() const { return list_.get(); }
    /// The guilds on the player's side, and those against it.
    uint32_t getSelfPopNum() const { return selfPopNum_; }
    uint32_t getOpponetPopNum() const { return opponentPopNum_; }
    uint32_t getDefStartTime() const { return defStartTime_; }
    uint32_t getAtkStartTime() const { return atkStartTime_; }

private:
    std::unique_ptr<LegionBattleList> list_;
    uint32_t selfPopNum_ = 0;
    uint32_t opponentPopNum_ = 0;
    uint32_t defStartTime_ = 0;
    uint32_t atkStartTime_ = 0;
};

/// Joins the battle of a guild: the attack on it, or the defence of it.
class LegionBattleEnterNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38B1;
    static constexpr uint16_t kResponse = 0x38B2;

    explicit LegionBattleEnterNetMsg(uint64_t legionId) : NormalNetMsg(kRequest, kResponse), legionId_(legionId) {}
    void write(NetPackage* package) override { package->pushU64(legionId_); }

private:
    uint64_t legionId_;
};

}  // namespace velora
