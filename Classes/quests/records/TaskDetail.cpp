/*
 * Decodes a task's detail from a reply by popping fields in wire order, so the sequence and width
 * of every read must stay as they are. Both detail layouts fill the same base fields and share the
 * reward's reader.
 */
#include "Classes/quests/records/TaskDetail.h"

#include "Classes/net/NetPackage.h"

namespace velora {

void TaskRewardItem::read(NetPackage* package) {
    itemId = package->popU64();
    iconId = package->popU16();
    package->skip(1);
    name = package->popString();
    count = package->popU16();
    quality = package->popAnByte();
    spareByte = package->popAnByte();
}

void TaskReward::read(NetPackage* package) {
    amount1 = package->popU32();
    amount2 = package->popU32();
    amount3 = package->popU32();
    package->skip(12);
    package->popList<uint8_t>(items);
    // Popped only to move past a second item list; otherwise what follows the reward, such as
    // `canGiveUp`, would be read from the wrong bytes.
    std::vector<TaskRewardItem> unused;
    package->popList<uint8_t>(unused);
}

void TaskDetail_Accepted::read(NetPackage* package) {
    taskId = package->popU32();
    name = package->popString();
    progressState = package->popAnByte();
    progressDescription = package->popString();
    package->popList<uint8_t>(conditions);
    package->popList<uint8_t>(extraConditions);
    acceptDescription = package->popString();
    reward.read(package);
    package->skip(1);
    canGiveUp = package->popAnByte() != 0;
}

// The accept text precedes the progress text here, the reverse of the accepted layout;
// `progressState` and `canGiveUp` keep their defaults.
void TaskDetail_CanAccept::read(NetPackage* package) {
    taskId = package->popU32();
    name = package->popString();
    spareWord = package->popU16();
    acceptDescription = package->popString();
    progressDescription = package->popString();
    package->popList<uint8_t>(conditions);
    package->popList<uint8_t>(extraConditions);
    reward.read(package);
}

}  // namespace velora
