#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/engine/base/Watchable.h"

namespace velora {

class NetPackage;
class SocketController;

/// A script function that waits for packages of one type. It owns the reference to the function, and the timer of the
/// wait for its reply.
class NetCallback : public engine::Watchable {
public:
    NetCallback(int handler, bool consume, bool once) : handler_(handler), consume_(consume), once_(once) {}
    NetCallback(const NetCallback&) = delete;
    NetCallback& operator=(const NetCallback&) = delete;
    ~NetCallback();

    int getLuaHandler() const { return handler_; }
    /// Whether the typed dispatcher is kept from seeing the package.
    bool isConsume() const { return consume_; }
    bool isOnce() const { return once_; }
    /// Whether it waits for the reply to a request that `invoke` sent.
    bool isAnswer() const { return waitLeft_.has_value(); }
    /// Seconds of the pump's until its request has waited as long as any, for an answer.
    std::optional<float> getWaitLeft() const { return waitLeft_; }
    void setWaitLeft(float seconds) { waitLeft_ = seconds; }
    /// For an answer: the link that its request was written on, whose end gives it up.
    uint32_t getLink() const { return link_; }
    void setLink(uint32_t link) { link_ = link; }

private:
    int handler_;
    bool consume_;
    bool once_;
    std::optional<float> waitLeft_;
    uint32_t link_ = 0;
};

/// The dispatcher for scripts, which write and read packages themselves. It is offered each package before
/// `NewSendHandler`. Handlers are called as `handler(result, package)`; the handler of a request that `invoke` sent is
/// called as `handler(kUnanswered)`, with no package, once no reply is to be expected, as the requests of the game's
/// own messages are given up: its wait ran out, it has waited six minutes, or the link that it was written on was lost
/// or ended (a reconnect, a logout, a new connection). Main thread only.
class NetHandler {
public:
    /// The result with which a request's handler hears that its reply will not come.
    static constexpr int kUnanswered = -1;
    /// How long a request sent without a wait of its own is waited for.
    static constexpr float kLongestWait = 360;

    static NetHandler* instance();
    ~NetHandler();

    void setSocketController(SocketController* controller) { socketController_ = controller; }

    /// Only the first handler of a type is called. So a `once` handler waits its turn, and a lasting one is refused
    /// if the type has a handler already.
    void registerCb(uint16_t type, int handler, bool consume, bool once);
    /// Sends a request whose reply goes to `handler` and nowhere else. Given `wait` seconds, the request is given up
    /// once they have passed, as a spinner's wait runs out; in any case after `kLongestWait`.
    void invoke(uint16_t requestType, uint16_t responseType, std::unique_ptr<NetPackage> package, int handler,
                float wait = 0);
    /// Whether a handler consumed the package. The script reads the package itself, not a copy.
    bool checkPackages(NetPackage* package);
    /// Once a frame, after the packages: gives up the requests that have waited `kLongestWait`.
    void age(float seconds);
    /// For a reconnect: gives up every request under way.
    void giveUpAll();

private:
    NetHandler() = default;

    void remove(uint16_t type, const std::shared_ptr<NetCallback>& callback);
    /// Takes the handlers that `givesUp` picks out of their queues, and only then tells those that wait for a reply,
    /// so that one may ask again from its call.
    void giveUp(const std::function<bool(const NetCallback&)>& givesUp);
    /// Gives up the requests written on another link than the one that stands now: no reply read from it is theirs.
    void endOtherLinks();

    /// No queue is empty. Shared, so that a handler outlives its own call whatever the script does in it.
    std::map<uint16_t, std::deque<std::shared_ptr<NetCallback>>> handlers_;
    SocketController* socketController_ = nullptr;
};

}  // namespace velora
