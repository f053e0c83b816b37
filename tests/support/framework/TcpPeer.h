#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rig {

/// The server's end of loopback connections, played byte for byte from the test's own thread. A wait that nothing
/// ends throws, and so fails the test.
class TcpPeer {
public:
    /// With a backlog of 0, one waiting connection fills the queue and the next connect hangs.
    explicit TcpPeer(int backlog = 16);
    ~TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    uint16_t port() const { return port_; }

    /// Waits for the next connection, which replaces the one before.
    void accept();
    /// Whether a connection waits to be accepted.
    bool hasCaller() const;
    /// From now on connects are refused.
    void stopListening();

    /// Bytes that the client no longer takes are dropped.
    void send(std::string_view bytes);
    /// Exactly that many bytes, or fewer when the client closes first.
    std::string receive(size_t count);
    void hangUp();
    /// Closes with a reset, which the client sees as an error.
    void reset();

private:
    int listener_;
    int connection_ = -1;
    uint16_t port_ = 0;
};

}  // namespace rig
