#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "velorasoft/core/net/NHttpRequest.h"

namespace vl {

/// Hears about transfers, on the HTTP client's worker thread.
class NHttpListener {
public:
    virtual void httpComplete(NHttpResponse* response) = 0;
    /// Bytes of this transfer; `total` is 0 until the server has announced it.
    virtual void httpProgress(const std::string& url, double total, double now) = 0;

protected:
    ~NHttpListener() = default;
};

/// Makes HTTP transfers one after the other on a worker thread. A request that names its sender reports to that
/// sender alone; any other reports to the one shared listener, which must be set BEFORE it is sent.
class NHttpClient {
public:
    static NHttpClient* getInstance();
    /// Aborts the running transfer and drops the waiting ones, without telling the listener.
    static void destroyInstance();
    /// For a user that is done with the client, but must not end the transfers of the others.
    static void destroyInstanceIfIdle();
    /// Whether a transfer runs or waits. Does not create the client.
    static bool isBusy();
    ~NHttpClient();

    void send(std::unique_ptr<NHttpRequest> request, NHttpListener* sender = nullptr);
    /// Aborts the running transfer, which completes as failed, and returns its URL; empty when none runs.
    std::string stopCurrentRequest();
    /// Wakes the worker; false before the first send.
    bool resetSemphore();

    void setReponseLisener(NHttpListener* listener) { listener_ = listener; }
    /// For a listener's destructor: forgets it, ends the requests that name it and waits for a running callback to
    /// return, so hold no lock that the callbacks take. Does not create the client.
    static void removeListener(NHttpListener* listener);

    /// In seconds. The receive time-out limits a whole transfer when it is above 0.
    void setConnectTimeout(int seconds) { connectTimeout_ = seconds; }
    int getConnectTimeout() const { return connectTimeout_; }
    int getRecvTimeout() const { return recvTimeout_; }
    /// How long a transfer may go without a byte arriving.
    void setNoFlowTimeout(int seconds) { noFlowTimeout_ = seconds; }
    /// Bytes per second and seconds, as of the last progress report.
    double getDownloadSpeed() const { return downloadSpeed_; }
    double getTotalTime() const { return totalTime_; }

    /// Asks a page that answers with the caller's address in square brackets; empty for the default page.
    void send_requestMyIp(const std::string& url = {});
    static std::string convertResponseToIpFromVerifyIp(const NHttpResponse* response);

private:
    friend class HttpTransfer;

    struct WaitingRequest {
        std::unique_ptr<NHttpRequest> request;
        NHttpListener* sender;
    };

    NHttpClient();
    void lazyInit();
    void runWorker();
    void stopWorker();
    std::unique_ptr<NHttpRequest> getTopRequest();
    void prossTask(std::unique_ptr<NHttpRequest> request);
    bool tryToComplete(NHttpResponse* response);
    void pushReponse(engine::Ref<NHttpResponse> response);
    void reportProgress(const std::string& url, double total, double now);
    bool checkAbort();
    NHttpListener* runningListener();

    std::atomic<int> connectTimeout_ = 15;
    std::atomic<int> recvTimeout_ = -1;
    std::atomic<int> noFlowTimeout_ = 60;
    std::atomic<double> downloadSpeed_ = 0;
    std::atomic<double> totalTime_ = 0;

    std::atomic<NHttpListener*> listener_ = nullptr;
    std::recursive_mutex callbackMutex_;  // held while the listener runs

    std::mutex mutex_;  // guards the two lists and what is known of the running transfer
    std::condition_variable wake_;
    std::deque<WaitingRequest> requests_;
    std::vector<engine::Ref<NHttpResponse>> unheardResponses_;
    std::string runningUrl_;
    NHttpListener* runningSender_ = nullptr;
    bool running_ = false;
    bool abandoned_ = false;  // its sender has gone
    std::atomic<bool> stop_ = false;
    std::atomic<bool> quit_ = false;
    std::thread worker_;
};

}  // namespace vl
