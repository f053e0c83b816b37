#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vl {

/// An IPv4 stream socket whose every wait ends at once when another thread calls interrupt. One thread may read while
/// another writes; opening and closing must overlap neither.
class TcpSocket {
public:
    TcpSocket();
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// Makes a fresh socket in place of the present one.
    bool open();
    void close();
    int descriptor() const { return descriptor_; }

    /// Makes all waits fail, now and until clearInterrupt.
    void interrupt();
    void clearInterrupt();
    /// Ends the connection, so that a blocked write fails.
    void shutDown();

    /// Looks the name up, unless that has succeeded before.
    bool resolve(const std::string& host, uint16_t port);
    /// To the resolved address. A socket is good for one attempt.
    bool connect();

    /// Both give the number of bytes moved, or -1 on an error, a stall or an interrupt; reading gives 0 at the end.
    /// What can be moved without waiting is moved even when interrupted.
    int receive(uint8_t* buffer, size_t count);
    int send(const uint8_t* data, size_t count);

    /// The number of bytes that can be received now without waiting.
    size_t waiting() const;
    bool waitReadable(std::chrono::milliseconds limit);
    /// Sleeps; false when interrupted.
    bool pause(std::chrono::milliseconds duration);

private:
    enum class Wait { Ready, TimedOut, Interrupted };
    Wait waitFor(int descriptor, short events, std::chrono::milliseconds limit) const;
    template <typename Transfer>
    int transferWhenReady(short events, Transfer transfer);

    std::atomic<int> descriptor_ = -1;
    int interruptSignal_;
    std::optional<sockaddr_in> address_;
};

}  // namespace vl
