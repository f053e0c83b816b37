#include <gmock/gmock.h>
#include <sys/ioctl.h>

#include <optional>

#include "tests/support/engine/Eventually.h"
#include "tests/support/framework/TcpPeer.h"
#include "velorasoft/core/net/NetWork.h"

namespace vl {
namespace {

using namespace std::literals;
using rig::eventually;
using testing::ElementsAre;
using testing::IsEmpty;

/// Far below every time-out of the client.
constexpr auto kPromptly = 10s;

/// Messages have a head of five bytes that starts with their length.
class Socket : public testing::Test, public NetWorkListener {
protected:
    void create(uint16_t port, const std::string& host = "127.0.0.1") {
        client = NetWork::create(host, port);
        client->setRecvPackHeadLength(5);
        client->setListener(this);
    }

    void SetUp() override { create(peer.port()); }
    /// Before the fixture, which is the client's listener, starts to come apart.
    void TearDown() override {
        release();
        client.reset();
    }

    void connect() {
        client->startConnect();
        peer.accept();
        ASSERT_EQ(peer.receive(2), "hi");
    }

    /// Sends, and waits until the client has read it all, so that the next bytes come in another read.
    void sendAlone(std::string_view bytes) {
        const int64_t expected = NetWork::getTotalRecvBytes() + std::ssize(bytes);
        peer.send(bytes);
        ASSERT_TRUE(eventually([&] { return NetWork::getTotalRecvBytes() == expected; }));
    }

    /// Sends while the receive thread is kept from reading, so that the client's first read takes all of it.
    void sendInOneRead(std::string_view bytes) {
        holding = true;
        sendWhileHeld(bytes);
        // Also when a step failed: a receive thread left waiting would keep the next connect waiting for it for ever.
        release();
    }

    void sendWhileHeld(std::string_view bytes) {
        ASSERT_TRUE(eventually([&] { return held.load(); }))
            << "the receive thread did not stop before its next read; it came to " << passes << " waits for data";
        peer.send(bytes);
        ASSERT_TRUE(eventually([&] {
            int waiting = 0;
            return ioctl(client->getSocketFD(), FIONREAD, &waiting) == 0 && waiting == std::ssize(bytes);
        }));
    }

    void release() {
        holding = false;
        holding.notify_all();
    }

    /// Null, and a failure said, when none is told in time.
    engine::Ref<NetMemNode> nextNode() {
        if (!eventually([&] { return received > 0; })) {
            ADD_FAILURE() << "no message was told within " << rig::kPeerPatience.count() << " s";
            return nullptr;
        }
        --received;
        engine::Ref<NetMemNode> node = client->getRecvNode();
        EXPECT_NE(node, nullptr) << "a message was told that the client does not hold";
        return node;
    }

    /// None when no message comes, so that the comparison fails rather than the test.
    std::optional<std::string> nextMessage() {
        const auto node = nextNode();
        if (!node) {
            return std::nullopt;
        }
        return std::string(node->getHead(), node->getHead() + node->getUsedSize());
    }

    void awaitFailures(size_t count) {
        ASSERT_TRUE(eventually([&] { return failureCount >= count; }));
    }

    void deletePromptly() {
        const auto start = std::chrono::steady_clock::now();
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kPromptly);
    }

    void connectSuccess(NetWork* connected) override { connected->sendDataToHost("hi", 2); }
    void recivedSuccess(NetWork* connection) override {
        passesAtMessages.push_back(passes);
        queuedAtMessages.push_back(connection->getReadBufQueueSize());
        if (closeOnMessage) {
            connection->closeNetWork();
        }
        ++received;
    }
    void waitRecvUpdate(NetWork*) override {
        ++passes;
        // Held is said only of a hold that this wait has seen: a hold asked for just after the look is kept at the next
        // pass, where a wait on the value read before it would never end, with held still false.
        while (holding) {
            held = true;
            holding.wait(true);
        }
        held = false;
    }
    int tryRecvAllHeadFail(NetWork*, uint8_t*, int got) override {
        ++shortHeads;
        return got;
    }
    uint32_t getRecvLength(const uint8_t* head) override { return head[0] | head[1] << 8; }
    void workFailed(NetWork*, int code) override {
        failures.push_back(code);
        ++failureCount;
    }

