#include "Classes/net/SocketController.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/io/ByteConvert.h"

namespace velora {
namespace {

constexpr uint8_t kProtocolVersion = 2;
constexpr uint32_t kMaxOutstandingPings = 2;

/// The controllers that live, the latest last: the latest is the current one, and when it goes the one before it is
/// current again.
std::vector<SocketController*> liveControllers;

/// The last link number handed out, by any controller.
std::atomic<uint32_t> lastLink = 0;

void sendPreamble(vl::NetWork& connection, uint32_t serverId) {
    std::array<uint8_t, 6> preamble{};
    vl::ConvertU32ToBytes(serverId, &preamble[2]);
    connection.sendDataToHost(preamble.data(), preamble.size());
}

}  // namespace

SocketController::SocketController() : pool_(PackagePool::create()), link_(++lastLink) {
    liveControllers.push_back(this);
}

SocketController::~SocketController() {
    closeCurrentConnect();
    clearDataCollection();
    pool_->close();
    std::erase(liveControllers, this);
}

SocketController* SocketController::getCurrent() {
    return liveControllers.empty() ? nullptr : liveControllers.back();
}

void SocketController::send(uint16_t type, std::unique_ptr<NetPackage> package) {
    SocketController* currentController = getCurrent();
    if (currentController == nullptr) {
        engine::log("Request 0x%x is dropped: there is no socket controller", type);
        return;
    }
    currentController->fileHead(type, std::move(package));
}

void SocketController::connect(const std::string& host, uint16_t port, uint32_t serverId) {
    closeCurrentConnect();
    // What was sent before is cleared from the queue below, and what was asked on the last connection is not answered
    // on this one.
    beginLink();
    serverId_ = serverId;
    // Cleared before the threads start, or a quick failure would be erased.
    connectFailed_ = false;
    givenUp_ = false;
    connection_ = vl::NetWork::create(host, port);
    if (!connection_) {
        return;
    }
    clearDataCollection();
    receivedCount_ = 0;
    connection_->setRecvPackHeadLength(NetPackage::kResponseHeadSize);
    connection_->setListener(this);
    connection_->startConnect();
}

void SocketController::reConnect(const std::string& host, uint16_t port, uint32_t serverId) {
    connect(host, port, serverId);
}

void SocketController::closeCurrentConnect() {
    // Destroyed after the lock is given up: that joins the threads, which may be waiting for it.
    std::unique_ptr<vl::NetWork> closing;
    const std::scoped_lock lock(outgoingMutex_);
    connected_ = false;
    closing = std::move(connection_);
}

void SocketController::beginLink() {
    link_ = ++lastLink;
}

void SocketController::fileHead(uint16_t type, std::unique_ptr<NetPackage> package) {
    package->setType(type);
    package->setPriority(0);
    package->setVersion(kProtocolVersion);
    package->setFlag(0);
    package->setId(roleId_);
    sendPacket(std::move(package));
}

void SocketController::sendPacket(std::unique_ptr<NetPackage> package) {
    const std::scoped_lock lock(outgoingMutex_);
    outgoing_.push_back(std::move(package));
    flushOutgoing();
}

void SocketController::sendAllPackages() {
    if (connectFailed_) {
        closeCurrentConnect();
        return;
    }
    const std::scoped_lock lock(outgoingMutex_);
    flushOutgoing();
}

void SocketController::flushOutgoing() {
    if (!connected_ || !connection_) {
        return;
    }
    for (const auto& package : outgoing_) {
        package->addToNetWork(connection_.get());
    }
    outgoing_.clear();
}

void SocketController::sendPing() {
    if (!connected_) {
        return;
    }
    {
        const std::scoped_lock lock(pingMutex_);
        engine::log("ping num(%d)", outstandingPings_);
        if (outstandingPings_ > kMaxOutstandingPings) {
            engine::log("ping time out(%d)", outstandingPings_);
            connected_ = false;
            givenUp_ = true;
            closeResult_ = kTimedOut;
            outstandingPings_ = 0;
        }
        ++outstandingPings_;
    }
    fileHead(kPing, NetPackage::packWithAutoSize());
}

std::unique_ptr<NetPackage> SocketController::getPackage() {
    // Read before the queue: once the flag is seen, everything that preceded the failure is queued.
    const bool failed = connectFailed_;
    if (nextTaken_ == taken_.size()) {
        taken_.clear();
        nextTaken_ = 0;
        const std::scoped_lock lock(receivedMutex_);
        taken_.swap(received_);
    }
    // Read on a link that has ended: it answers nothing, and tells the next login nothing.
    while (nextTaken_ < taken_.size() && taken_[nextTaken_]->getLink() != link_) {
        taken_[nextTaken_++].reset();
    }
    if (nextTaken_ < taken_.size()) {
        if (!canGetPackage_) {
            return nullptr;
        }
        return std::move(taken_[nextTaken_++]);
    }
    if (failed) {
        closeCurrentConnect();
    }
    return nullptr;
}

SocketController::PackageQueue SocketController::getPackByType(uint16_t type) {
    PackageQueue copies;
    const auto copy = [&](const PackageList& packages, size_t from) {
        for (size_t i = from; i < packages.size(); ++i) {
            if (packages[i]->getType() == type) {
                copies.push_back(NetPackage::packWithPackage(packages[i].get()));
            }
        }
    };
    copy(taken_, nextTaken_);
    const std::scoped_lock lock(receivedMutex_);
    copy(received_, 0);
    return copies;
}

void SocketController::clearDataCollection() {
    {
        const std::scoped_lock lock(outgoingMutex_);
        outgoing_.clear();
    }
    taken_.clear();
    nextTaken_ = 0;
    const std::scoped_lock lock(receivedMutex_);
    received_.clear();
}

void SocketController::printPingInfo(FILE* file, NetPackage* package) {
    if (package->getType() != kPong) {
        return;
    }
    static int line = 0;
    ++line;
    pingTime_ = (static_cast<uint32_t>(engine::Clock::nowMicros()) - package->popU32()) / 1000;
    const std::tm now = engine::Clock::localTime();
    const std::string host = connection_ ? connection_->getHostName() : "";
    for (FILE* output : {file, stdout}) {
        if (output != nullptr) {
            std::fprintf(output, "%-5d %-2d:%-2d:%-2d Ping-[%-20s]-[%ums]\n", line, now.tm_hour, now.tm_min, now.tm_sec,
                         host.c_str(), pingTime_);
            std::fflush(output);
        }
    }
}

void SocketController::connectSuccess(vl::NetWork* connection) {
    {
        const std::scoped_lock lock(outgoingMutex_);
        if (connection == nullptr || connection != connection_.get()) {
            return;
        }
        closeResult_ = kConnected;
        sendPreamble(*connection, serverId_);
        connected_ = true;
        flushOutgoing();
    }
    {
        const std::scoped_lock lock(pingMutex_);
        outstandingPings_ = 0;
    }
    sendPing();
}

void SocketController::workFailed(vl::NetWork* connection, int code) {
    const std::scoped_lock lock(outgoingMutex_);
    if (connection != nullptr && connection != connection_.get()) {
        return;  // we are closing this one ourselves
    }
    connected_ = false;
    if (connection != nullptr) {
        closeResult_ = code;
    }
    connectFailed_ = true;
}

void SocketController::recivedSuccess(vl::NetWork* connection) {
    // Every node that the connection holds, usually the frames of one read: the first call takes them all, and those
    // that follow for the same frames find none.
    connection->takeRecvNodes(arrivedNodes_);
    if (arrivedNodes_.empty()) {
        return;
    }
    if (givenUp_) {
        // The link was given up, and the scene asks the player to reconnect or leave: a late reply answers nothing
        // now, and a pong brings back nothing. They are read, so that the connection does not choke, and dropped.
        receivedCount_ += static_cast<uint32_t>(arrivedNodes_.size());
        arrivedNodes_.clear();
        return;
    }
    for (const engine::Ref<vl::NetMemNode>& node : arrivedNodes_) {
        std::unique_ptr<NetPackage> package = pool_->take();
        package->initWithMemNode(node);
        package->setLink(link_);
        if (package->getType() == kPong) {
            const std::scoped_lock lock(pingMutex_);
            if (outstandingPings_ > 0) {
                --outstandingPings_;
            }
        }
        arrived_.push_back(std::move(package));
    }
    arrivedNodes_.clear();
    const std::scoped_lock lock(receivedMutex_);
    receivedCount_ += static_cast<uint32_t>(arrived_.size());
    std::ranges::move(arrived_, std::back_inserter(received_));
    arrived_.clear();
}

uint32_t SocketController::getRecvLength(const uint8_t* headBytes) {
    return NetPackage::getPackHeadLength(headBytes);
}

}  // namespace velora
