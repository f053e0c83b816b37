/*
 * Writes the requests that use, discard, sell and buy items, and reads the replies to a use. A use
 * that needs confirmation is turned into the confirmed request in place, so the same object can be
 * sent again.
 */
#include "Classes/items/records/ItemActionMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<NpcBuyRequest> kPushed;

}  // namespace

void ItemUseCommon::write(NetPackage* package) {
    package->pushU64(uId);
    package->pushU64(targetId);
    package->pushAnByte(confirmed);
    package->pushU32(count);
}

void ItemUseCommon::read(NetPackage* package) {
    replyA = package->popU32();
    replyB = package->popU16();
    setWarningText(package->popString());
}

void ItemUseCommon::unhappyResult(NetPackage* package) {
    // The usual reply fields come first even here, and must be consumed before the ids behind
    // them.
    read(package);
    if (package->getResult() == kNeedsConfirmation) {
        // `count` is left as it was, so the confirmed request asks for the same amount.
        confirmed = 1;
        uId = package->popU64();
        targetId = package->popUnitId();
    }
}

void ItemDiscardNetMsg::write(NetPackage* package) {
    package->pushU16(pos_);
    package->pushU64(itemId_);
    package->pushU16(num_);
}

void NpcSaleRequest::write(NetPackage* package) {
    package->pushU64(npcId);
    package->pushU64(uId);
    package->pushU16(num);
}

void NpcBuyRequest::write(NetPackage* package) {
    package->pushU64(storeId);
    package->pushU64(itemId);
    package->pushU16(num);
    package->pushU32(shopFlag);
}

}  // namespace velora
