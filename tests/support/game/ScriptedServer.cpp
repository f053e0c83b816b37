/*
 * Plays the game server on a loopback port for the client in the same process. A thread of its own
 * accepts the client, cuts its bytes into a preamble and frames, answers pings if told to and
 * queues the rest; the test's thread takes requests from that queue and sends replies. The mutex
 * guards the state they share, and `changed_` wakes a test that waits for it. A reply is first
 * awaited in the client's own queue and then delivered on the calling thread, so its effects show
 * when `reply` returns.
 */
#include "tests/support/game/ScriptedServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"

namespace rig {
namespace {

using velora::SocketController;

// Bounds each wait on `changed_`, so a silent client fails the test instead of hanging it.
constexpr std::chrono::seconds kPatience{15};
constexpr size_t kPreambleSize = 6;
constexpr size_t kHeadSize = 12;
constexpr uint16_t kPing = 0x1100;
constexpr uint16_t kPong = 0x1101;
/// Sent through the client behind its requests: once it arrives, so have they.
constexpr uint16_t kMarker = 0xFFFF;

std::string hex(uint16_t type) {
    return (testing::Message() << "0x" << std::hex << std::uppercase << type).GetString();
}

// The caller must have checked that `count` bytes are there.
Wire cutFront(std::vector<uint8_t>& bytes, size_t count) {
    const auto end = bytes.begin() + static_cast<ptrdiff_t>(count);
    Wire front(std::vector<uint8_t>(bytes.begin(), end));
    bytes.erase(bytes.begin(), end);
    return front;
}

}  // namespace

// Empties the client's queue on the calling thread. `NewSendHandler` sees just the packages that
// `NetHandler` does not take.
void pumpPackages() {
    while (const auto package = SocketController::getCurrent()->getPackage()) {
        if (!velora::NetHandler::instance()->checkPackages(package.get())) {
            velora::NewSendHandler::checkPackages(package.get());
        }
    }
}

ScriptedServer::ScriptedServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)), deliver_(pumpPackages) {
    // The port stays zero, so the system picks a free one, which `getsockname` reads back after
    // the bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_EQ(bind(listener_, generic, size), 0);
    EXPECT_EQ(listen(listener_, 4), 0);
    EXPECT_EQ(getsockname(listener_, generic, &size), 0);
    EXPECT_EQ(pipe(stopPipe_.data()), 0);
    port_ = ntohs(address.sin_port);
    // The thread starts last, as it polls the listener and the pipe at once.
    thread_ = std::thread(&ScriptedServer::serve, this);
}

ScriptedServer::~ScriptedServer() {
    // Closing the writing end wakes the poll through the reading end. The other descriptors are
    // closed after the join, when the thread can no longer use them.
    close(stopPipe_[1]);
    thread_.join();
    for (const int descriptor : {stopPipe_[0], listener_, client_}) {
        close(descriptor);
    }
}

void ScriptedServer::serve() {
    while (true) {
        // Only this thread changes `client_`, so it may read it unlocked.
        std::array<pollfd, 3> watched{{{stopPipe_[0], POLLIN, 0}, {client_, POLLIN, 0}, {listener_, POLLIN, 0}}};
        // Waits without a time limit and without the lock, so tests can work meanwhile. A negative
        // descriptor is ignored by `poll`, so -1 stands for no client.
        poll(watched.data(), watched.size(), -1);
        const std::scoped_lock lock(mutex_);
        if (watched[0].revents != 0) {
            return;
        }
        // The present client goes before a new one: its last bytes or its end are read before
        // `acceptClient` replaces it.
        if (watched[1].revents != 0) {
            receive();
        } else if (watched[2].revents != 0) {
            acceptClient();
        }
        changed_.notify_all();
    }
}

void ScriptedServer::acceptClient() {
    close(client_);
    client_ = accept(listener_, nullptr, nullptr);
    const int on = 1;
    setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Unfinished input and the counts belong to one connection and start again. Requests and
    // preambles already queued stay for the test to take.
    input_.clear();
    awaitsPreamble_ = true;
    framesSent_ = 0;
    pingsSeen_ = 0;
}

