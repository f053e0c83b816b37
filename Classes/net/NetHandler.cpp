#include "Classes/net/NetHandler.h"

#include <utility>

#include "Classes/net/SocketController.h"
#include "velorasoft/script/ScriptBridge.h"

namespace velora {
namespace {

NetHandler* theInstance = nullptr;

}  // namespace

NetCallback::~NetCallback() {
    if (ScriptProtocol* protocol = ScriptBridge::getInstance()->getScriptHandler()) {
        protocol->removeScriptHandler(handler_);
    }
}

NetHandler* NetHandler::instance() {
    if (theInstance == nullptr) {
        theInstance = new NetHandler;
    }
    return theInstance;
}

NetHandler::~NetHandler() {
    theInstance = nullptr;
}

void NetHandler::registerCb(uint16_t type, int handler, bool consume, bool once) {
    auto callback = std::make_shared<NetCallback>(handler, consume, once);
    if (type != 0 && (once || !handlers_.contains(type))) {
        handlers_[type].push_back(std::move(callback));
    }
}

void NetHandler::invoke(uint16_t requestType, uint16_t responseType, std::unique_ptr<NetPackage> package, int handler) {
    registerCb(responseType, handler, true, true);
    if (socketController_ != nullptr) {
        socketController_->fileHead(requestType, std::move(package));
    }
}

bool NetHandler::checkPackages(NetPackage* package) {
    if (socketController_ == nullptr || !socketController_->getIsConnected()) {
        // The replies that these wait for will never come.
        std::erase_if(handlers_, [](const auto& entry) { return entry.second.front()->isOnce(); });
        return false;
    }
    const uint16_t type = package->getType();
    const auto entry = handlers_.find(type);
    if (entry == handlers_.end()) {
        return false;
    }
    const std::shared_ptr<NetCallback> callback = entry->second.front();
    ScriptBridge::getInstance()->invoke(callback->getLuaHandler(), package->getResult(), package);
    if (callback->isOnce()) {
        remove(type, callback);
    }
    return callback->isConsume();
}

void NetHandler::remove(uint16_t type, const std::shared_ptr<NetCallback>& callback) {
    auto& queue = handlers_[type];
    std::erase(queue, callback);
    if (queue.empty()) {
        handlers_.erase(type);
    }
}

}  // namespace velora
