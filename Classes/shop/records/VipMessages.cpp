/*
 * Decodes VIP privileges and funds from a NetPackage by popping fields one after another. The pops
 * follow the order of the data in the package, so moving one shifts what every later field
 * receives. Nested lists are popped at the point where they stand among the plain fields.
 */
#include "Classes/shop/records/VipMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<VipFundsChangeNotify> kPushed;

}  // namespace

void VipLevelPrivileges::read(NetPackage* package) {
    m_nVipLv = package->popAnByte();
    package->popList<uint8_t>(m_vDescs);
}

void VipFundsNetDeatial::read(NetPackage* package) {
    m_nWord0 = package->popU32();
    m_nWord1 = package->popU32();
}

void VipFundsListData::read(NetPackage* package) {
    m_nWord0 = package->popU32();
    m_nByte0 = package->popAnByte();
    m_nByte1 = package->popAnByte();
    m_nByte2 = package->popAnByte();
    m_nWord1 = package->popU32();
    m_nWord2 = package->popU32();
    package->popList<uint8_t>(m_vDetails);
    // The count is not popped but taken from the list just read, so it must follow popList. The
    // cast keeps the low eight bits: 12 entries give 12.
    m_nCount = static_cast<uint8_t>(m_vDetails.size());
}

void VipFundsNetData::read(NetPackage* package) {
    m_nByte0 = package->popAnByte();
    package->popList<uint8_t>(m_vList);
    m_nCount = static_cast<uint8_t>(m_vList.size());
}

void VipFundsNotifyData::read(NetPackage* package) {
    m_nWord0 = package->popU32();
    m_nByte0 = package->popAnByte();
    m_nByte1 = package->popAnByte();
}

}  // namespace velora
