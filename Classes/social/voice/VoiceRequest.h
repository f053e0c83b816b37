#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "velorasoft/core/net/NHttpClient.h"
#include "velorasoft/ui/ListenerSet.h"

namespace velora {

/// How a request to the voice service has ended.
class VoiceRequestPack {
public:
    enum Type : uint8_t {
        kUploaded = 1,    ///< the result is the service's reply
        kDownloaded = 2,  ///< the clip's file name, or nothing when no data came
        kFailed = 104,    ///< the HTTP status
    };

    uint8_t getType() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    const std::string& getResult() const { return result_; }
    void setResult(std::string result) { result_ = std::move(result); }

private:
    uint8_t type_ = 0;
    std::string result_;
};

/// Hears of every finished request, on the GL thread.
class VoiceRequestListener {
public:
    virtual ~VoiceRequestListener() = default;
    virtual void onRequestResult(VoiceRequestPack pack) = 0;
};

/// The client of the HTTP service that stores voice clips. Each request starts a network wait, which the listener ends.
/// GL thread only, but for the HTTP client's calls.
class VoiceRequest final : public vl::NHttpListener {
public:
    static VoiceRequest* getInstance();
    ~VoiceRequest();

    void uploadVoice(int appId, const std::string& account, std::vector<uint8_t> clip);
    /// Into the clip cache, unless the clip is already on its way.
    void downloadVoice(const std::string& path);

    void addRequestListener(VoiceRequestListener* listener) { listeners_.add(listener); }
    void removeRequestListener(VoiceRequestListener* listener) { listeners_.remove(listener); }
    /// Hands out the oldest result, if there is one.
    void processResponseData(float seconds = 0);

    /// The quoted value that follows the key's colon at once, as the service writes it.
    static std::string getJsonValueFromKey(const std::string& json, const std::string& key);

    /// True when the clip is NOT on its way.
    bool checkDownloadList(const std::string& name) const;
    /// Also forgets those that were sent before it, since transfers end in order.
    void removeInvalidDownloadItem(const std::string& name);

    void httpComplete(vl::NHttpResponse* response) override;
    void httpProgress(const std::string&, double, double) override {}

private:
    void send(std::unique_ptr<vl::NHttpRequest> request);

    vl::ListenerSet<VoiceRequestListener> listeners_;
    mutable std::mutex mutex_;  // guards the two queues
    std::deque<VoiceRequestPack> results_;
    std::deque<std::string> downloads_;
};

}  // namespace velora
