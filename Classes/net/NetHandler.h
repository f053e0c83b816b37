#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace velora {

class NetPackage;
class SocketController;

/// A script function that waits for packages of one type. It owns the reference to the function.
class NetCallback {
public:
    NetCallback(int handler, bool consume, bool once) : handler_(handler), consume_(consume), once_(once) {}
    NetCallback(const NetCallback&) = delete;
    NetCallback& operator=(const NetCallback&) = delete;
    ~NetCallback();

    int getLuaHandler() const { return handler_; }
    /// Whether the typed dispatcher is kept from seeing the package.
    bool isConsume() const { return consume_; }
    bool isOnce() const { return once_; }

private:
    int handler_;
    bool consume_;
    bool once_;
};

/// The dispatcher for scripts, which write and read packages themselves. It is offered each package before
/// `NewSendHandler`. Handlers are called as `handler(result, package)`. Main thread only.
class NetHandler {
public:
    static NetHandler* instance();
    ~NetHandler();

    void setSocketController(SocketController* controller) { socketController_ = controller; }

    /// Only the first handler of a type is called. So a `once` handler waits its turn, and a lasting one is refused
    /// if the type has a handler already.
    void registerCb(uint16_t type, int handler, bool consume, bool once);
    /// Sends a request whose reply goes to `handler` and nowhere else.
    void invoke(uint16_t requestType, uint16_t responseType, std::unique_ptr<NetPackage> package, int handler);
    /// Whether a handler consumed the package. The script reads the package itself, not a copy.
    bool checkPackages(NetPackage* package);

private:
    NetHandler() = default;

    void remove(uint16_t type, const std::shared_ptr<NetCallback>& callback);

    /// No queue is empty. Shared, so that a handler outlives its own call whatever the script does in it.
    std::map<uint16_t, std::deque<std::shared_ptr<NetCallback>>> handlers_;
    SocketController* socketController_ = nullptr;
};

}  // namespace velora
