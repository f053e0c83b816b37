#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <source_location>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/engine/Eventually.h"
#include "tests/support/game/Wire.h"

namespace rig {

/// One frame that the client sent.
struct ClientFrame {
    uint16_t type = 0;
    uint32_t roleId = 0;
    uint8_t result = 0;
    Wire head;
    Wire body;
};

/// A game server on a loopback socket that does what the test says, for the current `SocketController`.
///
/// Every call returns once its effect is complete: `expect` waits for the request, and `reply` until the client has
/// handled the frame. Waits end on events, and fail the test if nothing comes. Pings are answered and hidden. A new
/// connection replaces the one before.
class ScriptedServer {
public:
    using Where = std::source_location;

    ScriptedServer();
    ~ScriptedServer();

    uint16_t port() const { return port_; }
    /// Connects the client to this server, and waits until the link is up.
    void connectClient(uint32_t serverId = 0);
    /// For a client that connects by itself: waits for its next connection and gives the preamble.
    Wire expectConnection(Where where = Where::current());

    /// The next request must be of this type, and have this body.
    ClientFrame expect(uint16_t type, Where where = Where::current());
    ClientFrame expect(uint16_t type, const Wire& body, Where where = Where::current());
    /// The first request of this type, wherever it stands among those sent; the others stay.
    ClientFrame expectAmongOthers(uint16_t type, Where where = Where::current());
    /// No request has been sent that was not expected.
    void expectNothing(Where where = Where::current());
    /// Every request sent so far and not yet expected. Also the way to ignore them.
    std::vector<ClientFrame> takeRequests();

    void reply(uint16_t type, const Wire& body = {}, uint8_t result = 0);
    void push(uint16_t type, const Wire& body = {}, uint8_t result = 0) { reply(type, body, result); }
    /// A failed reply whose body is the reason.
    void refuse(uint16_t type, std::string_view reason, uint8_t result = 1);
    /// Sends bytes as they are, and waits until the `frames` that they complete are queued in the client. Nothing is
    /// delivered.
    void sendRaw(const Wire& bytes, uint32_t frames);
    /// Closes the link, and waits until the client has noticed.
    void hangUp();

    /// Replaces the way in which `reply` lets the client handle what is queued; by default that is `pumpPackages`.
    void setDeliver(std::function<void()> deliver) { deliver_ = std::move(deliver); }
    /// While off, pings are requests like any other.
    void setAnswersPings(bool answers);

private:
    void serve();
    void acceptClient();
    void receive();
    void cutFrames();
    void write(const Wire& bytes, uint32_t frames);
    void awaitQueued();
    std::optional<ClientFrame> take(const std::function<bool(const ClientFrame&)>& matches);

    int listener_ = -1;
    std::array<int, 2> stopPipe_{};
    uint16_t port_ = 0;
    std::function<void()> deliver_;

    std::mutex mutex_;  ///< guards everything below
    std::condition_variable changed_;
    int client_ = -1;
    std::vector<uint8_t> input_;
    bool awaitsPreamble_ = true;
    std::deque<Wire> preambles_;
    std::deque<ClientFrame> requests_;
    uint32_t framesSent_ = 0;
    uint32_t pingsSeen_ = 0;
    bool answersPings_ = true;

    std::thread thread_;
};

/// Gives every queued package to the script handlers and the dispatcher, as a scene's data pump does.
void pumpPackages();

}  // namespace rig
