#include "velorasoft/core/net/NetWork.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/net/TcpSocket.h"

namespace vl {
namespace {

using namespace std::chrono_literals;

/// The longest wait of one pass of the receive thread, and so the pause between two connect attempts.
constexpr std::chrono::milliseconds kPassWait = 1s;
constexpr uint32_t kReadChunk = 4096;
/// The most that one read takes from the socket ahead of the message at hand.
constexpr uint32_t kReadAhead = 64 * 1024;
constexpr size_t kMaxErrorLength = 1023;
/// The nodes kept for reuse, at most, and the largest message whose node is kept: with the records of each node and its
/// block, about 1.8 MB at the most, and enough for the messages of several reads to be on their way to the user at
/// once.
constexpr size_t kSpareNodes = 4096;
constexpr uint32_t kLargestSpareNode = 256;

std::atomic<int64_t> totalSendBytes = 0;
std::atomic<int64_t> totalRecvBytes = 0;
std::atomic<int64_t> receivePasses = 0;
std::atomic<int64_t> sendPasses = 0;
std::atomic<int> recvThreadWait = 10;
std::atomic<int> sendThreadWait = 10;
std::mutex errorMutex;
std::string errorMessage;

void yieldFor(int microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(std::max(microseconds, 1)));
}

std::string hostNameIn(std::string_view address) {
    constexpr size_t kSchemeLength = std::string_view("http://").size();
    if (address.find("://") != std::string_view::npos) {
        address.remove_prefix(std::min(kSchemeLength, address.size()));
    }
    return std::string(address.substr(0, address.find('/')));
}

}  // namespace

// The owner's side

std::unique_ptr<NetWork> NetWork::create(const std::string& host, uint16_t port) {
    std::unique_ptr<NetWork> client(new NetWork);
    return client->init(host, port) ? std::move(client) : nullptr;
}

NetWork::NetWork() : socket_(std::make_unique<TcpSocket>()) {}

NetWork::~NetWork() {
    waitSocketClosed();
}

bool NetWork::init(const std::string& host, uint16_t port) {
    hostName_ = hostNameIn(host);
    port_ = port;
    return creatSocketAndSetSockOpt();
}

bool NetWork::creatSocketAndSetSockOpt() {
    if (!socket_->open()) {
        engine::logWarning("Create socketFD fail.");
        return false;
    }
    return true;
}

void NetWork::waitSocketClosed() {
    if (receiveThread_.joinable()) {
        closeNetWork();
        receiveThread_.join();
    }
}

void NetWork::startConnect() {
    waitSocketClosed();
    socket_->clearInterrupt();
    event_ = tENetEvent::Idle;
    setCurEvent(tENetEvent::Connect);
    receiveThread_ = std::thread(&NetWork::runReceiveThread, this);
}

void NetWork::setCurEvent(tENetEvent event) {
    {
        std::scoped_lock lock(eventMutex_);
        if (isClosing()) {
            return;
        }
        event_ = event;
        if (isClosing()) {
            socket_->interrupt();
        }
    }
    engine::log("set event %d", static_cast<int>(event));
}

int NetWork::getSocketFD() const {
    return socket_->descriptor();
}

void NetWork::addSendNode(engine::Ref<NetMemNode> node) {
    if (!node) {
        return;
    }
    std::scoped_lock lock(writeMutex_);
    sendQueue_.push_back(std::move(node));
    sendStalled_ = false;
    sendWake_.notify_one();
}

void NetWork::sendDataToHost(const void* data, uint32_t length) {
    auto node = NetMemNode::memNodeWithSize(length);
    node->pushNodeData(data, length);
    addSendNode(std::move(node));
}

engine::Ref<NetMemNode> NetWork::getRecvNode() {
    std::scoped_lock lock(readMutex_);
    if (receiveQueue_.empty()) {
        return nullptr;
    }
    engine::Ref<NetMemNode> node = std::move(receiveQueue_.front());
    receiveQueue_.pop_front();
    return node;
}

