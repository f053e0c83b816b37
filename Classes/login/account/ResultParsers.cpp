#include "Classes/login/account/ResultParsers.h"

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

constexpr TextId kSavedToAlbum{TextTable::Login, 18};
constexpr int kNameTaken = 201;

void takeOptionalElements(const ServiceReply& reply, AccountData& account) {
    if (reply.has("recom")) {
        ServerDataWrap::instance()->parseRecommendSvrList(reply.text("recom"));
    }
    if (reply.has("username")) {
        account.setAccountForValidate(reply.text("username"));
    }
    if (reply.has("token")) {
        account.setSdkAccessToken(reply.text("token"));
    }
    if (reply.has("access_token_cp")) {
        account.setSdkAccessTokenCP(reply.text("access_token_cp"));
    }
}

/// False at the first that is missing; those before it stay taken.
bool takeElements(const ServiceReply& reply, AccountData& account, std::string& message) {
    if (!reply.has("message")) {
        return false;
    }
    message = reply.text("message");
    if (!reply.has("sign")) {
        return false;
    }
    account.setSign(reply.text("sign"));
    if (!reply.has("time")) {
        return false;
    }
    account.setTimeStamp(reply.find("time")->getValueAsU64());
    takeOptionalElements(reply, account);
    return reply.has("status");
}

}  // namespace

ServiceReply::ServiceReply(const HttpResponsetPacket* packet) : root_(packet->parse()) {}

bool LoginResultParser_Official::parse(const HttpResponsetPacket* packet, std::string& message) {
    const ServiceReply reply(packet);
    AccountData& account = accountData();
    if (!takeElements(reply, account, message)) {
        return false;
    }
    if (!reply.succeeded()) {
        engine::log("LoginResultParser_Official Error: %s", message.c_str());
        account.setIsLogined(false);
        return false;
    }
    if (!reply.has("srvlist")) {
        return false;
    }
    ServerDataWrap::instance()->parseSvrList(reply.text("srvlist"));
    ThirdSdkMgr::instance()->startVLPushService(account.getAccountForValidate());
    account.setIsLogined(true);
    return true;
}

bool RegisterResultParser_Official::parse(const HttpResponsetPacket* packet, std::string& message) {
    const ServiceReply reply(packet);
    AccountData& account = accountData();
    if (!reply.has("message")) {
        return false;
    }
    message = reply.text("message");
    if (reply.succeeded()) {
        if (account.getIsSaveAccountToAlbum()) {
            photographAccount();
        }
        return true;
    }
    if (reply.has("status")) {
        const bool restore = reply.number("status") == kNameTaken;
        account.setUserAccount(restore ? account.getOldUserAccount() : "");
        account.setPassWord(restore ? account.getOldUserPassword() : "");
    }
    return false;
}

void photographAccount() {
    warn(kSavedToAlbum);
    vl::PlatformHelper::saveScreenShotToAlbums();
}

}  // namespace velora