    std::atomic<int> received = 0;
    std::atomic<bool> holding = false;  // the receive thread waits before its next read
    std::atomic<bool> held = false;
    std::atomic<int> passes = 0;        // that came to a wait for data
    std::vector<int> passesAtMessages;  // read once the messages have come
    std::vector<size_t> queuedAtMessages;
    std::atomic<int> shortHeads = 0;
    std::atomic<bool> closeOnMessage = false;
    std::atomic<size_t> failureCount = 0;
    std::vector<int> failures;  // read once the client is gone
    rig::TcpPeer peer;
    std::unique_ptr<NetWork> client;
};

TEST_F(Socket, FramesSurviveAnySplitting) {
    connect();
    sendAlone("\x08\0"s);
    sendAlone("123a");
    sendAlone("bc");
    peer.send("\x03\0xyz\x06\0uvw!"s);
    EXPECT_EQ(nextMessage(), "\x08\0"s + "123abc");
    EXPECT_EQ(nextMessage(), "\x03\0xyz"s);
    EXPECT_EQ(nextMessage(), "\x06\0uvw!"s);
    EXPECT_EQ(client->getRecvNode(), nullptr);
}

/// A message of the five-byte head: its length, then `fill` up to that length.
std::string frame(size_t length, char fill) {
    std::string bytes(length, fill);
    bytes[0] = static_cast<char>(length & 0xFF);
    bytes[1] = static_cast<char>(length >> 8);
    return bytes;
}

// One read of the socket takes many messages at once; each must still come whole, in order, wherever the reads cut.
TEST_F(Socket, AStreamOfMessagesOfEverySizeComesWholeAndInOrder) {
    connect();
    std::vector<std::string> sent;
    std::string stream;
    for (size_t i = 0; i < 6000; ++i) {
        // Heads and bodies fall across every boundary of the reads; a message of 60,000 bytes is read on its own.
        const size_t length = i % 1000 == 999 ? 60'000 : 5 + (i * 37) % 290;
        sent.push_back(frame(length, static_cast<char>('a' + i % 26)));
        stream += sent.back();
    }
    peer.send(stream);
    for (const std::string& expected : sent) {
        const auto node = nextNode();
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getUsedSize(), expected.size());
        ASSERT_EQ(node->getTotalSize(), expected.size());
        ASSERT_EQ(node->getHeadLength(), 5);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), node->getHead()));
    }
    EXPECT_EQ(client->getRecvNode(), nullptr);
    EXPECT_THAT(failures, IsEmpty());
}

// The messages before a close mid-message are all handed on; the cut one is dropped and the close told once.
TEST_F(Socket, WhatCameBeforeAnUnfinishedMessageIsKeptWhenThePeerCloses) {
    connect();
    size_t hangUps = 0;
    for (const std::string& tail : {frame(40, 'z').substr(0, 20), frame(40, 'z').substr(0, 3)}) {
        peer.send(frame(7, 'a') + frame(300, 'b') + frame(5, 'c') + tail);
        EXPECT_EQ(nextMessage(), frame(7, 'a'));
        EXPECT_EQ(nextMessage(), frame(300, 'b'));
        EXPECT_EQ(nextMessage(), frame(5, 'c'));
        peer.hangUp();
        // Counted here and not read from the client: its report may come before this thread looks again.
        awaitFailures(++hangUps);
        EXPECT_EQ(client->getRecvNode(), nullptr);
        connect();  // a new connection starts clean: nothing of the cut message leads it
    }
    sendAlone(frame(6, 'n'));
    EXPECT_EQ(nextMessage(), frame(6, 'n'));
    client.reset();
    EXPECT_THAT(failures, ElementsAre(2, 2));
    EXPECT_EQ(received, 0);
}

// A chained message that follows others in one read is cut into its nodes as if it had come alone.
// The messages that one read brought are queued together, in one pass of the receive thread, before the first is told.
TEST_F(Socket, TheMessagesOfOneReadAreHandedOverTogether) {
    connect();
    sendInOneRead(frame(7, 'a') + frame(300, 'b') + frame(5, 'c'));
    EXPECT_EQ(nextMessage(), frame(7, 'a'));
    EXPECT_EQ(nextMessage(), frame(300, 'b'));
    EXPECT_EQ(nextMessage(), frame(5, 'c'));
    ASSERT_EQ(passesAtMessages.size(), 3u);
    EXPECT_EQ(passesAtMessages[0], passesAtMessages[2]);
    EXPECT_EQ(queuedAtMessages[0], 3u);
}

