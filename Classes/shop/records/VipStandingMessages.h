#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/shop/records/VipNotifyData.h"

namespace velora {

/// The gift bag of one VIP level.
struct UnitGift {
    uint32_t m_nGiftId = 0;
    uint8_t m_nVipLv = 0;
    std::string m_sItems;  ///< its contents, as item markup
    uint32_t m_nIcon = 0;
    uint8_t m_nQuality = 0;
    bool m_bCanGet = false;

    void read(NetPackage* package);
};

/// One privilege of a VIP level.
struct UnitPrivilegeDesc {
    std::string m_sTitle;
    std::string m_sDesc;

    void read(NetPackage* package);
};

/// Fetches the player's VIP standing, with the gift bag and the privileges of the present level.
class VipMainInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5600;
    static constexpr uint16_t kResponse = 0x5601;

    VipMainInfoNetMsg() : NormalNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    void read(NetPackage* package) override;

    VipNotifyData m_data;
    UnitGift m_gift;
    std::vector<UnitPrivilegeDesc> m_vPrivileges;
};

/// The player's VIP level or points have changed.
class VipLvChangeNotify : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5608;

    VipLvChangeNotify() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { m_data.read(package); }

    VipNotifyData m_data;
};

}  // namespace velora
