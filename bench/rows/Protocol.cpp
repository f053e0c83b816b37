// protocol: 100,000 pushed unit moves over a loopback socket, received by the game's connection and dispatched to their
// message, against a bare loop on one thread that reads what the socket holds, up to 64 KiB at a time, and splits the
// frames out of it, reading each move's fields in place.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "Classes/net/NetPackage.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/world/MoveMessages.h"
#include "bench/support/Rows.h"

namespace bench {
namespace {

constexpr int kMoves = 100'000;
// Two bytes of length, two of type and one of result.
constexpr size_t kHead = 5;
// The fields as moveFrames writes them: 2 + 2 + 1 + 2 + 8 + 2. A change there must be made here
// and in protocolBare's offsets too.
constexpr size_t kBody = 17;

void put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

/// The frames of the server's unit moves: a head of length, type and result, and the body that the message reads.
std::vector<uint8_t> moveFrames() {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kMoves; ++i) {
        // The length counts the head as well, 22 in all, so a reader steps from frame to frame by
        // this number alone.
        put(bytes, kHead + kBody, 2);
        put(bytes, velora::UnitMoveNetMsg::kResponse, 2);
        put(bytes, 1, 1);
        // The fields vary from move to move: move 12,345 has x 145, y 61, direction 1 and unit
        // 0x10000 + 45.
        put(bytes, i % 200, 2);
        put(bytes, i / 200 % 200, 2);
        put(bytes, i % 8, 1);
        put(bytes, 120, 2);
        put(bytes, 0x10000 + i % 300, 8);
        put(bytes, 1000, 2);
    }
    return bytes;
}

/// A server on a loopback port that, each time it is asked, writes the frames to the one client it has.
class MoveServer {
public:
    MoveServer() : frames_(moveFrames()) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port is still 0 here, which lets the system pick a free one; getsockname then reads
        // back which it was.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, when the frames are built and the socket listens, since serve() uses both
        // at once. A client may connect before the thread reaches accept4: it waits in the
        // listener's queue.
        thread_ = std::thread([this] { serve(); });
    }

    ~MoveServer() {
        {
            // Set under the lock, so that the change cannot fall between serve()'s test of the
            // flag and its going to sleep, where the notice would be lost.
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        // Wakes accept4 if no client ever came, or the join would wait for ever. The listener is
        // closed after the join, when the thread can no longer be using it.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }

    uint16_t port() const { return port_; }

    void sendMoves() {
        {
            const std::scoped_lock lock(mutex_);
            // A count and not a flag, so that two requests made before the thread wakes give two
            // batches.
            ++batches_;
        }
        changed_.notify_all();
    }

private:
    void serve() {
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return;
        }
        // Small writes go out at once, so the tail of a batch is not held back for an
        // acknowledgement.
        const int on = 1;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // What the client sends (its preamble, its pings) is read and dropped, so that it never blocks.
        std::thread drain([client] {
            uint8_t scrap[4096];
            while (recv(client, scrap, sizeof scrap, 0) > 0) {
            }
        });
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [&] { return stopping_ || batches_ > 0; });
            if (stopping_) {
                break;
            }
            --batches_;
            // Sending can block until the client reads, and sendMoves() and the destructor must be
            // able to take the lock meanwhile.
            lock.unlock();
            for (size_t sent = 0; sent < frames_.size();) {
                // One call may take just a part of the frames, so the loop goes on from where it
                // stopped. MSG_NOSIGNAL turns a client that has gone into an error here instead of
                // a signal that ends the process.
                const ssize_t count = send(client, frames_.data() + sent, frames_.size() - sent, MSG_NOSIGNAL);
                if (count <= 0) {
                    break;
                }
                sent += static_cast<size_t>(count);
            }
            lock.lock();
        }
        // Ends the drain's recv, so that its thread can be joined. Closing comes last, since the
        // number of a closed descriptor may be given to another file while the drain still reads
        // from it.
        shutdown(client, SHUT_RDWR);
        drain.join();
        close(client);
    }

    // Not changed once the thread runs, so it is read without the lock; the mutex guards
    // `batches_` and `stopping_`.
    std::vector<uint8_t> frames_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    int batches_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

