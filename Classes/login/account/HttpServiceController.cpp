#include "Classes/login/account/HttpServiceController.h"

#include <utility>

#include "Classes/app/Session.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/login/account/ServiceEndpoint.h"
#include "Classes/login/sdk/TarvoIIPlatformHelper.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/crypto/Base64.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/XMLNode.h"

namespace velora {
namespace {

constexpr int kNoFlowSeconds = 30;
constexpr const char* kRsaExponent = "65537";

/// What the service calls its operations, in the field "type".
enum class Operation {
    Register = 1,
    Login = 2,
    ChangePassword = 3,
    CheckAccount = 15,
    CheckPassword = 16,
    BindingCode = 22,
    BindMobile = 23,
    UnbindingCode = 24,
    UnbindMobile = 25,
    FetchPassword = 26,
    ServerState = 29,
    FastRegister = 46,
    ServerList = 101,
};

std::string percentEncoded(const std::string& text) {
    constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text) {
        if (kUnreserved.find(byte) != kUnreserved.npos) {
            encoded += byte;
        } else {
            encoded += engine::format("%%%02X", static_cast<uint8_t>(byte));
        }
    }
    return encoded;
}

}  // namespace

/// A request's body. Values go in byte for byte, which is how the service reads them.
class HttpServiceController::Form {
public:
    Form(int appId, Operation operation) : body_(engine::format("appid=%d", appId)) {
        add("type", static_cast<int>(operation));
    }

    Form& add(const std::string& name, const std::string& value) {
        body_ += "&" + name + "=" + value;
        return *this;
    }
    Form& add(const std::string& name, int value) { return add(name, std::to_string(value)); }
    Form& addUnlessEmpty(const std::string& name, const std::string& value) {
        return value.empty() ? *this : add(name, value);
    }
    Form& addEncrypted(const std::string& name, const std::string& secret) {
        const std::string modulus = GlobalConfig::getString("res://system.ini", "Account", "modulus");
        std::string cipherText;
        complete_ = vl::PlatformHelper::RSAEnCrypto(secret, cipherText, kRsaExponent, modulus) && complete_;
        return add(name, cipherText);
    }
    Form& addCredentials(const std::string& username, const std::string& password) {
        return add("username", username).addEncrypted("password", password);
    }
    /// The player types it freely, so it must not be able to add fields: "1&username=x" would name a second account.
    /// Letters and digits, all that a real code holds, go as they are, so a service that reads values raw still gets
    /// every real code; a form reader decodes the rest.
    Form& addVerificationCode(const std::string& code) { return add("verificationcode", percentEncoded(code)); }
    Form& addPushId() {
        std::string id;
        return vl::TarvoIIPlatformHelper::getApnsID(id) ? add("apnsID", vl::base64Encode(id)) : *this;
    }

    bool isComplete() const { return complete_; }
    const std::string& getBody() const { return body_; }

private:
    std::string body_;
    bool complete_ = true;
};

std::unique_ptr<vl::XMLNode> HttpResponsetPacket::parse() const {
    std::unique_ptr<vl::XMLNode> root = vl::XMLNode::parseFromBuffer(body_.c_str());
    return root ? std::move(root) : std::make_unique<vl::XMLNode>("root");
}

HttpServiceController* HttpServiceController::getInstance() {
    return RunSession::hold<HttpServiceController>(RunStore::accountService, [] { return new HttpServiceController; });
}

HttpServiceController* HttpServiceController::existingInstance() {
    return RunSession::existing<HttpServiceController>(RunStore::accountService);
}

void HttpServiceController::destoryInstance() {
    RunSession::drop(RunStore::accountService);
}

HttpServiceController::HttpServiceController() {
    const ServiceEndpoint endpoint = ServiceEndpoint::load();
    baseUrl_ = "http://" + endpoint.address;
    port_ = endpoint.port;
}

HttpServiceController::~HttpServiceController() {
    vl::NHttpClient::removeListener(this);
    // The scene that follows may have started a transfer already.
    vl::NHttpClient::destroyInstanceIfIdle();
}

bool HttpServiceController::getServerState(int appid, const std::string& deviceId, int channel, int version,
                                           int ostype) {
    Form form(appid, Operation::ServerState);
    form.add("mac", deviceId).add("channel", channel).add("version", version).add("ostype", ostype);
    return post(kHttpServerState, form.add("svn", PublicConst::getInstance()->getSVN()));
}

bool HttpServiceController::loginServer(const std::string& username, const std::string& password, int appid,
                                        int channel, int logintype, int ostype, int version,
                                        const std::string& expansion, const std::string& sdkversion) {
    Form form(appid, Operation::Login);
    form.add("channel", channel).add("ostype", ostype).add("logintype", logintype).add("username", username);
    form.add("version", version).add("mac", vl::PlatformHelper::getDeviceUUID());
    if (!password.empty()) {
        form.addEncrypted("password", password);
    }
    return post(kHttpLogin,
                form.addUnlessEmpty("expansion", expansion).addUnlessEmpty("sdkversion", sdkversion).addPushId());
}

bool HttpServiceController::accountRegist(const std::string& username, const std::string& password, int appid,
                                          int channel, int logintype, int ostype, const std::string& deviceId) {
    Form form(appid, Operation::Register);
    form.add("channel", channel).add("ostype", ostype).add("logintype", logintype);
    return post(kHttpRegister, form.addCredentials(username, password).add("mac", deviceId).addPushId());
}

