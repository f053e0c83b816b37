#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "velorasoft/core/net/NetMemNode.h"

namespace vl {

class NetWork;
class TcpSocket;

/// What the receive thread is to do next.
enum class tENetEvent : int32_t {
    Idle = 0,  // read, when connected
    Connect = 1,
    ConnectRetry = 2,
    ExceptionReconnect = 3,
    Close = 4,
};

/// Hears from a NetWork, always on one of its two threads: it must not delete or restart the client from there.
class NetWorkListener {
public:
    /// The client already counts as connected.
    virtual void connectSuccess(NetWork* client) = 0;
    /// `code` is a NetWork::FailCode. A close that the owner asked for is not reported.
    virtual void workFailed(NetWork* client, int code) = 0;
    /// One more node can be taken with getRecvNode.
    virtual void recivedSuccess(NetWork* client) = 0;
    /// The length of the whole message, head included.
    virtual uint32_t getRecvLength(const uint8_t* head) = 0;

    /// Before each wait for data.
    virtual void waitRecvUpdate(NetWork*) {}
    /// A head came short and setTryRecvedAllHead is off: the number of head bytes to go on with, or 0 or -1 to fail.
    virtual int tryRecvAllHeadFail(NetWork*, uint8_t* /*head*/, int got) { return got; }
    /// Once per pass of the receive thread, after startNotifyWait(true).
    virtual void waitUpdate(NetWork*, tENetEvent) {}

protected:
    ~NetWorkListener() = default;
};

/// The client of one TCP connection, with a thread that connects and reads and one that writes. It knows no protocol:
/// its user gives the length of a head and, for each head, the length of the message. Set it up before startConnect;
/// after that any thread may send, take nodes and ask.
class NetWork {
public:
    enum FailCode {
        kConnectFailed = 1,
        kClosedByPeer = 2,
        kReconnectsUsedUp = 3,
        kSendFailed = 4,
        kReadError = 7,
    };

    using EventFunction = std::function<void(NetWork*)>;
    using FailFunction = std::function<void(int code)>;
    using LengthFunction = std::function<uint32_t(const uint8_t* head)>;

    /// `host` is a name or an address, bare or in an "http://host/path" text. Null when no socket can be made.
    static std::unique_ptr<NetWork> create(const std::string& host, uint16_t port);
    /// Stops both threads promptly, whatever they wait for. No listener call follows.
    ~NetWork();

    /// Connects in the background, first ending whatever the client was doing.
    void startConnect();
    void reConnect() { startConnect(); }
    /// Asks the threads to end, without waiting for them.
    void closeNetWork() { setCurEvent(tENetEvent::Close); }

    /// Queues the node's used bytes, from the start of its block. Sending consumes the node: leave it alone after this.
    void addSendNode(engine::Ref<NetMemNode> node);
    void sendDataToHost(const void* data, uint32_t length);
    /// The oldest received node, or null.
    engine::Ref<NetMemNode> getRecvNode();
    /// Moves every received node to the end of `nodes`, the oldest first.
    void takeRecvNodes(std::vector<engine::Ref<NetMemNode>>& nodes);
    void cleanWriteQueue();
    void cleanReadQueue();
    size_t getWirteBufQueueSize() const;
    size_t getReadBufQueueSize() const;
    /// How much of the current message has come, 0 to 1; either pointer may be null.
    float getCurPackRecved(int* got, int* total) const;

    void setListener(NetWorkListener* listener) { listener_ = listener; }
    /// Functions that are called in place of the listener; any may be empty.
    void setCBFunction(EventFunction connected, EventFunction received, FailFunction failed);
    void setRecvContentLength(LengthFunction length) { lengthFunction_ = std::move(length); }
    void startNotifyWait(bool notify) { notifyWait_ = notify; }
    bool getStartWaitNotify() const { return notifyWait_; }

    void setRecvPackHeadLength(int16_t length) { headLength_ = length; }
    int16_t getRecvPackHeadLength() const { return headLength_; }
    /// A longer message arrives as a chain of nodes; 0 for no limit.
    void setMaxRecvSize(int size) { maxRecvSize_ = size; }
    void setTryRecvedAllHead(bool whole) { tryWholeHead_ = whole; }
    /// For how many seconds after the first failure connecting is tried again; 0 for one attempt.
    void setConnectTimeOut(int16_t seconds) { connectTimeOut_ = seconds; }

    /// With a maximum above 0 a lost connection is reported and then made again, in at most that many attempts.
    void setExcepConncetCount(int16_t maximum, bool onlyWithData);
    int16_t getExcepConncetCount() const { return reconnectMaximum_; }
    void setCurExcepConncetCount(int16_t count) { reconnectCount_ = count; }
    int16_t getCurExcepConncetCount() const { return reconnectCount_; }
    bool isExcepReconnect() const;

    /// Close holds until the next startConnect.
    void setCurEvent(tENetEvent event);
    tENetEvent getCurEvent() const { return event_; }
    bool getIsConnected() const { return connected_; }
    int getSocketFD() const;
    const std::string& getHostName() const { return hostName_; }
    /// The number of successful connects.
    int16_t getConnectHistory() const { return connectHistory_; }
    void cleanConnectHistrory() { connectHistory_ = 0; }
    uint32_t getRecvNodeHistrory() const { return recvNodeHistory_; }
    void cleanRecvNodeHistrory() { recvNodeHistory_ = 0; }
    /// A close is only ever found by reading: always false.
    bool checkHostIsClose() const { return false; }
    /// The FailCode for a read's result of 0 or -1, else 0.
    static int getFailEvent(int readResult);

