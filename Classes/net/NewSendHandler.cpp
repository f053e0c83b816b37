#include "Classes/net/NewSendHandler.h"

#include <algorithm>
#include <utility>

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/net/SocketController.h"

namespace velora {
namespace {

constexpr float kAgeingStepSeconds = 20;
constexpr int kLongestWaitSeconds = 359;
/// As long as the overlay waits for a reply.
constexpr float kWaitSeconds = 10;

NewSendHandler* instance = nullptr;

}  // namespace

/// The overlay's wait for one request: when it runs out, that request is given up, whatever else waits for its type.
class NewSendHandler::WaitRunOut : public WaitingListener, public engine::Watchable {
public:
    WaitRunOut(NormalNetMsg* request, bool showFailure) : request_(request), showFailure_(showFailure) {}

    void overTimeResult(int) override {
        // A listener told may drop the request, and this wait with it, so nothing of it is touched after.
        if (NormalNetMsg* request = request_) {
            giveUp(request);
        }
    }
    NormalNetMsg* request() const { return request_; }
    bool showFailure() const { return showFailure_; }

    /// Seconds for which the overlay has not held this wait: something closed it before the reply came.
    float unheld = 0;

private:
    engine::Weak<NormalNetMsg> request_;
    bool showFailure_;
};

NewSendHandler::NewSendHandler() = default;

NewSendHandler* NewSendHandler::getInstance() {
    if (instance == nullptr) {
        instance = new NewSendHandler;
    }
    return instance;
}

NewSendHandler::~NewSendHandler() {
    // Whoever listens may be going too.
    dropPending([](const NormalNetMsg*) { return true; }, false);
    instance = nullptr;
}

void NewSendHandler::noteListened(NormalNetMsg* message) {
    getInstance()->listened_.insert(message);
}

void NewSendHandler::forget(NormalNetMsg* message) {
    std::erase(getInstance()->pending_, message);
    getInstance()->waits_.erase(message);
    getInstance()->listened_.erase(message);
}

bool NewSendHandler::send(NormalNetMsg* message) {
    auto package = NetPackage::packWithAutoSize();
    message->write(package.get());
    SocketController::send(message->getRequestType(), std::move(package));
    if (message->getResponseType() == 0) {
        if (message->autoRelease_) {
            message->release();
        }
        return false;
    }
    message->waitedSeconds_ = 0;
    message->givenUp_ = false;
    waits_.erase(message);
    pending_.push_back(message);
    return true;
}

void NewSendHandler::sendNetMsg(NormalNetMsg* message) {
    getInstance()->send(message);
}

void NewSendHandler::sendNetMsg(NormalNetMsg* message, NetMsgListener* listener, bool wait, bool showFailure) {
    if (!getInstance()->send(message)) {
        return;
    }
    message->removeAlllisteners();
    message->addListener(listener);
    if (listener != nullptr) {
        listener->onAsked(message);
    }
    if (TopMessage* overlay = TopMessage::existing(); overlay && wait) {
        getInstance()->openWait(*overlay, message, showFailure);
    }
}

void NewSendHandler::openWait(TopMessage& overlay, NormalNetMsg* message, bool showFailure) {
    // Each wait has a listener of its own: the overlay tells only the type, and a wait that was closed early must not
    // stand for another request of that type.
    auto& wait = waits_[message];
    if (!wait) {
        wait = std::make_unique<WaitRunOut>(message, showFailure);
    }
    overlay.setNetWaiting(message, showFailure, wait.get(), 0);
}

void NewSendHandler::keepWaiting(const NormalNetMsg* answered) {
    // The overlay ends its front wait on any reply of the type. When the reply is the late one of a request given up
    // before, and that wait is for another request still under way, that one is waited for afresh, so that it can
    // still be given up.
    TopMessage* overlay = TopMessage::existing();
    if (overlay == nullptr || !answered->givenUp_) {
        return;
    }
    const auto front =
        std::ranges::find_if(waits_, [&](const auto& entry) { return entry.second.get() == overlay->frontListener(); });
    if (front == waits_.end() || front->first == answered ||
        front->first->getResponseType() != answered->getResponseType() ||
        std::ranges::find(pending_, front->first) == pending_.end()) {
        return;
    }
    openWait(*overlay, front->second->request(), front->second->showFailure());
}

void NewSendHandler::giveUp(NormalNetMsg* message) {
    if (std::exchange(message->givenUp_, true)) {
        return;
    }
    const engine::Ref<NormalNetMsg> keepAlive(message);
    message->listeners_.forEach([&](NetMsgListener* listener) { listener->onUnanswered(message); });
}

std::vector<NormalNetMsg*> NewSendHandler::messagesUnderWay() const {
    std::vector<NormalNetMsg*> messages = pending_;
    messages.insert(messages.end(), delivering_.begin(), delivering_.end());
    return messages;
}

void NewSendHandler::addNetMsgListener(NormalNetMsg* message, NetMsgListener* listener) {
    message->addListener(listener);
    if (listener != nullptr && std::ranges::find(getInstance()->pending_, message) != getInstance()->pending_.end()) {
        listener->onAsked(message);
    }
}

void NewSendHandler::addNetMsgListener(uint16_t responseId, NetMsgListener* listener) {
    if (listener != nullptr) {
        getInstance()->listeners_[responseId].addUnique(listener);
    }
}

void NewSendHandler::removeNetMsgListener(uint16_t responseId, NetMsgListener* listener) {
    getInstance()->listeners_[responseId].remove(listener);
    for (NormalNetMsg* message : getInstance()->messagesUnderWay()) {
        if (message->getResponseType() == responseId) {
            message->removeListener(listener);
        }
    }
}

void NewSendHandler::removeNetMsgListener(NetMsgListener* listener) {
    for (auto& [responseId, listeners] : getInstance()->listeners_) {
        listeners.remove(listener);
    }
    for (NormalNetMsg* message : getInstance()->listened_) {
        message->removeListener(listener);
    }
}

void NewSendHandler::removeAllNetMsgListener() {
    for (NormalNetMsg* message : getInstance()->messagesUnderWay()) {
        message->removeAlllisteners();
    }
    getInstance()->listeners_.clear();
}

void NewSendHandler::addPackageListener(uint16_t type, NetPackageListener* listener) {
    if (listener != nullptr) {
        getInstance()->packageListeners_[type].addUnique(listener);
    }
}

void NewSendHandler::removePackageListener(uint16_t type, NetPackageListener* listener) {
    getInstance()->packageListeners_[type].remove(listener);
}

void NewSendHandler::removePackageListener(NetPackageListener* listener) {
    for (auto& [type, listeners] : getInstance()->packageListeners_) {
        listeners.remove(listener);
    }
}

void NewSendHandler::addCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function,
                                 bool removeAfterCall) {
    getInstance()->callBacks_[responseId].add({target, function, removeAfterCall});
}

