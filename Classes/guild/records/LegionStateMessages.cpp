/*
 * Decodes what the server reports about the player's own guild. The messages on the guild's state
 * share one membership block, read by readMembership, and each reader then takes the fields that
 * follow it. A change that ends the membership also resets badges in the player's data while it is
 * being read.
 */
#include "Classes/guild/records/LegionStateMessages.h"

#include "Classes/app/MainController.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"

namespace velora {
namespace {

// These types pass 0 as their request code, as no request of the client's leads to them.
const PushedMessages<LegionBaseDataNetMsg, LegionInfoChangeNetMsg, LegionHandlerAlertMsg> kPushed;

}  // namespace

void LegionStateNetMsg::readMembership(NetPackage* package) {
    legionId_ = package->popU64();
    legionName_ = package->popString();
    legionRank_ = package->popAnByte();
    legionRight_ = package->popU32();
    legionRankName_ = package->popString();
}

void LegionBaseDataNetMsg::read(NetPackage* package) {
    readMembership(package);
    readIcon(package);
}

void LegionInfoChangeNetMsg::read(NetPackage* package) {
    constexpr uint8_t kLastReasonForLeaving = 5;
    constexpr uint32_t kGuildBadges[] = {kCornerTypeLegionDiplomacy, kCornerTypeLegionContribution,
                                         kCornerTypeLegionRemember};

    // The reason lies between the membership and the icon, so the order of these three reads is
    // fixed.
    readMembership(package);
    reason_ = package->popAnByte();
    readIcon(package);
    // Reasons 3 to 5 clear the badges; 2 or 7, for example, leaves them as they are. userData must
    // exist by the time such a message is read.
    if (reason_ >= kLeft && reason_ <= kLastReasonForLeaving) {
        for (const uint32_t badge : kGuildBadges) {
            MainController::userData->setCornerInfo(badge, 0, true);
        }
    }
}

void LegionHandlerAlertMsg::read(NetPackage* package) {
    alertStr_ = package->popString();
    alertType_ = package->popAnByte();
}

}  // namespace velora
