/*
 * Defines the messages for VIP privileges, gift bags and funds, together with the records they
 * fill. A message with something to send pushes it in write, and read unpacks the reply into
 * public members that a listener picks up once the message has arrived. In each request class here
 * the reply id is one above the request id, as in 0x5604 and 0x5605. The record structs do their
 * own unpacking, so a message's read mostly hands the package on.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/shop/records/VipStandingMessages.h"

namespace velora {

/// The privileges of one VIP level.
struct VipLevelPrivileges {
    uint8_t m_nVipLv = 0;
    std::vector<UnitPrivilegeDesc> m_vDescs;

    void read(NetPackage* package);
};

/// Fetches the privileges of every level.
class VipPrivilegeDescNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5602;
    static constexpr uint16_t kResponse = 0x5603;

    VipPrivilegeDescNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { package->popList<uint8_t>(m_vPrivileges); }

    using Privilege = VipLevelPrivileges;

    std::vector<VipLevelPrivileges> m_vPrivileges;
};

/// Fetches the gift bags of every level.
class VipGiftBagNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5604;
    static constexpr uint16_t kResponse = 0x5605;

    VipGiftBagNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { package->popList<uint8_t>(m_vGifts); }

    std::vector<UnitGift> m_vGifts;
};

/// Claims a gift bag.
class VipGiftGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5606;
    static constexpr uint16_t kResponse = 0x5607;

    explicit VipGiftGetNetMsg(uint32_t giftId) : NormalNetMsg(kRequest, kResponse), giftId_(giftId) {}

    // The gift id is the whole body of the request. It is fixed at construction and has no setter,
    // so claiming another gift takes a new message.
    void write(NetPackage* package) override { package->pushU32(giftId_); }

    uint32_t getGiftId() const { return giftId_; }

private:
    uint32_t giftId_ = 0;
};

// Only the scripted funds window knows what the fields of the funds mean, so they are named by their positions.

/// One line of a fund.
struct VipFundsNetDeatial {
    uint32_t m_nWord0 = 0;
    uint32_t m_nWord1 = 0;

    void read(NetPackage* package);
};

/// One fund.
struct VipFundsListData {
    uint32_t m_nWord0 = 0;
    uint8_t m_nByte0 = 0;
    uint8_t m_nByte1 = 0;
    uint8_t m_nByte2 = 0;
    uint32_t m_nWord1 = 0;
    uint32_t m_nWord2 = 0;
    std::vector<VipFundsNetDeatial> m_vDetails;
    uint8_t m_nCount = 0;

    void read(NetPackage* package);
    // Empties the lines only; m_nCount keeps the number that the last read stored.
    void releaselistdata() { m_vDetails.clear(); }
};

/// All the funds.
struct VipFundsNetData {
    uint8_t m_nByte0 = 0;
    std::vector<VipFundsListData> m_vList;
    uint8_t m_nCount = 0;

    void read(NetPackage* package);
    // Destroys the funds together with the detail lines each one owns. m_nByte0 and m_nCount stay
    // as they were read.
    void releaselistdata() { m_vList.clear(); }
};

/// A change of one fund.
struct VipFundsNotifyData {
    uint32_t m_nWord0 = 0;
    uint8_t m_nByte0 = 0;
    uint8_t m_nByte1 = 0;

    void read(NetPackage* package);
};

/// A fund has changed.
class VipFundsChangeNotify : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5610;

    // There is no request to pair with, hence the 0 in its place; the message has a reply id alone
    // and no write.
    VipFundsChangeNotify() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override { m_data.read(package); }

    VipFundsNotifyData m_data;
};

/// Lists the funds.
class VipFundsNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5609;
    static constexpr uint16_t kResponse = 0x560A;

    VipFundsNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // emplace builds a fresh record each time, so nothing of an earlier reply survives into this
    // one, and a pointer into the old m_pData is invalid afterwards.
    void read(NetPackage* package) override { m_pData.emplace().read(package); }

    // Empty until a reply has been read. That differs from a reply without funds, which leaves a
    // value whose m_vList is empty.
    std::optional<VipFundsNetData> m_pData;
};

/// Buys a fund.
class VipFundsBugNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x560B;
    static constexpr uint16_t kResponse = 0x560C;

    explicit VipFundsBugNetMsg(uint32_t fundId) : NormalNetMsg(kRequest, kResponse), fundId_(fundId) {}

    // Sends the fund id given to the constructor and nothing else; what the server answers does
    // not change fundId_.
    void write(NetPackage* package) override { package->pushU32(fundId_); }

    uint32_t getFundId() const { return fundId_; }
    // Here the package is read as a single string, which becomes the warning text of this message.
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

private:
    uint32_t fundId_ = 0;
};

/// Collects from a fund.
class VipFundsGetNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x560D;
    static constexpr uint16_t kResponse = 0x560E;

    explicit VipFundsGetNetMsg(uint32_t fundId) : NormalNetMsg(kRequest, kResponse), fundId_(fundId) {}

    void write(NetPackage* package) override { package->pushU32(fundId_); }

    uint32_t getFundId() const { return fundId_; }
    // Works as in VipFundsBugNetMsg: one string is popped and kept as the warning text, and
    // fundId_ still tells which fund was meant.
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

private:
    uint32_t fundId_ = 0;
};

}  // namespace velora
