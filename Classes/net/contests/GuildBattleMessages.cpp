/*
 * Decodes what the server sends about a guild battle: targets, the tile of a target and the
 * strength of both sides. GVGTargetData::read takes the part of a target that list entries and the
 * go-next message have in common.
 */
#include "Classes/net/contests/GuildBattleMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<GVGTargetListNetMsg, GVGTargetChangeNetMsg, GVGTargetGoNextNetMsg, GVGShowPortalNetMsg,
                     LegionDefenderBattleInfoNetMsg, LegionDefenderBattleTimeNetMsg>
    kPushed;

}  // namespace

void GVGTargetData::read(NetPackage* package) {
    type_ = package->popI32();
    description_ = package->popString();
    progress_ = package->popI32();
    goal_ = package->popI32();
}

void GVGTargetChangeNetMsg::read(NetPackage* package) {
    // Drops the description and failure flag of an earlier read, since this message carries
    // neither.
    targetData_ = {};
    targetData_.setTargetType(package->popI32());
    targetData_.setTargetCurrNum(package->popI32());
    targetData_.setTargetMaxNum(package->popI32());
}

void GVGTargetGoNextNetMsg::read(NetPackage* package) {
    targetData_.read(package);
    // The flag follows the shared record, which stops at the goal, so it must be popped before the
    // text.
    targetData_.setTargetFailure(package->popFlag());
    desc_ = package->popString();
    curLevel_ = package->popI32();
    maxLevel_ = package->popI32();
}

void GVGTargetTileNetMsg::read(NetPackage* package) {
    posGridX_ = package->popI32();
    posGridY_ = package->popI32();
}

void LegionDefenderBattleInfoNetMsg::read(NetPackage* package) {
    atkType_ = package->popAnByte();
    atkNum_ = package->popU32();
    defNum_ = package->popU32();
}

}  // namespace velora
