#include "Classes/net/NewSendHandler.h"

#include <algorithm>
#include <utility>

#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/shop/PurchaseOutcome.h"
#include "platform/engine/scene/Node.h"
#include "velorasoft/core/net/NetMemNode.h"

namespace velora {
namespace {

constexpr float kAgeingStepSeconds = 20;
/// As long as the overlay waits for a reply.
constexpr float kWaitSeconds = 10;
/// A purchase asked again while the server has not answered the same one.
constexpr TextId kPurchaseStillUnanswered{TextTable::Shop, 22};

}  // namespace

/// The overlay's wait for one sending: when it runs out, that sending is given up, whatever else waits for its type.
class SendingWait : public WaitingListener, public engine::Watchable {
public:
    SendingWait(uint64_t ticket, bool showFailure) : ticket(ticket), showFailure(showFailure) {}

    void overTimeResult(int) override { NewSendHandler::giveUp(ticket, NewSendHandler::Loss::waitRanOut); }
    const engine::Node* asker() const override { return askedBy.get(); }

    uint64_t ticket;
    bool showFailure;
    /// The window, or a part of one, that asked; null when no node did, as a data hub or the world.
    engine::Weak<engine::Node> askedBy;
    /// When it asked, among the overlay's warnings (`TopMessage::markQuestion`).
    uint64_t askedAt = 0;
    /// The game's own question: its running out is not told.
    bool forItself = false;
    /// Seconds for which the overlay has not held this wait: something closed it before the reply came.
    float unheld = 0;
};

void SendingWaitDeleter::operator()(SendingWait* wait) const {
    delete wait;
}

NewSendHandler::NewSendHandler() = default;

NewSendHandler* NewSendHandler::getInstance() {
    return RunSession::hold<NewSendHandler>(RunStore::dispatcher, [] { return new NewSendHandler; });
}

NewSendHandler::~NewSendHandler() {
    // Whoever listens may be going too.
    settle(std::exchange(droppedByTheBound_, {}), false, Loss::quiet);
    dropPending([](const Sending&) { return true; }, false, Loss::quiet);
}

void NewSendHandler::noteListened(NormalNetMsg* message) {
    getInstance()->listeners_.noteListened(message);
}

void NewSendHandler::forget(NormalNetMsg* message) {
    NewSendHandler* self = getInstance();
    for (const auto& request : self->order_.sendings()) {
        if (request->message == message) {
            self->endWait(*request);
            request->wait.reset();
            request->message = nullptr;
            request->earlierListeners = std::make_unique<OwnListeners>();
            self->order_.noteAskerWent(*request);
        }
    }
    // One dropped to keep the bound is still held until the next pass: it hears nothing, and nobody reaches it.
    for (const Dropped& entry : self->droppedByTheBound_) {
        if (entry.request->message == message) {
            entry.request->message = nullptr;
            entry.request->earlierListeners = std::make_unique<OwnListeners>();
        }
    }
    self->listeners_.forget(message);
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
    if (message->isPurchase() && message->getResponseType() != 0) {
        if (order_.standsUnanswered(message->getResponseType(), link, asked)) {
            // The same purchase asked again before the server answered the first: sent twice, it may be paid twice.
            warn(kPurchaseStillUnanswered);
            if (message->isAutoRelease()) {
                message->release();
            }
            return false;
        }
        // The player was told what the server held after the first, whose reply was lost: this one asks anew, and any
        // reply to the same question is its own.
        const auto sameTold = [&](const Sending& request) {
            return request.outcomeTold && request.link == link && request.type == message->getResponseType() &&
                   request.asked == asked;
        };
        if (std::ranges::any_of(order_.sendings(), [&](const auto& request) { return sameTold(*request); })) {
            const engine::Ref<NormalNetMsg> keepAlive(message);  // the place dropped may hold this very message
            dropPending(sameTold, false, Loss::quiet);
        }
    }
    SocketController::send(message->getRequestType(), std::move(package));
    if (message->getResponseType() == 0) {
        if (message->isAutoRelease()) {
            message->release();
        }
        return false;
    }
    // Sent again before its reply came, as one request that its owner keeps for a bag item is by a second window: each
    // window that asked is told of its own answer.
    for (const auto& earlier : order_.sendings()) {
        if (earlier->message == message && !earlier->earlierListeners) {
            earlier->earlierListeners = std::make_unique<OwnListeners>();
            message->listeners_.forEach([&](NetMsgListener* listener) { earlier->earlierListeners->add(listener); });
        }
    }
    if (order_.isFull()) {
        // Those told of the loss may let go of the message, or send again.
        const engine::Ref<NormalNetMsg> keepAlive(message);
        dropOldest();
    }
    order_.place(message, link, std::move(asked));
    return true;
}

void NewSendHandler::dropOldest() {
    const uint64_t ticket = order_.leaveOldest();
    for (Dropped& entry : holdDropped(order_.drop([&](const Sending& request) { return request.ticket == ticket; }))) {
        droppedByTheBound_.push_back(std::move(entry));
    }
}

void NewSendHandler::tellDroppedByTheBound() {
    // At the next pass the table is within its bound: what a listener asks again drops another, told at the pass after.
    // One whose link has ended since is told as lost with it, as the rest of that link's are, after they went: what its
    // listeners ask again then waits for the new link, or goes on it, rather than on the old one and be dropped too.
    if (droppedByTheBound_.empty()) {
        return;
    }
    const uint32_t link = currentLink();
    std::vector<Dropped> ended;
    std::vector<Dropped> standing;
    for (Dropped& entry : std::exchange(droppedByTheBound_, {})) {
        (entry.request->link == link ? standing : ended).push_back(std::move(entry));
    }
    settle(std::move(ended), true, Loss::linkEnded);
    settle(std::move(standing), true, Loss::quiet);
}

void NewSendHandler::sendNetMsg(NormalNetMsg* message) {
    if (NewSendHandler* self = getInstance(); self->send(message)) {
        self->listeners_.addJoiners(message);
    }
}

void NewSendHandler::sendNetMsg(NormalNetMsg* message, NetMsgListener* listener, bool wait, bool showFailure,
                                const engine::Node* asker) {
    NewSendHandler* self = getInstance();
    if (!self->send(message)) {
        return;
    }
    message->removeAlllisteners();
    message->addListener(listener);
    self->listeners_.addJoiners(message);
    if (listener != nullptr) {
        listener->onAsked(message);
    }
    if (TopMessage* overlay = TopMessage::existing(); overlay && wait) {
        Sending& sent = *self->order_.sendings().back();
        // Taken now: a hub or a cache names the window for which it asks while it asks.
        sent.wait.reset(new SendingWait(sent.ticket, showFailure));
        if (asker == nullptr && listener != nullptr) {
            asker = listener->askingNode();
        }
        sent.wait->askedBy = const_cast<engine::Node*>(asker);
        sent.wait->askedAt = overlay->markQuestion();
        self->openWait(*overlay, sent, showFailure);
    }
}

void NewSendHandler::openWait(TopMessage& overlay, Sending& request, bool showFailure, float seconds) {
    // Each wait has a listener of its own: the overlay tells only the type, and a wait that was closed early must not
    // stand for another sending of that type.
    if (!request.wait) {
        request.wait.reset(new SendingWait(request.ticket, showFailure));
    }
    request.wait->unheld = 0;
    overlay.setNetWaiting(request.message, showFailure, request.wait.get(), seconds);
    if (request.wait->forItself) {
        overlay.sayNothingWhenRunOut(request.wait.get());
    }
}

void NewSendHandler::keepWaiting(uint16_t type, Sending* answered) {
    // The overlay ends its front wait on any reply of the type. When that wait is for another sending, which is still
    // under way, that one stays waited for: in the place of the answered one's wait if the overlay holds it, each wait
    // keeping its own end, or afresh.
    TopMessage* overlay = TopMessage::existing();
    if (overlay == nullptr) {
        return;
    }
    const auto& pending = order_.sendings();
    const auto front = std::ranges::find_if(
        pending, [&](const auto& request) { return request->wait && request->wait.get() == overlay->frontListener(); });
    if (front == pending.end() || front->get() == answered || (*front)->type != type) {
        return;
    }
    Sending& other = **front;
    if (answered != nullptr && answered->wait && overlay->holds(answered->wait.get())) {
        overlay->swapPlaces(answered->wait.get(), other.wait.get());
    } else {
        // The reply is not the front one's: its failure (a late refusal of a question given up) is not shown as that.
        // It goes on with the time that it had left, as if it had stood all along.
        overlay->quietenFront();
        openWait(*overlay, other, other.wait->showFailure, overlay->frontSecondsLeft());
    }
}

void NewSendHandler::giveUp(uint64_t ticket, Loss loss) {
    NewSendHandler* self = getInstance();
    if (Sending* request = self->order_.find(ticket);
        request && SendingOrder::advanceSending(*request, SendingEvent::gaveUp)) {
        self->tellUnanswered(*request, loss);
    }
}

void NewSendHandler::tellUnanswered(Sending& request, Loss loss) {
    request.toldUnanswered = true;
    order_.noteLeft(request);
    listeners_.tellUnanswered(request, loss);
}

void NewSendHandler::outliveAsker(NormalNetMsg* message) {
    if (Sending* latest = getInstance()->order_.latestOf(message)) {
        latest->outlivesAsker = true;
    }
}

void NewSendHandler::askedForItself(NormalNetMsg* message) {
    Sending* latest = getInstance()->order_.latestOf(message);
    if (latest == nullptr || !latest->wait) {
        return;
    }
    latest->wait->forItself = true;
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->sayNothingWhenRunOut(latest->wait.get());
    }
}

