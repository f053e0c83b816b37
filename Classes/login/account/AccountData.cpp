#include "Classes/login/account/AccountData.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

constexpr TextId kEnterPassword{TextTable::Login, 25};

/// Its accounts have no password.
bool isAppStoreEdition() {
    return ThirdSdkMgr::instance()->whichSdk() == SdkKind::kAppStore ||
           PublicConst::getInstance()->getChannelId() == kAppStoreChannelId;
}

}  // namespace

bool UserServerInfo::isValid() const {
    const ServerData* listed = ServerDataWrap::instance()->getSvrData(zoneId_, serverId_);
    return listed && logicServerId_ > 0 && serverId_ > 0 && !listed->isStopped();
}

void UserServerInfo::copyFrom(const ServerData& source) {
    host_ = source.host;
    port_ = static_cast<uint16_t>(source.port);
    zoneId_ = source.zoneId;
    serverId_ = source.serverId;
    logicServerId_ = source.logicServerId;
    icon_ = source.icon;
    name_ = source.name;
}

UserRoleInfo UserRoleInfo::parseFromPacket(NetPackage* package) {
    UserRoleInfo role;
    role.id = package->popU32();
    role.profession = package->popAnByte();
    role.gender = package->popAnByte();
    role.level = package->popU16();
    role.name = package->popString();
    role.infoText = package->popString();
    role.spareFlag = package->popAnByte() != 0;
    role.spareText = package->popString();
    role.infoNumber = package->popU32();
    return role;
}

void AccountData::parseRoleData(NetPackage* package) {
    clearRoleData();
    for (auto count = package->popCount<uint16_t>(); count > 0; --count) {
        roles_.push_back(UserRoleInfo::parseFromPacket(package));
    }
}

void AccountData::clearCurLoginInfo() {
    roleId_ = 0;
    currentServer_.setSvrID(0);
    currentServer_.setLogicSvrID(0);
    checkCode_.clear();
    firstLogin_ = false;
    loggedIn_ = false;
    MainController::getInstance()->closeConnect();
}

bool AccountData::isFastLoginValid() {
    // A saved login without its password would only be refused by the service, at every start.
    if (warnIfPasswordMissing()) {
        return false;
    }
    if (!account_.empty() && account_ == savedAccount_ && password_ == savedPassword_) {
        currentServer_.copyFrom(lastServer_);
        return true;
    }
    return false;
}

bool AccountData::warnIfPasswordMissing() const {
    if (!password_.empty() || isAppStoreEdition()) {
        return false;
    }
    warn(kEnterPassword);
    return true;
}

AccountData& accountData() {
    return *MainController::getInstance()->getAccountData();
}

}  // namespace velora
