#pragma once

#include <cstdint>

#include "Classes/net/bags/BagOperationMessages.h"

// The requests that act on one item. The bags change through the notices that follow, not through these replies.
namespace velora {

/// The base of the requests to use an item. Every reply brings a text, which is kept as the warning text.
class ItemUseCommon : public NormalNetMsg {
public:
    /// With this result the server names an item and a target, and the message becomes the confirmed request.
    static constexpr uint8_t kNeedsConfirmation = 2;

    ItemUseCommon(uint16_t requestType, uint16_t responseType, uint64_t itemId, uint64_t target, uint8_t isConfirmed,
                  uint32_t useCount)
        : NormalNetMsg(requestType, responseType),
          uId(itemId),
          targetId(target),
          confirmed(isConfirmed),
          count(useCount) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override;

    uint64_t uId = 0;
    uint64_t targetId = 0;  ///< 0 for none
    uint8_t confirmed = 0;
    uint32_t count = 0;
    uint32_t replyA = 0;
    uint16_t replyB = 0;
};

/// Uses one item.
class ItemUseNetMsg : public ItemUseCommon {
public:
    static constexpr uint16_t kRequest = 0x2A00;
    static constexpr uint16_t kResponse = 0x2A01;

    ItemUseNetMsg(uint64_t itemId, uint64_t target, uint8_t isConfirmed)
        : ItemUseCommon(kRequest, kResponse, itemId, target, isConfirmed, 0) {}
};

/// Uses several items of a stack.
class ItemUseAllNetMsg : public ItemUseCommon {
public:
    static constexpr uint16_t kRequest = 0x2A05;
    static constexpr uint16_t kResponse = 0x2A06;

    ItemUseAllNetMsg(uint64_t itemId, uint64_t target, uint8_t isConfirmed, uint32_t useCount)
        : ItemUseCommon(kRequest, kResponse, itemId, target, isConfirmed, useCount) {}
};

/// Tells the server that a new item has been seen.
class CleanItemNewFlagNetMsg : public ItemSlotNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2530;

    CleanItemNewFlagNetMsg(uint16_t slot, uint64_t itemId)
        : ItemSlotNetMsg(kRequest, 0, static_cast<int16_t>(slot), itemId) {}
};

/// Throws items away.
class ItemDiscardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2505;
    static constexpr uint16_t kResponse = 0x2506;
    static constexpr uint16_t kFashionRequest = 0x6805;
    static constexpr uint16_t kFashionResponse = 0x6806;

    ItemDiscardNetMsg(uint16_t pos, uint64_t itemId, uint16_t num)
        : NormalNetMsg(kRequest, kResponse), pos_(pos), itemId_(itemId), num_(num) {}
    /// One item from the fashion bag.
    ItemDiscardNetMsg(uint16_t pos, uint64_t itemId)
        : NormalNetMsg(kFashionRequest, kFashionResponse), pos_(pos), itemId_(itemId), num_(1) {}
    void write(NetPackage* package) override;

private:
    uint16_t pos_ = 0;
    uint64_t itemId_ = 0;
    uint16_t num_ = 0;
};

/// Takes a piece of equipment apart.
class ItemResolveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5F08;
    static constexpr uint16_t kResponse = 0x5F09;

    explicit ItemResolveNetMsg(uint64_t itemId) : NormalNetMsg(kRequest, kResponse), itemId_(itemId) {}
    void write(NetPackage* package) override { package->pushU64(itemId_); }

private:
    uint64_t itemId_ = 0;
};

/// Sells items.
class NpcSaleRequest : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2604;
    static constexpr uint16_t kResponse = 0x2605;

    NpcSaleRequest() : NormalNetMsg(kRequest, kResponse) {}
    void write(NetPackage* package) override;

    uint64_t npcId = 0;  ///< 0 for a sale from the bag
    uint64_t uId = 0;
    uint16_t num = 0;
};

/// Buys from an NPC's store. The reply may also come unasked.
class NpcBuyRequest : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2602;
    static constexpr uint16_t kResponse = 0x2603;

    NpcBuyRequest() : NormalNetMsg(kRequest, kResponse) {}
    bool isPurchase() const override { return true; }
    void write(NetPackage* package) override;

    uint64_t storeId = 0;
    uint64_t itemId = 0;  ///< a template id, or on the buy-back page an instance id
    uint16_t num = 0;
    uint32_t shopFlag = 0;  ///< as in the offer's detail request
};

}  // namespace velora
