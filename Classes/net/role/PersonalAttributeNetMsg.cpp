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
    strength_ = package->popU16();
    skill_ = package->popU16();
    speed_ = package->popU16();
    endurance_ = package->popU16();
    hpRecovery_ = package->popU32();
    mpRecovery_ = package->popU32();
    attackMin_ = package->popU32();
    attackMax_ = package->popU32();
    defense_ = package->popU32();
    deadliness_ = package->popU32();
    tenacity_ = package->popU32();
    dodge_ = package->popU32();
    accuracy_ = package->popU32();
    fireAttack_ = package->popU32();
    iceAttack_ = package->popU32();
    thunderAttack_ = package->popU32();
    lightAttack_ = package->popU32();
    darkAttack_ = package->popU32();
    fireDefense_ = package->popU32();
    iceDefense_ = package->popU32();
    thunderDefense_ = package->popU32();
    lightDefense_ = package->popU32();
    darkDefense_ = package->popU32();
    moveSpeed_ = package->popU16();
    courageValue_ = package->popU16();
    pvpScore_ = package->popU32();
    elementType_ = package->popAnByte();
    deadlinessAddition_ = package->popU32();
    deadlinessRemission_ = package->popU32();
    commonAddition_ = package->popU32();
    commonRemission_ = package->popU32();
    pvpAddition_ = package->popU32();
    pvpRemission_ = package->popU32();
    addCritRate_ = package->popU32();
    decCritRate_ = package->popU32();
    addDodgeRate_ = package->popU32();
    decDodgeRate_ = package->popU32();
    pvpRankName_ = package->popString();
    pvpRankPicId_ = package->popU32();
    readTitles(package);
    legionRankIcon_ = package->popU16();
    legionIconId_ = package->popU32();
}

void PersonalAttributeNetMsg::readTitles(NetPackage* package) {
    if (!titles_) {
        titles_ = engine::makeRef<TitleListNetMsg>();
    }
    titles_->read(package);
    const auto notification = engine::makeRef<NotificationUpdateTitle>();
    notification->title = titles_->getCurTitle(false);
    notification->post();
}

}  // namespace velora
