#pragma once

#include <cstdint>
#include <map>

#include "Classes/items/records/PropItemData.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The base of the requests for an item's detail. Screens pass the request itself around, and ask it for the record.
class ItemDetailTempNetMsg : public NormalNetMsg {
public:
    ItemDetailTempNetMsg() = default;
    /// Names the item by its slot and instance id.
    ItemDetailTempNetMsg(uint16_t requestId, uint16_t responseId, uint16_t slot, uint64_t itemId, uint64_t owner = 0)
        : NormalNetMsg(requestId, responseId), ownerId(owner), pos(slot), uId(itemId) {}
    /// Names the item by its template.
    ItemDetailTempNetMsg(uint16_t requestId, uint16_t responseId, uint32_t templateId)
        : NormalNetMsg(requestId, responseId), byTemplate(true), tempId(templateId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    /// Null until a reply has been read or a known detail attached.
    PropItemDetailCommonData* getDetailData() const { return detail_; }
    /// Attaches a detail, and stamps it with this request's slot and ids.
    void setDetailCommonData(PropItemDetailCommonData* detail);

    uint16_t getPos() const { return pos; }
    void fixPos(uint16_t slot) { pos = slot; }
    void fixUId(uint64_t itemId) { uId = itemId; }
    /// A reply names the item's template: once that is known, a reply for another item is not this request's.
    void expectTemplate(uint32_t templateId) { expectedTemplate_ = templateId; }
    /// The same for a bag's item, whose template is taken as it is when the request is sent: it changes as the piece
    /// evolves.
    void expectTemplateOf(PropItemData* item) { item_ = item; }
    std::optional<uint64_t> asksAbout() const override;
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override;

    uint64_t ownerId = 0;  ///< a warehouse, mercenary or store; 0 for the player's own bags
    uint16_t pos = 0;
    uint64_t uId = 0;
    bool byTemplate = false;
    uint32_t tempId = 0;

protected:
    /// What the reply holds before the detail.
    virtual uint32_t bytesBeforeDetail() const { return 0; }

private:
    engine::Ref<PropItemDetailCommonData> detail_;
    uint32_t expectedTemplate_ = 0;
    engine::Weak<PropItemData> item_;
};

/// An item in the player's bag.
class EquipBagItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2509;
    static constexpr uint16_t kResponse = 0x250A;

    EquipBagItemDetailNetMsg(uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// An item in the fashion bag.
class FashionBagItemDetailNet : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6807;
    static constexpr uint16_t kResponse = 0x6808;

    FashionBagItemDetailNet(uint16_t slot, uint64_t itemId) : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// Worn equipment or fashion.
class RoleEquipItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2808;
    static constexpr uint16_t kResponse = 0x2809;

    RoleEquipItemDetailNetMsg(uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// An item in the mercenary bag.
class MercenaryBagItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7102;
    static constexpr uint16_t kResponse = 0x7103;

    MercenaryBagItemDetailNetMsg(uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId) {}
};

/// An item in the warehouse.
class StoreBagItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2907;
    static constexpr uint16_t kResponse = 0x2908;

    StoreBagItemDetailNetMsg(uint64_t keeperId, uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId, keeperId) {}
    void write(NetPackage* package) override;
};

/// A piece that a mercenary wears.
class MercenaryEquipItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E42;
    static constexpr uint16_t kResponse = 0x6E43;

    MercenaryEquipItemDetailNetMsg(uint64_t mercenaryId, uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId, mercenaryId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

protected:
    uint32_t bytesBeforeDetail() const override { return 2 * sizeof(uint64_t); }
};

/// A piece that another player, or a mercenary of theirs, wears.
class OtherRoleEquipItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x220E;
    static constexpr uint16_t kResponse = 0x220F;
    enum ViewKind : uint8_t { kEquipment = 1, kFashion = 2, kMercenaryEquipment = 3 };

    OtherRoleEquipItemDetailNetMsg(uint32_t roleId, uint8_t viewKind, uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId), roleId_(roleId), viewKind_(viewKind) {}
    void write(NetPackage* package) override;

private:
    uint32_t roleId_ = 0;
    uint8_t viewKind_ = 0;
};

/// An offer of an NPC's store. `itemId` is an instance id on the buy-back page, and otherwise a template id.
class NpcStoreItemSaleNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x260B;
    static constexpr uint16_t kResponse = 0x260C;
    enum ShopFlag : uint32_t { kPlainStore = 0, kPvpShop = 2, kBraveShop = 4, kExchangeShop = 0x1000 };

    NpcStoreItemSaleNetMsg(uint64_t storeId, uint64_t itemId, uint8_t byInstance, uint8_t extraByte, uint32_t shopFlag)
        : ItemDetailTempNetMsg(kRequest, kResponse, 0, itemId, storeId),
          itemId_(itemId),
          byInstance_(byInstance),
          extraByte_(extraByte),
          shopFlag_(shopFlag) {}
    void write(NetPackage* package) override;

    uint64_t getItemId() const { return itemId_; }
    uint8_t getByInstance() const { return byInstance_; }
    uint32_t getShopFlag() const { return shopFlag_; }

private:
    uint64_t itemId_ = 0;
    uint8_t byInstance_ = 0;
    uint8_t extraByte_ = 0;
    uint32_t shopFlag_ = 0;
};

/// Any item that is known only by its template.
class VipItemDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B56;
    static constexpr uint16_t kResponse = 0x2B57;

    explicit VipItemDetailNetMsg(uint32_t templateId) : ItemDetailTempNetMsg(kRequest, kResponse, templateId) {
        expectTemplate(templateId);
    }
};

