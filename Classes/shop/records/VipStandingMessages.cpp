/*
 * Decodes the player's VIP standing, a gift bag and its privileges in package order.
 * VipMainInfoNetMsg and VipLvChangeNotify both go through VipNotifyData::read, so a change to its
 * pops affects the fetched reply and the pushed one alike.
 */
#include "Classes/shop/records/VipStandingMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<VipLvChangeNotify> kPushed;

}  // namespace

void VipNotifyData::read(NetPackage* package) {
    m_nMaxVipLv = package->popAnByte();
    m_nVipLv = package->popAnByte();
    m_nExp = package->popU32();
    m_nNextLvExp = package->popU32();
    m_nExtra = package->popU32();
}

void UnitGift::read(NetPackage* package) {
    m_nGiftId = package->popU32();
    m_nVipLv = package->popAnByte();
    m_sItems = package->popString();
    m_nIcon = package->popU32();
    m_nQuality = package->popAnByte();
    m_bCanGet = package->popFlag();
}

void UnitPrivilegeDesc::read(NetPackage* package) {
    m_sTitle = package->popString();
    m_sDesc = package->popString();
}

// The standing comes first, then one gift, then the privilege list; each part starts where the one
// before stopped popping.
void VipMainInfoNetMsg::read(NetPackage* package) {
    m_data.read(package);
    m_gift.read(package);
    package->popList<uint8_t>(m_vPrivileges);
}

}  // namespace velora
