/*
 * Reads an NPC store's tabs into packs, for the full reply and for a pushed buy-back pack. The
 * shop type follows the tabs in the reply, so tabs first get a type by position, and the first is
 * retyped once the shop type is known.
 */
#include "Classes/shop/records/NpcStoreMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/items/records/PropItemData.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

const PushedMessages<NpcPackSackChange> kPushed;

// The default limit of -1 serves the pushed buy-back pack, whose entries carry no limit.
void readItem(NetPackage* package, Pack& pack, uint8_t slot, int32_t buyLimit = -1) {
    const auto item = engine::makeRef<PropItemData>();
    item->read(package, false, false);
    item->pos = slot;
    item->limitBuyNum = buyLimit;
    pack.updateItem(tEPackCMDTppe::Add, item.get());
}

engine::Ref<Pack> readTab(NetPackage* package, tEPackBagType type) {
    auto pack = engine::makeRef<Pack>(Pack::kStorePageSlots, type);
    package->popString();  // its title
    pack->setPackId(package->popU32());
    // The unused fields still have to be popped, or the limit and the item would be read from the
    // wrong place.
    for (int left = package->popCount<uint8_t>(); left > 0; --left) {
        const uint8_t slot = package->popAnByte();
        package->popU16();  // two fields that the client has no use for
        package->popAnByte();
        const int32_t buyLimit = package->popI32();
        readItem(package, *pack, slot, buyLimit);
    }
    return pack;
}

tEPackBagType typeOfFirstTab(uint8_t shopType, tEPackBagType ordinary) {
    switch (shopType) {
        case NpcPackRequest::kBraveShop:
            return tEPackBagType::BraveShop;
        case NpcPackRequest::kPvpShop:
            return tEPackBagType::PvpShop;
        case NpcPackRequest::kExchangeShop:
            return tEPackBagType::ExchangeShop;
        default:
            return ordinary;
    }
}

}  // namespace

void NpcPackRequest::write(NetPackage* package) {
    package->pushDataToBody(npcId_);
    package->pushU32(storeKind_);
}

void NpcPackRequest::read(NetPackage* package) {
    packs_.clear();
    // Counts down so that the last tab is the one with left == 1: of three tabs, two become
    // NpcStore and the third NpcBuyBack.
    for (int left = package->popCount<uint8_t>(); left > 0; --left) {
        packs_.push_back(readTab(package, left == 1 ? tEPackBagType::NpcBuyBack : tEPackBagType::NpcStore));
    }
    shopType_ = package->popAnByte();
    if (shopType_ == kBraveShop || shopType_ == kPvpShop) {
        readRank(package);
    }
    // An ordinary store's first pack keeps its type, so a lone tab stays NpcBuyBack there.
    if (!packs_.empty()) {
        packs_.front()->setPackType(typeOfFirstTab(shopType_, packs_.front()->getPackType()));
    }
}

void NpcPackRequest::readRank(NetPackage* package) {
    rankIcon_ = package->popU32();
    rankName_ = package->popString();
    braveMoneyIcon_ = package->popU32();
    braveMoney_ = package->popU32();
    // Without user data the balance is kept in this message only.
    if (MainController::userData) {
        MainController::userData->setBraveMoney(braveMoney_);
    }
}

void NpcPackSackChange::read(NetPackage* package) {
    // A new pack each time, so nothing from an earlier push remains.
    pack_ = engine::makeRef<Pack>(Pack::kStorePageSlots, tEPackBagType::NpcBuyBack);
    for (int left = package->popCount<uint8_t>(); left > 0; --left) {
        const uint8_t slot = package->popAnByte();
        readItem(package, *pack_, slot);
    }
}

}  // namespace velora
