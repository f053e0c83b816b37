/*
 * Reads the achievement replies from a package and writes the request for a reward. The order and
 * width of the fields are the format itself: nothing in the data names a field, so leaving one out
 * or swapping two shifts everything read after it.
 */
#include "Classes/quests/records/AchievementMessages.h"

#include <algorithm>
#include <iterator>

namespace velora {

void MainReward::read(NetPackage* package) {
    typeId = package->popU32();
    iconId = package->popU32();
    canAwardNum = package->popAnByte();
}

void SubReward::read(NetPackage* package) {
    id = package->popU32();
    itemId = package->popU32();
    iconId = package->popU32();
    quality = package->popI8();
    count = package->popU16();
    itemType = package->popAnByte();
    diamond = package->popI32();
    name = package->popString();
    desc = package->popString();
    progress = package->popU32();
    progressMax = package->popU32();
    state = package->popAnByte();
    nameNum = package->popU16();
    nameMax = package->popU16();
    rewardText = package->popString();
}

void MainRewardNetMsg::read(NetPackage* package) {
    finishNum_ = package->popU32();
    totalNum_ = package->popU32();
    package->popList<uint16_t>(mainReward_);
    hasGotDiamond_ = package->popU32();
    maxGetDiamond_ = package->popU32();
}

void SubRewardNetmsg::read(NetPackage* package) {
    typeId_ = package->popI32();
    canAwardNum_ = package->popAnByte();
    hasFinishNum_ = package->popU32();
    std::vector<SubReward> sent;
    package->popList<uint16_t>(sent);
    // Counts all that was sent, whereas the loop below keeps only rewards in one of its three
    // states, so the two numbers can differ.
    size_ = static_cast<int16_t>(sent.size());
    // Empties the list first, because the loop only appends.
    clearList();
    // One pass per state puts claimable rewards first and claimed ones last, and keeps the sent
    // order within each. Claimed A, claimable B, in progress C, claimable D become B, D, C, A.
    for (const uint8_t state : {SubReward::kClaimable, SubReward::kInProgress, SubReward::kClaimed}) {
        std::ranges::copy_if(sent, std::back_inserter(rewards_),
                             [state](const SubReward& reward) { return reward.state == state; });
    }
}

void GetRewardNetMsg::write(NetPackage* package) {
    package->pushDataToBody(mainTypeId_);
    package->pushDataToBody(subTypeId_);
}

void GetRewardNetMsg::read(NetPackage* package) {
    hasGotDiamond_ = package->popU32();
    maxGetDiamond_ = package->popU32();
}

}  // namespace velora
