#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/login/account/LastLoginSavedData.h"

namespace velora {

class NetPackage;
struct ServerData;

/// The game server that the player logs into, or did last time.
class UserServerInfo {
public:
    const std::string& getServerIP() const { return host_; }
    void setServerIP(std::string host) { host_ = std::move(host); }
    uint16_t getPort() const { return port_; }
    void setPort(uint16_t port) { port_ = port; }
    int getSvrID() const { return serverId_; }
    void setSvrID(int serverId) { serverId_ = serverId; }
    int getZoneID() const { return zoneId_; }
    void setZoneID(int zoneId) { zoneId_ = zoneId; }
    /// The id by which the game protocol knows the server.
    int getLogicSvrID() const { return logicServerId_; }
    void setLogicSvrID(int logicServerId) { logicServerId_ = logicServerId; }
    int getIcon() const { return icon_; }
    void setIcon(int icon) { icon_ = icon; }
    const std::string& getSvrName() const { return name_; }
    void setSvrName(std::string name) { name_ = std::move(name); }

    /// Whether the server is listed and not stopped.
    bool isValid() const;
    void copyFrom(const UserServerInfo& source) { *this = source; }
    void copyFrom(const ServerData& source);

private:
    std::string host_;
    uint16_t port_ = 0;
    int serverId_ = 0;
    int zoneId_ = 0;
    int logicServerId_ = 0;
    int icon_ = 0;
    std::string name_;
};

/// One entry of the role list.
struct UserRoleInfo {
    static UserRoleInfo parseFromPacket(NetPackage* package);

    uint32_t id = 0;
    uint8_t profession = 0;
    uint8_t gender = 0;
    uint16_t level = 0;
    std::string name;
    /// Two facts of the server's choosing, shown beside the name.
    std::string infoText;
    uint32_t infoNumber = 0;
    bool spareFlag = false;
    std::string spareText;
};

/// What the player has typed into the account security forms, kept from one form to the next.
struct AccountSafeData {
    std::string account;
    std::string password;
    std::string newPassword;
    std::string verificationCode;
    std::string mobileNumber;
};

/// Who is logging in, and where. The application controller owns the only one.
class AccountData {
public:
    /// 0 for the game's own accounts; a channel's login sets its own.
    int getAccountType() const { return accountType_; }
    void setAccountType(int accountType) { accountType_ = accountType; }
    const std::string& getUserAccount() const { return account_; }
    void setUserAccount(std::string account) { account_ = std::move(account); }
    const std::string& getPassWord() const { return password_; }
    void setPassWord(std::string password) { password_ = std::move(password); }
    /// As they were last saved or loaded.
    const std::string& getSavedUserAccount() const { return savedAccount_; }
    void setSavedUserAccount(std::string savedAccount) { savedAccount_ = std::move(savedAccount); }
    const std::string& getSavedPassWord() const { return savedPassword_; }
    void setSavedPassWord(std::string savedPassword) { savedPassword_ = std::move(savedPassword); }
    /// What was current before a registration; after a load, the saved login's account for validation.
    const std::string& getOldUserAccount() const { return oldAccount_; }
    void setOldUserAccount(std::string oldAccount) { oldAccount_ = std::move(oldAccount); }
    const std::string& getOldUserPassword() const { return oldPassword_; }
    void setOldUserPassword(std::string oldPassword) { oldPassword_ = std::move(oldPassword); }
    /// What a channel's login adds to the account.
    const std::string& getSdkExpansion() const { return sdkExpansion_; }
    void setSdkExpansion(std::string sdkExpansion) { sdkExpansion_ = std::move(sdkExpansion); }
    const std::string& getSdkVersion() const { return sdkVersion_; }
    void setSdkVersion(std::string sdkVersion) { sdkVersion_ = std::move(sdkVersion); }

