/*
 * Drives a SocketController against a scripted server on the loopback address and checks both
 * directions of the link. Requests go out through fileHead and are compared on the server's side,
 * while frames that the server writes come back through getPackage once they are whole. Packages
 * already read outlive their link, so the order of taking, pausing and closing matters.
 */
#include "platform/engine/base/Clock.h"
#include "tests/support/game/NetTest.h"

namespace velora {
namespace {

using rig::serverFrame;
using rig::Wire;

class SocketControllerTest : public testing::Test {
protected:
    void send(uint16_t type, uint8_t byte) {
        auto package = NetPackage::packWithAutoSize();
        package->pushAnByte(byte);
        connection.fileHead(type, std::move(package));
    }

    std::vector<uint16_t> takeTypes() {
        std::vector<uint16_t> types;
        while (const auto package = connection.getPackage()) {
            types.push_back(package->getType());
        }
        return types;
    }

    /// The packages of a type that wait while delivery is paused, when nothing is handed out.
    SocketController::PackageQueue pausedCopiesOf(uint16_t type) {
        // Delivery is still paused on return, so a test that goes on to take packages must resume
        // it first. Reading from the copies leaves the queued packages unread.
        connection.setCanGetPackege(false);
        EXPECT_EQ(connection.getPackage(), nullptr);
        return connection.getPackByType(type);
    }

    rig::ScriptedServer server;
    SocketController connection;
};

TEST_F(SocketControllerTest, ThePreambleLeadsAndRequestsFollowInOrder) {
    server.setAnswersPings(false);
    send(0x0BAD, 0);
    connection.setRoleId(0x0A0B0C0D);
    connection.connect("127.0.0.1", server.port(), 0x1234);
    send(0x2000, 1);
    send(0x2002, 2);

    // The third argument of connect goes out low byte first, 0x1234 as 0x34, 0x12. In the heads
    // that follow, the length counts the 12 bytes of the head too, so a body of one byte gives 13.
    EXPECT_EQ(server.expectConnection(), Wire({0, 0, 0x34, 0x12, 0, 0}));
    EXPECT_EQ(server.expectAmongOthers(0x1100).head, Wire({12, 0, 2, 0, 0x00, 0x11, 0x0D, 0x0C, 0x0B, 0x0A, 0, 0}));
    EXPECT_EQ(server.expect(0x2000, Wire().u8(1)).head, Wire({13, 0, 2, 0, 0x00, 0x20, 0x0D, 0x0C, 0x0B, 0x0A, 0, 0}));
    server.expect(0x2002, Wire().u8(2));
    server.expectNothing();
    EXPECT_EQ(connection.getCloseResult(), SocketController::kConnected);
}

TEST_F(SocketControllerTest, SplitAndJoinedFramesWaitWholeWhileDeliveryIsPaused) {
    server.connectClient();
    takeTypes();
    connection.setCanGetPackege(false);
    // The cuts fall inside the third frame: its length comes alone, then the type and half the
    // body, then the last byte with a whole frame behind it. Its 7 bytes are two of length, two of
    // type, one zero and the body 6, 0.
    server.sendRaw(Wire().add(serverFrame(1)).add(serverFrame(2, Wire().u8(5))).u16(7), 2);
    server.sendRaw(Wire().u16(2).u8(0).u8(6), 0);
    server.sendRaw(Wire().u8(0).add(serverFrame(3)), 2);

    const auto copies = pausedCopiesOf(2);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->popAnByte(), 5);
    EXPECT_EQ(copies[1]->popU16(), 6);
    connection.setCanGetPackege(true);
    EXPECT_THAT(takeTypes(), testing::ElementsAre(1, 2, 2, 3));
}

// What the main thread has taken in one go and not yet handed out still counts as queued: it keeps its place ahead of
// what comes later, paused or not, and the look-ahead sees both.
TEST_F(SocketControllerTest, PackagesTakenInOneGoKeepTheirPlaceAheadOfLaterOnes) {
    server.connectClient();
    takeTypes();
    server.sendRaw(Wire().add(serverFrame(1)).add(serverFrame(2, Wire().u8(5))), 2);
    EXPECT_EQ(connection.getPackage()->getType(), 1);
    server.sendRaw(serverFrame(2, Wire().u8(6)), 1);
    const auto copies = pausedCopiesOf(2);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->popAnByte(), 5);
    EXPECT_EQ(copies[1]->popAnByte(), 6);
    connection.setCanGetPackege(true);
    const auto second = connection.getPackage();
    EXPECT_EQ(second->popAnByte(), 5);
    EXPECT_EQ(connection.getPackage()->popAnByte(), 6);
    EXPECT_EQ(connection.getPackage(), nullptr);
}