// A small message's node serves a later message once nobody holds it or its bytes, made as new; never before.
TEST_F(Socket, ANodeIsUsedAgainOnlyOnceNobodyHoldsItOrItsBytes) {
    connect();
    sendAlone(frame(7, 'a'));
    const NetMemNode* first = nextNode().get();
    sendAlone(frame(9, 'b'));
    engine::Ref<NetMemNode> second = nextNode();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second.get(), first);
    EXPECT_EQ(std::string(second->getHead(), second->getHead() + second->getUsedSize()), frame(9, 'b'));
    EXPECT_EQ(second->getTotalSize(), 9u);
    EXPECT_EQ(second->getHeadLength(), 5);
    EXPECT_EQ(second->getCurReadPoint(), second->getHead());

    const auto bytesHeld = NetMemNode::memNodeWithNodeBytes(second->getMemNodeBytes());
    second = nullptr;
    sendAlone(frame(6, 'c'));
    const auto third = nextNode();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third.get(), first);
    EXPECT_EQ(std::string(third->getHead(), third->getHead() + third->getUsedSize()), frame(6, 'c'));
    EXPECT_EQ(std::string(bytesHeld->getHead(), bytesHeld->getHead() + 9), frame(9, 'b'));
}

// With short heads left to the listener, a head that the end of a read cuts is still completed from what the socket
// holds: only a head that the peer sent short is short.
TEST_F(Socket, AHeadThatAReadEndsInsideIsNotShort) {
    client->setTryRecvedAllHead(false);
    connect();
    std::vector<std::string> sent(65, frame(1000, 'a'));
    sent.push_back(frame(534, 'b'));  // a read takes at most 64 KiB: it ends two bytes into the next head
    sent.push_back(frame(1000, 'c'));
    sent.push_back(frame(20, 'd'));
    std::string stream;
    for (const std::string& message : sent) {
        stream += message;
    }
    sendInOneRead(stream);
    for (const std::string& expected : sent) {
        const auto node = nextNode();
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getHeadLength(), 5);
        ASSERT_EQ(std::string(node->getHead(), node->getHead() + node->getUsedSize()), expected);
    }
    EXPECT_EQ(shortHeads, 0);

    sendAlone(frame(9, 'e').substr(0, 3));  // a head that really comes short goes to the listener
    peer.send(frame(9, 'e').substr(3));
    const auto node = nextNode();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getHeadLength(), 3);
    EXPECT_EQ(std::string(node->getHead(), node->getHead() + node->getUsedSize()), frame(9, 'e'));
    EXPECT_EQ(shortHeads, 1);
}

// A close between two messages of one read leaves the rest unread; a new connection starts with none of it.
TEST_F(Socket, ANewConnectionStartsWithNothingOfTheOldOnesRead) {
    closeOnMessage = true;
    connect();
    sendInOneRead(frame(7, 'a') + frame(8, 'b') + frame(9, 'c'));
    EXPECT_EQ(nextMessage(), frame(7, 'a'));
    closeOnMessage = false;
    connect();
    sendAlone(frame(6, 'n'));
    EXPECT_EQ(nextMessage(), frame(6, 'n'));
    EXPECT_EQ(client->getRecvNode(), nullptr);
    client.reset();
    EXPECT_THAT(failures, IsEmpty());
}

// A close from a call ends the read as it would end the next one: a chain whose first part was told still comes whole,
// and nothing after the message at hand is told of, not even the rest of a chain that followed it.
TEST_F(Socket, ACloseFromACallLeavesTheRestOfTheReadUnread) {
    client->setMaxRecvSize(100);
    const struct {
        std::string read;
        std::vector<std::string> told;
    } cases[] = {
        {frame(150, 'b') + frame(9, 'c'), {frame(150, 'b').substr(0, 100), frame(150, 'b').substr(100)}},
        {frame(7, 'a') + frame(150, 'b'), {frame(7, 'a')}},
    };
    for (const auto& [read, told] : cases) {
        // A step that fails ends the test, rather than burying its failure under those of the cases after it.
        closeOnMessage = true;
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_NO_FATAL_FAILURE(sendInOneRead(read));
        for (const std::string& message : told) {
            ASSERT_EQ(nextMessage(), message);
        }
        closeOnMessage = false;
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_NO_FATAL_FAILURE(sendAlone(frame(6, 'n')));
        EXPECT_EQ(nextMessage(), frame(6, 'n'));
        EXPECT_EQ(client->getRecvNode(), nullptr);
    }
}

