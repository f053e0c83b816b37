/*
 * Names the two task messages that arrive as pushes, and writes a hand-in as its task id and two
 * null entity ids.
 */
#include "Classes/quests/records/TaskMessages.h"

#include "Classes/net/PushedMessages.h"
#include "Classes/player/EntityId.h"

namespace velora {
namespace {

const PushedMessages<NetMsgTaskList, NetMsgTaskChanged> kPushed;

}  // namespace

void NetMsgFinishTask::write(NetPackage* package) {
    TaskRequest::write(package);
    package->pushU64(EntityId::createNull());
    package->pushU64(EntityId::createNull());
}

}  // namespace velora