TEST_F(SocketControllerTest, ThreeUnansweredPingsEndTheLink) {
    server.setAnswersPings(false);
    server.connectClient();
    server.push(0x1101);
    server.push(0x1101);  // a pong too many earns no credit
    // Three pings may stand unanswered, and the fourth call ends the link. Had the surplus pong
    // been counted in advance, the link would outlast that call.
    for (int i = 0; i < 3; ++i) {
        connection.sendPing();
    }
    EXPECT_TRUE(connection.getIsConnected());
    connection.sendPing();
    EXPECT_FALSE(connection.getIsConnected());
    EXPECT_EQ(connection.getCloseResult(), 1);
    EXPECT_NE(connection.getNetWork(), nullptr);
}

// Once the pings have gone unanswered the link is given up, though its socket stays open until the next connect: what
// was read before still counts, and what the server sends later is never handed out, a pong included, until a new
// connection reads again.
TEST_F(SocketControllerTest, AfterThePingsRunOutNothingReadLaterIsHandedOut) {
    server.setAnswersPings(false);
    server.connectClient();
    takeTypes();
    server.sendRaw(serverFrame(5), 1);
    // This loop ends only because the server was told to answer no pings.
    while (connection.getIsConnected()) {
        connection.sendPing();
    }
    ASSERT_EQ(connection.getCloseResult(), SocketController::kTimedOut);
    server.sendRaw(Wire().add(serverFrame(6)).add(serverFrame(0x1101)), 2);
    EXPECT_THAT(takeTypes(), testing::ElementsAre(5));
    EXPECT_FALSE(connection.getIsConnected());
    EXPECT_NE(connection.getNetWork(), nullptr);

    server.connectClient();
    takeTypes();
    server.sendRaw(serverFrame(7), 1);
    EXPECT_THAT(takeTypes(), testing::ElementsAre(7));
}

TEST_F(SocketControllerTest, WhatCameBeforeACloseIsDeliveredAndReconnectingWorks) {
    connection.setRoleId(9);
    server.connectClient();
    takeTypes();
    server.sendRaw(serverFrame(5), 1);
    server.hangUp();
    EXPECT_EQ(connection.getCloseResult(), 2);
    EXPECT_EQ(connection.getPackage()->getType(), 5);
    // The network object outlasts the close until the queue is found empty: taking frame 5 keeps
    // it, and the next call, which returns nothing, lets it go.
    EXPECT_NE(connection.getNetWork(), nullptr);
    EXPECT_EQ(connection.getPackage(), nullptr);
    EXPECT_EQ(connection.getNetWork(), nullptr);

    send(0x0BAD, 0);
    server.connectClient(7);
    EXPECT_FALSE(connection.getIsConnectFail());
    send(0x2000, 1);
    EXPECT_EQ(server.expect(0x2000).roleId, 9u);
}

TEST_F(SocketControllerTest, ARequestTooLongForItsLengthFieldIsNotSent) {
    server.connectClient();
    // The length field has 16 bits and ends at 65535. With a length cut down to fit, the server
    // would take the rest of the text for further frames.
    auto package = NetPackage::packWithAutoSize();
    package->pushString(std::string(70000, 'x'));
    connection.fileHead(0x0BAD, std::move(package));
    send(0x2000, 1);
    server.expect(0x2000, Wire().u8(1));
}

TEST_F(SocketControllerTest, APongThatEchoesTheClockGivesTheRoundTrip) {
    engine::Clock::set(5000);
    // The echo counts in thousandths of the clock's unit: 5000 less 4958 is 42. The second package
    // has another type and must leave that figure alone.
    connection.printPingInfo(nullptr, rig::receivedPackage(0x1101, Wire().u32(4'958'000)).get());
    connection.printPingInfo(nullptr, rig::receivedPackage(0x1102, Wire().u32(0)).get());
    EXPECT_EQ(connection.getPing(), 42u);
}

}  // namespace
}  // namespace velora
