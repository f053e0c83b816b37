#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct curl_httppost;

namespace vl {

class NHttpClient;
class NHttpRequest;
class NHttpResponse;

/// One request's run through libcurl, on the HTTP client's worker thread.
class HttpTransfer {
public:
    HttpTransfer(NHttpClient& client, NHttpResponse& response);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Blocks until the transfer ends, and leaves the outcome in the response with the output file closed.
    void run();

private:
    /// Why the transfer was cut short from this side, if it was: libcurl only says that a callback ended it.
    enum class Abort { kNone, kByClient, kNoFlow };

    bool perform();
    /// Whether the client stops or quits, which ends the transfer.
    bool abortsByClient();
    std::string failureOf(int result) const;
    bool setCommonOptions();
    bool setTypeOptions();
    bool setForm();
    void readResponseCode();
    bool restartIfRangeIgnored();

    bool WriteData(const char* data, size_t size);
    bool WriteHeadData(const char* data, size_t size);
    bool progressSchedule(int64_t total, int64_t now);

    NHttpClient& client_;
    NHttpResponse& response_;
    NHttpRequest& request_;
    void* handle_;  // libcurl's easy handle
    curl_httppost* form_ = nullptr;
    char errorText_[256]{};
    int64_t lastReceived_ = 0;
    std::optional<std::chrono::steady_clock::time_point> stallStart_;
    Abort aborted_ = Abort::kNone;
};

}  // namespace vl
