/*
 * Builds bags from packages and keeps a map of entries, ordered by slot, in step with the commands
 * that arrive. A change goes through updateItem, which alters the map by way of setItem or
 * deleteItem and then tells the listeners; updatePack2Pack feeds it the items of a change set one
 * by one. Details of removed items are handed to the shared recycle bin, where setItem looks
 * before a detail has to be fetched again. The look-ups walk the same map and return raw pointers
 * that the entries keep alive, so a result should not be held across a change to the bag.
 */
#include "Classes/items/records/Pack.h"

#include <algorithm>
#include <ranges>

namespace velora {
namespace {

bool isOfKind(const PropItemData& item, tPropItemType type, const Pack::SubTypes& subTypes) {
    return item.itemType == type && (subTypes.empty() || std::ranges::count(subTypes, item.subType) > 0);
}

int sumOfCounts(const std::vector<PropItemData*>& items) {
    int sum = 0;
    for (const PropItemData* item : items) {
        // The vl:: prefix is needed: without it the name would find this very function, which
        // takes a vector and not two numbers.
        sum = vl::sumOfCounts(sum, item->num);
    }
    return sum;
}

}  // namespace

engine::Ref<Pack> Pack::createWithFullPackage(NetPackage* package, tEPackBagType type) {
    return readFull(package, type, false);
}

engine::Ref<Pack> Pack::createWithMercenaryFullPackage(NetPackage* package, tEPackBagType type) {
    return readFull(package, type, true);
}

engine::Ref<Pack> Pack::createWithPartPackage(NetPackage* package, tEPackBagType type) {
    return readPart(package, type, false);
}

engine::Ref<Pack> Pack::createWithMercenaryPartPackage(NetPackage* package, tEPackBagType type) {
    return readPart(package, type, true);
}

engine::Ref<Pack> Pack::readFull(NetPackage* package, tEPackBagType type, bool withSmelt) {
    // Both sizes stand before the item list, so they must be popped before readPart runs.
    const uint16_t totalSize = package->popU16();
    const uint16_t unlockedSize = package->popU16();
    auto pack = readPart(package, type, withSmelt);
    // Until here both sizes equal the item count. With a total of 80, 40 unlocked and 12 items,
    // this turns 12 and 12 into 80 and 40.
    pack->setTotalPackSize(totalSize);
    pack->setTotalUnlockedSize(unlockedSize);
    return pack;
}

engine::Ref<Pack> Pack::readPart(NetPackage* package, tEPackBagType type, bool withSmelt) {
    const int count = package->popCount<uint16_t>(PropItemData::leastWireSize(true, withSmelt));
    auto pack = engine::makeRef<Pack>(count, type);
    // An item that would begin past the end of the body is not one: a hostile count read thousands from nothing.
    for (int i = 0; i < count && package->getRemaining() > 0; ++i) {
        const auto item = engine::makeRef<PropItemData>();
        item->read(package, true, withSmelt);
        // If two items name the same slot, the later one replaces the earlier.
        pack->addNewItem(item);
    }
    return pack;
}

Pack::~Pack() {
    // The bin is shared, so a change set that emptied it would throw away the details which other
    // bags put there while its changes were applied.
    if (packType_ != tEPackBagType::ChangeSet) {
        clearRecycleBin();
    }
}

void Pack::updateWithPack(const Pack* other) {
    // Only the references are copied. A later update of an item in place shows in both bags, while
    // adding or removing a slot affects just one.
    items_ = other->items_;
    packId_ = other->packId_;
    packType_ = other->packType_;
    controlId_ = other->controlId_;
    totalPackSize_ = other->totalPackSize_;
    totalUnlockedSize_ = other->totalUnlockedSize_;
}

void Pack::updateItem(tEPackCMDTppe command, PropItemData* item) {
    if (!update_) {
        // The command is not queued. Only this flag remains, and it stays set until
        // takeMissedChange clears it.
        missedChange_ = true;
        return;
    }
    const engine::Ref<PropItemData> keepAlive(item);  // it may be the one that is being deleted
    if (command == tEPackCMDTppe::Add || command == tEPackCMDTppe::Update) {
        setItem(item);
    } else if (command == tEPackCMDTppe::Delete) {
        // Only the slot matters here; the item stored there is not compared with the one in the
        // command.
        deleteItem(item->pos);
    }
    // The map has already changed at this point, so after a Delete a listener finds the slot empty
    // and has to use the item it is passed.
    listeners_.forEach([command, item, type = packType_](PackListener* listener) {
        if (listener != nullptr) {
            listener->updateItem(command, item, type);
        }
    });
}

void Pack::updatePack2Pack(tEPackCMDTppe command, const Pack* changes) {
    if (changes == nullptr) {
        return;
    }
    // A listener may drop this bag, or change either of the two.
    const engine::Ref<Pack> keepAlive(this);
    // The loop runs over a copy of the map, so a listener that alters the change set cannot
    // invalidate the iteration, and the copied references keep the entries alive.
    for (const auto& [slot, entry] : ItemMap(changes->items_)) {
        updateItem(command, entry->getPropItem());
    }
}

ItemDataAndItemDetail* Pack::addNewItem(PropItemData* item) {
    // Finds the slot's entry or creates an empty one, which is then replaced either way. Look-ups
    // cast the slot in the same way, so 65535 is both stored and found as -1.
    auto& entry = items_[static_cast<int16_t>(item->pos)];
    entry = engine::makeRef<ItemDataAndItemDetail>(item);
    return entry;
}

void Pack::setItem(PropItemData* item) {
    ItemDataAndItemDetail* entry = getItemAndDetail(item->pos);
    if (entry == nullptr) {
        // For an item that moves, the delete of its old slot has to come first, since that is what
        // puts its detail in the bin.
        setItemDetailWithRecycleBin(addNewItem(item));
        return;
    }
    // Must run before fresh below, which would wipe out the difference.
    const auto difference = entry->getPropItem()->compare(item);
    if (difference == PropItemData::kCountChanged && entry->getDetailData() != nullptr) {
        entry->getDetailData()->updateFromPropItemData(item);
    }
    // The bin is searched only when other content has changed, and the old detail is marked only
    // if that search fails.
    if (difference == PropItemData::kOtherContent && !setItemDetailWithRecycleBin(entry)) {
        // The detail stays attached; the mark makes the detail window ask for a fresh one.
        if (PropItemDetailCommonData* detail = entry->getDetailData()) {
            recycle(detail);
            detail->isRecycled = true;
        }
    }
    // The entry keeps its item object and only refreshes it, so pointers from getItem survive an
    // update.
    entry->getPropItem()->fresh(item);
}

void Pack::deleteItem(uint16_t slot) {
    // The extracted node keeps the entry alive until the function returns, so its detail can still
    // be used. An empty slot gives an empty node, and nothing more happens.
    const auto removed = items_.extract(static_cast<int16_t>(slot));
    if (PropItemDetailCommonData* detail = removed ? removed.mapped()->getDetailData() : nullptr) {
        recycle(detail);
        detail->num = 0;
    }
}

void Pack::setListener(PackListener* listener) {
    removeListener(nullptr);  // sweeps out those that have gone
    if (listener != nullptr) {
        listeners_.addUnique(listener);
    }
}

void Pack::removeListener(PackListener* listener) {
    // With a null argument both tests mean the same, so only listeners that no longer exist are
    // dropped.
    listeners_.removeIf([&](const PackListener* other) { return other == listener || other == nullptr; });
}

ItemDataAndItemDetail* Pack::getItemAndDetail(int slot) const {
    const auto found = items_.find(static_cast<int16_t>(slot));
    return found != items_.end() ? found->second.get() : nullptr;
}

PropItemData* Pack::getItem(int slot) const {
    const ItemDataAndItemDetail* entry = getItemAndDetail(slot);
    return entry != nullptr ? entry->getPropItem() : nullptr;
}

std::vector<ItemDataAndItemDetail*> Pack::getItemAndDetailByTempId(uint32_t templateId) const {
    std::vector<ItemDataAndItemDetail*> entries;
    for (const auto& [slot, entry] : items_) {
        if (entry->getPropItem()->tempId == templateId && entry->getPropItem()->num != 0) {
            entries.push_back(entry);
        }
    }
    return entries;
}

std::vector<PropItemData*> Pack::getItemsByTempId(uint32_t templateId) const {
    std::vector<PropItemData*> items;
    for (const ItemDataAndItemDetail* entry : getItemAndDetailByTempId(templateId)) {
        items.push_back(entry->getPropItem());
    }
    return items;
}

int Pack::getItemsNumByTempId(uint32_t templateId) const {
    return sumOfCounts(getItemsByTempId(templateId));
}

// Unlike the look-ups by template, this keeps stacks with a count of 0, so countTypeItem includes
// them as well.
std::vector<PropItemData*> Pack::findItem(tPropItemType type, const SubTypes& subTypes) const {
    std::vector<PropItemData*> items;
    for (const auto& [slot, entry] : items_) {
        if (isOfKind(*entry->getPropItem(), type, subTypes)) {
            items.push_back(entry->getPropItem());
        }
    }
    return items;
}

PropItemData* Pack::advanceTo(ItemMap::iterator& from, const std::function<bool(const PropItemData&)>& matches) {
    // The search starts at `from` itself, so the caller must step the iterator before asking for
    // the next match. If slots 5 and 9 match, the first call stops at 5; without a step the second
    // returns 5 again, with one it returns 9. Do not step once null has been returned, as the
    // iterator is then at the end.
    from = std::find_if(from, items_.end(), [&](const auto& entry) { return matches(*entry.second->getPropItem()); });
    return from != items_.end() ? from->second->getPropItem() : nullptr;
}

PropItemData* Pack::findItem(ItemMap::iterator& from, tPropItemType type, const SubTypes& subTypes) {
    return advanceTo(from, [&](const PropItemData& item) { return isOfKind(item, type, subTypes); });
}

PropItemData* Pack::findItem(ItemMap::iterator& from, uint64_t exceptItemId) {
    return advanceTo(from, [&](const PropItemData& item) { return item.isLock == 0 && item.uId != exceptItemId; });
}

int Pack::countTypeItem(tPropItemType type, const SubTypes& subTypes) const {
    return static_cast<int>(findItem(type, subTypes).size());
}

int Pack::getItemNumByType(tPropItemType type) const {
    return sumOfCounts(findItem(type));
}

uint64_t Pack::getItemID(tPropItemType type) const {
    const auto items = findItem(type);
    return items.empty() ? 0 : items.front()->uId;
}

PropItemData* Pack::rfindNewItem() const {
    // Walking backwards makes the first hit the one in the highest slot.
    for (const auto& [slot, entry] : std::views::reverse(items_)) {
        if (entry->getPropItem()->isNew) {
            return entry->getPropItem();
        }
    }
    return nullptr;
}

PropItemData* Pack::getItemByDetaiMsg(const ItemDetailTempNetMsg* request) const {
    for (const auto& [slot, entry] : std::views::reverse(items_)) {
        // Compared by address and not by content, so an equal copy of the request does not match.
        if (entry->getPropItemDetailMsg() == request) {
            return entry->getPropItem();
        }
    }
    return nullptr;
}

}  // namespace velora
