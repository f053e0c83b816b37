#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/account/ResultParsers.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/login/flow/LoginNetMsgHandler.h"
#include "Classes/login/flow/LoginNotifications.h"
#include "Classes/update/download/DownLoadResources.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

/// Only accounts of the game's own are registered here.
constexpr int kOwnLoginType = 0;
/// Said of a reply that came but could not be read, which has no message of its own: as of one that did not come.
constexpr TextId kUnreadReply{TextTable::LoadingRes, 16};
constexpr TextId kNotSent{TextTable::Login, 26};

/// The service's refusal of what `page` asked, the page or form in front, is that page's line, which goes with it: it
/// tells of nothing on the page that the player goes on to. None of these refusals changes the page.
void warnOfRefusal(const std::string& text, const engine::Node* page) {
    page ? warnAbout(*page, text) : warn(text);
}

/// The service's reason for a failed step, or, when the reply gave none, that it could not be had.
void warnOfFailure(const std::string& message, const engine::Node* page) {
    warnOfRefusal(message.empty() ? kUnreadReply.text() : message, page);
}

/// The service's word on what `page` asked. A success stays its time: it closes the form that asked, as "Your password
/// has been changed.", or opens the next, in the tick after the reply, and the line tells of what is done.
void showMessageOf(const HttpResponsetPacket* packet, const engine::Node* page) {
    const ServiceReply reply(packet);
    reply.succeeded() ? warn(reply.text("message")) : warnOfRefusal(reply.text("message"), page);
}

/// The service has sent a code to the player's phone.
void askForCode(const HttpResponsetPacket* packet, LoginPage form, const engine::Node* page) {
    if (ServiceReply(packet).succeeded()) {
        NotificationOpenLoginUI::create(form)->post();
    }
    showMessageOf(packet, page);
}

}  // namespace

// A reply is waited for only once its request is out: one that was never sent is not a server that did not answer.
void LoginNetMsgHandler::reqLogin() {
    const PublicConst& build = *PublicConst::getInstance();
    AccountData& account = accountData();
    account.setCheckCode("");
    if (HttpServiceController::getInstance()->loginServer(
            account.getUserAccount(), account.getPassWord(), build.getAppid(), build.getChannelId(),
            account.getAccountType(), build.getPlatform(), build.getUpdateVer(), account.getSdkExpansion(),
            account.getSdkVersion())) {
        setNetWaiting(kHttpLogin);
    } else {
        packageError(kNotSent.text());
    }
}

void LoginNetMsgHandler::reqRegsiter() {
    const PublicConst& build = *PublicConst::getInstance();
    if (HttpServiceController::getInstance()->accountRegist(accountData().getUserAccount(), accountData().getPassWord(),
                                                            build.getAppid(), build.getChannelId(), kOwnLoginType,
                                                            build.getPlatform(), vl::PlatformHelper::getDeviceUUID())) {
        setNetWaiting(kHttpRegister);
    } else {
        warnOfRefusal(kNotSent.text(), pageInFront());
    }
}

void LoginNetMsgHandler::reqFastRegist() {
    const PublicConst& build = *PublicConst::getInstance();
    setNetWaiting(kHttpFastRegister);
    HttpServiceController::getInstance()->fastRegister(build.getAppid(), build.getChannelId(), kOwnLoginType,
                                                       build.getPlatform(), vl::PlatformHelper::getDeviceUUID(),
                                                       build.getUpdateVer());
}

const engine::Node* LoginNetMsgHandler::pageInFront() const {
    return getter_ ? getter_->pageInFront() : nullptr;
}