    /// For an owner that must hold a queue or the event still. The exception lock is the owner's alone.
    void lockRead() { readMutex_.lock(); }
    void unlockRead() { readMutex_.unlock(); }
    void lockWrite() { writeMutex_.lock(); }
    void unlockWrite() { writeMutex_.unlock(); }
    void lockEvent() { eventMutex_.lock(); }
    void unlockEvent() { eventMutex_.unlock(); }
    void lockException() { exceptionMutex_.lock(); }
    void unlockException() { exceptionMutex_.unlock(); }

    /// How many nodes of small messages the connection keeps to hand out again, each with its bytes: as many as the
    /// most frames that its user held at once, up to a bound, so that the figure follows how the frames came.
    uint32_t getSpareNodeCount() const { return spareNodeCount_.load(std::memory_order_relaxed); }

    /// Summed over all clients.
    static int64_t getTotalSendBytes();
    static int64_t getTotalRecvBytes();
    static int64_t getThreadReciveTick();
    static int64_t getThreadSendTick();

private:
    NetWork();
    bool init(const std::string& host, uint16_t port);
    bool creatSocketAndSetSockOpt();
    void waitSocketClosed();
    bool isClosing() const { return event_ == tENetEvent::Close; }

    void runReceiveThread();
    bool connectToHost();
    void connectFailed();
    void recvManage();
    /// Whether the read-ahead holds the whole of the next message.
    bool holdsWholeMessage();
    uint32_t messageLength(const uint8_t* head) const;
    /// Queues the messages that wait in `arrived_` under one lock, then tells of each; false when a close from a call
    /// left some of them untold, and so unqueued.
    bool handOverArrived();
    engine::Ref<NetMemNode> recvHead();
    /// A node for a received message: one that was handed out earlier and is free again, when the oldest such is.
    engine::Ref<NetMemNode> nodeOfSize(uint32_t size);
    int completeHead(std::span<uint8_t> head, int got);
    uint32_t nodeSizeFor(uint32_t length) const;
    bool fill(NetMemNode& node);
    /// Up to `count` bytes of the stream: from what was read ahead, else from the socket. `missing` is what the node
    /// at hand still lacks.
    int take(uint8_t* buffer, uint32_t count, uint32_t missing);
    uint32_t readAhead() const { return aheadEnd_ - aheadBegin_; }
    /// For a head that the read-ahead ends inside: adds what the socket holds now, so that the head is as whole as one
    /// read of the socket would have made it.
    void topUpReadAhead();
    int receive(uint8_t* buffer, uint32_t count);
    void readFailed(int readResult);

    void runSendThread();
    bool sendManage(NetMemNode& node, uint32_t& sent);
    void stopSendThread();

    void successNotify(const EventFunction& function, void (NetWorkListener::*method)(NetWork*));
    void failNotify(int code);
    void waitEveryEventUpdate();

    std::string hostName_;
    uint16_t port_ = 0;
    std::unique_ptr<TcpSocket> socket_;
    std::thread receiveThread_;
    std::thread sendThread_;

    mutable std::mutex readMutex_;
    std::deque<engine::Ref<NetMemNode>> receiveQueue_;
    mutable std::mutex writeMutex_;
    std::condition_variable sendWake_;
    std::deque<engine::Ref<NetMemNode>> sendQueue_;
    bool sendStalled_ = false;  // a send failed; the next queued node or connect tries again
    std::mutex eventMutex_;
    std::mutex exceptionMutex_;

    std::atomic<tENetEvent> event_ = tENetEvent::Idle;
    std::atomic<bool> connected_ = false;
    std::chrono::steady_clock::time_point firstFailure_;
    std::atomic<int16_t> connectTimeOut_ = 15;
    std::atomic<int16_t> connectHistory_ = 0;
    std::atomic<int16_t> reconnectMaximum_ = 0;
    std::atomic<int16_t> reconnectCount_ = 0;
    std::atomic<bool> reconnectOnlyWithData_ = false;

    std::atomic<int16_t> headLength_ = 0;
    std::atomic<int> maxRecvSize_ = 0;
    std::atomic<bool> tryWholeHead_ = true;
    std::atomic<uint32_t> messageReceived_ = 0;
    std::atomic<uint32_t> messageExpected_ = 0;
    std::atomic<uint32_t> recvNodeHistory_ = 0;
    // What one read of the socket brought beyond the message at hand: the receive thread splits the messages that
    // follow from it, one a pass, so that a stream of small messages costs a read per batch and not two per message.
    // The receive thread's alone.
    std::vector<uint8_t> ahead_;
    uint32_t aheadBegin_ = 0;
    uint32_t aheadEnd_ = 0;
    std::vector<uint8_t> head_;
    // The whole messages that one read brought, until they are handed over together.
    std::vector<engine::Ref<NetMemNode>> arrived_;
    // The nodes of small messages, handed out in turn: the receive thread takes the oldest again once its user has
    // let go of it and of its bytes, so that a steady stream of messages costs no allocation. The receive thread's
    // alone.
    std::deque<engine::Ref<NetMemNode>> spareNodes_;
    std::atomic<uint32_t> spareNodeCount_ = 0;

    std::atomic<NetWorkListener*> listener_ = nullptr;
    std::atomic<bool> notifyWait_ = false;
    EventFunction connectedFunction_;
    EventFunction receivedFunction_;
    FailFunction failFunction_;
    LengthFunction lengthFunction_;
};

/// Settings and a message that all socket clients share.
class NetWorkManage {
public:
    /// The pause, in microseconds, after a pass of either thread.
    static void setRecvThreadWaitTime(int microseconds);
    static int getRecvThreadWaitTime();
    static void setSendThreadWaitTime(int microseconds);
    static int getSendThreadWaitTime();

    /// Keeps at most 1023 bytes.
    static void setErrorMsg(std::string_view text);
    static std::string getErrorMsg();
};

}  // namespace vl
