#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The base of the requests that name one item by its slot and its instance id.
class ItemSlotNetMsg : public NormalNetMsg {
public:
    ItemSlotNetMsg(uint16_t requestType, uint16_t responseType, int16_t slot, uint64_t itemId)
        : NormalNetMsg(requestType, responseType), slot_(slot), itemId_(itemId) {}
    void write(NetPackage* package) override;

    int16_t getSlot() const { return slot_; }

private:
    int16_t slot_ = 0;
    uint64_t itemId_ = 0;
};

/// Puts on an item from the bag.
class ToEquipNetMsg : public ItemSlotNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2802;
    static constexpr uint16_t kResponse = 0x2803;

    ToEquipNetMsg(int16_t slot, uint64_t itemId) : ItemSlotNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// Takes off a worn item.
class ToUnEquipNetMsg : public ItemSlotNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2804;
    static constexpr uint16_t kResponse = 0x2805;

    ToUnEquipNetMsg(int16_t slot, uint64_t itemId) : ItemSlotNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// Wears an item from the bag as fashion.
class ToFashionNetMsg : public ItemSlotNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2813;
    static constexpr uint16_t kResponse = 0x2814;

    ToFashionNetMsg(int16_t slot, uint64_t itemId) : ItemSlotNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// The base of the moves between the bag and the warehouse.
class StorePackTakeComon : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void write(NetPackage* package) override;

    /// `controlId` is the unit id of the warehouse's keeper.
    void setRequestData(uint64_t controlId, uint64_t itemId, uint16_t slot, uint16_t count);

private:
    uint64_t controlId_ = 0;
    uint64_t itemId_ = 0;
    uint16_t slot_ = 0;
    uint16_t count_ = 0;
};

/// Puts items into the warehouse.
class StorePackTakeInNetMsg : public StorePackTakeComon {
public:
    static constexpr uint16_t kRequest = 0x2909;
    static constexpr uint16_t kResponse = 0x290A;

    StorePackTakeInNetMsg() : StorePackTakeComon(kRequest, kResponse) {}
};

/// Takes items out of the warehouse.
class StorePackTakeOutNetMsg : public StorePackTakeComon {
public:
    static constexpr uint16_t kRequest = 0x290B;
    static constexpr uint16_t kResponse = 0x290C;

    StorePackTakeOutNetMsg() : StorePackTakeComon(kRequest, kResponse) {}
};

/// Asks how long it is until the bag may be sorted again.
class TrimRemainTimeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2513;
    static constexpr uint16_t kResponse = 0x2514;

    TrimRemainTimeNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { remainingSeconds = package->popI32(); }

    int32_t remainingSeconds = 0;
};

/// The base of the questions for the price of unlocking a bag up to a slot.
class AddSizeFeeCommon : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void write(NetPackage* package) override { package->pushU32(itemIndex_); }
    void read(NetPackage* package) override { feeText_ = package->popString(); }

    const std::string& getFeeText() const { return feeText_; }
    /// The locked slot that the player touched.
    int32_t getItemIndex() const { return itemIndex_; }
    void setItemIndex(int32_t itemIndex) { itemIndex_ = itemIndex; }

private:
    std::string feeText_;
    int32_t itemIndex_ = 0;
};

/// The base of the purchases of slots.
class AddSizeCommon : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void write(NetPackage* package) override { package->pushU32(slotCount); }
    void read(NetPackage* package) override { slotCount = package->popAnByte(); }

    int32_t slotCount = 0;  ///< asked for, and after the reply unlocked
    /// The bags that have been given the slots.
    std::set<const engine::Object*> grownPacks;
};

/// The price of more slots in the bag.
class PacksackAddSizeFeeNetMsg : public AddSizeFeeCommon {
public:
    static constexpr uint16_t kRequest = 0x250B;
    static constexpr uint16_t kResponse = 0x250C;

    PacksackAddSizeFeeNetMsg() : AddSizeFeeCommon(kRequest, kResponse) {}
};

/// Buys slots in the bag. The server also unlocks them unasked.
class PacksackAddSizeNetMsg : public AddSizeCommon {
public:
    static constexpr uint16_t kRequest = 0x250D;
    static constexpr uint16_t kResponse = 0x250E;

    PacksackAddSizeNetMsg() : AddSizeCommon(kRequest, kResponse) {}
    bool isPurchase() const override { return true; }
};

/// The price of more slots in the warehouse.
class StorePackAddSizeFeeNetMsg : public AddSizeFeeCommon {
public:
    static constexpr uint16_t kRequest = 0x290D;
    static constexpr uint16_t kResponse = 0x290E;

    StorePackAddSizeFeeNetMsg() : AddSizeFeeCommon(kRequest, kResponse) {}
    void write(NetPackage* package) override;

    uint64_t getNpcId() const { return npcId_; }
    void setNpcId(uint64_t npcId) { npcId_ = npcId; }

private:
    uint64_t npcId_ = 0;
};

/// Buys slots in the warehouse. The server also unlocks them unasked.
class StorePackAddSizeNetMsg : public AddSizeCommon {
public:
    static constexpr uint16_t kRequest = 0x290F;
    static constexpr uint16_t kResponse = 0x2910;

    StorePackAddSizeNetMsg() : AddSizeCommon(kRequest, kResponse) {}
    bool isPurchase() const override { return true; }
    void write(NetPackage* package) override;

    uint64_t getNpcId() const { return npcId_; }
    void setNpcId(uint64_t npcId) { npcId_ = npcId; }

private:
    uint64_t npcId_ = 0;
};

/// The server offers more slots, or says where to get them.
class PackSackExtSizeNotifyMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2517;
    static constexpr uint8_t kOffer = 0;
    static constexpr uint8_t kDirections = 1;

    PackSackExtSizeNotifyMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t kind = 0;
    std::string text;
    uint16_t slotCount = 0;  ///< of an offer
    int32_t targetId = 0;    ///< whom to visit, or 0
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
};

}  // namespace velora