void NetWork::takeRecvNodes(std::vector<engine::Ref<NetMemNode>>& nodes) {
    std::scoped_lock lock(readMutex_);
    std::ranges::move(receiveQueue_, std::back_inserter(nodes));
    receiveQueue_.clear();
}

void NetWork::cleanWriteQueue() {
    std::scoped_lock lock(writeMutex_);
    sendQueue_.clear();
}

void NetWork::cleanReadQueue() {
    std::scoped_lock lock(readMutex_);
    receiveQueue_.clear();
}

size_t NetWork::getWirteBufQueueSize() const {
    std::scoped_lock lock(writeMutex_);
    return sendQueue_.size();
}

size_t NetWork::getReadBufQueueSize() const {
    std::scoped_lock lock(readMutex_);
    return receiveQueue_.size();
}

float NetWork::getCurPackRecved(int* got, int* total) const {
    const int received = static_cast<int>(messageReceived_);
    const int expected = static_cast<int>(messageExpected_);
    if (got) {
        *got = received;
    }
    if (total) {
        *total = expected;
    }
    return expected == 0 ? 0 : static_cast<float>(received) / static_cast<float>(expected);
}

void NetWork::setCBFunction(EventFunction connected, EventFunction received, FailFunction failed) {
    connectedFunction_ = std::move(connected);
    receivedFunction_ = std::move(received);
    failFunction_ = std::move(failed);
}

void NetWork::setExcepConncetCount(int16_t maximum, bool onlyWithData) {
    reconnectMaximum_ = maximum;
    reconnectOnlyWithData_ = onlyWithData;
}

bool NetWork::isExcepReconnect() const {
    if (reconnectMaximum_ <= 0 || (reconnectOnlyWithData_ && getWirteBufQueueSize() == 0)) {
        return false;
    }
    engine::log("Check exception reconnect OK!");
    return true;
}

int NetWork::getFailEvent(int readResult) {
    if (readResult == 0) {
        return kClosedByPeer;
    }
    return readResult == -1 ? kReadError : 0;
}

int64_t NetWork::getTotalSendBytes() {
    return totalSendBytes;
}

int64_t NetWork::getTotalRecvBytes() {
    return totalRecvBytes;
}

int64_t NetWork::getThreadReciveTick() {
    return receivePasses;
}

int64_t NetWork::getThreadSendTick() {
    return sendPasses;
}

// The receive thread. It owns the socket, and the send thread for as long as a connection lasts.

void NetWork::runReceiveThread() {
    engine::log("***************************Start Pthread!");
    while (!isClosing()) {
        ++receivePasses;
        waitEveryEventUpdate();
        if (event_ != tENetEvent::Idle && !isClosing() && (connected_ || connectToHost())) {
            setCurEvent(tENetEvent::Idle);
        }
        if (!connected_) {
            socket_->pause(kPassWait);
            continue;
        }
        if (NetWorkListener* listener = listener_) {
            listener->waitRecvUpdate(this);
        }
        // Bytes that an earlier read took ahead are the stream's next; the socket is asked once they are used up.
        if (readAhead() > 0 || socket_->waitReadable(kPassWait)) {
            recvManage();
        } else {
            yieldFor(recvThreadWait);
        }
    }
    stopSendThread();
    socket_->close();
    engine::log("Close network----------------");
    engine::log("***************************end pthread!");
}

bool NetWork::connectToHost() {
    const bool resolved = socket_->resolve(hostName_, port_);
    const bool reached = resolved && creatSocketAndSetSockOpt() && socket_->connect();
    if (isClosing()) {
        return false;
    }
    if (!resolved) {
        engine::log("no name associated with %s", hostName_.c_str());
    }
    if (!reached) {
        connectFailed();
        return false;
    }
    connected_ = true;
    reconnectCount_ = 0;
    aheadBegin_ = aheadEnd_ = 0;  // nothing of an earlier connection leads the new stream
    engine::log("Connect to host . History: %d", ++connectHistory_);
    sendThread_ = std::thread(&NetWork::runSendThread, this);
    successNotify(connectedFunction_, &NetWorkListener::connectSuccess);
    return true;
}

