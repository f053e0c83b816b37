/*
 * Runs HTTP requests one at a time on a worker thread that the first send starts. Senders queue
 * under mutex_; the worker takes the front request, runs it through HttpTransfer and reports to
 * the request's sender or, if it names none, to the shared listener. Listeners are called under
 * callbackMutex_, which is taken before mutex_ wherever both are needed. The flags stop_ and quit_
 * end a transfer early: the first is cleared for the next request, the second ends the worker for
 * good.
 */
#include "velorasoft/core/net/NHttpClient.h"

#include <curl/curl.h>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/net/HttpTransfer.h"

namespace vl {
namespace {

constexpr const char* kPublicAddressPage = "http://ip.velora.example/ic.asp";

std::mutex instanceMutex;
/// Not destroyed at exit, when its worker could find the host and the log already gone.
NHttpClient* instance = nullptr;

NHttpClient* existingInstance() {
    std::scoped_lock lock(instanceMutex);
    return instance;
}

}  // namespace

NHttpClient* NHttpClient::getInstance() {
    std::scoped_lock lock(instanceMutex);
    if (!instance) {
        instance = new NHttpClient;
    }
    return instance;
}

void NHttpClient::destroyInstance() {
    // The worker stops first, since a running callback may still ask for the instance.
    const std::unique_ptr<NHttpClient> client(existingInstance());
    if (client) {
        client->stopWorker();
        // Taken only after the join. If it were held during stopWorker, a callback inside
        // getInstance would block on it and the join would never return.
        std::scoped_lock lock(instanceMutex);
        instance = nullptr;
    }
}

void NHttpClient::destroyInstanceIfIdle() {
    if (!isBusy()) {
        destroyInstance();
    }
}

bool NHttpClient::isBusy() {
    NHttpClient* client = existingInstance();
    if (!client) {
        return false;
    }
    std::scoped_lock lock(client->mutex_);
    // A transfer whose sender was removed does not count, so destroyInstanceIfIdle may cut it
    // short.
    return (client->running_ && !client->abandoned_) || !client->requests_.empty();
}

NHttpClient::NHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

NHttpClient::~NHttpClient() {
    stopWorker();
}

void NHttpClient::stopWorker() {
    {
        std::scoped_lock lock(mutex_);
        // Set under the lock, so the worker cannot test its wait condition, miss the change and
        // then sleep through the wake-up.
        quit_ = true;
        wake_.notify_one();
    }
    // Not joinable when nothing was ever sent, or when the destructor calls this again after
    // destroyInstance.
    if (worker_.joinable()) {
        worker_.join();
    }
}

// The caller holds mutex_, so two senders cannot both start a thread. Once quit_ is set no new
// worker starts.
void NHttpClient::lazyInit() {
    if (!quit_ && !worker_.joinable()) {
        worker_ = std::thread(&NHttpClient::runWorker, this);
    }
}

void NHttpClient::send(std::unique_ptr<NHttpRequest> request, NHttpListener* sender) {
    std::scoped_lock lock(mutex_);
    lazyInit();
    if (request) {
        requests_.push_back({std::move(request), sender});
        wake_.notify_one();
    }
}

bool NHttpClient::resetSemphore() {
    std::scoped_lock lock(mutex_);
    wake_.notify_one();
    return !quit_ && worker_.joinable();
}

std::string NHttpClient::stopCurrentRequest() {
    std::scoped_lock lock(mutex_);
    stop_ = true;
    return runningUrl_;
}

void NHttpClient::removeListener(NHttpListener* listener) {
    NHttpClient* client = existingInstance();
    if (!client) {
        return;
    }
    // Blocks until a callback on the worker thread has returned. The mutex is recursive, so a
    // listener may also remove itself from inside its own callback.
    std::scoped_lock callbackLock(client->callbackMutex_);
    std::scoped_lock lock(client->mutex_);
    std::erase_if(client->requests_, [listener](const WaitingRequest& waiting) { return waiting.sender == listener; });
    if (client->running_ && client->runningSender_ == listener) {
        client->abandoned_ = true;
        client->stop_ = true;
    }
    // Clears the shared listener only if it is still this one; another set in the meantime stays.
    client->listener_.compare_exchange_strong(listener, nullptr);
}

void NHttpClient::runWorker() {
    while (std::unique_ptr<NHttpRequest> request = getTopRequest()) {
        const engine::AutoreleasePool pool;
        prossTask(std::move(request));
    }
    engine::log("///////////////==exit http pthread==////////////////");
}

// Also marks the previous transfer as over, before it waits for the next. Null means quit, even
// with requests still waiting, and ends runWorker's loop.
std::unique_ptr<NHttpRequest> NHttpClient::getTopRequest() {
    std::unique_lock lock(mutex_);
    runningUrl_.clear();
    running_ = false;
    wake_.wait(lock, [this] { return quit_ || !requests_.empty(); });
    if (quit_) {
        return nullptr;
    }
    std::unique_ptr<NHttpRequest> request = std::move(requests_.front().request);
    runningSender_ = requests_.front().sender;
    requests_.pop_front();
    running_ = true;
    abandoned_ = false;
    runningUrl_ = request->getUrl();
    stop_ = false;  // a stop that came too late must not hit this transfer
    return request;
}

void NHttpClient::prossTask(std::unique_ptr<NHttpRequest> request) {
    auto response = engine::makeRef<NHttpResponse>(std::move(request));
    // The temporary HttpTransfer is destroyed at the end of this statement, before a listener sees
    // the response.
    HttpTransfer(*this, *response).run();
    if (!quit_ && !tryToComplete(response)) {
        pushReponse(std::move(response));
    }
}

bool NHttpClient::tryToComplete(NHttpResponse* response) {
    std::scoped_lock lock(callbackMutex_);
    // Looked up and called under one hold of callbackMutex_, so removeListener cannot return
    // between the two and leave a dead pointer here.
    NHttpListener* listener = runningListener();
    if (listener) {
        listener->httpComplete(response);
    }
    return listener != nullptr;
}

void NHttpClient::pushReponse(engine::Ref<NHttpResponse> response) {
    std::scoped_lock lock(mutex_);
    unheardResponses_.push_back(std::move(response));
}

void NHttpClient::reportProgress(const std::string& url, double total, double now) {
    std::scoped_lock lock(callbackMutex_);
    if (NHttpListener* listener = runningListener()) {
        listener->httpProgress(url, total, now);
    }
}

// Releases mutex_ on return, so a callback can call send without a deadlock. The caller must hold
// callbackMutex_ for as long as it uses the pointer.
NHttpListener* NHttpClient::runningListener() {
    std::scoped_lock lock(mutex_);
    if (abandoned_) {
        return nullptr;
    }
    return runningSender_ ? runningSender_ : listener_.load();
}

bool NHttpClient::checkAbort() {
    return quit_ || stop_;
}

void NHttpClient::send_requestMyIp(const std::string& url) {
    auto request = std::make_unique<NHttpRequest>();
    request->parseURL(url.empty() ? kPublicAddressPage : url);
    request->setRequestType(NHttpRequest::HttpRequestType::Get);
    send(std::move(request));
}

std::string NHttpClient::convertResponseToIpFromVerifyIp(const NHttpResponse* response) {
    const std::string& body = response->getResponseData();
    const size_t bracket = body.find('[');
    if (bracket == std::string::npos) {
        return {};
    }
    const size_t end = std::min(body.find_first_not_of("0123456789.", bracket + 1), body.size());
    return end == body.size() || body[end] == ']' ? body.substr(bracket + 1, end - bracket - 1) : "";
}

}  // namespace vl