void NewSendHandler::removeCallBack(engine::Object* target) {
    for (auto& [responseId, callBacks] : getInstance()->callBacks_) {
        // A target that calls this from its destructor has expired already.
        callBacks.removeIf(
            [&](const tNetNotifyCallBack& callBack) { return callBack.target == target || callBack.target.expired(); });
    }
}

void NewSendHandler::removeCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function) {
    getInstance()->callBacks_[responseId].removeIf(
        [&](const tNetNotifyCallBack& callBack) { return callBack.target == target && callBack.function == function; });
}

NormalNetMsg* NewSendHandler::checkNTType(uint16_t type) {
    return PushedMessage::create(type);
}

void NewSendHandler::checkPackages(NetPackage* package, float) {
    NewSendHandler* self = getInstance();
    const uint16_t type = package->getType();
    self->packageListeners_[type].forEach(
        [&](NetPackageListener* listener) { listener->onReceived(NetPackage::packWithPackage(package).get()); });

    NormalNetMsg* request = self->takePending(type);
    if (request != nullptr) {
        self->keepWaiting(request);
    }
    self->processNetMsg(request != nullptr ? request : checkNTType(type), package);
}

NormalNetMsg* NewSendHandler::takePending(uint16_t type) {
    // The oldest request that somebody listens to, or whose listeners were told that it had gone unanswered: a late
    // reply is still its own, even when they have left it, and must not fill a window that asked again since. Failing
    // that, the oldest.
    auto chosen = std::ranges::find_if(pending_, [&](const NormalNetMsg* message) {
        return message->getResponseType() == type && (!message->listeners_.empty() || message->givenUp_);
    });
    if (chosen == pending_.end()) {
        chosen = std::ranges::find(pending_, type, &NormalNetMsg::getResponseType);
    }
    if (chosen == pending_.end()) {
        return nullptr;
    }
    NormalNetMsg* message = *chosen;
    pending_.erase(chosen);
    waits_.erase(message);
    return message;
}

void NewSendHandler::processNetMsg(NormalNetMsg* message, NetPackage* package) {
    if (message == nullptr) {
        return;
    }
    const engine::Ref<NormalNetMsg> keepAlive(message);  // its owner may let go of it in a listener
    delivering_.push_back(message);

    message->complete_ = true;
    message->result_ = package->getResult();
    if (const auto body = NetPackage::packWithPackage(package); message->result_ == 0) {
        message->read(body.get());
    } else {
        message->unhappyResult(body.get());
    }
    tellListeners(message);
    doCallBack(message);

    delivering_.pop_back();
    if (message->autoRelease_) {
        message->release();
    }
}

