/*
 * Reads the brave halls' replies and the count-down's registration as a push. The readers pop
 * their fields in wire order, straight into members, except for the fight's result, which is
 * gathered in locals and then handed to its record through setters. The messages share no state,
 * so a newer count in one does not reach another.
 */
#include "Classes/arena/records/BraveHallsMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

// The count-down is listed although it also has a request code, because it can arrive unasked.
const PushedMessages<BraveHallsCountDownNetMsg> kPushed;

}  // namespace

void BravePlayerInfo::read(NetPackage* package) {
    name_ = package->popString();
    level_ = package->popAnByte();
    pro_ = package->popAnByte();
    sex_ = package->popAnByte();
    rankIcon_ = package->popU32();
    rank_ = package->popString();
    expAdd_ = package->popU32();
}

void BraveHallsMainUINetMsg::read(NetPackage* package) {
    rankIcon_ = package->popU32();
    rank_ = package->popString();
    expCur_ = package->popU32();
    expNext_ = package->popU32();
    countCur_ = package->popAnByte();
    countMax_ = package->popAnByte();
    recoverTime_ = package->popU32();
    medalNum_ = package->popAnByte();
    // These last three have no setters, so a read is the only thing that changes them.
    icon_ = package->popU32();
    itemId_ = package->popU32();
    quality_ = package->popAnByte();
}

void BraveHallsFriendsNetMsg::read(NetPackage* package) {
    selfRank_ = package->popU32();
    rankIcon_ = package->popU16();
    rankName_ = package->popString();
    selfExp_ = package->popU32();
    friendCount_ = package->popU32();
}

// The same three fields, in the same order and widths, as in the middle of the main screen's
// reply; a change to one layout probably concerns both.
void BraveHallsCountRefreshNetMsg::read(NetPackage* package) {
    countCur_ = package->popAnByte();
    countMax_ = package->popAnByte();
    recoverTime_ = package->popU32();
}

void BraveHallsPlayerSelNetMsg::read(NetPackage* package) {
    // On a repeated read, `resize` keeps old elements, but the loop overwrites all seven fields of
    // each, so nothing stale remains. A count of 0 leaves the list empty.
    players_.resize(package->popCount<uint8_t>());
    for (BravePlayerInfo& player : players_) {
        player.read(package);
    }
}

void BraveHallsResultNetMsg::read(NetPackage* package) {
    // Everything is popped before anything is stored, so `result_` stays as it was until the last
    // pop has returned. Separate statements also fix the order of the pops, which the order of
    // evaluation of arguments in one call would not.
    const uint8_t fightResult = package->popAnByte();
    const uint32_t expAdd = package->popU32();
    const uint32_t expCur = package->popU32();
    const uint32_t expNext = package->popU32();
    const uint32_t expNextNew = package->popU32();
    const uint32_t rankCurIcon = package->popU32();
    const std::string rankCur = package->popString();
    const uint32_t rankNextIcon = package->popU32();
    const std::string rankNext = package->popString();
    const uint8_t medalNum = package->popAnByte();
    const bool medalAdd = package->popFlag();
    const uint8_t countCur = package->popAnByte();
    const uint8_t countMax = package->popAnByte();
    const uint32_t roleId = package->popU32();
    const std::string roleName = package->popString();

    result_.setFightResult(fightResult);
    result_.setExpAdd(expAdd);
    result_.setExpCur(expCur);
    result_.setExpNext(expNext);
    result_.setExpNextNew(expNextNew);
    result_.setRankCurIcon(rankCurIcon);
    result_.setRankCur(rankCur);
    result_.setRankNextIcon(rankNextIcon);
    result_.setRankNext(rankNext);
    result_.setMedalNum(medalNum);
    result_.setMedalAdd(medalAdd);
    result_.setCountCur(countCur);
    result_.setCountMax(countMax);
    result_.setRoleId(roleId);
    result_.setRoleName(roleName);
}

}  // namespace velora