void NewSendHandler::addNetMsgListener(NormalNetMsg* message, NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    self->listeners_.addToMessage(message, listener, self->order_.latestOf(message) != nullptr);
}

void NewSendHandler::addNetMsgListener(uint16_t responseId, NetMsgListener* listener) {
    getInstance()->listeners_.addToId(responseId, listener);
}

void NewSendHandler::removeNetMsgListener(NormalNetMsg* message, NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    self->leaveSendings([&] { self->listeners_.removeFromMessage(message, listener, self->order_.sendings()); });
}

void NewSendHandler::removeNetMsgListener(uint16_t responseId, NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    self->leaveSendings([&] { self->listeners_.removeFromId(responseId, listener, self->order_.sendings()); });
}

void NewSendHandler::joinEverySending(uint16_t requestType, NetMsgListener* listener) {
    getInstance()->listeners_.addJoiner(requestType, listener);
}

void NewSendHandler::removeNetMsgListener(NetMsgListener* listener) {
    NewSendHandler* self = getInstance();
    self->listeners_.removeFromIds(listener);
    self->leaveSendings([&] { self->listeners_.removeFromMessages(listener, self->order_.sendings()); });
}

void NewSendHandler::removeAllNetMsgListener() {
    NewSendHandler* self = getInstance();
    self->leaveSendings([&] { self->listeners_.clearUnderWay(self->order_.sendings()); });
    self->listeners_.clearIds();
}