void NewSendHandler::tellListeners(NormalNetMsg* message) {
    // Whoever is registered both ways is told once, even if it sends the message again from its call.
    std::vector<NetMsgListener*> told;
    listeners_[message->getResponseType()].forEach([&](NetMsgListener* listener) {
        message->removeListener(listener);
        told.push_back(listener);
        listener->onReceived(message);
    });
    message->listeners_.forEach([&](NetMsgListener* listener) {
        if (std::ranges::find(told, listener) == told.end()) {
            listener->onReceived(message);
        }
    });
}

void NewSendHandler::doCallBack(NormalNetMsg* message) {
    auto& callBacks = callBacks_[message->getResponseType()];
    callBacks.forEach([&](const tNetNotifyCallBack& callBack) {
        engine::Object* target = callBack.target;
        if (callBack.removeAfterCall || target == nullptr) {
            callBacks.removeIf([&](const tNetNotifyCallBack& other) { return &other == &callBack; });
        }
        if (target != nullptr && callBack.function != nullptr) {
            (target->*callBack.function)(message);
        }
    });
}

void NewSendHandler::checkNetMsgTimeout(float frameTime) {
    NewSendHandler* self = getInstance();
    self->countClosedWaits(frameTime);
    self->sinceAgeing_ += frameTime;
    if (self->sinceAgeing_ >= kAgeingStepSeconds) {
        self->countNetMsgTimeout(kAgeingStepSeconds);
        self->sinceAgeing_ = 0;
    }
}

void NewSendHandler::countClosedWaits(float seconds) {
    // A wait that the overlay dropped unanswered (a dialog or a voice clip that closes every wait, a new overlay) would
    // otherwise leave its request waited for by nobody: it is given up as quietly, once the same time has passed.
    const TopMessage* overlay = TopMessage::existing();
    std::vector<engine::Weak<NormalNetMsg>> lost;
    for (const auto& [message, wait] : waits_) {
        if (message->givenUp_ || (overlay != nullptr && overlay->holds(wait.get()))) {
            continue;
        }
        wait->unheld += seconds;
        if (wait->unheld >= kWaitSeconds) {
            lost.emplace_back(wait->request());
        }
    }
    for (NormalNetMsg* message : lost) {
        if (message != nullptr) {
            giveUp(message);
        }
    }
}

void NewSendHandler::countNetMsgTimeout(float seconds) {
    // One that its owner keeps stays, and its reply is still taken if it comes, but nobody should wait for it any more.
    std::vector<engine::Weak<NormalNetMsg>> kept;
    for (NormalNetMsg* message : pending_) {
        if (message->needCountTime_) {
            message->waitedSeconds_ += static_cast<int>(seconds);
            if (!message->autoRelease_ && message->waitedSeconds_ > kLongestWaitSeconds) {
                kept.emplace_back(message);
            }
        }
    }
    for (NormalNetMsg* message : kept) {
        if (message != nullptr) {
            giveUp(message);
        }
    }
    dropPending([](const NormalNetMsg* message) {
        return message->needCountTime_ && message->autoRelease_ && message->waitedSeconds_ > kLongestWaitSeconds;
    });
}

void NewSendHandler::cleanNetMsg(uint16_t responseId) {
    getInstance()->dropPending([&](const NormalNetMsg* message) { return message->getResponseType() == responseId; });
}

void NewSendHandler::cleanAllNetMsg() {
    getInstance()->dropPending([](const NormalNetMsg*) { return true; });
}

void NewSendHandler::dropPending(const std::function<bool(const NormalNetMsg*)>& matches, bool tell) {
    // Watched, because telling or releasing one may destroy another, or a second entry of the same message.
    std::vector<engine::Weak<NormalNetMsg>> dropped;
    std::vector<engine::Weak<NormalNetMsg>> owned;
    for (NormalNetMsg* message : pending_) {
        if (matches(message)) {
            dropped.emplace_back(message);
            if (message->autoRelease_) {
                owned.emplace_back(message);
            }
        }
    }
    std::erase_if(pending_, matches);
    for (const NormalNetMsg* message : dropped) {
        if (message != nullptr) {
            waits_.erase(message);
        }
    }
    for (NormalNetMsg* message : dropped) {
        if (message != nullptr && tell) {
            giveUp(message);
        }
    }
    for (const NormalNetMsg* message : owned) {
        if (message != nullptr) {
            message->release();
        }
    }
}

}  // namespace velora