void NetWork::connectFailed() {
    // The game tells the player once it gives up; each try is a developer's to follow in the log.
    engine::log("Connect to host fail.Address:%s History: %d", hostName_.c_str(), connectHistory_.load());
    const auto now = std::chrono::steady_clock::now();
    if (event_ == tENetEvent::Connect) {
        firstFailure_ = now;
        setCurEvent(tENetEvent::ConnectRetry);
    }
    const bool reconnecting = event_ == tENetEvent::ExceptionReconnect;
    if (reconnecting ? ++reconnectCount_ >= reconnectMaximum_
                     : now - firstFailure_ >= std::chrono::seconds(connectTimeOut_)) {
        setCurEvent(tENetEvent::Idle);
        failNotify(reconnecting ? kReconnectsUsedUp : kConnectFailed);
    }
}

void NetWork::recvManage() {
    // The messages that the read-ahead holds whole are split from it in this pass too, and handed over together, so
    // that the user takes a read's messages at once. A read of the socket happens only for the first one, while none
    // waits to be handed over, so that what preceded a failure is always handed over before it is told. A close from
    // a call ends the pass as it would end the next one: a long message whose first part was told still comes whole,
    // and what follows stays unread.
    do {
        messageReceived_ = 0;
        messageExpected_ = 0;
        engine::Ref<NetMemNode> node = recvHead();
        while (node) {
            const bool filled = fill(*node);
            ++recvNodeHistory_;
            if (!filled) {
                return;
            }
            const uint32_t missing = messageExpected_ - messageReceived_;
            node->setIsLastNode(missing == 0);
            if (missing == 0 && node->getIsFullNode()) {
                arrived_.push_back(std::move(node));
                break;
            }
            // A part of a long message is handed over as soon as it has come.
            engine::Ref<NetMemNode> next;
            if (missing > 0) {
                next = NetMemNode::memNodeWithSize(nodeSizeFor(missing));
                next->setFullNode(false);
                next->setId(static_cast<int16_t>(node->getId() + 1));
            }
            arrived_.push_back(std::exchange(node, next));
            if (!handOverArrived()) {
                return;  // closed before this message was told of
            }
        }
    } while (!isClosing() && holdsWholeMessage());
    handOverArrived();
}

bool NetWork::holdsWholeMessage() {
    const auto headLength = static_cast<uint32_t>(std::max<int>(headLength_, 0));
    if (readAhead() < headLength || headLength == 0) {
        return false;
    }
    return readAhead() >= std::max(messageLength(&ahead_[aheadBegin_]), headLength);
}

uint32_t NetWork::messageLength(const uint8_t* head) const {
    if (lengthFunction_) {
        return lengthFunction_(head);
    }
    NetWorkListener* listener = listener_;
    return listener ? listener->getRecvLength(head) : 0;
}

bool NetWork::handOverArrived() {
    if (arrived_.empty()) {
        return true;
    }
    const size_t count = arrived_.size();
    {
        std::scoped_lock lock(readMutex_);
        std::ranges::move(arrived_, std::back_inserter(receiveQueue_));
    }
    arrived_.clear();
    for (size_t told = 0; told < count;) {
        successNotify(receivedFunction_, &NetWorkListener::recivedSuccess);
        if (++told < count && isClosing()) {
            // Closed from a call: the rest of the read stays unread, as if the close had come before it. Those not
            // told of are the last ones queued, unless the user has already taken them.
            std::scoped_lock lock(readMutex_);
            receiveQueue_.resize(receiveQueue_.size() - std::min(count - told, receiveQueue_.size()));
            return false;
        }
    }
    return true;
}