bool HttpServiceController::fastRegister(int appid, int channel, int logintype, int ostype, const std::string& deviceId,
                                         int version) {
    Form form(appid, Operation::FastRegister);
    form.add("channel", channel).add("ostype", ostype).add("version", version).add("logintype", logintype);
    return post(kHttpFastRegister, form.add("mac", deviceId).addPushId());
}

bool HttpServiceController::refreshServerList(int appid, int version, const std::string& username) {
    return post(kHttpServerList, Form(appid, Operation::ServerList).add("version", version).add("username", username));
}

bool HttpServiceController::checkAccount(int appid, const std::string& username) {
    return post(kHttpCheckAccount, Form(appid, Operation::CheckAccount).add("username", username));
}

bool HttpServiceController::checkPWD(int appid, const std::string& password) {
    return post(kHttpCheckPassword, Form(appid, Operation::CheckPassword).addEncrypted("password", password));
}

bool HttpServiceController::changePassword(int appid, const std::string& username, const std::string& oldPassword,
                                           const std::string& newPassword) {
    Form form(appid, Operation::ChangePassword);
    form.add("username", username).addEncrypted("oldpwd", oldPassword).addEncrypted("newpwd", newPassword);
    return post(kHttpChangePassword, form);
}

bool HttpServiceController::getPasswordBack(int appid, const std::string& msisdn) {
    return post(kHttpFetchPassword, Form(appid, Operation::FetchPassword).add("msisdn", msisdn));
}

bool HttpServiceController::getBindingCode(int appid, const std::string& username, const std::string& password,
                                           const std::string& msisdn) {
    Form form(appid, Operation::BindingCode);
    return post(kHttpBindingCode, form.addCredentials(username, password).add("msisdn", msisdn));
}

bool HttpServiceController::bindingMobile(int appid, const std::string& username, const std::string& password,
                                          const std::string& verificationCode) {
    Form form(appid, Operation::BindMobile);
    return post(kHttpBindMobile, form.addCredentials(username, password).addVerificationCode(verificationCode));
}

bool HttpServiceController::getDisBindingCode(int appid, const std::string& username, const std::string& password,
                                              const std::string& msisdn) {
    Form form(appid, Operation::UnbindingCode);
    return post(kHttpUnbindingCode, form.addCredentials(username, password).add("msisdn", msisdn));
}

bool HttpServiceController::disBindingMobile(int appid, const std::string& username, const std::string& password,
                                             const std::string& verificationCode) {
    Form form(appid, Operation::UnbindMobile);
    return post(kHttpUnbindMobile, form.addCredentials(username, password).addVerificationCode(verificationCode));
}

bool HttpServiceController::post(HttpDataType dataType, const Form& form) {
    if (!form.isComplete()) {
        engine::logWarning("HttpServiceController: request %d is not sent, since its password cannot be encrypted",
                           dataType);
        return false;
    }
    sendRequest(dataType, form.getBody());
    return true;
}

void HttpServiceController::sendRequest(int dataType, const std::string& body) {
    engine::log("HttpServiceController::sendRequest %d", dataType);
    auto request = std::make_unique<vl::NHttpRequest>();
    request->setUrl(baseUrl_);
    request->setRequestPort(port_);
    request->setRequestType(vl::NHttpRequest::HttpRequestType::Post);
    request->setRequestData(body.data(), body.size());
    request->setUserData(dataType);

    vl::NHttpClient* client = vl::NHttpClient::getInstance();
    client->setNoFlowTimeout(kNoFlowSeconds);
    client->send(std::move(request), this);
    engine::log("HttpServiceController::sendRequest over!!!");
}

void HttpServiceController::httpComplete(vl::NHttpResponse* response) {
    const auto dataType = static_cast<long>(response->getHttpRequest()->getUserData());
    engine::log("HttpServiceController Complete: %ld", dataType);
    if (!response->isSucceed()) {
        return;
    }
    const std::string& received = response->getResponseData();
    auto packet = std::make_unique<HttpResponsetPacket>(dataType, received.substr(0, received.find('\0')));
    const std::scoped_lock lock(repliesMutex_);
    replies_.push_back(std::move(packet));
}

std::unique_ptr<HttpResponsetPacket> HttpServiceController::getResponcePacket() {
    const std::scoped_lock lock(repliesMutex_);
    if (replies_.empty()) {
        return nullptr;
    }
    std::unique_ptr<HttpResponsetPacket> oldest = std::move(replies_.front());
    replies_.pop_front();
    return oldest;
}

void HttpServiceController::checkPackages(HttpResponsetPacket* packet) {
    if (const auto found = listeners_.find(static_cast<uint16_t>(packet->getDataType())); found != listeners_.end()) {
        found->second.forEach([packet](HTTPPackageListener* listener) { listener->onHttpPacket(packet); });
    }
}

void HttpServiceController::addHTTPPackageListener(uint16_t dataType, HTTPPackageListener* listener) {
    listeners_[dataType].addUnique(listener);
}

void HttpServiceController::removeHTTPPackageListener(uint16_t dataType, HTTPPackageListener* listener) {
    if (const auto found = listeners_.find(dataType); found != listeners_.end()) {
        found->second.remove(listener);
    }
}

}  // namespace velora