    /// The account service's proof of the login, which the game server checks.
    const std::string& getSign() const { return sign_; }
    void setSign(std::string sign) { sign_ = std::move(sign); }
    uint64_t getTimeStamp() const { return timeStamp_; }
    void setTimeStamp(uint64_t timeStamp) { timeStamp_ = timeStamp; }
    /// The name by which the game server knows the account.
    const std::string& getAccountForValidate() const { return accountForValidate_; }
    void setAccountForValidate(std::string accountForValidate) { accountForValidate_ = std::move(accountForValidate); }
    const std::string& getSdkAccessToken() const { return accessToken_; }
    void setSdkAccessToken(std::string accessToken) { accessToken_ = std::move(accessToken); }
    const std::string& getSdkAccessTokenCP() const { return accessTokenCP_; }
    void setSdkAccessTokenCP(std::string accessTokenCP) { accessTokenCP_ = std::move(accessTokenCP); }
    /// Given by the selected server, and shown to it in each later step.
    const std::string& getCheckCode() const { return checkCode_; }
    void setCheckCode(std::string checkCode) { checkCode_ = std::move(checkCode); }
    /// The chosen role, or else the one played last.
    uint32_t getRoleId() const { return roleId_; }
    void setRoleId(uint32_t roleId) { roleId_ = roleId; }

    /// No saved login was found.
    bool getIsFirstLogin() const { return firstLogin_; }
    void setIsFirstLogin(bool firstLogin) { firstLogin_ = firstLogin; }
    bool getIsLogined() const { return loggedIn_; }
    void setIsLogined(bool loggedIn) { loggedIn_ = loggedIn; }
    /// Whether a new account or password is also photographed, so that the player keeps it.
    bool getIsSaveAccountToAlbum() const { return saveToAlbum_; }
    void setIsSaveAccountToAlbum(bool save) { saveToAlbum_ = save; }
    /// Somebody who has never had an account on this device.
    bool isNewPlayer() const { return firstLogin_ && account_.empty(); }

    UserServerInfo* getCurrentLoginServerInfo() { return &currentServer_; }
    const UserServerInfo* getCurrentLoginServerInfo() const { return &currentServer_; }
    UserServerInfo* getLastLoginServerInfo() { return &lastServer_; }

    /// Null unless one has been created.
    AccountSafeData* getAccountSafe() { return safeData_ ? &*safeData_ : nullptr; }
    AccountSafeData* createAccountSafeData() { return &safeData_.emplace(); }
    void purgeAccountSafeData() { safeData_.reset(); }

    const std::vector<UserRoleInfo>& getRoles() const { return roles_; }
    void parseRoleData(NetPackage* package);
    void clearRoleData() { roles_.clear(); }

    void loadFromLocal() { saved_.loadFromLocalFile(this); }
    /// `flags` are `LastLoginSavedData::Field`s.
    void saveToLocal(int flags) { saved_.saveToLocalFile(flags, this); }
    /// Forgets the role and the server, and closes the connection.
    void clearCurLoginInfo();
    /// Whether the saved login can be used as it is, in which case its server becomes the current one. Warns if it is
    /// the password that is missing.
    bool isFastLoginValid();
    /// Whether the account lacks the password that the service needs, as where this device could not keep it or open
    /// it again; the player is then asked for it.
    bool warnIfPasswordMissing() const;

private:
    int accountType_ = 0;
    std::string account_;
    std::string password_;
    std::string savedAccount_;
    std::string savedPassword_;
    std::string oldAccount_;
    std::string oldPassword_;
    std::string sdkExpansion_;
    std::string sdkVersion_;
    std::string sign_;
    uint64_t timeStamp_ = 0;
    std::string accountForValidate_;
    std::string accessToken_;
    std::string accessTokenCP_;
    std::string checkCode_;
    uint32_t roleId_ = 0;
    bool firstLogin_ = false;
    bool loggedIn_ = false;
    bool saveToAlbum_ = true;
    UserServerInfo currentServer_;
    UserServerInfo lastServer_;
    std::optional<AccountSafeData> safeData_;
    std::vector<UserRoleInfo> roles_;
    LastLoginSavedData saved_;
};

/// The application controller's account data.
AccountData& accountData();

}  // namespace velora