engine::Ref<NetMemNode> NetWork::nodeOfSize(uint32_t size) {
    if (size > kLargestSpareNode) {
        return NetMemNode::memNodeWithSize(size);
    }
    if (!spareNodes_.empty()) {
        const engine::Ref<NetMemNode>& oldest = spareNodes_.front();
        if (oldest->isSoleReference() && oldest->getMemNodeBytes()->isSoleReference()) {
            engine::Ref<NetMemNode> node = std::move(spareNodes_.front());
            spareNodes_.pop_front();
            node->reuse(size);
            spareNodes_.push_back(node);
            return node;
        }
    }
    engine::Ref<NetMemNode> node = NetMemNode::memNodeWithSize(size);
    if (spareNodes_.size() < kSpareNodes) {
        spareNodes_.push_back(node);
        spareNodeCount_.store(static_cast<uint32_t>(spareNodes_.size()), std::memory_order_relaxed);
    }
    return node;
}

uint32_t NetWork::nodeSizeFor(uint32_t length) const {
    const int maximum = maxRecvSize_;
    return maximum > 0 ? std::min<uint32_t>(length, maximum) : length;
}

engine::Ref<NetMemNode> NetWork::recvHead() {
    head_.resize(std::max<int>(headLength_, 0));
    const std::span<uint8_t> head(head_);
    if (readAhead() > 0 && readAhead() < head.size()) {
        topUpReadAhead();
    }
    const int got = completeHead(head, take(head.data(), head.size(), head.size()));
    if (got <= 0) {
        readFailed(got);
        return nullptr;
    }
    const uint32_t length = std::max<uint32_t>(messageLength(head.data()), got);

    auto node = nodeOfSize(std::max<uint32_t>(nodeSizeFor(length), got));
    node->setFullNode(node->getTotalSize() == length);
    node->pushNodeData(head.data(), got);
    node->setHeadLength(static_cast<int16_t>(got));
    messageExpected_ = length;
    messageReceived_ = got;
    return node;
}

int NetWork::completeHead(std::span<uint8_t> head, int got) {
    const int length = static_cast<int>(head.size());
    if (got > 0 && got < length && !tryWholeHead_) {
        NetWorkListener* listener = listener_;
        return listener ? std::min(listener->tryRecvAllHeadFail(this, head.data(), got), length) : 0;
    }
    while (got > 0 && got < length) {
        const int more = take(&head[got], length - got, length - got);
        got = more > 0 ? got + more : more;
    }
    return got;
}

bool NetWork::fill(NetMemNode& node) {
    while (node.getUsedSize() < node.getTotalSize()) {
        const uint32_t missing = node.getTotalSize() - node.getUsedSize();
        const int got =
            take(node.getOffetPointbyHead(node.getCurWritePointOffet()), std::min(kReadChunk, missing), missing);
        if (got <= 0) {
            readFailed(got);
            return false;
        }
        node.pushUsedInfo(got);
        messageReceived_ += got;
    }
    return true;
}

int NetWork::take(uint8_t* buffer, uint32_t count, uint32_t missing) {
    if (readAhead() == 0) {
        // The rest of a large message is read straight into its node; a small one comes with what follows it.
        if (missing >= kReadAhead / 2) {
            return receive(buffer, count);
        }
        ahead_.resize(kReadAhead);
        const int got = receive(ahead_.data(), kReadAhead);
        if (got <= 0) {
            return got;
        }
        aheadBegin_ = 0;
        aheadEnd_ = static_cast<uint32_t>(got);
    }
    const uint32_t given = std::min(count, readAhead());
    std::copy_n(&ahead_[aheadBegin_], given, buffer);
    aheadBegin_ += given;
    return static_cast<int>(given);
}

void NetWork::topUpReadAhead() {
    const uint32_t kept = readAhead();
    std::copy(ahead_.begin() + aheadBegin_, ahead_.begin() + aheadEnd_, ahead_.begin());
    aheadBegin_ = 0;
    aheadEnd_ = kept;
    // Only what is there: a head that the peer really sent short stays short, as it would have in one read.
    const uint32_t waiting = std::min<size_t>(socket_->waiting(), kReadAhead - kept);
    if (const int got = waiting > 0 ? receive(&ahead_[kept], waiting) : 0; got > 0) {
        aheadEnd_ += static_cast<uint32_t>(got);
    }
}