void NewSendHandler::leaveSendings(const std::function<void()>& remove) {
    // A sending whose every listener left (a window that closed, taking its question with it) keeps its place, so that
    // its reply goes nowhere else, but nobody waits for it: no spinner stays over a screen without its window.
    std::vector<uint64_t> heard;
    for (const auto& request : order_.sendings()) {
        if (request->wait && !request->outlivesAsker && !request->listeners().empty()) {
            heard.push_back(request->ticket);
        }
    }
    remove();
    for (const uint64_t ticket : heard) {
        if (Sending* request = order_.find(ticket); request && request->listeners().empty()) {
            endWait(*request);
            order_.noteAskerWent(*request);
        }
    }
}

void NewSendHandler::endWait(const Sending& request) {
    if (TopMessage* overlay = TopMessage::existing(); overlay && request.wait) {
        overlay->dropWaits(request.wait.get());
    }
}

bool NewSendHandler::isJoining() {
    return getInstance()->listeners_.isJoining();
}

bool NewSendHandler::mayStillAnswer(const Sending& request) {
    // A later sending of its type answered means its own reply was lost: the server answers a type in order.
    return request.link == currentLink() && !request.passedBy &&
           (request.state == SendingState::asked || request.state == SendingState::askedReplyMayBeTaken ||
            request.state == SendingState::givenUp);
}

