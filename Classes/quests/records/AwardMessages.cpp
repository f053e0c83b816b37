/*
 * Decodes the daily gift replies in wire order, including the spare fields, which must still be
 * popped to keep later ones aligned.
 */
#include "Classes/quests/records/AwardMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<DailyAwardNetMsg, DailyAwardNetMsgNew> kPushed;

}  // namespace

void DailyAwardItemDetail::read(NetPackage* package) {
    itemId = package->popU32();
    iconId = package->popU32();
    quality = package->popAnByte();
    count = package->popU32();
    spareByte = package->popAnByte();
    spareText = package->popString();
}

void DailyAwardDetail::read(NetPackage* package) {
    tierId = package->popU32();
    spareText = package->popString();
    spareValue = package->popU32();
}

void DailyAwardUINetMsg::read(NetPackage* package) {
    dayCount = package->popU16();
    claimed = package->popAnByte() != 0;
    spareValue = package->popU32();
    // Both counts precede both lists, so the vectors are sized first and filled afterwards: 2
    // items and 5 tiers arrive as 2, 5, two items, five tiers.
    items.resize(package->popCount<uint16_t>());
    tiers.resize(package->popCount<uint16_t>());
    package->popEach(items);
    package->popEach(tiers);
}

void DailyAwardNetMsgNew::read(NetPackage* package) {
    loginRewardNum = package->popAnByte();
    // Inverted, unlike `claimed` above: a byte of 0 gives true.
    flag = package->popAnByte() == 0;
}

}  // namespace velora
