/*
 * Packs the hero's move for the server and unpacks the moves the server sends, field by field in a
 * fixed order. Unit positions arrive in tiles and become pixels here; player and refusal positions
 * are stored as sent.
 */
#include "Classes/net/world/MoveMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<UnitMoveNetMsg, PlayerMoveNetMsg, MoveErrorNetMsg> kPushed;

constexpr int32_t kTileSize = 32;

// Tile 3 gives 3 * 32 + 16 = 112, the middle of pixels 96 to 127. The result needs more than 16
// bits: tile 65535 gives 2097136.
int32_t centreOfTile(uint16_t tile) {
    return tile * kTileSize + kTileSize / 2;
}

}  // namespace

void MoveNetMsg::write(NetPackage* package) {
    package->pushU16(mapId_);
    package->pushU16(x_);
    package->pushU16(y_);
    package->pushAnByte(dir_);
    package->pushU16(speed_);
    package->pushU16(degree_);
    package->setResult(static_cast<uint8_t>(moveState_));
}

void UnitMoveNetMsg::read(NetPackage* package) {
    x_ = centreOfTile(package->popU16());
    y_ = centreOfTile(package->popU16());
    dir_ = package->popAnByte();
    speed_ = package->popU16();
    unitId_ = package->popUnitId();
    degree_ = package->popU16();
}

void PlayerMoveNetMsg::read(NetPackage* package) {
    x_ = package->popU16();
    y_ = package->popU16();
    dir_ = package->popAnByte();
    speed_ = package->popU16();
    roleId_ = package->popU32();
    degree_ = package->popU16();
}

void MoveErrorNetMsg::read(NetPackage* package) {
    x_ = package->popU16();
    y_ = package->popU16();
    dir_ = package->popAnByte();
}

}  // namespace velora
