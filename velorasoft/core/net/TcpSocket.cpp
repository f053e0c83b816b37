/*
 * Runs a non-blocking IPv4 TCP connection whose waits another thread can break off. Control goes
 * from open to resolve to connect, and then to receive and send, which try the system call first
 * and wait only when it cannot go ahead. The waiting is done in waitFor, which polls the socket
 * together with an eventfd that interrupt raises. That signal and the resolved address belong to
 * the object, not to one connection, so both outlast close and open.
 */
#include "velorasoft/core/net/TcpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <thread>

namespace vl {
namespace {

using namespace std::chrono_literals;

constexpr int kReceiveBufferSize = 256 * 1024;
constexpr int kSendBufferSize = 128 * 1024;
/// For a connect, and for a read or a write that makes no progress.
constexpr std::chrono::milliseconds kStallLimit = 30s;
constexpr std::chrono::milliseconds kLookUpCheckInterval = 5ms;

std::optional<in_addr> lookUp(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    const in_addr address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return address;
}

}  // namespace

TcpSocket::TcpSocket() : interruptSignal_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TcpSocket::~TcpSocket() {
    close();
    ::close(interruptSignal_);
}

bool TcpSocket::open() {
    close();
    if (interruptSignal_ == -1 ||
        (descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) == -1) {
        return false;
    }
    setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferSize, sizeof(kReceiveBufferSize));
    setsockopt(descriptor_, SOL_SOCKET, SO_SNDBUF, &kSendBufferSize, sizeof(kSendBufferSize));
    return true;
}

void TcpSocket::close() {
    // The exchange hands the descriptor to one caller only, so a repeated close cannot hit a
    // number that the system has since given to something else.
    if (const int descriptor = descriptor_.exchange(-1); descriptor != -1) {
        ::close(descriptor);
    }
}

void TcpSocket::interrupt() {
    eventfd_write(interruptSignal_, 1);
}

void TcpSocket::clearInterrupt() {
    eventfd_t ignored = 0;
    // One read sets the counter back to zero however often interrupt was called. With nothing
    // raised it returns at once, since the eventfd is non-blocking.
    eventfd_read(interruptSignal_, &ignored);
}

void TcpSocket::shutDown() {
    shutdown(descriptor_, SHUT_RDWR);
}

bool TcpSocket::resolve(const std::string& host, uint16_t port) {
    if (address_) {
        return true;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        // A look-up cannot be cancelled, so it runs on a thread that can be left behind.
        std::packaged_task<std::optional<in_addr>()> task([host] { return lookUp(host); });
        // Unlike one from std::async, this future does not block when destroyed, so an interrupted
        // call can return while the thread finishes with its own copy of the host.
        auto result = task.get_future();
        std::thread(std::move(task)).detach();
        while (result.wait_for(kLookUpCheckInterval) != std::future_status::ready) {
            if (!pause(0ms)) {
                return false;
            }
        }
        const std::optional<in_addr> found = result.get();
        if (!found) {
            return false;
        }
        address.sin_addr = *found;
    }
    address_ = address;
    return true;
}

bool TcpSocket::connect() {
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&*address_), sizeof(*address_)) == 0) {
        return true;
    }
    if (errno != EINPROGRESS || waitFor(descriptor_, POLLOUT, kStallLimit) != Wait::Ready) {
        return false;
    }
    // A failed attempt makes the socket writable too, so SO_ERROR has to tell how it ended.
    int error = 0;
    socklen_t size = sizeof(error);
    return getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

template <typename Transfer>
int TcpSocket::transferWhenReady(short events, Transfer transfer) {
    while (true) {
        if (const ssize_t count = transfer(); count >= 0) {
            return static_cast<int>(count);
        }
        // Readiness is only a hint: the loop tries again and, if the call would still block, waits
        // again with the full limit.
        if ((errno != EAGAIN && errno != EINTR) || waitFor(descriptor_, events, kStallLimit) != Wait::Ready) {
            return -1;
        }
    }
}

int TcpSocket::receive(uint8_t* buffer, size_t count) {
    return transferWhenReady(POLLIN, [&] { return recv(descriptor_, buffer, count, 0); });
}

int TcpSocket::send(const uint8_t* data, size_t count) {
    return transferWhenReady(POLLOUT, [&] { return ::send(descriptor_, data, count, MSG_NOSIGNAL); });
}

size_t TcpSocket::waiting() const {
    int count = 0;
    return ioctl(descriptor_, FIONREAD, &count) == 0 ? static_cast<size_t>(std::max(count, 0)) : 0;
}

bool TcpSocket::waitReadable(std::chrono::milliseconds limit) {
    return waitFor(descriptor_, POLLIN, limit) == Wait::Ready;
}

bool TcpSocket::pause(std::chrono::milliseconds duration) {
    return waitFor(-1, 0, duration) != Wait::Interrupted;
}

TcpSocket::Wait TcpSocket::waitFor(int descriptor, short events, std::chrono::milliseconds limit) const {
    // poll skips a negative descriptor, which lets pause sleep on the signal alone. The signal is
    // watched but not read, so it stays up for later waits, and it wins over a ready socket.
    // Errors and hang-ups count as Ready; the next call on the socket reports them.
    pollfd watched[] = {{interruptSignal_, POLLIN, 0}, {descriptor, events, 0}};
    while (poll(watched, std::size(watched), static_cast<int>(limit.count())) == -1 && errno == EINTR) {
    }
    if (watched[0].revents != 0) {
        return Wait::Interrupted;
    }
    return watched[1].revents != 0 ? Wait::Ready : Wait::TimedOut;
}

}  // namespace vl