/// A piece on the evolve screen that was opened for `targetId`.
class EquipEvolveDetailNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B58;
    static constexpr uint16_t kResponse = 0x2B59;

    EquipEvolveDetailNetMsg(uint64_t targetId, uint16_t slot, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, slot, itemId, targetId) {}
    void write(NetPackage* package) override;
};

/// The item behind a reward icon of the main screen.
class ItemDetailRewardShow : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x532D;
    static constexpr uint16_t kResponse = 0x532E;

    explicit ItemDetailRewardShow(uint32_t value) : ItemDetailTempNetMsg(kRequest, kResponse, value) {}
    void read(NetPackage* package) override;

    uint32_t rewardValue = 0;

protected:
    uint32_t bytesBeforeDetail() const override { return sizeof(rewardValue); }
};

/// An offer of the mall. The VIP level and the count are not sent, only kept for the mall's screens.
class ItemDetailShop : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4E04;
    static constexpr uint16_t kResponse = 0x4E05;

    ItemDetailShop(int16_t packId, int32_t itemTempId, uint8_t vipLv, int32_t itemNum)
        : ItemDetailTempNetMsg(kRequest, kResponse, static_cast<uint32_t>(itemTempId)),
          packId_(packId),
          vipLv_(vipLv),
          itemNum_(itemNum) {
        expectTemplate(static_cast<uint32_t>(itemTempId));
    }
    void write(NetPackage* package) override;

    int16_t getPackId() const { return packId_; }
    int16_t getVIPLv() const { return vipLv_; }
    int32_t getItemNum() const { return itemNum_; }

private:
    int16_t packId_ = 0;
    int16_t vipLv_ = 0;
    int32_t itemNum_ = 0;
};

/// An item that a player has linked in the chat.
class ItemDetailChatShow : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4409;
    static constexpr uint16_t kResponse = 0x440A;

    ItemDetailChatShow(int32_t roleId, uint64_t itemId)
        : ItemDetailTempNetMsg(kRequest, kResponse, 0, itemId), roleId_(roleId) {}
    void write(NetPackage* package) override;

private:
    int32_t roleId_ = 0;
};

/// An entry of a dungeon's list of rewards.
class ItemDetailUnderCityReward : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4318;
    static constexpr uint16_t kResponse = 0x4319;

    explicit ItemDetailUnderCityReward(int8_t index) : ItemDetailTempNetMsg(kRequest, kResponse, 0, 0), index_(index) {}
    void write(NetPackage* package) override { package->pushAnByte(index_); }

private:
    int8_t index_ = 0;
};

/// An attachment of a mail.
class ItemDetailMail : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2B18;
    static constexpr uint16_t kResponse = 0x2B19;

    ItemDetailMail(uint64_t firstId, uint64_t secondId)
        : ItemDetailTempNetMsg(kRequest, kResponse, 0, 0), firstId_(firstId), secondId_(secondId) {}
    void write(NetPackage* package) override;

private:
    uint64_t firstId_ = 0;
    uint64_t secondId_ = 0;
};

/// An offer of the guild shop.
class ItemDetailLegionShopNetMsg : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x387D;
    static constexpr uint16_t kResponse = 0x387E;

    explicit ItemDetailLegionShopNetMsg(uint16_t itemIndex)
        : ItemDetailTempNetMsg(kRequest, kResponse, 0, 0), itemIndex_(itemIndex) {}
    void write(NetPackage* package) override { package->pushU16(itemIndex_); }

    uint16_t getItemIndex() const { return itemIndex_; }

private:
    uint16_t itemIndex_ = 0;
};

/// The reward of an achievement.
class ItemDetailAchieve : public ItemDetailTempNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5306;
    static constexpr uint16_t kResponse = 0x5307;

    ItemDetailAchieve(uint32_t achieveValue, uint8_t achieveKind)
        : ItemDetailTempNetMsg(kRequest, kResponse, 0, 0), achieveValue_(achieveValue), achieveKind_(achieveKind) {}
    void write(NetPackage* package) override;

private:
    uint32_t achieveValue_ = 0;
    uint8_t achieveKind_ = 0;
};

/// The base of the requests for the details of all items in one of the player's bags.
class ItemDetailCacheCommon : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void read(NetPackage* package) override;

    /// By slot.
    const std::map<uint16_t, engine::Ref<PropItemDetailCommonData>>& getDetails() const { return details_; }

private:
    std::map<uint16_t, engine::Ref<PropItemDetailCommonData>> details_;
};

/// The details of the player's bag.
class ItemDetailCacheEquipBag : public ItemDetailCacheCommon {
public:
    static constexpr uint16_t kRequest = 0x2515;
    static constexpr uint16_t kResponse = 0x2516;

    ItemDetailCacheEquipBag() : ItemDetailCacheCommon(kRequest, kResponse) {}
};

/// The details of the fashion bag.
class ItemDetailCacheFashionBag : public ItemDetailCacheCommon {
public:
    static constexpr uint16_t kRequest = 0x6814;
    static constexpr uint16_t kResponse = 0x6815;

    ItemDetailCacheFashionBag() : ItemDetailCacheCommon(kRequest, kResponse) {}
};

/// The details of worn equipment and fashion.
class ItemDetailCacheRoleEquip : public ItemDetailCacheCommon {
public:
    static constexpr uint16_t kRequest = 0x2819;
    static constexpr uint16_t kResponse = 0x281A;

    ItemDetailCacheRoleEquip() : ItemDetailCacheCommon(kRequest, kResponse) {}
};

/// The details of the warehouse.
class ItemDetailCacheStorePack : public ItemDetailCacheCommon {
public:
    static constexpr uint16_t kRequest = 0x2911;
    static constexpr uint16_t kResponse = 0x2912;

    ItemDetailCacheStorePack() : ItemDetailCacheCommon(kRequest, kResponse) {}
};

}  // namespace velora