int NetWork::receive(uint8_t* buffer, uint32_t count) {
    const int got = isClosing() ? -1 : socket_->receive(buffer, count);
    totalRecvBytes += std::max(got, 0);
    return got;
}

void NetWork::readFailed(int readResult) {
    if (isClosing()) {
        return;
    }
    setCurEvent(isExcepReconnect() ? tENetEvent::ExceptionReconnect : tENetEvent::Close);
    socket_->shutDown();
    stopSendThread();
    failNotify(getFailEvent(readResult));
}

// The send thread

void NetWork::runSendThread() {
    engine::log("***************************Start send pthread!");
    engine::Ref<NetMemNode> node;
    uint32_t sent = 0;  // of that node, so that a stalled write goes on where it stopped
    std::unique_lock lock(writeMutex_);
    sendStalled_ = false;
    const auto canSend = [this] { return !sendQueue_.empty() && !sendStalled_; };
    while (true) {
        sendWake_.wait(lock, [&] { return canSend() || !connected_; });
        // A closing connection still takes what it can without waiting: the last message is often a goodbye.
        if (!canSend()) {
            break;
        }
        if (node != sendQueue_.front()) {
            node = sendQueue_.front();
            sent = 0;
        }
        lock.unlock();
        ++sendPasses;
        const bool done = sendManage(*node, sent);
        yieldFor(sendThreadWait);
        lock.lock();
        sendStalled_ = !done;
        if (done && !sendQueue_.empty() && sendQueue_.front() == node) {
            sendQueue_.pop_front();
            node = nullptr;
        }
    }
    lock.unlock();
    engine::log("***************************End of send pthread!");
}

bool NetWork::sendManage(NetMemNode& node, uint32_t& sent) {
    const uint32_t size = std::min(node.getUsedSize(), node.getTotalSize());
    while (sent < size) {
        const int count = socket_->send(node.getHead() + sent, size - sent);
        if (count <= 0) {
            if (event_ != tENetEvent::Close && event_ != tENetEvent::ExceptionReconnect) {
                failNotify(kSendFailed);
                engine::logWarning("Send fail");
            }
            return false;
        }
        sent += count;
        totalSendBytes += count;
    }
    node.popUsedInfo(size);
    return true;
}

void NetWork::stopSendThread() {
    {
        std::scoped_lock lock(writeMutex_);
        connected_ = false;
        sendWake_.notify_one();
    }
    if (sendThread_.joinable()) {
        sendThread_.join();
    }
}

// Notifications

void NetWork::successNotify(const EventFunction& function, void (NetWorkListener::*method)(NetWork*)) {
    if (function) {
        function(this);
    } else if (NetWorkListener* listener = listener_) {
        (listener->*method)(this);
    }
}

void NetWork::failNotify(int code) {
    if (failFunction_) {
        failFunction_(code);
    } else if (NetWorkListener* listener = listener_) {
        listener->workFailed(this, code);
    }
}

void NetWork::waitEveryEventUpdate() {
    if (NetWorkListener* listener = listener_; listener && notifyWait_) {
        listener->waitUpdate(this, event_);
    }
}

void NetWorkManage::setRecvThreadWaitTime(int microseconds) {
    recvThreadWait = microseconds;
}

int NetWorkManage::getRecvThreadWaitTime() {
    return recvThreadWait;
}

void NetWorkManage::setSendThreadWaitTime(int microseconds) {
    sendThreadWait = microseconds;
}

int NetWorkManage::getSendThreadWaitTime() {
    return sendThreadWait;
}

void NetWorkManage::setErrorMsg(std::string_view text) {
    std::scoped_lock lock(errorMutex);
    errorMessage = text.substr(0, kMaxErrorLength);
}

std::string NetWorkManage::getErrorMsg() {
    std::scoped_lock lock(errorMutex);
    return errorMessage;
}

}  // namespace vl
