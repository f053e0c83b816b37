/*
 * Packs the outgoing mail and unpacks the replies. The pops carry no field names, so their order
 * and widths are the format itself: taking two bytes where four were written would shift the
 * fields after it.
 */
#include "Classes/social/records/MailMessages.h"

namespace velora {

void MailItemData::read(NetPackage* package) {
    unitId_ = package->popU64();
    type_ = package->popAnByte();
    state_ = package->popAnByte();
    icon_ = package->popU32();
    timeLeft_ = package->popU32();
    // The flag is inverted: a byte of 1 gives false, while 0 or 2 gives true.
    systemSend_ = package->popAnByte() != 1;
    sendName_ = package->popString();
}

void MailItemDisplay::read(NetPackage* package) {
    unitId_ = package->popU64();
    icon_ = package->popU16();
    num_ = package->popU16();
    quality_ = package->popAnByte();
    refineLv_ = package->popU16();
}

// The number goes out first although the constructor takes it last; the order here is what the
// receiver sees.
void MailSendNetMsg::write(NetPackage* package) {
    package->pushDataToBody(number_);
    package->pushString(firstText_);
    package->pushString(secondText_);
}

void MailDetailNetMsg::read(NetPackage* package) {
    unitId_ = package->popU64();
    roleId_ = package->popU32();
    senderName_ = package->popString();
    content_ = package->popString();
    money_ = package->popU32();
    diamond_ = package->popU32();
    timeLeft_ = package->popU32();
    itemRemove_ = package->popFlag();
    systemSend_ = package->popAnByte() != 1;
    package->popList<uint16_t>(items_);
}

void MailGetItemNetMsg::read(NetPackage* package) {
    unitId_ = package->popU64();
    info_ = package->popString();
}

}  // namespace velora
