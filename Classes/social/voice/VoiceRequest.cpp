/*
 * Uploads and downloads voice clips over HTTP and hands the outcomes to its listeners. send()
 * passes a request to the shared client with this object as its listener, httpComplete() turns the
 * response into a queued VoiceRequestPack, and processResponseData() later delivers it. One mutex
 * guards both the result queue and the list of names being downloaded.
 */
#include "Classes/social/voice/VoiceRequest.h"

#include <algorithm>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/social/voice/VoiceResManager.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

using RequestType = vl::NHttpRequest::HttpRequestType;

constexpr const char* kUsualPort = "8088";
constexpr int kUploadNoFlowSeconds = 40;

std::string setting(const std::string& key, const std::string& fallback = {}) {
    return GlobalConfig::getString("res://system.ini", "Voice", key, fallback);
}

std::unique_ptr<vl::NHttpRequest> makeRequest(RequestType type, VoiceRequestPack::Type kind, const std::string& path) {
    auto request = std::make_unique<vl::NHttpRequest>();
    // The path is either empty, as for an upload, or begins with a slash, since nothing is
    // inserted after "/upload".
    request->setUrl("http://" + setting("address") + "/upload" + path);
    request->setRequestPort(static_cast<uint16_t>(vl::stringToInt(setting("port", kUsualPort))));
    request->setRequestType(type);
    // Travels with the request so that httpComplete() can tell an upload's response from a
    // download's.
    request->setUserData(kind);
    return request;
}

bool storeClip(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) {
        return false;
    }
    if (vl::own_files::write(VoiceResManager::kPlace, path, bytes)) {
        return true;
    }
    engine::logWarning("The voice clip %s cannot be stored", path.c_str());
    // A failed write may leave part of the file behind, which could later be taken for the clip.
    vl::own_files::remove(VoiceResManager::kPlace, path);
    return false;
}

}  // namespace

VoiceRequest* VoiceRequest::getInstance() {
    static VoiceRequest service;
    return &service;
}

VoiceRequest::~VoiceRequest() {
    // The client was given a bare pointer to this object, which must not be called once it is
    // gone.
    vl::NHttpClient::removeListener(this);
}

void VoiceRequest::uploadVoice(int appId, const std::string& account, std::vector<uint8_t> clip) {
    auto request = makeRequest(RequestType::Post, VoiceRequestPack::kUploaded, "");
    request->addFormText("appid", std::to_string(appId));
    request->addFormText("account", account);
    request->addFormText("type", "1");
    request->addFormUpload("userfile", "1.spx", std::move(clip));
    // Set on the shared client, not on the request, and therefore before sending.
    vl::NHttpClient::getInstance()->setNoFlowTimeout(kUploadNoFlowSeconds);
    send(std::move(request));
}

void VoiceRequest::downloadVoice(const std::string& path) {
    const std::string name = VoiceResManager::getFileNameFromPath(path);
    // A clip already on its way is not requested twice; the second call returns without a result
    // for the listeners.
    if (name.empty() || !VoiceResManager::checkClipPath(path) || !checkDownloadList(name)) {
        return;
    }
    {
        // The name is listed before the request goes out, because the completion takes it off
        // again. The inner block releases the lock before send().
        const std::lock_guard lock(mutex_);
        downloads_.push_back(name);
    }
    auto request = makeRequest(RequestType::Get, VoiceRequestPack::kDownloaded, path[0] == '/' ? path : "/" + path);
    request->setResponseSavedFile(VoiceResManager::getSavePath(name), false, false);
    send(std::move(request));
}

void VoiceRequest::send(std::unique_ptr<vl::NHttpRequest> request) {
    vl::NHttpClient::getInstance()->send(std::move(request), this);
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setNetWaiting(0, true, nullptr, 0);
    }
}

void VoiceRequest::httpComplete(vl::NHttpResponse* response) {
    const vl::NHttpRequest& request = *response->getHttpRequest();
    const std::string name = VoiceResManager::getFileNameFromPath(request.getFileName());
    VoiceRequestPack pack;
    pack.setType(static_cast<uint8_t>(request.getUserData()));
    if (!response->isSucceed()) {
        // Replaces the request's own kind, so listeners see a failure with the response code as
        // its result.
        pack.setType(VoiceRequestPack::kFailed);
        pack.setResult(std::to_string(response->getResponseCode()));
    } else if (pack.getType() != VoiceRequestPack::kDownloaded) {
        pack.setResult(response->getResponseData());
    } else if (name.empty()) {
        return;
    } else if (storeClip(request.getFileName(), response->getResponseData())) {
        // Set only after the clip is stored. Otherwise the result stays empty, which is how the
        // listener learns that there is nothing to play.
        pack.setResult(name);
    }
    // Done for failed downloads too, or checkDownloadList() would go on refusing the clip.
    if (!name.empty()) {
        removeInvalidDownloadItem(name);
    }
    const std::lock_guard lock(mutex_);
    results_.push_back(std::move(pack));
}

// True means that the name is not listed and may be fetched.
bool VoiceRequest::checkDownloadList(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return std::ranges::find(downloads_, name) == downloads_.end();
}

void VoiceRequest::removeInvalidDownloadItem(const std::string& name) {
    const std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(downloads_, name);
    downloads_.erase(downloads_.begin(), found == downloads_.end() ? found : std::next(found));
}

// Delivers at most one result per call, oldest first, so three waiting results take three calls.
void VoiceRequest::processResponseData(float) {
    std::unique_lock lock(mutex_);
    if (results_.empty()) {
        return;
    }
    const VoiceRequestPack pack = std::move(results_.front());
    results_.pop_front();
    // Released before the listeners run, since one that starts a download would lock the same
    // mutex again.
    lock.unlock();
    listeners_.notify(&VoiceRequestListener::onRequestResult, pack);
}

// A plain text search, not a parser: it expects a quoted value directly after the colon. In
// {"status":"1"} the key "status" leads to its colon, two characters are skipped, and the text up
// to the next quote is 1.
std::string VoiceRequest::getJsonValueFromKey(const std::string& json, const std::string& key) {
    const size_t colon = json.find(':', json.find(key));
    // A missing key yields npos in both searches and so an empty string. The length check keeps
    // substr() from throwing when the text ends at the colon.
    if (colon == std::string::npos || colon + 2 > json.size()) {
        return {};
    }
    const std::string rest = json.substr(colon + 2);
    return rest.substr(0, rest.find('"'));
}

}  // namespace velora
