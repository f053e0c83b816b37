/*
 * Reads the two messages that arrive without a request, an invitation and the number of waiting
 * applications, and passes the latter on to the player's badge.
 */
#include "Classes/guild/records/LegionJoinMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

const PushedMessages<LegionInviteInfoNetMsg, LegionApplyUpdateNetMsg> kPushed;

}  // namespace

void LegionInviteInfoNetMsg::read(NetPackage* package) {
    inviteData_.legionId = package->popUnitId();
    inviteData_.roleId = package->popU32();
    inviteData_.desc = package->popString();
}

void LegionApplyUpdateNetMsg::read(NetPackage* package) {
    applyNum_ = package->popU32();
    // Without user data the number is still kept in the message.
    if (MainController::userData) {
        // A count above 2147483647 becomes 2147483647 instead of turning negative.
        MainController::userData->setCornerInfo(kCornerTypeLegionRemember, vl::clampTo<int32_t>(applyNum_), true);
    }
}

}  // namespace velora
