/*
 * Keeps the facts about the played role as plain values; ChannelSdk, for one, reads the role name
 * and logic server id through ThirdSdkMgr when it builds a Java call. Until a setter has run,
 * texts are empty and numbers 0, and nothing here tells that apart from a value that was set.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velora {

/// The facts about the played role that a channel wants with its role events and payments.
class SdkGameInfo {
public:
    const std::string& getAccount() const { return account_; }
    void setAccount(std::string account) { account_ = std::move(account); }
    const std::string& getServerName() const { return serverName_; }
    void setServerName(std::string serverName) { serverName_ = std::move(serverName); }
    // ChannelSdk turns this into text: 7 becomes "7" or, as the pps server text, "ppsmobile_s7".
    int getLogicSvrID() const { return logicServerId_; }
    void setLogicSvrID(int logicServerId) { logicServerId_ = logicServerId; }
    int getZoneID() const { return zoneId_; }
    void setZoneID(int zoneId) { zoneId_ = zoneId; }
    const std::string& getRoleName() const { return roleName_; }
    void setRoleName(std::string roleName) { roleName_ = std::move(roleName); }
    uint32_t getRoleId() const { return roleId_; }
    void setRoleId(uint32_t roleId) { roleId_ = roleId; }
    uint16_t getLevel() const { return level_; }
    void setLevel(uint16_t level) { level_ = level; }

private:
    std::string account_;
    std::string serverName_;
    int logicServerId_ = 0;
    int zoneId_ = 0;
    std::string roleName_;
    uint32_t roleId_ = 0;
    uint16_t level_ = 0;
};

}  // namespace velora
