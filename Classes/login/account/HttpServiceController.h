#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/base/ListenerList.h"
#include "velorasoft/core/net/NHttpClient.h"

namespace vl {
class XMLNode;
}

namespace velora {

/// The client's own key for a request, which comes back with the reply and is also the id of the wait for it. The
/// service knows its operations by other numbers.
enum HttpDataType : uint16_t {
    kHttpServerState = 1,
    kHttpLogin = 2,
    kHttpRegister = 3,
    kHttpServerList = 4,
    kHttpCheckAccount = 5,
    kHttpCheckPassword = 6,
    kHttpFetchPassword = 7,
    kHttpChangePassword = 8,
    kHttpBindingCode = 9,
    kHttpBindMobile = 16,
    kHttpUnbindingCode = 17,
    kHttpUnbindMobile = 18,
    kHttpFastRegister = 19,
};

/// One reply of the account service.
class HttpResponsetPacket {
public:
    HttpResponsetPacket() = default;
    /// `elements` is the reply as it came, without a root.
    HttpResponsetPacket(int dataType, const std::string& elements)
        : dataType_(dataType), body_("<root>" + elements + "</root>") {}

    int getDataType() const { return dataType_; }
    const std::string& getBody() const { return body_; }
    /// The root, whose children are the reply's elements. Never null: what cannot be read is missing from it.
    std::unique_ptr<vl::XMLNode> parse() const;

private:
    int dataType_ = 0;
    std::string body_;
};

/// Hears the replies of one data type, on the main thread.
class HTTPPackageListener {
public:
    virtual ~HTTPPackageListener() = default;
    virtual void onHttpPacket(HttpResponsetPacket* packet) = 0;
};

/// The client of the account service: posts forms, and queues the replies for the data pump. A transfer that fails
/// gives no reply. A request whose password cannot be encrypted is not sent, and its builder gives false, so that the
/// caller does not wait for a reply that cannot come. Main thread only.
class HttpServiceController final : public vl::NHttpListener {
public:
    static HttpServiceController* getInstance();
    /// Null while nobody has asked for the controller.
    static HttpServiceController* existingInstance();
    /// Drops the requests under way and the queued replies.
    static void destoryInstance();
    ~HttpServiceController();

    bool getServerState(int appid, const std::string& deviceId, int channel, int version, int ostype);
    bool loginServer(const std::string& username, const std::string& password, int appid, int channel, int logintype,
                     int ostype, int version, const std::string& expansion, const std::string& sdkversion);
    bool accountRegist(const std::string& username, const std::string& password, int appid, int channel, int logintype,
                       int ostype, const std::string& deviceId);
    /// Has the service make up an account.
    bool fastRegister(int appid, int channel, int logintype, int ostype, const std::string& deviceId, int version);
    bool refreshServerList(int appid, int version, const std::string& username);
    bool checkAccount(int appid, const std::string& username);
    bool checkPWD(int appid, const std::string& password);
    bool changePassword(int appid, const std::string& username, const std::string& oldPassword,
                        const std::string& newPassword);
    bool getPasswordBack(int appid, const std::string& msisdn);
    bool getBindingCode(int appid, const std::string& username, const std::string& password, const std::string& msisdn);
    bool bindingMobile(int appid, const std::string& username, const std::string& password,
                       const std::string& verificationCode);
    bool getDisBindingCode(int appid, const std::string& username, const std::string& password,
                           const std::string& msisdn);
    bool disBindingMobile(int appid, const std::string& username, const std::string& password,
                          const std::string& verificationCode);
    void sendRequest(int dataType, const std::string& body);

    /// The oldest reply, or null.
    std::unique_ptr<HttpResponsetPacket> getResponcePacket();
    /// Shows a reply to the listeners of its data type.
    void checkPackages(HttpResponsetPacket* packet);
    void addHTTPPackageListener(uint16_t dataType, HTTPPackageListener* listener);
    void removeHTTPPackageListener(uint16_t dataType, HTTPPackageListener* listener);

    void httpComplete(vl::NHttpResponse* response) override;
    void httpProgress(const std::string&, double, double) override {}

private:
    class Form;

    HttpServiceController();
    bool post(HttpDataType dataType, const Form& form);

    std::string baseUrl_;
    uint16_t port_ = 0;
    std::mutex repliesMutex_;
    std::deque<std::unique_ptr<HttpResponsetPacket>> replies_;
    std::map<uint16_t, engine::ListenerList<HTTPPackageListener*>> listeners_;
};

}  // namespace velora
