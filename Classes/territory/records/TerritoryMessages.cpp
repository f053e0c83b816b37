/*
 * Packs the manor's requests and unpacks the replies, field by field and with no names or tags
 * between the fields. The order and width of the calls are therefore the format itself: a field
 * skipped, swapped or popped at another width shifts everything after it. A write() sends what the
 * constructor stored, and the read() of the same object then fills in the reply.
 */
#include "Classes/territory/records/TerritoryMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// No code here uses this object by name, so what it does happens as it is constructed, during
// static initialisation. It must not be dropped as an unused constant.
const PushedMessages<TerriToryLevelUpNetMsg> kPushed;

}  // namespace

// Sixteen bytes of plain fields (2 + 2 + 2 + 4 + 4 + 1 + 1) come before the list. The reply does
// not name the plot: `uiType` keeps the value that was asked for.
void NetMsgTEChildUI::read(NetPackage* package) {
    level = package->popU16();
    syncValue1 = package->popU16();
    syncValue2 = package->popU16();
    seconds = package->popU32();
    fastCost = package->popU32();
    ripe = package->popAnByte();
    spare = package->popAnByte();
    package->popList<uint16_t>(items);
}

void NetMsgTEChildUITimeSyn::write(NetPackage* package) {
    package->pushAnByte(uiType);
    package->pushAnByte(synType);
}

// The seconds come before the two sync values here, but after them in NetMsgTEChildUI, so the two
// readers cannot share their code.
void NetMsgTEChildUITimeSyn::read(NetPackage* package) {
    seconds = package->popU32();
    syncValue1 = package->popU16();
    syncValue2 = package->popU16();
}

void NetMsgTEChildUICollect::read(NetPackage* package) {
    package->popList<uint16_t>(items);
    package->popList<uint16_t>(extraItems);
    message = package->popString();
}

void NetMsgTEChildUIProfit::write(NetPackage* package) {
    package->pushAnByte(type);
    package->pushU16(level);
}

void NetMsgTEChildUIProfit::read(NetPackage* package) {
    level = package->popU16();
    nextLevel = package->popU16();
    // The reply mixes both kinds in one list, so it is read into a local one and divided
    // afterwards.
    std::vector<TerritoryLevelUpItem> items;
    package->popList<uint16_t>(items);
    // The loop below only appends, so without clearing both lists a second reply would add to the
    // first.
    mainItems.clear();
    otherItems.clear();
    // Order is kept within each list: items A, B and C of kinds 0, 1 and 0 give A and C in
    // `mainItems`, B in `otherItems`. A kind other than 0 counts as other.
    for (TerritoryLevelUpItem& item : items) {
        (item.listKind == 0 ? mainItems : otherItems).push_back(std::move(item));
    }
    amount = package->popU32();
    extraAmount = package->popU32();
}

void NetMsgTEHelpFriend::write(NetPackage* package) {
    package->pushAnByte(helpType);
    package->pushU32(roleId);
}

void NetMsgTEHelpFriend::read(NetPackage* package) {
    helpType = package->popAnByte();
    package->popList<uint8_t>(results);
}

void NetMsgTEHelpFriendList::read(NetPackage* package) {
    helpCount = package->popU16();
    helpMax = package->popU16();
    package->popList<uint16_t>(friends);
}

void NetMsgTEExploreList::read(NetPackage* package) {
    package->popList<uint8_t>(levels);
    package->popList<uint8_t>(lockedLevels);
    package->popList<uint8_t>(timeTypes);
    exploreCount = package->popU32();
}

void NetMsgTEStartExplore::write(NetPackage* package) {
    package->pushAnByte(levelId);
    package->pushU64(mercenaryId);
    package->pushAnByte(timeType);
}

void NetMsgTEStartExplore::read(NetPackage* package) {
    seconds = package->popU32();
    finishCost = package->popU32();
    exploreCount = package->popU32();
}

// The item lists take uint8_t here, but uint16_t in NetMsgTEChildUICollect, though their entries
// are of the same type.
void NetMsgTEClaimExploreAward::read(NetPackage* package) {
    quality = package->popAnByte();
    package->popList<uint8_t>(qualities);
    package->popList<uint8_t>(items);
    package->popList<uint8_t>(extraItems);
    message = package->popString();
}

void TerriToryLevelUpNetMsg::read(NetPackage* package) {
    type = package->popAnByte();
    oldLevel = package->popU16();
    newLevel = package->popU16();
    package->popList<uint16_t>(items);
    amount = package->popU32();
    extraAmount = package->popU32();
}

void TerritoryUpNetMsg::write(NetPackage* package) {
    package->pushAnByte(type_);
    package->pushAnByte(money_);
}

void TerritoryOpenNetMsg::write(NetPackage* package) {
    package->pushAnByte(type_);
    package->pushAnByte(index_);
}

}  // namespace velora
