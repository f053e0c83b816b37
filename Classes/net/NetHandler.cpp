/*
 * Queues script functions by package type and calls the first in the queue when a package of that
 * type comes. `invoke` adds a one-time handler and files the request; `checkPackages` answers it,
 * or else the wait's timer, `age`, `endOtherLinks` or `giveUpAll` ends it through `giveUp`.
 * Without a socket controller nothing is sent and no package is offered to a handler.
 */
#include "Classes/net/NetHandler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Classes/app/Session.h"
#include "Classes/net/SocketController.h"
#include "platform/engine/scene/Scheduler.h"
#include "velorasoft/script/ScriptBridge.h"

namespace velora {
// Releases the script reference exactly once; a copy of the object would release it again.
NetCallback::~NetCallback() {
    if (ScriptProtocol* protocol = ScriptBridge::getInstance()->getScriptHandler()) {
        protocol->removeScriptHandler(handler_);
    }
}

NetHandler* NetHandler::instance() {
    return RunSession::hold<NetHandler>(RunStore::scriptHandlers, [] { return new NetHandler; });
}

NetHandler::~NetHandler() = default;

void NetHandler::registerCb(uint16_t type, int handler, bool consume, bool once) {
    // Built before the check, so that a refused handler is destroyed on return and its script
    // reference released.
    auto callback = std::make_shared<NetCallback>(handler, consume, once);
    if (type != 0 && (once || !handlers_.contains(type))) {
        handlers_[type].push_back(std::move(callback));
    }
}

void NetHandler::invoke(uint16_t requestType, uint16_t responseType, std::unique_ptr<NetPackage> package, int handler,
                        float wait) {
    registerCb(responseType, handler, true, true);
    // A one-time handler goes to the back of its queue, so `back()` is the one just added.
    // Response type 0 is never registered: the lookup then fails, yet the request is still sent.
    if (const auto entry = handlers_.find(responseType); entry != handlers_.end()) {
        NetCallback* answer = entry->second.back().get();
        answer->setWaitLeft(kLongestWait);
        if (socketController_ != nullptr) {
            answer->setLink(socketController_->getLink());
        }
        if (wait > 0) {
            // Counted in frames, as the overlay counts a spinner's wait; the timer ends with the handler.
            engine::Scheduler::instance().schedule(
                answer, "wait",
                [this, answer](float) {
                    giveUp([answer](const NetCallback& callback) { return &callback == answer; });
                },
                engine::Timing::once(wait));
        }
    }
    if (socketController_ != nullptr) {
        socketController_->fileHead(requestType, std::move(package));
    }
}

bool NetHandler::checkPackages(NetPackage* package) {
    if (socketController_ == nullptr || !socketController_->getIsConnected()) {
        // The replies that these wait for will never come.
        // A queue led by a once handler holds nothing else.
        giveUp([](const NetCallback& callback) { return callback.isOnce(); });
        return false;
    }
    endOtherLinks();
    const uint16_t type = package->getType();
    const auto entry = handlers_.find(type);
    if (entry == handlers_.end()) {
        return false;
    }
    const std::shared_ptr<NetCallback> callback = entry->second.front();
    // Say a request went out on link 3 and the link is now 4: `endOtherLinks` has given that one
    // up, and a late package from 3 must not answer the request asked on 4. A package with link 0
    // skips this test.
    if (callback->isAnswer() && package->getLink() != 0 && package->getLink() != callback->getLink()) {
        return false;  // read from a link that has ended: it answers nothing asked since
    }
    ScriptBridge::getInstance()->invoke(callback->getLuaHandler(), package->getResult(), package);
    // Removed by identity, so that a request of the same type which the script made during the
    // call keeps its place.
    if (callback->isOnce()) {
        remove(type, callback);
    }
    return callback->isConsume();
}

void NetHandler::age(float seconds) {
    endOtherLinks();
    for (auto& [type, queue] : handlers_) {
        for (const std::shared_ptr<NetCallback>& callback : queue) {
            if (const std::optional<float> left = callback->getWaitLeft()) {
                // Held at 0 so that the exact comparison below works: 0.01 left less a frame of
                // 0.016 gives 0, not a negative number. A handler with no wait has an empty
                // optional, which never equals 0.
                callback->setWaitLeft(std::max(*left - seconds, 0.0f));
            }
        }
    }
    giveUp([](const NetCallback& callback) { return callback.getWaitLeft() == 0.0f; });
}

void NetHandler::endOtherLinks() {
    if (socketController_ == nullptr) {
        return;
    }
    const uint32_t link = socketController_->getLink();
    giveUp([link](const NetCallback& callback) { return callback.isAnswer() && callback.getLink() != link; });
}

void NetHandler::giveUpAll() {
    giveUp([](const NetCallback& callback) { return callback.isAnswer(); });
}

void NetHandler::giveUp(const std::function<bool(const NetCallback&)>& givesUp) {
    std::vector<std::shared_ptr<NetCallback>> givenUp;
    for (auto entry = handlers_.begin(); entry != handlers_.end();) {
        std::erase_if(entry->second, [&](const std::shared_ptr<NetCallback>& callback) {
            const bool gone = givesUp(*callback);
            // A handler that waits for no request is dropped without being called; the others are
            // kept alive in `givenUp` until they are told.
            if (gone && callback->isAnswer()) {
                givenUp.push_back(callback);
            }
            return gone;
        });
        entry = entry->second.empty() ? handlers_.erase(entry) : std::next(entry);
    }
    for (const std::shared_ptr<NetCallback>& callback : givenUp) {
        ScriptBridge::getInstance()->invoke(callback->getLuaHandler(), kUnanswered);
    }
}

void NetHandler::remove(uint16_t type, const std::shared_ptr<NetCallback>& callback) {
    // The lookup creates an empty queue if the handler's was already erased during its call; the
    // check below takes it out again, since `registerCb` reads a present key as a type already
    // taken.
    auto& queue = handlers_[type];
    std::erase(queue, callback);
    if (queue.empty()) {
        handlers_.erase(type);
    }
}

}  // namespace velora
