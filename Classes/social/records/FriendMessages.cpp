/*
 * Converts friend, enemy and nearby-player messages to and from network packages. The list
 * messages let popList fill their vectors with items whose own read methods take the fields in a
 * fixed order, so an item that reads one field too few or too many spoils the items after it.
 */
#include "Classes/social/records/FriendMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<FriendInfoNumNetMsg, FriendInvitePopupNetMsg> kPushed;

}  // namespace

void FriendItemData::read(NetPackage* package) {
    id_ = package->popU32();
    name_ = package->popString();
    online_ = package->popFlag();
    mapName_ = package->popString();
    pro_ = package->popAnByte();
    lv_ = package->popU16();
    sex_ = package->popAnByte();
    offlineTime_ = package->popU32();
    intimacyLv_ = package->popU32();
    intimacyName_ = package->popString();
    factionPicId_ = package->popAnByte();
    factionName_ = package->popString();
}

void FriendReplyData::read(NetPackage* package) {
    infoType_ = package->popAnByte();
    roleId_ = package->popU32();
    name_ = package->popString();
}

// The order differs from FriendItemData: the level comes before pro_, and the guild's name before
// its picture id.
void NearItemData::read(NetPackage* package) {
    tempId_ = package->popU32();
    name_ = package->popString();
    lv_ = package->popU16();
    pro_ = package->popAnByte();
    sex_ = package->popAnByte();
    factionName_ = package->popString();
    factionPicId_ = package->popAnByte();
    realtionFlag_ = package->popAnByte();
}

void FriendListNetMsg::write(NetPackage* package) {
    package->pushAnByte(listType_);
    package->pushAnByte(1);
}

void FriendListNetMsg::read(NetPackage* package) {
    // Must stay the first field, since answersAbout takes the reply's first byte for the list
    // type.
    listType_ = package->popAnByte();
    package->popList<int16_t>(friends_);
    listMaxLimit_ = package->popU16();
}

void EnemyListNetMsg::read(NetPackage* package) {
    package->popList<int16_t>(enemies_);
    listMaxLimit_ = package->popU16();
}

// Both the id and the name are written in either case; byName_ says which one counts, and the
// other is 0 or empty.
void FriendInviteNetMsg::write(NetPackage* package) {
    package->pushAnByte(byName_);
    package->pushU32(roleId_);
    package->pushString(name_);
    package->pushAnByte(listType_);
}

void FriendDeleteNetMsg::write(NetPackage* package) {
    package->pushU32(roleId_);
    package->pushAnByte(listType_);
}

void FriendReplyNetMsg::write(NetPackage* package) {
    package->pushAnByte(reply_);
    package->pushU32(roleId_);
}

void FriendReplyListNetMsg::read(NetPackage* package) {
    package->popList<int32_t>(notices_);
    infoNum_ = package->popU32();
}

void FriendInvitePopupNetMsg::read(NetPackage* package) {
    roleId_ = package->popU32();
    name_ = package->popString();
}

}  // namespace velora