bool NewSendHandler::isUntoldLostPurchase(const Sending& request, uint64_t mark) {
    return request.ticket < mark && request.purchase != 0 && request.toldUnanswered && !request.outcomeTold &&
           !request.lateWordOwed;
}

void NewSendHandler::lostPurchasesTold(uint64_t mark, bool shownCarriedOut) {
    for (const auto& request : getInstance()->order_.sendings()) {
        // One whose word is owed was told before this, and what was shown carried out now is another purchase.
        const bool told = shownCarriedOut && !request->lateWordOwed;
        if (request->ticket < mark && request->purchase != 0 && request->toldUnanswered &&
            (told || !mayStillAnswer(*request))) {
            request->outcomeTold = true;
        }
    }
}

bool NewSendHandler::lostStandBefore(uint64_t mark) {
    return std::ranges::any_of(getInstance()->order_.sendings(), [&](const auto& request) {
        return isUntoldLostPurchase(*request, mark) && mayStillAnswer(*request);
    });
}

void NewSendHandler::owesLateWord(uint64_t mark) {
    for (const auto& request : getInstance()->order_.sendings()) {
        if (isUntoldLostPurchase(*request, mark) && mayStillAnswer(*request)) {
            request->lateWordOwed = true;
        }
    }
}

uint64_t NewSendHandler::sendingMark() {
    return getInstance()->order_.nextTicket();
}

bool NewSendHandler::statesSince(const NormalNetMsg* message, uint64_t mark, StatementShows shows) {
    NewSendHandler* self = getInstance();
    const MessageListeners::Delivery* delivery = self->listeners_.findDelivery(message);
    if (delivery == nullptr || (delivery->ticket != 0 && delivery->ticket < mark)) {
        return false;
    }
    if (shows != StatementShows::noChange) {
        return true;
    }
    // Made after the sending was asked, it may still have been made before the server carried it out.
    const Sending* sending = self->order_.find(mark);
    return sending == nullptr || !mayStillAnswer(*sending);
}

bool NewSendHandler::isAgedOut(const NormalNetMsg* request) {
    const MessageListeners::Delivery* delivery = getInstance()->listeners_.findDelivery(request);
    return delivery != nullptr && delivery->loss == Loss::agedOut;
}

bool NewSendHandler::isToldByWait(const NormalNetMsg* request) {
    const MessageListeners::Delivery* delivery = getInstance()->listeners_.findDelivery(request);
    return delivery != nullptr && delivery->loss == Loss::waitRanOut;
}

bool NewSendHandler::isDroppedForReconnect(const NormalNetMsg* request) {
    const MessageListeners::Delivery* delivery = getInstance()->listeners_.findDelivery(request);
    return delivery != nullptr && delivery->loss == Loss::linkEnded;
}

uint32_t NewSendHandler::currentLink() {
    const SocketController* link = SocketController::getCurrent();
    return link != nullptr ? link->getLink() : 0;
}

bool NewSendHandler::isUnderWay(uint16_t requestType) {
    return getInstance()->order_.isUnderWay(requestType, currentLink());
}

NormalNetMsg* NewSendHandler::latestUnderWay(uint16_t requestType) {
    return getInstance()->order_.latestUnderWay(requestType, currentLink());
}

