/*
 * Plays a server on a loopback port with plain sockets, one connection at a time. `accept` has to
 * come before `send` and `receive`, which use the current connection. A descriptor of -1 is closed
 * already, so hanging up twice does no harm.
 */
#include "tests/support/framework/TcpPeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "tests/support/engine/Eventually.h"

namespace rig {
namespace {

// A connection that the client closed counts as readable too, so the recv that follows returns at
// once. A timeout and a poll error both give false.
bool isReadable(int descriptor, std::chrono::milliseconds patience) {
    pollfd watched{descriptor, POLLIN, 0};
    return poll(&watched, 1, static_cast<int>(patience.count())) > 0;
}

void closeOnce(int& descriptor) {
    if (descriptor != -1) {
        close(std::exchange(descriptor, -1));
    }
}

}  // namespace

TcpPeer::TcpPeer(int backlog) : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port was left 0, so bind lets the system pick a free one and getsockname writes it back
    // into `address`.
    if (bind(listener_, generic, size) != 0 || listen(listener_, backlog) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
        throw std::runtime_error("Cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
}

TcpPeer::~TcpPeer() {
    hangUp();
    stopListening();
}

void TcpPeer::accept() {
    hangUp();
    if (!isReadable(listener_, kPeerPatience)) {
        throw std::runtime_error("The client did not connect");
    }
    connection_ = ::accept(listener_, nullptr, nullptr);
    const int on = 1;
    // Otherwise Nagle's algorithm may hold back a small send until the client has acknowledged the
    // one before.
    setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}

bool TcpPeer::hasCaller() const {
    return isReadable(listener_, {});
}

void TcpPeer::stopListening() {
    closeOnce(listener_);
}

void TcpPeer::send(std::string_view bytes) {
    ssize_t count = 0;
    // One call may take only part of the bytes, so the rest goes round again. MSG_NOSIGNAL makes a
    // closed connection an error that ends the loop, where SIGPIPE would end the program.
    while (!bytes.empty() && (count = ::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL)) > 0) {
        bytes.remove_prefix(count);
    }
}

std::string TcpPeer::receive(size_t count) {
    std::string bytes(count, '\0');
    for (size_t got = 0; got < count;) {
        if (!isReadable(connection_, kPeerPatience)) {
            throw std::runtime_error("The client sent too little");
        }
        const ssize_t more = recv(connection_, &bytes[got], count - got, 0);
        if (more <= 0) {
            return bytes.substr(0, got);
        }
        got += more;
    }
    return bytes;
}

void TcpPeer::hangUp() {
    closeOnce(connection_);
}

void TcpPeer::reset() {
    // Lingering for 0 seconds makes close drop unsent bytes and send a reset in place of the
    // orderly end.
    const linger atOnce{1, 0};
    setsockopt(connection_, SOL_SOCKET, SO_LINGER, &atOnce, sizeof(atOnce));
    hangUp();
}

}  // namespace rig
