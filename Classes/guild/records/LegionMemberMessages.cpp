/*
 * Reads and writes the messages about guild members: a page of the member list, changes of rank,
 * and a transfer that reports two ranks at once. Whole members come with the list alone; the other
 * replies carry just what changed.
 */
#include "Classes/guild/records/LegionMemberMessages.h"

namespace velora {

void LegionMemberData::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
    level = package->popAnByte();
    pro = package->popAnByte();
    sex = package->popAnByte();
    isOnline = package->popFlag();
    location = package->popString();
    rank = package->popAnByte();
    right = package->popU32();
    rankName = package->popString();
    friendMark = package->popAnByte();
    contribu = package->popU32();
}

void LegionMemberListNetMsg::write(NetPackage* package) {
    package->pushU16(first_);
    package->pushAnByte(second_);
    package->pushU16(third_);
}

void LegionMemberListNetMsg::read(NetPackage* package) {
    // The number of applications and the page figures precede the members, whose own count has 16
    // bits.
    applyNum_ = package->popU32();
    totalPage_ = package->popU16();
    startPage_ = package->popU16();
    package->popList<uint16_t>(memberList_);
}

void LegionRankChangeNetMsg::read(NetPackage* package) {
    changeList_.resize(package->popCount<uint16_t>());
    for (LegionMemberData& member : changeList_) {
        // Four fields are filled here and the rest are left alone, so an entry is no full member
        // and has to be matched by its id.
        member.id = package->popU32();
        member.rank = package->popAnByte();
        member.right = package->popU32();
        member.rankName = package->popString();
    }
}

void LegionTransferNetMsg::read(NetPackage* package) {
    roleId_ = package->popU32();
    // Two groups of rank, rights and rank name follow the single role id, in the same layout; only
    // their position tells them apart.
    rankL_ = package->popAnByte();
    rightL_ = package->popU32();
    rankNameL_ = package->popString();
    rankS_ = package->popAnByte();
    rightS_ = package->popU32();
    rankNameS_ = package->popString();
}

}  // namespace velora
