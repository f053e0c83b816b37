#pragma once

#include <cstdint>

namespace velora {

class NetPackage;

/// The player's VIP standing.
struct VipNotifyData {
    uint8_t m_nMaxVipLv = 0;
    uint8_t m_nVipLv = 0;
    uint32_t m_nExp = 0;        ///< the points collected towards the next level
    uint32_t m_nNextLvExp = 1;  ///< the range of the bar
    uint32_t m_nExtra = 0;      ///< only carried along

    void read(NetPackage* package);
};

}  // namespace velora
