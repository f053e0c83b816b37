#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/net/NetPackage.h"
#include "Classes/net/PackagePool.h"
#include "velorasoft/core/net/NetWork.h"

namespace velora {

/// The game's one connection to a server: the preamble, the request heads, the queues on both sides and the ping.
///
/// The listener operations arrive on the connection's threads; everything else is called on the main thread. No two of
/// the locks are ever held together.
class SocketController : public vl::NetWorkListener {
public:
    using PackageQueue = std::deque<std::unique_ptr<NetPackage>>;

    static constexpr uint16_t kPing = 0x1100;
    static constexpr uint16_t kPong = 0x1101;

    /// The values of `getCloseResult`. The scene that has dealt with one sets `kNothingToReport`.
    enum CloseResult : int {
        kNothingToReport = -1,
        kConnected = 0,
        kTimedOut = 1,  ///< connecting failed, or the pings went unanswered
        kClosedByServer = 2,
        kReconnectsUsedUp = 3,
        kSendFailed = 4,
        kReceiveFailed = 7,
    };

    /// Becomes the controller that requests go through, until it is destroyed.
    SocketController();
    virtual ~SocketController();

    /// The controller that was made last, or null.
    static SocketController* getCurrent();
    /// `fileHead` on the current controller. Without one, the package is dropped with a log line.
    static void send(uint16_t type, std::unique_ptr<NetPackage> package);

    /// Drops whatever is queued and starts to connect; returns at once. `serverId` is 0 for the login server.
    void connect(const std::string& host, uint16_t port, uint32_t serverId);
    void reConnect(const std::string& host, uint16_t port, uint32_t serverId);
    /// Ends the connection and its threads. The queues stay as they are.
    void closeCurrentConnect();

    /// The link that requests are written on now, and that each package received from now on is stamped with. Every
    /// `connect` starts a new one, and so does `beginLink`. No two links of a run, of any controller, share a number.
    uint32_t getLink() const { return link_; }
    /// Starts a new link. What was asked before is answered by nothing read from now on, and what was read of the last
    /// link and not handed out yet is never handed out. Replies name no request, so one still on its way when a new
    /// link begins on the same connection would be read as the new link's: a logout therefore ends the connection, and
    /// the next login opens a new one.
    void beginLink();

    /// Fills in the request head, keeping the package's result byte, and sends the package.
    void fileHead(uint16_t type, std::unique_ptr<NetPackage> package);
    /// Sends the package now, or as soon as the connection is up.
    void sendPacket(std::unique_ptr<NetPackage> package);
    void sendAllPackages();
    /// Sends a ping; after three unanswered ones, gives up the link with `kTimedOut`. The connection stays until the
    /// next `connect`, but nothing that is read on it from then on is handed out or counted as an answer: the player
    /// is told that the server does not answer, and a reply that comes later must not show behind that question as
    /// though the link still stood.
    void sendPing();

    /// The next received package of the current link; null when there is none or delivery is paused. What arrived
    /// before a failure is still handed out, and the failed connection goes once all of it has been taken.
    std::unique_ptr<NetPackage> getPackage();
    /// Copies of the queued packages of a type, which stay queued. Works while delivery is paused.
    PackageQueue getPackByType(uint16_t type);
    void setCanGetPackege(bool allowed) { canGetPackage_ = allowed; }
    void clearDataCollection();

    void setRoleId(uint32_t roleId) { roleId_ = roleId; }
    void setCloseResult(int result) { closeResult_ = result; }
    int getCloseResult() const { return closeResult_; }
    bool getIsConnected() const { return connected_; }
    bool getIsConnectFail() const { return connectFailed_; }
    vl::NetWork* getNetWork() const { return connection_.get(); }
    /// The packages that have arrived since the last `connect`, taken or not.
    uint32_t getReceivedCount() const { return receivedCount_; }

    /// The round trip that `printPingInfo` measured last, in milliseconds.
    uint32_t getPing() const { return pingTime_; }
    /// For a pong that echoes a microsecond clock: measures the round trip and prints it to `file` and to stdout.
    void printPingInfo(FILE* file, NetPackage* package);

    void connectSuccess(vl::NetWork* connection) override;
    void workFailed(vl::NetWork* connection, int code) override;
    void recivedSuccess(vl::NetWork* connection) override;
    uint32_t getRecvLength(const uint8_t* headBytes) override;

private:
    using PackageList = std::vector<std::unique_ptr<NetPackage>>;

    void flushOutgoing();

    /// Guards `outgoing_`, changes of `connection_`, and the moment at which `connected_` becomes true.
    std::mutex outgoingMutex_;
    std::unique_ptr<vl::NetWork> connection_;
    PackageQueue outgoing_;

    /// The received packages: the receive thread adds what one read brought at once, and the main thread takes all of
    /// them at once into `taken_`, from which it hands them out one by one.
    std::mutex receivedMutex_;
    PackageList received_;
    PackageList taken_;
    size_t nextTaken_ = 0;
    /// The received thread's own: what it wraps before it adds them.
    std::vector<engine::Ref<vl::NetMemNode>> arrivedNodes_;
    PackageList arrived_;
    /// The packages of received frames; it outlives the controller while any is still out.
    PackagePool* pool_;

    std::mutex pingMutex_;
    uint32_t outstandingPings_ = 0;

    std::atomic<bool> connected_ = false;
    std::atomic<bool> connectFailed_ = false;
    /// The pings went unanswered and the link was given up; reads are dropped until the next `connect`.
    std::atomic<bool> givenUp_ = false;
    std::atomic<int> closeResult_ = kNothingToReport;
    std::atomic<uint32_t> roleId_ = 0;
    std::atomic<uint32_t> receivedCount_ = 0;
    std::atomic<uint32_t> link_;
    uint32_t serverId_ = 0;
    uint32_t pingTime_ = 0;
    bool canGetPackage_ = true;
};

}  // namespace velora
