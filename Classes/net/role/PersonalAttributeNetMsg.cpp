/*
 * Decodes the attribute sheet in one pass, partly into its own fields and partly into the shared
 * figures_ block. The groups of figures_ are interleaved with the other fields, so the order of
 * the statements must stay as it is.
 */
#include "Classes/net/role/PersonalAttributeNetMsg.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<PersonalAttributeNetMsg> kPushed;

}  // namespace

void PersonalAttributeNetMsg::read(NetPackage* package) {
    rank_ = package->popString();
    exploit_ = package->popU32();
    honour_ = package->popU32();
    gearScore_ = package->popU32();
    figures_.readBasics(package);
    hpRecovery_ = package->popU32();
    mpRecovery_ = package->popU32();
    // These three come between the recoveries and the ratings, so they are popped here one by one.
    figures_.attackMin = package->popU32();
    figures_.attackMax = package->popU32();
    figures_.defense = package->popU32();
    figures_.readRatings(package);
    moveSpeed_ = package->popU16();
    courageValue_ = package->popU16();
    pvpScore_ = package->popU32();
    elementType_ = package->popAnByte();
    figures_.readModifiers(package);
    pvpRankName_ = package->popString();
    pvpRankPicId_ = package->popU32();
    readTitles(package);
    legionRankIcon_ = package->popU16();
    legionIconId_ = package->popU32();
}

void PersonalAttributeNetMsg::readTitles(NetPackage* package) {
    // Created once and then reused, so a pointer from getTitleListNetMsg still reaches the current
    // list after another read.
    if (!titles_) {
        titles_ = engine::makeRef<TitleListNetMsg>();
    }
    titles_->read(package);
    const auto notification = engine::makeRef<NotificationUpdateTitle>();
    notification->title = titles_->getCurTitle(false);
    notification->post();
}

}  // namespace velora
