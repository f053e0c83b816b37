#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Object.h"

namespace velora {

class NetPackage;
class PropItemDetailCommonData;

/// The item types that the client treats in a way of their own; the server has more.
enum tPropItemType : uint8_t {
    kItemEquipment = 1,
    kItemGem = 3,
    kItemComposeMaterial = 7,
    kItemMercenaryEquipment = 15,
    kItemSecondGem = 16,  ///< described like `kItemGem`
    kItemPower = 30,
};

/// The bits of an item's `actionFlags`. A set bit allows the action.
enum ItemAction : uint32_t {
    kActionRefine = 0x1,
    kActionRefineRepair = 0x2,
    kActionUse = 0x4,
    kActionComposeEquip = 0x8,
    kActionMail = 0x10,
    kActionSell = 0x20,
    kActionCompose = 0x40,
    kActionRepair = 0x100,
    kActionDeposit = 0x200,
    kActionAuction = 0x400,
    kActionDrop = 0x4000,
};

/// What lies in one bag slot.
class PropItemData : public engine::Object {
public:
    /// The answers of `compare`.
    enum Difference { kSame = 0, kCountChanged = 1, kMoved = 2, kOtherContent = 3 };

    /// `withPos`: the record starts with its slot. `withSmelt`: the fields of mercenary equipment follow.
    void read(NetPackage* package, bool withPos, bool withSmelt);
    /// The fewest bytes that `read` takes, with an empty name: a count of records is cut to what the body holds.
    static constexpr uint32_t leastWireSize(bool withPos, bool withSmelt) {
        return kLeastFieldBytes + (withPos ? kPosBytes : 0) + (withSmelt ? kSmeltBytes : 0);
    }
    /// Takes over the values of a newer record, except the purchase limit.
    void fresh(const PropItemData* other);
    /// Takes over the values that a detail shows too.
    void fresh(const PropItemDetailCommonData* detail);
    /// How `other` differs. A moved item may have changed its count as well.
    Difference compare(const PropItemData* other) const;

    /// The key of a mercenary piece's table of smelt levels.
    uint32_t getSearchId() const { return searchId_; }
    void setSearchId(uint32_t searchId) { searchId_ = searchId; }

    uint16_t pos = 0;  ///< the slot in its bag
    uint32_t tempId = 0;
    uint64_t uId = 0;
    uint16_t num = 0;
    std::string name;
    uint8_t itemType = 0;  ///< a `tPropItemType`
    uint8_t subType = 0;
    uint8_t equipPos = 0;
    uint8_t quality = 0;
    uint16_t icon = 0;
    uint16_t itemLv = 0;
    uint16_t extra16 = 0;  ///< like the two other extras, only kept and compared
    uint32_t extraA = 0;
    uint32_t actionFlags = 0;  ///< `ItemAction` bits
    uint16_t maxNum = 0;       ///< the most that one slot holds
    uint32_t extraB = 0;
    uint16_t strengLv = 0;
    bool isNew = false;
    uint8_t starLv = 0;
    bool extraFlag = false;    ///< the whole stack can be used at once
    int32_t limitBuyNum = -1;  ///< set by the readers of store pages, -1 for no limit
    uint8_t isLock = 0;        ///< mercenary equipment only, like everything below
    uint32_t smeltLv = 0;
    uint32_t smeltExp = 0;       ///< what it yields as material
    bool smeltSelected = false;  ///< chosen as material, never sent

private:
    /// From the template id to the last flag: the fixed fields, and the name's length and end.
    static constexpr uint32_t kLeastFieldBytes = 46;
    static constexpr uint32_t kPosBytes = 2;
    /// The lock, the smelting's experience and level, and the id of its table.
    static constexpr uint32_t kSmeltBytes = 13;

    void requestSmeltTable() const;

    uint32_t searchId_ = 0;
};

}  // namespace velora
