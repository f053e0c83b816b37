#include "Classes/net/NewSendHandler.h"

#include <algorithm>
#include <utility>

#include "Classes/app/Session.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/net/NetMemNode.h"

namespace velora {
namespace {

constexpr float kAgeingStepSeconds = 20;
constexpr int kLongestWaitSeconds = 359;
/// As long as the overlay waits for a reply.
constexpr float kWaitSeconds = 10;

}  // namespace

/// The overlay's wait for one sending: when it runs out, that sending is given up, whatever else waits for its type.
class NewSendHandler::WaitRunOut : public WaitingListener, public engine::Watchable {
public:
    WaitRunOut(uint64_t ticket, bool showFailure) : ticket(ticket), showFailure(showFailure) {}

    void overTimeResult(int) override { giveUp(ticket, Loss::waitRanOut); }

    uint64_t ticket;
    bool showFailure;
    /// Seconds for which the overlay has not held this wait: something closed it before the reply came.
    float unheld = 0;
};

/// One sending of a request that waits for its reply. Its state (`SendingState`) changes only in `advanceSending`.
struct NewSendHandler::Sending {
    Sending(NormalNetMsg* message, uint64_t ticket, uint32_t link, std::vector<uint8_t> asked)
        : message(message),
          ticket(ticket),
          link(link),
          type(message->getResponseType()),
          asksAbout(message->asksAbout()),
          asked(std::move(asked)) {}

    /// Null once its owner destroyed the message before its reply came: the sending keeps its place in the order, so
    /// that its reply is taken for no other, until it comes or ages out.
    NormalNetMsg* message;
    uint64_t ticket;
    /// The link that it was written on: only a reply read from that link answers it.
    uint32_t link;
    uint16_t type;
    std::optional<uint64_t> asksAbout;
    /// The body that it sent: two sendings with the same body asked the same question.
    std::vector<uint8_t> asked;
    SendingState state = SendingState::asked;
    /// Once the message is sent again before this reply came: the listeners that this sending had. Until then its
    /// listeners are the message's own.
    std::unique_ptr<OwnListeners> earlierListeners;
    /// Once nobody waits for it any more (its listeners told that no reply comes or gone, its message destroyed): the
    /// ticket of the next sending. A sending of its type with that ticket or a later one was asked after it was left.
    uint64_t leftBefore = 0;
    /// A later sending of its type had its reply: as the server answers in order, its own is lost.
    bool passedBy = false;
    /// When a reply taken to be an older sending's was passed on to this one, which asked the same: the ticket of that
    /// older place, whose answer the reply holds on a slow link. The reply is delivered as one to a request that old.
    uint64_t answersTicket = 0;
    /// The player's question, which outlives the window that asked it: see `outliveAsker`.
    bool outlivesAsker = false;
    int waitedSeconds = 0;
    float secondsUnderWay = 0;
    std::unique_ptr<WaitRunOut> wait;