size_t NewSendHandler::heldSendings() {
    return getInstance()->order_.sendings().size();
}

void NewSendHandler::addPackageListener(uint16_t type, NetPackageListener* listener) {
    getInstance()->listeners_.addPackageListener(type, listener);
}

void NewSendHandler::removePackageListener(uint16_t type, NetPackageListener* listener) {
    getInstance()->listeners_.removePackageListener(type, listener);
}

void NewSendHandler::removePackageListener(NetPackageListener* listener) {
    getInstance()->listeners_.removePackageListener(listener);
}

std::vector<std::type_index> NewSendHandler::listenerTypes() {
    const NewSendHandler* instance = RunSession::existing<NewSendHandler>(RunStore::dispatcher);
    if (instance == nullptr) {
        return {};
    }
    return instance->listeners_.types(instance->order_.sendings());
}

void NewSendHandler::addCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function,
                                 bool removeAfterCall) {
    getInstance()->listeners_.addCallBack(responseId, target, function, removeAfterCall);
}

void NewSendHandler::removeCallBack(engine::Object* target) {
    getInstance()->listeners_.removeCallBack(target);
}

void NewSendHandler::removeCallBack(uint16_t responseId, engine::Object* target, SEL_NetMessageNotify function) {
    getInstance()->listeners_.removeCallBack(responseId, target, function);
}

NormalNetMsg* NewSendHandler::checkNTType(uint16_t type) {
    return PushedMessage::create(type);
}

void NewSendHandler::checkPackages(NetPackage* package, float) {
    NewSendHandler* self = getInstance();
    self->endOtherLinks();
    self->tellDroppedByTheBound();
    const uint16_t type = package->getType();
    self->listeners_.showPackage(*package);

    SendingOrder::Taken taken = self->order_.take(*package);
    std::unique_ptr<Sending>& request = taken.sending;
    // The player was told that the server's word on this purchase is to come: this is it, whether or not whoever asked
    // is still there, or still holds its message (one that it kept, and let go as it closed).
    const uint16_t lateWord = request && request->toldUnanswered && taken.ownListenersHear ? request->purchase : 0;
    const bool lateWordOwed = lateWord != 0 && request->lateWordOwed;
    if (request && request->message == nullptr) {
        // The reply of a sending whose message is gone: it answers nobody under way, as a stale one does.
        request.reset();
    }
    if (request) {
        if (!taken.ownListenersHear) {
            // Not even the listeners of a message that its owner keeps hear it.
            request->earlierListeners = std::make_unique<OwnListeners>();
        }
        self->keepWaiting(type, request.get());
        if (TopMessage* overlay = TopMessage::existing(); overlay && request->wait) {
            // Before the asker hears it, which may warn anew: what it was told of its earlier question is past.
            overlay->withdrawWarningAbout(request->wait->asker(), request->wait->askedAt);
        }
        const engine::Ref<NormalNetMsg> keepAlive(request->message);
        const uint64_t answered = request->answersTicket != 0 ? request->answersTicket : request->ticket;
        self->listeners_.deliver(request->message, package, request->listeners(), answered);
        if (lateWord != 0) {
            PurchaseOutcome::answeredLate(lateWord, package->getResult() == 0, lateWordOwed);
        }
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
        if (lateWord != 0) {
            PurchaseOutcome::answeredLate(lateWord, package->getResult() == 0, lateWordOwed);
        }
    }
}

void NewSendHandler::processNetMsg(NormalNetMsg* message, NetPackage* package) {
    if (message != nullptr) {
        const engine::Ref<NormalNetMsg> keepAlive(message);
        listeners_.deliver(message, package, message->listeners_);
    }
}

void NewSendHandler::doCallBack(NormalNetMsg* message) {
    listeners_.doCallBack(message);
}

