#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velora {

/// An order on its way from a recharge window to the channel's SDK. Each channel reads only some of the fields.
class PaySdkData {
public:
    /// The channel's order data, as the game server gave it.
    const std::string& getOrder() const { return order_; }
    void setOrder(std::string order) { order_ = std::move(order); }
    uint32_t getMoney() const { return money_; }
    void setMoney(uint32_t money) { money_ = money; }
    const std::string& getUserID() const { return userId_; }
    void setUserID(std::string userId) { userId_ = std::move(userId); }
    const std::string& getAccessToken() const { return accessToken_; }
    void setAccessToken(std::string accessToken) { accessToken_ = std::move(accessToken); }
    /// One extra that depends on the channel: an address, a server id, a time or a serial number.
    const std::string& getOtherParam() const { return otherParam_; }
    void setOtherParam(std::string otherParam) { otherParam_ = std::move(otherParam); }
    uint16_t getLv() const { return level_; }
    void setLv(uint16_t level) { level_ = level; }
    uint16_t getVipLv() const { return vipLevel_; }
    void setVipLv(uint16_t vipLevel) { vipLevel_ = vipLevel; }
    const std::string& getUserName() const { return userName_; }
    void setUserName(std::string userName) { userName_ = std::move(userName); }
    const std::string& getBalanc() const { return balance_; }
    void setBalanc(std::string balance) { balance_ = std::move(balance); }
    const std::string& getServename() const { return serverName_; }
    void setServename(std::string serverName) { serverName_ = std::move(serverName); }
    uint32_t getItemId() const { return itemId_; }
    void setItemId(uint32_t itemId) { itemId_ = itemId; }
    const std::string& getItemName() const { return itemName_; }
    void setItemName(std::string itemName) { itemName_ = std::move(itemName); }

private:
    std::string order_;
    uint32_t money_ = 0;
    std::string userId_;
    std::string accessToken_;
    std::string otherParam_;
    uint16_t level_ = 0;
    uint16_t vipLevel_ = 0;
    std::string userName_;
    std::string balance_;
    std::string serverName_;
    uint32_t itemId_ = 0;
    std::string itemName_;
};

}  // namespace velora