    OwnListeners& listeners() const { return earlierListeners ? *earlierListeners : message->listeners_; }
    /// Whether its asker still waits for it: its message lives and nobody told its listeners that no reply comes.
    bool waits() const { return message != nullptr && !isSettled(state); }
    /// Whether its asker went before it was told anything: its window closed, or its message was destroyed.
    bool abandoned() const { return leftBefore != 0 && !isSettled(state); }
    /// Whether it ages out: a place whose reply is taken to have come does, kept or not, as no reply is waited for so
    /// long.
    bool ages() const {
        return message == nullptr || state == SendingState::takenToBeAnswered || message->needCountTime_;
    }
};

NewSendHandler::NewSendHandler() = default;

NewSendHandler* NewSendHandler::getInstance() {
    return RunSession::hold<NewSendHandler>(RunStore::dispatcher, [] { return new NewSendHandler; });
}

NewSendHandler::~NewSendHandler() {
    // Whoever listens may be going too.
    dropPending([](const Sending&) { return true; }, false, Loss::quiet);
}

void NewSendHandler::noteListened(NormalNetMsg* message) {
    getInstance()->listened_.insert(message);
}

void NewSendHandler::forget(NormalNetMsg* message) {
    NewSendHandler* self = getInstance();
    for (const auto& request : self->pending_) {
        if (request->message == message) {
            self->endWait(*request);
            request->wait.reset();
            request->message = nullptr;
            request->earlierListeners = std::make_unique<OwnListeners>();
            self->noteLeft(*request);
        }
    }
    std::erase_if(self->dropping_, [&](const Sending* request) { return request->message == message; });
    getInstance()->listened_.erase(message);
}

bool NewSendHandler::send(NormalNetMsg* message) {
    // Stamped before it leaves: a request written while no link stands is cleared from the queue by the next one.
    const uint32_t link = currentLink();
    auto package = NetPackage::packWithAutoSize();
    message->write(package.get());
    std::vector<uint8_t> asked;
    if (const vl::NetMemNode* node = package->getMemNode();
        node && node->getCurWritePointOffet() > NetPackage::kRequestHeadSize) {
        asked.assign(node->getHead() + NetPackage::kRequestHeadSize, node->getHead() + node->getCurWritePointOffet());
    }
    SocketController::send(message->getRequestType(), std::move(package));
    if (message->getResponseType() == 0) {
        if (message->autoRelease_) {
            message->release();
        }
        return false;
    }
    // Sent again before its reply came, as one request that its owner keeps for a bag item is by a second window: each
    // window that asked is told of its own answer.
    for (const auto& earlier : pending_) {
        if (earlier->message == message && !earlier->earlierListeners) {
            earlier->earlierListeners = std::make_unique<OwnListeners>();
            message->listeners_.forEach([&](NetMsgListener* listener) { earlier->earlierListeners->add(listener); });
        }
    }
    if (pending_.size() >= kMostHeld) {
        // Those told of the loss may let go of the message, or send again.
        const engine::Ref<NormalNetMsg> keepAlive(message);
        dropOldest();
    }
    pending_.push_back(std::make_unique<Sending>(message, nextTicket_++, link, std::move(asked)));
    return true;
}

NewSendHandler::Sending* NewSendHandler::find(uint64_t ticket) const {
    // The table is in the order of sending, and tickets grow with it.
    const auto found =
        std::ranges::lower_bound(pending_, ticket, {}, [](const auto& request) { return request->ticket; });
    return found == pending_.end() || (*found)->ticket != ticket ? nullptr : found->get();
}

void NewSendHandler::dropOldest() {
    // A server that never answers would otherwise make the order grow with every request, and every package scan it.
    // The oldest is settled unanswered as any lost sending is; its place is only counted from now on, in front of every
    // sending held, so that a reply that still comes for it is taken for none of them.
    Sending& oldest = *pending_.front();
    if (!oldest.passedBy) {
        DroppedPlaces& places = droppedPlaces_[{oldest.link, oldest.type}];
        ++places.count;
        places.leftBefore = nextTicket_;
        places.ages = places.ages && oldest.ages();
        places.waitedSeconds = oldest.waitedSeconds;
    }
    const uint64_t ticket = oldest.ticket;
    dropPending([&](const Sending& request) { return request.ticket == ticket; }, true, Loss::quiet);
}

void NewSendHandler::sendNetMsg(NormalNetMsg* message) {
    if (NewSendHandler* self = getInstance(); self->send(message)) {
        self->addJoiners(message);
    }
}

void NewSendHandler::addJoiners(NormalNetMsg* message) {
    if (const auto joiners = joiners_.find(message->getRequestType()); joiners != joiners_.end()) {
        joiners->second.forEach([&](NetMsgListener* listener) {
            message->addListener(listener);
            listener->onAsked(message);
        });
    }
}

void NewSendHandler::sendNetMsg(NormalNetMsg* message, NetMsgListener* listener, bool wait, bool showFailure) {
    NewSendHandler* self = getInstance();
    if (!self->send(message)) {
        return;
    }
    message->removeAlllisteners();
    message->addListener(listener);
    self->addJoiners(message);
    if (listener != nullptr) {
        listener->onAsked(message);
    }
    if (TopMessage* overlay = TopMessage::existing(); overlay && wait) {
        self->openWait(*overlay, *self->pending_.back(), showFailure);
    }
}

void NewSendHandler::openWait(TopMessage& overlay, Sending& request, bool showFailure) {
    // Each wait has a listener of its own: the overlay tells only the type, and a wait that was closed early must not
    // stand for another sending of that type.
    if (!request.wait) {
        request.wait = std::make_unique<WaitRunOut>(request.ticket, showFailure);
    }
    request.wait->unheld = 0;
    overlay.setNetWaiting(request.message, showFailure, request.wait.get(), 0);
}

void NewSendHandler::keepWaiting(uint16_t type, Sending* answered) {
    // The overlay ends its front wait on any reply of the type. When that wait is for another sending, which is still
    // under way, that one stays waited for: in the place of the answered one's wait if the overlay holds it, or afresh.
    TopMessage* overlay = TopMessage::existing();
    if (overlay == nullptr) {
        return;
    }
    const auto front = std::ranges::find_if(pending_, [&](const auto& request) {
        return request->wait && request->wait.get() == overlay->frontListener();
    });
    if (front == pending_.end() || front->get() == answered || (*front)->type != type) {
        return;
    }
    Sending& other = **front;
    if (answered != nullptr && answered->wait && overlay->holds(answered->wait.get())) {
        std::swap(answered->wait, other.wait);
        answered->wait->ticket = answered->ticket;
        other.wait->ticket = other.ticket;
        other.wait->unheld = 0;
    } else {
        // The reply is not the front one's: its failure (a late refusal of a question given up) is not shown as that.
        overlay->quietenFront();
        openWait(*overlay, other, other.wait->showFailure);
    }
}

bool NewSendHandler::advanceSending(Sending& request, SendingEvent event) {
    const SendingState before = request.state;
    request.state = advance(before, event);
    return !isSettled(before) && isSettled(request.state) && request.state != SendingState::answered;
}

void NewSendHandler::giveUp(uint64_t ticket, Loss loss) {
    NewSendHandler* self = getInstance();
    if (Sending* request = self->find(ticket); request && advanceSending(*request, SendingEvent::gaveUp)) {
        self->tellUnanswered(*request, loss);
    }
}

void NewSendHandler::noteLeft(Sending& request) const {
    if (request.leftBefore == 0) {
        request.leftBefore = nextTicket_;
    }
}

void NewSendHandler::tellUnanswered(Sending& request, Loss loss) {
    noteLeft(request);
    NormalNetMsg* message = request.message;
    if (message == nullptr) {
        return;  // its owner went, and its listeners with it
    }
    // The listeners leave a sending that the dispatcher owns before they are told, so that none hears of a reply after
    // it was told that none would come; a request that its owner keeps waits for as long as it takes, and its listeners
    // stay. A listener told may drop the request or send the message again, so only the message is touched after.
    const engine::Ref<NormalNetMsg> keepAlive(message);
    OwnListeners told;
    request.listeners().forEach([&](NetMsgListener* listener) { told.add(listener); });
    if (message->autoRelease_) {
        request.listeners().clear();
    }
    // So that a listener that goes in the meantime is not told.
    delivering_.push_back({message, &told, loss, request.ticket});
    told.forEach([&](NetMsgListener* listener) {
        told.remove(listener);
        listener->onUnanswered(message);
    });
    // What the request may have changed is asked again, whoever still listens: the server may have done it.
    AskedAgainOnLoss::lost(*message);
    delivering_.pop_back();
}

std::vector<NewSendHandler::OwnListeners*> NewSendHandler::ownListenersUnderWay(uint16_t responseId,
                                                                                bool everyId) const {
    std::vector<OwnListeners*> lists;
    for (const auto& request : pending_) {
        if (everyId || request->type == responseId) {
            lists.push_back(&request->listeners());
        }
    }
    for (const Sending* request : dropping_) {
        if (everyId || request->type == responseId) {
            lists.push_back(&request->listeners());
        }
    }
    for (const Delivery& delivery : delivering_) {
        if (everyId || delivery.message->getResponseType() == responseId) {
            lists.push_back(delivery.listeners);
        }
    }
    return lists;
}

void NewSendHandler::outliveAsker(NormalNetMsg* message) {
    const auto& pending = getInstance()->pending_;
    const auto latest = std::ranges::find(pending.rbegin(), pending.rend(), message,
                                          [](const auto& request) { return request->message; });
    if (latest != pending.rend()) {
        (*latest)->outlivesAsker = true;
    }
}

void NewSendHandler::addNetMsgListener(NormalNetMsg* message, NetMsgListener* listener) {
    message->addListener(listener);
    const auto& pending = getInstance()->pending_;
    if (listener != nullptr &&
        std::ranges::any_of(pending, [&](const auto& request) { return request->message == message; })) {
        const bool wasJoining = std::exchange(getInstance()->joining_, true);
        listener->onAsked(message);
        getInstance()->joining_ = wasJoining;
    }
}

void NewSendHandler::addNetMsgListener(uint16_t responseId, NetMsgListener* listener) {
    if (listener != nullptr) {
        getInstance()->listeners_[responseId].addUnique(listener);
    }
}

void NewSendHandler::removeNetMsgListener(NormalNetMsg* message, NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    self->leaveSendings([&] {
        message->removeListener(listener);
        for (const auto& request : self->pending_) {
            if (request->message == message) {
                request->listeners().remove(listener);
            }
        }
        for (const Sending* request : self->dropping_) {
            if (request->message == message) {
                request->listeners().remove(listener);
            }
        }
        for (const Delivery& delivery : self->delivering_) {
            if (delivery.message == message) {
                delivery.listeners->remove(listener);
            }
        }
    });
}

void NewSendHandler::removeNetMsgListener(uint16_t responseId, NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    self->listeners_[responseId].remove(listener);
    self->leaveSendings([&] {
        for (OwnListeners* listeners : self->ownListenersUnderWay(responseId, false)) {
            listeners->remove(listener);
        }
    });
}

void NewSendHandler::joinEverySending(uint16_t requestType, NetMsgListener* listener) {
    if (listener != nullptr) {
        getInstance()->joiners_[requestType].addUnique(listener);
    }
}

void NewSendHandler::removeNetMsgListener(NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    for (auto* byId : {&self->listeners_, &self->joiners_}) {
        for (auto& [id, listeners] : *byId) {
            listeners.remove(listener);
        }
    }
    self->leaveSendings([&] {
        for (NormalNetMsg* message : self->listened_) {
            message->removeListener(listener);
        }
        for (OwnListeners* listeners : self->ownListenersUnderWay(0, true)) {
            listeners->remove(listener);
        }
    });
}

void NewSendHandler::removeAllNetMsgListener() {
    NewSendHandler* self = getInstance();
    self->leaveSendings([&] {
        for (OwnListeners* listeners : self->ownListenersUnderWay(0, true)) {
            listeners->clear();
        }
    });
    self->listeners_.clear();
    self->joiners_.clear();
}

void NewSendHandler::leaveSendings(const std::function<void()>& remove) {
    // A sending whose every listener left (a window that closed, taking its question with it) keeps its place, so that
    // its reply goes nowhere else, but nobody waits for it: no spinner stays over a screen without its window.
    std::vector<uint64_t> heard;
    for (const auto& request : pending_) {
        if (request->wait && !request->outlivesAsker && !request->listeners().empty()) {
            heard.push_back(request->ticket);
        }
    }
    remove();
    for (const uint64_t ticket : heard) {
        if (Sending* request = find(ticket); request && request->listeners().empty()) {
            endWait(*request);
            noteLeft(*request);
        }
    }
}

void NewSendHandler::endWait(const Sending& request) {
    if (TopMessage* overlay = TopMessage::existing(); overlay && request.wait) {
        overlay->dropWaits(request.wait.get());
    }
}

bool NewSendHandler::isJoining() {
    return getInstance()->joining_;
}

uint64_t NewSendHandler::sendingMark() {
    return getInstance()->nextTicket_;
}

const NewSendHandler::Delivery* NewSendHandler::findDelivery(const NormalNetMsg* message) {
    const auto& delivering = getInstance()->delivering_;
    const auto found = std::ranges::find(delivering.rbegin(), delivering.rend(), message, &Delivery::message);
    return found == delivering.rend() ? nullptr : &*found;
}

bool NewSendHandler::answersSendingAfter(const NormalNetMsg* message, uint64_t mark) {
    const Delivery* delivery = findDelivery(message);
    return delivery != nullptr && (delivery->ticket == 0 || delivery->ticket >= mark);
}

bool NewSendHandler::isAgedOut(const NormalNetMsg* request) {
    const Delivery* delivery = findDelivery(request);
    return delivery != nullptr && delivery->loss == Loss::agedOut;
}

bool NewSendHandler::isToldByWait(const NormalNetMsg* request) {
    const Delivery* delivery = findDelivery(request);
    return delivery != nullptr && delivery->loss == Loss::waitRanOut;
}

bool NewSendHandler::isDroppedForReconnect(const NormalNetMsg* request) {
    const Delivery* delivery = findDelivery(request);
    return delivery != nullptr && delivery->loss == Loss::linkEnded;
}

uint32_t NewSendHandler::currentLink() {
    const SocketController* link = SocketController::getCurrent();
    return link != nullptr ? link->getLink() : 0;
}

bool NewSendHandler::isUnderWay(uint16_t requestType) {
    const uint32_t link = currentLink();
    return std::ranges::any_of(getInstance()->pending_, [&](const std::unique_ptr<Sending>& request) {
        // A sending whose message its owner destroyed keeps its place in the order but asks nothing any more.
        return request->message != nullptr && request->state != SendingState::takenToBeAnswered &&
               request->link == link && request->message->getRequestType() == requestType;
    });
}

NormalNetMsg* NewSendHandler::latestUnderWay(uint16_t requestType) {
    const uint32_t link = currentLink();
    const auto& pending = getInstance()->pending_;
    const auto latest = std::ranges::find_if(pending.rbegin(), pending.rend(), [&](const auto& request) {
        return request->waits() && request->link == link && request->message->getRequestType() == requestType;
    });
    return latest == pending.rend() ? nullptr : (*latest)->message;
}

size_t NewSendHandler::heldSendings() {
    return getInstance()->pending_.size();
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

std::vector<std::type_index> NewSendHandler::listenerTypes() {
    const NewSendHandler* instance = RunSession::existing<NewSendHandler>(RunStore::dispatcher);
    if (instance == nullptr) {
        return {};
    }
    std::vector<std::type_index> types;
    for (const auto* byId : {&instance->listeners_, &instance->joiners_}) {
        for (const auto& [id, listeners] : *byId) {
            listeners.forEach([&](NetMsgListener* listener) { types.emplace_back(typeid(*listener)); });
        }
    }
    for (const auto& [type, listeners] : instance->packageListeners_) {
        listeners.forEach([&](NetPackageListener* listener) { types.emplace_back(typeid(*listener)); });
    }
    std::vector<OwnListeners*> own = instance->ownListenersUnderWay(0, true);
    for (NormalNetMsg* message : instance->listened_) {
        own.push_back(&message->listeners_);
    }
    std::ranges::sort(own);
    const auto [last, end] = std::ranges::unique(own);
    own.erase(last, end);
    for (OwnListeners* listeners : own) {
        listeners->forEach([&](NetMsgListener* listener) { types.emplace_back(typeid(*listener)); });
    }
    for (const auto& [responseId, callBacks] : instance->callBacks_) {
        callBacks.forEach([&](const tNetNotifyCallBack& callBack) {
            if (engine::Object* target = callBack.target.get()) {
                types.emplace_back(typeid(*target));
            }
        });
    }
    return types;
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
    self->endOtherLinks();
    const uint16_t type = package->getType();
    self->packageListeners_[type].forEach(
        [&](NetPackageListener* listener) { listener->onReceived(NetPackage::packWithPackage(package).get()); });

    std::unique_ptr<Sending> request = self->takeSending(package);
    if (request && request->message == nullptr) {
        // The reply of a sending whose message is gone: it answers nobody under way, as a stale one does.
        request.reset();
    }
    if (request) {
        self->keepWaiting(type, request.get());
        const engine::Ref<NormalNetMsg> keepAlive(request->message);
        const uint64_t answered = request->answersTicket != 0 ? request->answersTicket : request->ticket;
        self->deliver(request->message, package, request->listeners(), answered);
        if (TopMessage* overlay = TopMessage::existing()) {
            const bool waitTells = request->wait && overlay->holds(request->wait.get());
            // A wait queued behind another's is answered too, rather than spin later over a question already answered.
            if (request->wait) {
                overlay->answerWaits(request->wait.get(), NetPackage::packWithPackage(package).get());
            }
            // The player's question, which no wait tells: sent without one, or its wait closed early by something else.
            if (request->outlivesAsker && !waitTells && package->getResult() != 0) {
                overlay->showFailure(NetPackage::packWithPackage(package).get());
            }
        }
    } else {
        // One that answers nothing under way (stale, or sent unasked) does not end the wait of a request of its type.
        self->keepWaiting(type, nullptr);
        self->processNetMsg(checkNTType(type), package);
    }
}

std::unique_ptr<NewSendHandler::Sending> NewSendHandler::takeSending(NetPackage* package) {
    const uint16_t type = package->getType();
    const bool succeeded = package->getResult() == 0;
    // Only the sendings of its type that were written on the link that it was read from can be what it answers.
    const auto ofReply = [&](const Sending& request) {
        return request.type == type && request.link == package->getLink();
    };
    // A reply that names what it answers fits only a sending that asked about that. A failed one names nothing.
    const auto fits = [&](const Sending& request) {
        if (!ofReply(request)) {
            return false;
        }
        if (!request.asksAbout || !succeeded) {
            return true;
        }
        if (request.message == nullptr) {
            return false;  // what it asked about can no longer be read from its reply
        }
        const std::optional<uint64_t> named = request.message->answersAbout(*NetPackage::packWithPackage(package));
        return !named || named == request.asksAbout;
    };
    const auto byName = [&](const Sending& request) { return request.asksAbout && succeeded; };
    // One link answers in the order asked: a reply that names nothing is the oldest sending's of its type that the
    // server has not answered yet, whether its asker waits, gave up or left. One that a younger sending's named reply
    // passed by has had its reply lost. A reply that names what it answers goes to the oldest that asked about that.
    const auto reaches = [&](const Sending& request) {
        return fits(request) && (byName(request) || !request.passedBy);
    };
    const auto chosen = std::ranges::find_if(pending_, [&](const auto& request) { return reaches(*request); });
    // The places dropped to keep the table's bound are older than every sending held: a reply that goes to the oldest
    // of its type is theirs, and one that a sending held has by name passes them by.
    if (const auto dropped = droppedPlaces_.find({package->getLink(), type}); dropped != droppedPlaces_.end()) {
        if (chosen != pending_.end() && byName(**chosen)) {
            droppedPlaces_.erase(dropped);
        } else {
            takenByDroppedPlace(dropped->second, ofReply);
            if (--dropped->second.count == 0) {
                droppedPlaces_.erase(dropped);
            }
            return nullptr;
        }
    }
    if (chosen == pending_.end()) {
        if (std::ranges::any_of(pending_, [&](const auto& request) { return ofReply(*request); })) {
            engine::log("A reply %#x names what no request under way asks about", type);
        }
        return nullptr;
    }
    Sending& oldest = **chosen;
    std::vector<Sending*> later;
    for (auto request = pending_.begin(); request != pending_.end(); ++request) {
        if (request < chosen && ofReply(**request)) {
            (*request)->passedBy = true;
        } else if (request > chosen && reaches(**request)) {
            later.push_back(request->get());
        }
    }
    Sending* taker = &oldest;
    if (oldest.abandoned() || (!byName(oldest) && oldest.state == SendingState::takenToBeAnswered)) {
        taker = settleUnsurePlace(oldest, later);
    }
    // Taken by a sending that nobody waits for any more: that is right on a slow link, but if the server dropped that
    // request, the reply is the next one's that was asked after it was left and still waits. That one learns which
    // when its wait runs out.
    if (taker->leftBefore != 0 && !byName(*taker)) {
        const auto next = std::ranges::find_if(later, [&](const Sending* request) {
            return request->ticket > taker->ticket && request->ticket >= taker->leftBefore &&
                   request->state == SendingState::asked && request->message != nullptr;
        });
        if (next != later.end()) {
            advanceSending(**next, SendingEvent::olderTookReply);
        }
    }
    advanceSending(*taker, SendingEvent::replied);
    const auto taken = std::ranges::find(pending_, taker, &std::unique_ptr<Sending>::get);
    std::unique_ptr<Sending> request = std::move(*taken);
    pending_.erase(taken);
    return request;
}

void NewSendHandler::takenByDroppedPlace(const DroppedPlaces& places,
                                         const std::function<bool(const Sending&)>& ofReply) {
    // Nobody waits for a dropped place: should the server have dropped that request, the reply is the next sending's
    // that was asked after it was left, which learns which when its wait runs out, as for any place left.
    const auto next = std::ranges::find_if(pending_, [&](const auto& request) {
        return ofReply(*request) && request->ticket >= places.leftBefore && request->state == SendingState::asked &&
               request->message != nullptr;
    });
    if (next != pending_.end()) {
        advanceSending(**next, SendingEvent::olderTookReply);
    }
}

NewSendHandler::Sending* NewSendHandler::settleUnsurePlace(Sending& oldest, const std::vector<Sending*>& later) {
    // The reply is the oldest place's if it was only late, or else that of a younger one: of a place after it that is
    // taken to be answered too, or of the first sending after those. When all of them asked the same question, byte for
    // byte, the reply answers it either way, and the first that still waits has it (a window opened again after the
    // first asker went, or after a place was taken to be answered); the oldest then stands for its place, should its
    // own reply still come. A reply that may answer another question reaches no window.
    const auto standing = std::ranges::find_if(
        later, [](const Sending* request) { return request->state != SendingState::takenToBeAnswered; });
    Sending* next = standing == later.end() ? nullptr : *standing;
    const bool sameQuestion = std::all_of(later.begin(), standing + (next != nullptr ? 1 : 0),
                                          [&](const Sending* request) { return request->asked == oldest.asked; });
    if (next != nullptr && next->waits() && sameQuestion) {
        advanceSending(oldest, SendingEvent::standsForYounger);
        oldest.waitedSeconds = next->waitedSeconds;
        next->answersTicket = oldest.ticket;
        return next;
    }
    if (oldest.state == SendingState::takenToBeAnswered && (next != nullptr || !sameQuestion)) {
        // Not even the listeners of a message that its owner keeps hear it.
        oldest.earlierListeners = std::make_unique<OwnListeners>();
    }
    return &oldest;
}

void NewSendHandler::processNetMsg(NormalNetMsg* message, NetPackage* package) {
    if (message != nullptr) {
        const engine::Ref<NormalNetMsg> keepAlive(message);
        deliver(message, package, message->listeners_);
    }
}

void NewSendHandler::deliver(NormalNetMsg* message, NetPackage* package, OwnListeners& own, uint64_t ticket) {
    // The caller keeps the message alive: its owner may let go of it in a listener.
    delivering_.push_back({message, &own, std::nullopt, ticket});
    ++message->answers_;
    message->complete_ = true;
    message->result_ = package->getResult();
    if (const auto body = NetPackage::packWithPackage(package); message->result_ == 0) {
        message->read(body.get());
    } else {
        message->unhappyResult(body.get());
    }
    tellListeners(message, own);
    doCallBack(message);

    delivering_.pop_back();
    if (message->autoRelease_) {
        message->release();
    }
}

void NewSendHandler::tellListeners(NormalNetMsg* message, OwnListeners& own) {
    // Whoever is registered both ways is told once, even if it sends the message again from its call.
    std::vector<NetMsgListener*> told;
    listeners_[message->getResponseType()].forEach([&](NetMsgListener* listener) {
        own.remove(listener);
        told.push_back(listener);
        listener->onReceived(message);
    });
    own.forEach([&](NetMsgListener* listener) {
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
    self->endOtherLinks();
    self->countClosedWaits(frameTime);
    self->sinceAgeing_ += frameTime;
    if (self->sinceAgeing_ >= kAgeingStepSeconds) {
        self->countNetMsgTimeout(kAgeingStepSeconds);
        self->sinceAgeing_ = 0;
    }
}

void NewSendHandler::countClosedWaits(float seconds) {
    // A wait that the overlay dropped unanswered (a dialog or a voice clip that closes every wait, a new overlay) would
    // otherwise leave its sending waited for by nobody: it is given up as quietly, once the same time has passed.
    const TopMessage* overlay = TopMessage::existing();
    std::vector<uint64_t> lost;
    for (const auto& request : pending_) {
        request->secondsUnderWay += seconds;
        WaitRunOut* wait = request->wait.get();
        // One whose reply an older sending may have taken, and that no wait stands for: the same time tells.
        if (request->state == SendingState::askedReplyMayBeTaken && wait == nullptr &&
            request->secondsUnderWay >= kWaitSeconds) {
            lost.push_back(request->ticket);
            continue;
        }
        if (wait == nullptr || isSettled(request->state) || (overlay != nullptr && overlay->holds(wait))) {
            continue;
        }
        wait->unheld += seconds;
        if (wait->unheld >= kWaitSeconds) {
            lost.push_back(request->ticket);
        }
    }
    for (const uint64_t ticket : lost) {
        giveUp(ticket, Loss::quiet);
    }
}

void NewSendHandler::countNetMsgTimeout(float seconds) {
    const auto ages = [](const Sending& request) { return request.ages(); };
    for (auto& [key, places] : droppedPlaces_) {
        if (places.ages) {
            places.waitedSeconds += static_cast<int>(seconds);
        }
    }
    std::erase_if(droppedPlaces_, [](const auto& entry) {
        return entry.second.ages && entry.second.waitedSeconds > kLongestWaitSeconds;
    });
    // One that its owner keeps stays, and its reply is still taken if it comes, but nobody should wait for it any more.
    std::vector<uint64_t> kept;
    for (const auto& request : pending_) {
        if (ages(*request)) {
            request->waitedSeconds += static_cast<int>(seconds);
            if (request->message && !request->message->autoRelease_ && request->waitedSeconds > kLongestWaitSeconds) {
                kept.push_back(request->ticket);
            }
        }
    }
    for (const uint64_t ticket : kept) {
        giveUp(ticket, Loss::agedOut);
    }
    dropPending(
        [&](const Sending& request) {
            const bool owned = request.message == nullptr || request.message->autoRelease_ ||
                               request.state == SendingState::takenToBeAnswered;
            return ages(request) && owned && request.waitedSeconds > kLongestWaitSeconds;
        },
        true, Loss::agedOut);
}

void NewSendHandler::cleanNetMsg(uint16_t responseId) {
    std::erase_if(getInstance()->droppedPlaces_, [&](const auto& entry) { return entry.first.second == responseId; });
    getInstance()->dropPending([&](const Sending& request) { return request.type == responseId; }, true, Loss::quiet);
}

void NewSendHandler::cleanAllNetMsg() {
    // The link ends here: what is asked from now on is written on a new one, and whatever was asked before goes.
    if (SocketController* link = SocketController::getCurrent()) {
        link->beginLink();
        getInstance()->endOtherLinks();
    } else {
        getInstance()->droppedPlaces_.clear();
        getInstance()->dropPending([](const Sending&) { return true; }, true, Loss::linkEnded);
    }
}

void NewSendHandler::endOtherLinks() {
    const uint32_t link = currentLink();
    std::erase_if(droppedPlaces_, [&](const auto& entry) { return entry.first.first != link; });
    if (std::ranges::any_of(pending_, [&](const auto& request) { return request->link != link; })) {
        dropPending([&](const Sending& request) { return request.link != link; }, true, Loss::linkEnded);
    }
}

void NewSendHandler::dropPending(const std::function<bool(const Sending&)>& matches, bool tell, Loss loss) {
    // Watched, because telling or releasing one may destroy another, or a message sent twice.
    struct Dropped {
        std::unique_ptr<Sending> request;
        engine::Weak<NormalNetMsg> message;
        bool owned;
        bool unsettled;
    };
    std::vector<Dropped> dropped;
    for (auto& request : pending_) {
        if (matches(*request)) {
            NormalNetMsg* message = request->message;
            const bool unsettled = advanceSending(*request, SendingEvent::dropped);
            dropped.push_back({std::move(request), message, message != nullptr && message->autoRelease_, unsettled});
        }
    }
    std::erase(pending_, nullptr);
    // Until each is told, a listener that goes meanwhile (closed by another's news) must still find its way off them.
    // Nobody waits for them any more: their waits end now, and whoever asked says so.
    for (const Dropped& entry : dropped) {
        dropping_.push_back(entry.request.get());
        endWait(*entry.request);
    }
    for (Dropped& entry : dropped) {
        if (tell && entry.unsettled && entry.message != nullptr) {
            tellUnanswered(*entry.request, loss);
        }
        std::erase(dropping_, entry.request.get());
    }
    for (Dropped& entry : dropped) {
        if (NormalNetMsg* message = entry.message; message != nullptr && entry.owned) {
            message->release();
        }
    }
}

}  // namespace velora
