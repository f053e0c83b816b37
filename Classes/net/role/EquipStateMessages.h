#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One corner of the strengthening screens.
struct _EquipCornerInfo {
    uint32_t id = 0;
    uint32_t value = 0;  ///< not 0 when the corner shows a badge

    void read(NetPackage* package);
};

/// The strengthening corners of one owner of equipment.
class StrengthEquipCornerInfo {
public:
    /// Also counts the badges in the player data.
    void read(NetPackage* package);

    const std::vector<_EquipCornerInfo>& getEquipList() const { return equipList_; }
    int32_t countBadges() const;

private:
    std::vector<_EquipCornerInfo> equipList_;
};

/// Which strengthening corners deserve a badge.
class StrengthCornerTipNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2B60;

    StrengthCornerTipNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// By owner: the player's role id, or a mercenary's id.
    const std::map<uint64_t, StrengthEquipCornerInfo>& getStrengthCornerInfo() const { return strengthCornerInfo_; }

    void setInfo(uint64_t ownerId, StrengthEquipCornerInfo info) { strengthCornerInfo_[ownerId] = std::move(info); }

private:
    std::map<uint64_t, StrengthEquipCornerInfo> strengthCornerInfo_;
};

/// Locks or unlocks a piece of a mercenary's equipment.
class MercenaryItemLockAndUnlockNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6EA5;
    static constexpr uint16_t kResponse = 0x6EA6;

    MercenaryItemLockAndUnlockNetMsg(uint64_t ownerId, uint8_t mode, uint64_t itemId)
        : NormalNetMsg(kRequest, kResponse), ownerId_(ownerId), mode_(mode), itemId_(itemId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint64_t getOwnerId() const { return ownerId_; }
    uint8_t getMode() const { return mode_; }
    uint64_t getItemId() const { return itemId_; }
    bool getIsLock() const { return isLock_; }

private:
    uint64_t ownerId_ = 0;
    uint8_t mode_ = 0;
    uint64_t itemId_ = 0;
    bool isLock_ = false;
};

/// The level at which one of a mercenary's equipment slots opens.
struct MercenaryUnlockEquipCondition {
    int32_t slot = 0;
    uint32_t level = 0;
    int32_t condition3 = 0;  ///< only carried along

    void read(NetPackage* package);
};

/// Fetches the conditions of all mercenary equipment slots.
class MercenaryUnlockSlotDetailNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6EAB;
    static constexpr uint16_t kResponse = 0x6EAC;

    MercenaryUnlockSlotDetailNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint32_t>(conditions_); }

    const std::vector<MercenaryUnlockEquipCondition>& getMercenaryUnlockEquipConditionList() const {
        return conditions_;
    }
    void setMercenaryUnlockEquipConditionList(std::vector<MercenaryUnlockEquipCondition> conditions) {
        conditions_ = std::move(conditions);
    }

private:
    std::vector<MercenaryUnlockEquipCondition> conditions_;
};

}  // namespace velora