TEST_F(Socket, AChainAmongOtherMessagesKeepsItsNodes) {
    client->setMaxRecvSize(100);
    connect();
    peer.send(frame(8, 'a') + frame(250, 'b') + frame(9, 'c'));
    EXPECT_EQ(nextMessage(), frame(8, 'a'));
    std::string chained;
    for (int id = 0; id < 3; ++id) {
        const auto node = nextNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getId(), id);
        EXPECT_EQ(node->getIsLastNode(), id == 2);
        chained.append(node->getHead(), node->getHead() + node->getUsedSize());
    }
    EXPECT_EQ(chained, frame(250, 'b'));
    EXPECT_EQ(nextMessage(), frame(9, 'c'));
}

TEST_F(Socket, ALongMessageComesAsAChain) {
    client->setMaxRecvSize(4096);
    connect();
    peer.send("\x10\x27" + std::string(9998, 'x'));
    for (int id = 0; id < 3; ++id) {
        const auto node = nextNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getId(), id);
        EXPECT_EQ(node->getUsedSize(), id < 2 ? 4096u : 1808u);
        EXPECT_EQ(node->getHeadLength(), id == 0 ? 5 : 0);
        EXPECT_EQ(node->getIsLastNode(), id == 2);
        EXPECT_FALSE(node->getIsFullNode());
    }
}

TEST_F(Socket, NodesGoOutInOrderEvenJustBeforeTheClose) {
    create(peer.port(), "http://localhost/" + std::string(500, 'p'));
    const std::string large(3'000'000, 'L');
    client->sendDataToHost(large.data(), large.size());
    client->startConnect();
    peer.accept();
    EXPECT_TRUE(peer.receive(large.size() + 2) == large + "hi");
    client->sendDataToHost("bye", 3);
    client.reset();
    EXPECT_EQ(peer.receive(100), "bye");
    EXPECT_THAT(failures, IsEmpty());
}

TEST_F(Socket, ALostPeerIsReportedOnceAndTheClientCanStartAgain) {
    connect();
    sendAlone("\x09\0part"s);
    peer.hangUp();
    awaitFailures(1);
    EXPECT_EQ(client->getCurEvent(), tENetEvent::Close);
    EXPECT_EQ(received, 0);

    connect();
    peer.reset();
    awaitFailures(2);
    client.reset();
    EXPECT_THAT(failures, ElementsAre(2, 7));
}

TEST_F(Socket, ARefusedConnectIsRetriedUntilTheTimeOut) {
    peer.stopListening();
    client->setConnectTimeOut(1);
    const auto start = std::chrono::steady_clock::now();
    client->startConnect();
    awaitFailures(1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(client->getCurEvent(), tENetEvent::Idle);
    deletePromptly();
    EXPECT_THAT(failures, ElementsAre(1));
}

TEST_F(Socket, ReconnectsByItselfUntilItsAttemptsAreUsedUp) {
    client->setExcepConncetCount(1, false);
    connect();
    peer.accept();  // drops the first connection
    EXPECT_EQ(peer.receive(2), "hi");
    peer.stopListening();
    peer.hangUp();
    awaitFailures(3);
    client.reset();
    EXPECT_THAT(failures, ElementsAre(2, 2, 3));
}

TEST_F(Socket, DeletingEndsEveryWaitPromptlyAndSilently) {
    connect();
    sendAlone("\x09\0part"s);
    const std::string unread(20'000'000, 'x');
    client->sendDataToHost(unread.data(), unread.size());
    deletePromptly();

    const rig::TcpPeer crowded(0);
    for (int i = 0; i < 20; ++i) {  // the first connects, and fills the queue for the others
        create(crowded.port());
        const int64_t passes = NetWork::getThreadReciveTick();
        client->startConnect();
        ASSERT_TRUE(eventually([&] { return NetWork::getThreadReciveTick() > passes; }));
        deletePromptly();
    }
    EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace vl