void LoginNetMsgHandler::onReceiveHTTP(const HttpResponsetPacket* packet) {
    // clang-format off
    switch (packet->getDataType()) {
        case kHttpLogin:          return parseLoginResult(packet);
        case kHttpRegister:       return parseRegistPacket(packet);
        case kHttpFastRegister:   return parseFastRegistPacket(packet);
        case kHttpServerList:     return parseRefreshSvrList(packet);
        case kHttpChangePassword: return parseModifyPswd(packet);
        case kHttpFetchPassword:  return parseFetchPswd(packet);
        case kHttpBindingCode:    return parseBindMobileCode(packet);
        case kHttpBindMobile:     return parseBindMobileConfirm(packet);
        case kHttpUnbindingCode:  return parseDeBindMobileCode(packet);
        case kHttpUnbindMobile:   return parseDeBindMobileConfirm(packet);
        default:                  return;
    }
    // clang-format on
}

void LoginNetMsgHandler::packageError(const std::string& text) {
    warnOfFailure(text, pageInFront());
    tell(&LoginProcessListenerBase::onFastLoginFailed);
}

void LoginNetMsgHandler::parseLoginResult(const HttpResponsetPacket* packet) {
    if (std::string message; !LoginResultParserFactory::create()->parse(packet, message)) {
        packageError(message);
        return;
    }
    if (accountData().getIsFirstLogin()) {
        accountData().saveToLocal(LastLoginSavedData::kCredentials);
    }
    if (DownLoadResources::getInstance(true)->isNeedDownloadRes()) {
        MainController::getInstance()->changeScene(GAMESTATE_DOWN_LOAD);
        MainController::getInstance()->closeConnect();
    } else {
        tell(&LoginProcessListenerBase::onGetLoginResultPacket);
    }
}

void LoginNetMsgHandler::parseRegistPacket(const HttpResponsetPacket* packet) {
    if (std::string message; !RegisterResultParserFactory::create()->parse(packet, message)) {
        warnOfFailure(message, pageInFront());
        return;
    }
    accountData().saveToLocal(LastLoginSavedData::kCredentials);
    tell(&LoginProcessListenerBase::onTryLogin);
}

void LoginNetMsgHandler::parseFastRegistPacket(const HttpResponsetPacket* packet) {
    const ServiceReply reply(packet);
    const std::string account = reply.text("username_yk");
    const std::string password = reply.text("password_yk");
    if (reply.succeeded() && !account.empty() && !password.empty()) {
        NotificationFastRegistResult::create(account, password)->post();
    }
}

void LoginNetMsgHandler::parseRefreshSvrList(const HttpResponsetPacket* packet) {
    const ServiceReply reply(packet);
    if (reply.has("recom")) {
        ServerDataWrap::instance()->parseRecommendSvrList(reply.text("recom"));
    }
    if (reply.has("srvlist")) {
        ServerDataWrap::instance()->parseSvrList(reply.text("srvlist"), ServerDataWrap::Source::Refresh);
    }
}

void LoginNetMsgHandler::parseModifyPswd(const HttpResponsetPacket* packet) {
    if (ServiceReply(packet).succeeded()) {
        if (accountData().getIsSaveAccountToAlbum()) {
            photographAccount();
            accountData().setPassWord("");
            accountData().setIsLogined(false);
        }
        NotificationCloseLoginUI::create(kModifyPasswordPage)->post();
    }
    showMessageOf(packet, pageInFront());
}

void LoginNetMsgHandler::parseFetchPswd(const HttpResponsetPacket* packet) {
    showMessageOf(packet, pageInFront());
}

void LoginNetMsgHandler::parseBindMobileCode(const HttpResponsetPacket* packet) {
    askForCode(packet, kBindCodePage, pageInFront());
}

void LoginNetMsgHandler::parseBindMobileConfirm(const HttpResponsetPacket* packet) {
    showMessageOf(packet, pageInFront());
}

void LoginNetMsgHandler::parseDeBindMobileCode(const HttpResponsetPacket* packet) {
    askForCode(packet, kUnbindCodePage, pageInFront());
}

void LoginNetMsgHandler::parseDeBindMobileConfirm(const HttpResponsetPacket* packet) {
    showMessageOf(packet, pageInFront());
}

}  // namespace velora