void NewSendHandler::checkNetMsgTimeout(float frameTime) {
    NewSendHandler* self = getInstance();
    self->endOtherLinks();
    self->tellDroppedByTheBound();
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
    for (const auto& request : order_.sendings()) {
        request->secondsUnderWay += seconds;
        SendingWait* wait = request->wait.get();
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
    constexpr int kLongest = SendingOrder::kLongestWaitSeconds;
    order_.age(static_cast<int>(seconds));
    // One that its owner keeps stays, and its reply is still taken if it comes, but nobody should wait for it any more.
    std::vector<uint64_t> kept;
    for (const auto& request : order_.sendings()) {
        if (request->ages() && request->message && !request->message->isAutoRelease() &&
            request->waitedSeconds > kLongest) {
            kept.push_back(request->ticket);
        }
    }
    for (const uint64_t ticket : kept) {
        giveUp(ticket, Loss::agedOut);
    }
    dropPending(
        [&](const Sending& request) {
            const bool owned = request.message == nullptr || request.message->isAutoRelease() ||
                               request.state == SendingState::takenToBeAnswered;
            return request.ages() && owned && request.waitedSeconds > kLongest;
        },
        true, Loss::agedOut);
}

void NewSendHandler::cleanNetMsg(uint16_t responseId) {
    NewSendHandler* self = getInstance();
    self->order_.forgetDroppedPlaces([&](uint32_t, uint16_t type) { return type == responseId; });
    self->dropPending([&](const Sending& request) { return request.type == responseId; }, true, Loss::quiet);
}

void NewSendHandler::cleanAllNetMsg() {
    NewSendHandler* self = getInstance();
    // The link ends here: what is asked from now on is written on a new one, and whatever was asked before goes. Those
    // that the bound dropped are told with it, once it has changed, as lost with their link.
    if (SocketController* link = SocketController::getCurrent()) {
        link->beginLink();
        self->endOtherLinks();
        self->tellDroppedByTheBound();
    } else {
        std::vector<Dropped> dropped = std::exchange(self->droppedByTheBound_, {});
        self->order_.forgetDroppedPlaces([](uint32_t, uint16_t) { return true; });
        self->dropPending([](const Sending&) { return true; }, true, Loss::linkEnded);
        self->settle(std::move(dropped), true, Loss::linkEnded);
    }
}

void NewSendHandler::endOtherLinks() {
    const uint32_t link = currentLink();
    order_.forgetDroppedPlaces([&](uint32_t placeLink, uint16_t) { return placeLink != link; });
    if (std::ranges::any_of(order_.sendings(), [&](const auto& request) { return request->link != link; })) {
        dropPending([&](const Sending& request) { return request.link != link; }, true, Loss::linkEnded);
    }
}

void NewSendHandler::dropPending(const std::function<bool(const Sending&)>& matches, bool tell, Loss loss) {
    settle(holdDropped(order_.drop(matches)), tell, loss);
}

std::vector<NewSendHandler::Dropped> NewSendHandler::holdDropped(std::vector<SendingOrder::Dropped> taken) {
    std::vector<Dropped> dropped;
    for (SendingOrder::Dropped& entry : taken) {
        NormalNetMsg* message = entry.request->message;
        dropped.push_back(
            {std::move(entry.request), message, message != nullptr && message->isAutoRelease(), entry.unsettled});
    }
    // Until each is told, a listener that goes meanwhile (closed by another's news) must still find its way off them.
    // Nobody waits for them any more: their waits end now, and whoever asked says so.
    for (const Dropped& entry : dropped) {
        listeners_.holdUntilTold(entry.request.get());
        endWait(*entry.request);
    }
    return dropped;
}

void NewSendHandler::settle(std::vector<Dropped> dropped, bool tell, Loss loss) {
    for (Dropped& entry : dropped) {
        if (tell && entry.unsettled && entry.message != nullptr) {
            tellUnanswered(*entry.request, loss);
        }
        listeners_.told(entry.request.get());
    }
    for (Dropped& entry : dropped) {
        if (NormalNetMsg* message = entry.message; message != nullptr && entry.owned) {
            message->release();
        }
    }
}

}  // namespace velora
