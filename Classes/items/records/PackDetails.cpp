// How a bag fetches the details of its items, and recycles them.

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/items/records/Pack.h"
#include "Classes/net/NewSendHandler.h"

namespace velora {
namespace {

using Detail = PropItemDetailCommonData;

using Bin = std::vector<engine::Ref<Detail>>;

/// The details of this player's items: the login holds them, and the next player's bags find none.
Bin& recycleBin() {
    // The callback runs when the login holds no bin yet, so the first recycled detail makes it.
    // Only recycle comes here, after it has checked that a login is open; lookups and removals go
    // through existingBin.
    return *LoginSession::hold<Bin>(LoginStore::itemDetailsBin, [] { return new Bin; });
}

/// The bin if the login holds one: looking into it or taking from it makes none, also once the login has ended.
Bin* existingBin() {
    return LoginSession::existing<Bin>(LoginStore::itemDetailsBin);
}

// The member pointer chooses what is compared, uId or tempId, so both lookups share one search.
// The result is the first match in the order of recycling, or null. It is borrowed: the detail
// stays in the bin, which still holds it, until removeRecoverDetail takes it out.
template <typename Key>
Detail* findRecycled(Key key, Key Detail::* field) {
    Bin* bin = existingBin();
    if (bin == nullptr) {
        return nullptr;
    }
    const auto found = std::ranges::find(*bin, key, field);
    return found != bin->end() ? found->get() : nullptr;
}

// Makes the request that fetches the details of a whole pack at once. Both worn types ask with the
// same message. The types not listed have no such request and give null, on which
// requestItemDetailCache sends nothing.
NormalNetMsg* newCacheRequest(tEPackBagType type) {
    switch (type) {
        case tEPackBagType::WornEquipment:
        case tEPackBagType::WornFashion:
            return new ItemDetailCacheRoleEquip;
        case tEPackBagType::Bag:
            return new ItemDetailCacheEquipBag;
        case tEPackBagType::FashionBag:
            return new ItemDetailCacheFashionBag;
        case tEPackBagType::Warehouse:
            return new ItemDetailCacheStorePack;
        default:
            return nullptr;
    }
}

}  // namespace

// Makes the request for one item's detail, which the caller must adopt. The player's own bags name
// the piece by slot and uId, while shop offers name it by tempId. Null means that this pack type
// has no detail to ask for.
ItemDetailTempNetMsg* Pack::newDetailRequest(const PropItemData& item) const {
    using Offer = NpcStoreItemSaleNetMsg;
    using Viewed = OtherRoleEquipItemDetailNetMsg;
    switch (packType_) {
        case tEPackBagType::WornEquipment:
        case tEPackBagType::WornFashion:
            return new RoleEquipItemDetailNetMsg(item.pos, item.uId);
        case tEPackBagType::Bag:
            return new EquipBagItemDetailNetMsg(item.pos, item.uId);
        case tEPackBagType::FashionBag:
            return new FashionBagItemDetailNet(item.pos, item.uId);
        case tEPackBagType::Warehouse:
            return new StoreBagItemDetailNetMsg(controlId_, item.pos, item.uId);
        case tEPackBagType::MercenaryBag:
            return new MercenaryBagItemDetailNetMsg(item.pos, item.uId);
        case tEPackBagType::MercenaryEquipment:
            return new MercenaryEquipItemDetailNetMsg(controlId_, item.pos, item.uId);
        case tEPackBagType::NpcStore:
            return new Offer(controlId_, item.tempId, 0, 0, Offer::kPlainStore);
        case tEPackBagType::NpcBuyBack:
            // Buy-back is the one offer named by uId, with 1 as the third argument where the shops
            // pass 0.
            return new Offer(controlId_, item.uId, 1, 0, Offer::kPlainStore);
        case tEPackBagType::BraveShop:
            return new Offer(controlId_, item.tempId, 0, 0, Offer::kBraveShop);
        case tEPackBagType::PvpShop:
            return new Offer(controlId_, item.tempId, 0, 0, Offer::kPvpShop);
        case tEPackBagType::ExchangeShop:
            return new Offer(controlId_, item.tempId, 0, 0, Offer::kExchangeShop);
        case tEPackBagType::OtherEquipment:
            // The viewed packs pass packId_ rather than controlId_, and the constant tells which
            // of the three sets the slot belongs to.
            return new Viewed(packId_, Viewed::kEquipment, item.pos, item.uId);
        case tEPackBagType::OtherFashion:
            return new Viewed(packId_, Viewed::kFashion, item.pos, item.uId);
        case tEPackBagType::OtherMercenaryEquipment:
            return new Viewed(packId_, Viewed::kMercenaryEquipment, item.pos, item.uId);
        default:
            return nullptr;
    }
}

// Makes sure that the entry holds a request, without sending it. With controlId_ 0 a held request
// stays even when complete; with controlId_ 5, say, a complete one is replaced and an incomplete
// one stays.
void Pack::getDetailMsg(ItemDataAndItemDetail* entry) {
    // A mercenary's piece is asked anew each time, but a request still under way is kept: its reply fills it.
    if (const ItemDetailTempNetMsg* held = entry->getPropItemDetailMsg();
        held == nullptr || (controlId_ != 0 && held->isComplete())) {
        // When the pack type has no request, the entry keeps what it had, which may be null.
        // Callers therefore look at the entry again afterwards.
        if (const auto request = engine::Ref<ItemDetailTempNetMsg>::adopt(newDetailRequest(*entry->getPropItem()))) {
            request->setAutoRelease(false);
            entry->setPropItemDetail(request);
        }
    }
    // Read anew, because the block above may have replaced the request. A kept request is also
    // told the template, not just a new one.
    if (ItemDetailTempNetMsg* request = entry->getPropItemDetailMsg()) {
        request->expectTemplateOf(entry->getPropItem());
    }
}

// Sends whatever request the entry holds after getDetailMsg, a kept one included. A caller that
// wants only the missing details has to check first, as requestNullItemDetail does.
void Pack::requestItemDetail(ItemDataAndItemDetail* entry, NetMsgListener* listener) {
    if (entry == nullptr) {
        return;
    }
    getDetailMsg(entry);
    if (ItemDetailTempNetMsg* request = entry->getPropItemDetailMsg()) {
        NewSendHandler::sendNetMsg(engine::Ref(request), listener);
    }
}

void Pack::requestNullItemDetail() {
    for (const auto& [slot, entry] : items_) {
        if (entry->getPropItemDetailMsg() == nullptr) {
            requestItemDetail(entry, nullptr);
        }
    }
}

// Prepares the entry without sending: a recycled detail if one fits, else a request still to be
// filled. The entry must not be null, unlike in requestItemDetail.
void Pack::searchItemDetail(ItemDataAndItemDetail* entry) {
    if (!setItemDetailWithRecycleBin(entry)) {
        getDetailMsg(entry);
    }
}

void Pack::requestItemDetailCache() {
    const auto request = engine::Ref<NormalNetMsg>::adopt(newCacheRequest(packType_));
    if (!request) {
        return;
    }
    // A pack that the server pushes again while the details of the last are asked for hears that answer, rather than
    // ask the same once more for every push.
    if (NormalNetMsg* asked = NewSendHandler::latestUnderWay(request->getRequestType())) {
        NewSendHandler::addNetMsgListener(asked, this);
        return;
    }
    // The local Ref gives up its count on return. This extra count keeps the request alive beyond
    // that, since sendNetMsg gets a bare pointer here.
    request->retain();
    NewSendHandler::sendNetMsg(request.get(), this);
}

void Pack::onReceived(NormalNetMsg* message) {
    if (const auto* cache = message->as<ItemDetailCacheCommon>(); cache != nullptr && cache->succeeded()) {
        updateDetailCache(cache);
    }
}

// The answer is keyed by slot. A slot that holds no item by now is skipped.
void Pack::updateDetailCache(const ItemDetailCacheCommon* cache) {
    for (const auto& [slot, detail] : cache->getDetails()) {
        if (ItemDataAndItemDetail* entry = getItemAndDetail(slot)) {
            attachDetail(entry, detail);
        }
    }
}

// An entry keeps its detail inside its request, so a request is needed even when nothing is sent.
// Returns false when the pack type has none, and the detail is then not attached.
bool Pack::attachDetail(ItemDataAndItemDetail* entry, Detail* detail) {
    getDetailMsg(entry);
    ItemDetailTempNetMsg* request = entry->getPropItemDetailMsg();
    if (request != nullptr) {
        request->setDetailCommonData(detail);
    }
    return request != nullptr;
}

// The detail leaves the bin only once it is attached, so a failure loses nothing. The caller's Ref
// keeps it alive while the bin drops its own.
bool Pack::attachRecycled(ItemDataAndItemDetail* entry, const engine::Ref<Detail>& detail) {
    if (!detail || !attachDetail(entry, detail)) {
        return false;
    }
    removeRecoverDetail(detail);
    detail->isRecycled = true;
    return true;
}

// A match by template may come from another piece, so the item's own values are written over it
// before it is attached. For an item with uId 7, a recycled detail with uId 5 and the same tempId
// becomes 7.
bool Pack::setItemDetailWithRecycleBin(ItemDataAndItemDetail* entry) {
    Detail* detail = getDetailInRecycleBin(entry->getPropItem());
    if (detail != nullptr) {
        detail->updateFromPropItemData(entry->getPropItem());
    }
    return attachRecycled(entry, detail);
}

void Pack::copyDetailToRecycleBin() {
    for (const auto& [slot, entry] : items_) {
        if (Detail* detail = entry->getDetailData()) {
            recycle(detail);
        }
    }
}

// Every detail attached leaves the bin, so of two items with one template the second gets another
// detail or none. Items without a match pass null, which attachRecycled turns down.
void Pack::recoverDetailFromRecycleBin() {
    for (const auto& [slot, entry] : items_) {
        attachRecycled(entry, getDetailInRecycleBin(entry->getPropItem()));
    }
}

void Pack::recycle(Detail* detail) {
    // The bags of a login that has ended, let go as the game scene goes after a logout, keep nothing for the next.
    if (!LoginSession::isOpen()) {
        return;
    }
    // Held once: a detail that was in the bin twice could be given to two items.
    if (std::ranges::count(recycleBin(), detail, &engine::Ref<Detail>::get) == 0) {
        recycleBin().emplace_back(detail);
    }
}

// The same piece is preferred to one that only shares the template. With details of uId 5 and 7 in
// the bin, both of template 100, item 7 gets its own even if 5 lies first.
Detail* Pack::getDetailInRecycleBin(const PropItemData* item) {
    Detail* own = getSameUnitIdDetail(item->uId);
    return own != nullptr ? own : getSameIdDetail(item->tempId);
}

Detail* Pack::getSameUnitIdDetail(uint64_t itemId) {
    return findRecycled(itemId, &Detail::uId);
}

Detail* Pack::getSameIdDetail(uint32_t templateId) {
    return findRecycled(templateId, &Detail::tempId);
}

// Dropping the bin's reference may free the detail, so a caller that goes on using it must hold
// its own.
void Pack::removeRecoverDetail(const Detail* detail) {
    if (Bin* bin = existingBin()) {
        std::erase(*bin, detail);
    }
}

void Pack::clearRecycleBin() {
    if (Bin* bin = existingBin()) {
        bin->clear();
    }
}

}  // namespace velora
