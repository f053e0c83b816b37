/*
 * Decodes the invitation, state change and ranked outcome of player fights, field by field in wire
 * order. The outcomes that hold just a name inherit their reader from a common base.
 */
#include "Classes/net/contests/PvpMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<PVPpopEnterNetMsg, PVPNotifyToFightStateNetMsg, PVPBattleResultNetMsg, PVPRemateBattleResultNetMsg,
                     PVPFinalBattleResultNetMsg, PVPFinalBattleResult1NetMsg>
    kPushed;

}  // namespace

void PVPpopEnterNetMsg::read(NetPackage* package) {
    desc_ = package->popString();
    time_ = package->popU32();
    type_ = package->popAnByte();
}

void PVPNotifyToFightStateNetMsg::read(NetPackage* package) {
    curState_ = package->popAnByte();
    countDown_ = package->popU32();
}

// The new rank precedes the last one, each as picture id, then name. Both pairs have the same
// types, so swapping them would still parse but reverse the ranks.
void PVPBattleResultNetMsg::read(NetPackage* package) {
    score_ = package->popU32();
    scoreValue_ = package->popU32();
    rankPicId_ = package->popU32();
    rankName_ = package->popString();
    lastRankPicId_ = package->popU32();
    lastRankName_ = package->popString();
    isLvup_ = package->popAnByte();
    opponentName_ = package->popString();
    roleId_ = package->popU32();
}

}  // namespace velora