void ScriptedServer::receive() {
    std::array<uint8_t, 4096> chunk{};
    const ssize_t count = recv(client_, chunk.data(), chunk.size(), 0);
    // Zero is the client's orderly end and a negative count an error; both leave -1, which
    // `sendRaw` takes as no client.
    if (count <= 0) {
        close(std::exchange(client_, -1));
        return;
    }
    // Otherwise the client holds its next small frame back until the delayed acknowledgement of this one.
    const int on = 1;
    setsockopt(client_, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    input_.insert(input_.end(), chunk.begin(), chunk.begin() + count);
    if (awaitsPreamble_ && input_.size() >= kPreambleSize) {
        preambles_.push_back(cutFront(input_, kPreambleSize));
        awaitsPreamble_ = false;
    }
    cutFrames();
}

void ScriptedServer::cutFrames() {
    while (!awaitsPreamble_ && input_.size() >= kHeadSize) {
        // The length is little-endian and includes the head: bytes 0x14, 0x00 give 20, so 12 of
        // head and 8 of body. A smaller claim is raised to 12, or the subtraction below would wrap
        // around.
        const size_t length = std::max<size_t>(input_[0] | input_[1] << 8, kHeadSize);
        if (input_.size() < length) {
            return;
        }
        ClientFrame frame;
        frame.head = cutFront(input_, kHeadSize);
        frame.body = cutFront(input_, length - kHeadSize);
        frame.type = static_cast<uint16_t>(frame.head.numberAt(4, 2));
        frame.roleId = static_cast<uint32_t>(frame.head.numberAt(6, 4));
        frame.result = static_cast<uint8_t>(frame.head.numberAt(11, 1));
        // Pings are counted even when answered, as `expectConnection` waits for the first.
        // Unanswered ones are queued like other requests.
        pingsSeen_ += frame.type == kPing;
        if (frame.type == kPing && answersPings_) {
            write(serverFrame(kPong), 1);
        } else {
            requests_.push_back(std::move(frame));
        }
    }
}

// Callers hold the lock. Only a complete send counts, or `awaitQueued` would wait for frames that
// cannot arrive; `MSG_NOSIGNAL` turns a broken link into an error instead of a signal that ends
// the process.
void ScriptedServer::write(const Wire& bytes, uint32_t frames) {
    if (send(client_, bytes.bytes().data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        framesSent_ += frames;
    }
}

void ScriptedServer::setAnswersPings(bool answers) {
    const std::scoped_lock lock(mutex_);
    answersPings_ = answers;
}

void ScriptedServer::connectClient(uint32_t serverId) {
    SocketController::getCurrent()->reConnect("127.0.0.1", port_, serverId);
    expectConnection();
}

Wire ScriptedServer::expectConnection(Where where) {
    std::unique_lock lock(mutex_);
    // The first ping is the last thing that the client does on connecting.
    if (!changed_.wait_for(lock, kPatience, [&] { return !preambles_.empty() && pingsSeen_ > 0; })) {
        ADD_FAILURE_AT(where.file_name(), where.line()) << "the client does not connect";
        return {};
    }
    Wire preamble = std::move(preambles_.front());
    preambles_.pop_front();
    // `awaitQueued` locks the same mutex, so it must be free by then.
    lock.unlock();
    awaitQueued();
    return preamble;
}

// Takes the oldest match and leaves the others in order. `matches` runs under the lock, so it must
// not call back into the server.
std::optional<ClientFrame> ScriptedServer::take(const std::function<bool(const ClientFrame&)>& matches) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kPatience, [&] { return std::ranges::any_of(requests_, matches); })) {
        return std::nullopt;
    }
    const auto found = std::ranges::find_if(requests_, matches);
    ClientFrame frame = std::move(*found);
    requests_.erase(found);
    return frame;
}

ClientFrame ScriptedServer::expect(uint16_t type, Where where) {
    const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "expecting " + hex(type));
    // Whatever comes next is taken, so a request of another type fails the check below and is used
    // up by it.
    const auto frame = take([](const ClientFrame&) { return true; });
    if (!frame) {
        ADD_FAILURE() << "the client sends nothing";
        return {};
    }
    EXPECT_EQ(hex(frame->type), hex(type));
    return *frame;
}

ClientFrame ScriptedServer::expect(uint16_t type, const Wire& body, Where where) {
    ClientFrame frame = expect(type, where);
    const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "the body of " + hex(type));
    EXPECT_EQ(frame.body, body);
    return frame;
}

// Requests of other types stay queued for later calls.
ClientFrame ScriptedServer::expectAmongOthers(uint16_t type, Where where) {
    const auto frame = take([&](const ClientFrame& request) { return request.type == type; });
    if (!frame) {
        ADD_FAILURE_AT(where.file_name(), where.line()) << "the client does not send " << hex(type);
    }
    return frame.value_or(ClientFrame{});
}

std::vector<ClientFrame> ScriptedServer::takeRequests() {
    // The marker travels behind the earlier requests, and waiting for it also removes it from the
    // queue. Without a connection, what has already arrived is returned.
    if (SocketController::getCurrent()->getIsConnected()) {
        SocketController::send(kMarker, velora::NetPackage::packWithAutoSize());
        expectAmongOthers(kMarker);
    }
    const std::scoped_lock lock(mutex_);
    std::vector<ClientFrame> requests(requests_.begin(), requests_.end());
    requests_.clear();
    return requests;
}

void ScriptedServer::expectNothing(Where where) {
    for (const ClientFrame& frame : takeRequests()) {
        ADD_FAILURE_AT(where.file_name(), where.line()) << "the client sends " << hex(frame.type) << ' ' << frame.body;
    }
}

void ScriptedServer::awaitQueued() {
    const auto allQueued = [&] {
        const std::scoped_lock lock(mutex_);
        // Both counts concern the present connection. The lock is held for one look at a time, so
        // the serving thread can go on between looks.
        return SocketController::getCurrent()->getReceivedCount() >= framesSent_;
    };
    EXPECT_TRUE(eventually(allQueued)) << "the client does not receive what was sent";
}

void ScriptedServer::sendRaw(const Wire& bytes, uint32_t frames) {
    {
        std::unique_lock lock(mutex_);
        // The client may have connected before the thread has accepted it, hence the wait.
        if (!changed_.wait_for(lock, kPatience, [&] { return client_ != -1; })) {
            FAIL() << "no client is connected";
        }
        write(bytes, frames);
    }
    awaitQueued();
}

void ScriptedServer::reply(uint16_t type, const Wire& body, uint8_t result) {
    sendRaw(serverFrame(type, body, result), 1);
    deliver_();
}

void ScriptedServer::refuse(uint16_t type, std::string_view reason, uint8_t result) {
    reply(type, Wire().str(reason), result);
}

void ScriptedServer::hangUp() {
    {
        const std::scoped_lock lock(mutex_);
        // Ends just the sending direction: the client reads the end of the stream, while `receive`
        // can still take its last bytes and closes the descriptor once the client closes too.
        shutdown(client_, SHUT_WR);
    }
    EXPECT_TRUE(eventually([] { return SocketController::getCurrent()->getIsConnectFail(); }));
}

}  // namespace rig
