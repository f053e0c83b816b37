#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "Classes/items/records/ItemDataAndItemDetail.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

enum class tEPackBagType : uint8_t {
    ChangeSet = 1,  ///< the items of one change notice
    WornEquipment = 2,
    WornFashion = 3,
    Bag = 4,
    FashionBag = 5,
    Warehouse = 6,
    MercenaryBag = 7,
    MercenaryEquipment = 8,
    NpcStore = 9,
    NpcBuyBack = 11,
    OtherEquipment = 12,  ///< another player's, like the next two
    OtherFashion = 13,
    OtherMercenaryEquipment = 14,
    BraveShop = 15,
    PvpShop = 16,
    ExchangeShop = 17,
};

enum class tEPackCMDTppe : uint8_t { Add = 0, Delete = 1, Update = 2 };

/// Is told of every command that a bag has applied. One that is an engine object need not unregister.
class PackListener {
public:
    virtual ~PackListener() = default;
    virtual void updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) = 0;
};

/// The content of one bag, store page or set of worn items, by slot.
///
/// Details are fetched on demand. Those of items that leave a slot wait in a recycle bin which all bags share, so that
/// an item that only moves is not asked for again. Destroying any bag but a change set empties the bin.
class Pack : public engine::Object, public NetMsgListener {
public:
    using ItemMap = std::map<int16_t, engine::Ref<ItemDataAndItemDetail>>;
    using SubTypes = std::vector<uint8_t>;

    static constexpr int kWornEquipmentSlots = 12;
    static constexpr int kWornFashionSlots = 5;
    static constexpr int kStorePageSlots = 80;

    /// From a total size, an unlocked size and a list of items.
    static engine::Ref<Pack> createWithFullPackage(NetPackage* package, tEPackBagType type);
    static engine::Ref<Pack> createWithMercenaryFullPackage(NetPackage* package, tEPackBagType type);
    /// From a list of items, whose length becomes the size.
    static engine::Ref<Pack> createWithPartPackage(NetPackage* package, tEPackBagType type);
    static engine::Ref<Pack> createWithMercenaryPartPackage(NetPackage* package, tEPackBagType type);

    Pack(int size, tEPackBagType type) : totalPackSize_(size), totalUnlockedSize_(size), packType_(type) {}
    explicit Pack(const Pack* other) { updateWithPack(other); }
    ~Pack() override;

    /// Takes over the ids, type and sizes of `other` and SHARES its entries. Listeners and cool-down stay.
    void updateWithPack(const Pack* other);

    // Changes

    /// Applies a command at the item's own slot and tells the listeners. Dropped while updates are off.
    void updateItem(tEPackCMDTppe command, PropItemData* item);
    void updatePack2Pack(tEPackCMDTppe command, const Pack* changes);
    /// Stores the item under its slot in a new entry, and tells nobody.
    ItemDataAndItemDetail* addNewItem(PropItemData* item);
    void setUpdate(bool update) { update_ = update; }
    /// Whether a command has been dropped since the last call.
    bool takeMissedChange() { return std::exchange(missedChange_, false); }
    void setListener(PackListener* listener);
    void removeListener(PackListener* listener);

    // Details

    /// Makes sure that the entry has a request for this kind of bag, and sends nothing. A bag with a control id
    /// builds a new one each time.
    void getDetailMsg(ItemDataAndItemDetail* entry);
    void requestItemDetail(ItemDataAndItemDetail* entry, NetMsgListener* listener);
    /// Fetches the detail of every entry that has no request yet.
    void requestNullItemDetail();
    /// Attaches a recycled detail, or failing that makes the request.
    void searchItemDetail(ItemDataAndItemDetail* entry);
    /// Fetches all details in one request, for the kinds of bag that have one.
    void requestItemDetailCache();
    void updateDetailCache(const ItemDetailCacheCommon* cache);
    void onReceived(NormalNetMsg* message) override;

    // The recycle bin

    /// The entries keep their details too.
    void copyDetailToRecycleBin();
    void recoverDetailFromRecycleBin();
    /// Whether the bin had a detail for the entry's item.
    bool setItemDetailWithRecycleBin(ItemDataAndItemDetail* entry);
    /// The detail of this very item, or else of one with its template.
    static PropItemDetailCommonData* getDetailInRecycleBin(const PropItemData* item);
    static PropItemDetailCommonData* getSameUnitIdDetail(uint64_t itemId);
    static PropItemDetailCommonData* getSameIdDetail(uint32_t templateId);
    static void removeRecoverDetail(const PropItemDetailCommonData* detail);
    static void clearRecycleBin();

    // Look-ups. Lists are in slot order, and an empty list of sub types stands for any.

