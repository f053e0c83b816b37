/*
 * Unpacks the revive details that `UserDeathNetMsg::read` passes on from its package.
 */
#include "Classes/net/role/DeathMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<UserDeathNetMsg> kPushed;

}  // namespace

void UserReliveData::read(NetPackage* package) {
    // Each pop consumes the next field, so this order and these widths must match the sender's.
    time_ = package->popU32();
    type_ = package->popAnByte();
    cost_ = package->popU32();
    icon_ = package->popU32();
    map_ = package->popString();
    killerName_ = package->popString();
}

}  // namespace velora