void protocolOurs(benchmark::State& state) {
    MoveServer server;
    velora::SocketController connection;
    connection.connect("127.0.0.1", server.port(), 0);
    // Polls for about five seconds at the most before giving up.
    for (int wait = 0; !connection.getIsConnected() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!connection.getIsConnected()) {
        state.SkipWithError("the connection does not come up");
        return;
    }
    for (auto _ : state) {
        server.sendMoves();
        int moves = 0;
        while (moves < kMoves) {
            const std::unique_ptr<velora::NetPackage> package = connection.getPackage();
            if (!package) {
                // No package may just mean that none has come yet; the run is given up only when
                // the connection is gone too.
                if (!connection.getIsConnected()) {
                    state.SkipWithError("the connection broke");
                    return;
                }
                std::this_thread::yield();
                continue;
            }
            // Only moves count towards the batch, but a package of another type is dispatched like
            // the rest.
            if (package->getType() == velora::UnitMoveNetMsg::kResponse) {
                ++moves;
            }
            velora::NewSendHandler::checkPackages(package.get());
        }
    }
    connection.closeCurrentConnect();
}

/// Reads the whole of what is there, or waits for some.
size_t receive(int socket, std::vector<uint8_t>& buffer, size_t kept) {
    const ssize_t count = recv(socket, buffer.data() + kept, buffer.size() - kept, 0);
    return count > 0 ? kept + static_cast<size_t>(count) : kept;
}

// Puts a number together from its highest byte down: 34 12 gives 0x12, then 0x12 << 8 | 0x34,
// which is 0x1234. It holds four bytes at most.
uint32_t little(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

struct Move {
    uint16_t x;
    uint16_t y;
    uint8_t dir;
    uint16_t speed;
    uint64_t unit;
    uint16_t degree;
};

void protocolBare(benchmark::State& state) {
    MoveServer server;
    const int link = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(server.port());
    if (connect(link, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("no loopback connection");
        return;
    }
    std::vector<uint8_t> buffer(64 * 1024);
    for (auto _ : state) {
        server.sendMoves();
        size_t kept = 0;
        for (int moves = 0; moves < kMoves;) {
            kept = receive(link, buffer, kept);
            size_t at = 0;
            // The head must be there before its length can be read, and then the whole frame. A
            // full buffer of 65,536 bytes holds 2,978 frames of 22 and 20 bytes over: enough for a
            // head but not a frame, so they wait for the next read.
            while (kept - at >= kHead && kept - at >= little(&buffer[at], 2)) {
                const uint8_t* frame = &buffer[at];
                const uint32_t length = little(frame, 2);
                const uint8_t* body = frame + kHead;
                // The unit's eight bytes are read as two halves, and the upper one is widened
                // before its shift, which 32 bits could not hold.
                Move move{static_cast<uint16_t>(little(body, 2)),
                          static_cast<uint16_t>(little(body + 2, 2)),
                          body[4],
                          static_cast<uint16_t>(little(body + 5, 2)),
                          little(body + 7, 4) | uint64_t{little(body + 11, 4)} << 32,
                          static_cast<uint16_t>(little(body + 15, 2))};
                benchmark::DoNotOptimize(move);
                // Adds 1 for a move and 0 for any other frame, which is stepped over by its length
                // all the same.
                moves += little(frame + 2, 2) == velora::UnitMoveNetMsg::kResponse;
                at += length;
            }
            // Moves the part of a frame left over to the front, where the next read completes it.
            // The two ranges may overlap, hence memmove.
            std::memmove(buffer.data(), buffer.data() + at, kept - at);
            kept -= at;
        }
    }
    close(link);
}

BENCHMARK(protocolOurs)->Name("protocol/ours")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(protocolBare)->Name("protocol/bare-loop")->UseRealTime()->Unit(benchmark::kMillisecond);

// Both sides are sent the same bytes by the same server, so the figure compares the receiving
// alone; at 20 the connection takes twenty times as long as the bare loop.
const bool row = addRow({"protocol", {timesOf("protocol/ours", "protocol/bare-loop", 20)}});

}  // namespace
}  // namespace bench