    ItemMap& getItems() { return items_; }
    const ItemMap& getItems() const { return items_; }
    PropItemData* getItem(int slot) const;
    ItemDataAndItemDetail* getItemAndDetail(int slot) const;
    /// The number of entries, not of slots.
    int16_t getPackSize() const { return vl::clampTo<int16_t>(items_.size()); }
    int16_t getPackItemsSize() const { return getPackSize(); }
    bool isFull() const { return items_.size() >= static_cast<uint32_t>(totalUnlockedSize_); }

    /// Stacks with a count of 0 are left out.
    std::vector<PropItemData*> getItemsByTempId(uint32_t templateId) const;
    std::vector<ItemDataAndItemDetail*> getItemAndDetailByTempId(uint32_t templateId) const;
    /// The sum of the counts.
    int getItemsNumByTempId(uint32_t templateId) const;
    int countTempIdItems(uint32_t templateId) const { return getItemsNumByTempId(templateId); }

    std::vector<PropItemData*> findItem(tPropItemType type, const SubTypes& subTypes = {}) const;
    /// Searches on from `from`, and leaves it on what is found or at the end.
    PropItemData* findItem(ItemMap::iterator& from, tPropItemType type, const SubTypes& subTypes = {});
    /// The same for any item that is not locked and not the one named.
    PropItemData* findItem(ItemMap::iterator& from, uint64_t exceptItemId);
    /// The number of stacks.
    int countTypeItem(tPropItemType type, const SubTypes& subTypes = {}) const;
    /// The sum of the counts.
    int getItemNumByType(tPropItemType type) const;
    /// The instance id of the first item of a type, or 0.
    uint64_t getItemID(tPropItemType type) const;
    /// The new item in the highest slot.
    PropItemData* rfindNewItem() const;
    PropItemData* getItemByDetaiMsg(const ItemDetailTempNetMsg* request) const;

    tEPackBagType getPackType() const { return packType_; }
    void setPackType(tEPackBagType type) { packType_ = type; }
    int32_t getTotalPackSize() const { return totalPackSize_; }
    void setTotalPackSize(int32_t size) { totalPackSize_ = size; }
    int32_t getTotalUnlockedSize() const { return totalUnlockedSize_; }
    void setTotalUnlockedSize(int32_t size) { totalUnlockedSize_ = size; }
    /// The role id of the player who is being viewed, or the id of a store page.
    uint32_t getPackId() const { return packId_; }
    void setPackId(uint32_t id) { packId_ = id; }
    /// The warehouse keeper, mercenary or store that detail requests name; 0 for the player's own bags.
    uint64_t getControlId() const { return controlId_; }
    void setControlId(uint64_t id) { controlId_ = id; }
    /// The seconds until the bag may be sorted again.
    float getPackCoolTime() const { return packCoolTime_; }
    void setPackCoolTime(float seconds) { packCoolTime_ = seconds; }
    /// The whole length of that cool-down.
    float getPackCDTime() const { return packCDTime_; }
    void setPackCDTime(float seconds) { packCDTime_ = seconds; }
    uint64_t getPackCdFixTime() const { return packCdFixTime_; }
    void setPackCdFixTime(uint64_t time) { packCdFixTime_ = time; }

private:
    static engine::Ref<Pack> readFull(NetPackage* package, tEPackBagType type, bool withSmelt);
    static engine::Ref<Pack> readPart(NetPackage* package, tEPackBagType type, bool withSmelt);

    void setItem(PropItemData* item);
    void deleteItem(uint16_t slot);
    /// Null for the kinds of bag whose items have no detail.
    ItemDetailTempNetMsg* newDetailRequest(const PropItemData& item) const;
    /// Whether this kind of bag has a request to attach it to.
    bool attachDetail(ItemDataAndItemDetail* entry, PropItemDetailCommonData* detail);
    bool attachRecycled(ItemDataAndItemDetail* entry, const engine::Ref<PropItemDetailCommonData>& detail);
    static void recycle(PropItemDetailCommonData* detail);
    PropItemData* advanceTo(ItemMap::iterator& from, const std::function<bool(const PropItemData&)>& matches);

    ItemMap items_;
    engine::ListenerList<engine::Weak<PackListener>> listeners_;
    uint64_t controlId_ = 0;
    uint64_t packCdFixTime_ = 0;
    uint32_t packId_ = 0;
    int32_t totalPackSize_ = 0;
    int32_t totalUnlockedSize_ = 0;
    float packCoolTime_ = 0;
    float packCDTime_ = 0;
    tEPackBagType packType_ = tEPackBagType::ChangeSet;
    bool update_ = true;
    bool missedChange_ = false;
};

}  // namespace velora
