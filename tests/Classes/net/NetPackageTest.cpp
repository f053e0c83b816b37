/*
 * Checks the byte layout that NetPackage writes and reads, and the reuse of packages through
 * PackagePool. The writing tests push values and compare the body with bytes laid out in a Wire;
 * the reading tests start from a Wire, turn it into a received package and pop it. A pop moves the
 * package's cursor, so the order of the pops is part of what is tested. The overrun handler and
 * the field observer are static, shared by all packages, so a test that sets one clears it again.
 * The pool tests fill their packages with nodes from frameNode.
 */
#include "Classes/net/PackagePool.h"
#include "desktop/host/StandIns.h"
#include "tests/support/game/NetTest.h"
#include "velorasoft/core/net/NetMemNode.h"

namespace velora {
namespace {

using rig::Wire;

TEST(NetPackage, WritesEveryKindOfValue) {
    const auto package = NetPackage::packWithAutoSize();
    package->pushAnByte(1);
    package->pushU16(0x0302);
    package->pushString("");
    package->pushString("hi");
    package->pushDataToBody(0x10203u, 2);
    package->pushDataToBody(int16_t{-2});
    // Integers go low byte first. A string is a two-byte length, its characters and a closing 0x45
    // that the length does not count, so an empty one still takes three bytes. A width of 2 keeps
    // the low bytes of 0x10203, giving 3, 2.
    EXPECT_EQ(rig::bodyOf(*package), Wire({1, 2, 3, 0, 0, 0x45, 2, 0, 'h', 'i', 0x45, 3, 2, 0xFE, 0xFF}));
}

TEST(NetPackage, SixtyFourBitValuesTravelAsDecimalText) {
    const auto package = NetPackage::packWithAutoSize();
    // Only the first text is a number that fits. Trailing letters, a sign and a value one above
    // the largest each write eight zero bytes, which makes the 24 zeros below.
    for (const char* text : {"18446744073709551615", "12x", "-1", "18446744073709551616"}) {
        package->pushU64str(text);
    }
    EXPECT_EQ(rig::bodyOf(*package), Wire().u64(UINT64_MAX).zeros(24));
    EXPECT_EQ(rig::receivedPackage(1, Wire().u64(UINT64_MAX))->popU64Str(), "18446744073709551615");
}

TEST(NetPackage, GrowsWithoutLosingWhatWasWritten) {
    const auto package = NetPackage::packWithAutoSize();
    Wire expected;
    // Past 255 the value wraps, so the last byte written, for 299, is 43.
    for (int i = 0; i < 300; ++i) {
        package->pushAnByte(static_cast<uint8_t>(i));
        expected.u8(i);
    }
    EXPECT_EQ(package->getMemNode()->getTotalSize(), 385u);
    EXPECT_EQ(rig::bodyOf(*package), expected);
}

TEST(NetPackage, CopiesHaveCursorsOfTheirOwn) {
    const auto package = rig::receivedPackage(0x1234, Wire().u16(7).u16(1).u8('a').u8(0).u8(9), 3);
    EXPECT_EQ(package->popU16(), 7);
    // Taken after the first pop, this copy begins at the string and stays there while the original
    // reads on.
    const auto samePlace = NetPackage::packWithPackage(package.get(), NetPackage::CopyMode::SamePlace);
    EXPECT_EQ(package->popString(), "a");
    // The byte that closes the string is 0 here, not 0x45, and is skipped all the same; otherwise
    // this would read 0.
    EXPECT_EQ(package->popAnByte(), 9);

    // Without a mode the copy starts at the head of the body, though the original has been read to
    // its end: 7 bytes, 5 left after the u16.
    const auto whole = NetPackage::packWithPackage(package.get());
    EXPECT_EQ(whole->popU16(), 7);
    EXPECT_EQ(whole->getRemaining(), 5u);
    EXPECT_EQ(samePlace->popString(), "a");
    EXPECT_EQ(
        whole->toString(),
        "     len = 12\n version = 0\npriority = 0\n    type = 0x1234\n      id = 0\n    flag = 0\n  result = 3\n");
}

TEST(NetPackage, ReadingPastTheEndGivesZerosAndIsReportedOnce) {
    std::vector<uint16_t> reported;
    NetPackage::setOverrunHandler([&](const NetPackage& package) { reported.push_back(package.getType()); });
    const auto package = rig::receivedPackage(0x77, Wire().u8(1).u8(2));
    EXPECT_EQ(package->popAnByte(), 1);
    EXPECT_TRUE(reported.empty());
    // One byte is left for four. It becomes the low byte and the missing ones count as zero, so
    // the result is 2. This is the read that reports; the two after it stay silent.
    EXPECT_EQ(package->popU32(), 2u);
    EXPECT_EQ(package->popU64(), 0u);
    EXPECT_EQ(package->popString(), "");
    EXPECT_THAT(reported, testing::ElementsAre(0x77));
    // The handler refers to a local vector, so it must be gone before the test returns.
    NetPackage::setOverrunHandler(nullptr);
}

TEST(NetPackage, TheFieldsThatAReaderTakesAreToldInTheirOrderTheStringsOwnLengthAside) {
    using Field = NetPackage::Field;
    const auto package = rig::receivedPackage(0x77, Wire().u8(1).u16(1).str("ab").u64(5).zeros(3));
    std::vector<std::pair<Field, uint32_t>> told;
    NetPackage::setFieldObserver(
        [&](const NetPackage&, Field field, uint32_t width) { told.emplace_back(field, width); });
    package->popAnByte();
    std::vector<std::string> names;
    package->popList<uint16_t>(names);
    package->popU64();
    uint8_t bytes[3];
    package->popBytes(bytes, 3);
    package->popU32();  // past the end, still a field
    NetPackage::setFieldObserver(nullptr);
    // The list gives a Count as wide as its type and then its entry, a String with width 0. The
    // last read tells the 4 bytes asked for, though none were left.
    EXPECT_THAT(told, testing::ElementsAre(std::pair{Field::Integer, 1u}, std::pair{Field::Count, 2u},
                                           std::pair{Field::String, 0u}, std::pair{Field::Integer, 8u},
                                           std::pair{Field::Bytes, 3u}, std::pair{Field::Integer, 4u}));
}

TEST(NetPackage, CountsAreCutToWhatTheBodyHolds) {
    EXPECT_EQ(rig::receivedPackage(1, Wire().u32(2).zeros(2))->popCount<uint32_t>(), 2u);
    // Given a least entry size of 4, the 9 bytes left can hold 9 / 4 = 2 entries, whatever the
    // count claims.
    EXPECT_EQ(rig::receivedPackage(1, Wire().u32(0xFFFFFFFF).zeros(9))->popCount<uint32_t>(4), 2u);
    // As int16_t, 0x8000 is negative, and a negative count gives no entries.
    EXPECT_EQ(rig::receivedPackage(1, Wire().u16(0x8000).zeros(9))->popCount<int16_t>(), 0);
    EXPECT_EQ(rig::receivedPackage(1, Wire().u16(500).u8('a'))->popString(), "a");
}

// A count of 65,535 before a few bytes made a list of one entry per byte, each read from nothing: a hostile frame of
// tasks cost a second to read and kept tens of thousands of empty tasks.
TEST(NetPackage, AListKeepsNoEntryThatBeginsPastTheEndOfTheBody) {
    std::vector<std::string> names;
    rig::receivedPackage(1, Wire().u16(0xFFFF).str("Ann").str("Bo"))->popList<uint16_t>(names);
    EXPECT_THAT(names, testing::ElementsAre("Ann", "Bo"));

    names = {"kept"};
    // The count says 9, but the second string claims 40 characters and has one. It is cut to "B",
    // and the list ends there because no bytes remain.
    rig::receivedPackage(1, Wire().u8(9).str("Ann").u16(40).u8('B'))->appendList<uint8_t>(names);
    EXPECT_THAT(names, testing::ElementsAre("kept", "Ann", "B"));  // the last began in the body

    std::vector<uint16_t> numbers;
    rig::receivedPackage(1, Wire().u32(3).u16(7).u16(8).u16(9))->popList<uint32_t>(numbers);
    EXPECT_THAT(numbers, testing::ElementsAre(7, 8, 9));
}

// Stopping where the body ends must not lose what a frame sends: an empty last entry, a record, and what follows the
// list.
TEST(NetPackage, AWellFormedListKeepsEveryEntryAndLeavesWhatFollows) {
    // An empty string still has its length and closing byte, so both empty entries begin inside
    // the body and are kept.
    const auto strings = rig::receivedPackage(1, Wire().u16(3).str("Ann").str("").str(""));
    std::vector<std::string> names;
    strings->popList<uint16_t>(names);
    EXPECT_THAT(names, testing::ElementsAre("Ann", "", ""));
    EXPECT_EQ(strings->getRemaining(), 0u);

    // A list of records needs only a type with a read method that takes its own fields from the
    // package.
    struct Member {
        uint8_t rank = 0;
        std::string name;
        void read(NetPackage* package) {
            rank = package->popAnByte();
            name = package->popString();
        }
    };
    const auto records = rig::receivedPackage(1, Wire().u8(2).u8(5).str("Ann").u8(0).str("").u32(77));
    std::vector<Member> members = {{9, "kept"}};
    records->appendList<uint8_t>(members);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(std::tuple(members[1].rank, members[1].name, members[2].rank, members[2].name),
              std::tuple(5, "Ann", 0, ""));
    // Reading 77 shows that the list took exactly its two records and left the cursor behind them.
    EXPECT_EQ(records->popU32(), 77u);
}

TEST(NetPackage, EveryReceivedFrameIsLoggedWithItsType) {
    for (const auto& [type, line] : {std::pair<uint16_t, const char*>{0x0, "Recv Type 0x0"},
                                     {0x77, "Recv Type 0x77"},
                                     {0x1101, "Recv Type 0x1101"},
                                     {0xFFFF, "Recv Type 0xffff"}}) {
        rig::receivedPackage(type, Wire());
        // The log is shared with whatever ran before, so only its latest entry is looked at.
        const auto logged = desktop::StandIns::instance().calls("log");
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(std::get<std::string>(logged.back().arguments[0]), line);
    }
}

/// A received frame's node, as the connection hands it over.
engine::Ref<vl::NetMemNode> frameNode(uint16_t type, const Wire& body) {
    const Wire frame = rig::serverFrame(type, body);
    const auto node = vl::NetMemNode::memNodeWithSize(static_cast<uint32_t>(frame.size()));
    // pushUsedInfo gives the place to write to and counts the bytes as used; the node was made to
    // hold exactly this frame.
    std::ranges::copy(frame.bytes(), node->pushUsedInfo(static_cast<uint32_t>(frame.size())));
    // The body starts after the head, so without this length the pops would not begin at the body.
    node->setHeadLength(NetPackage::kResponseHeadSize);
    return node;
}

// A pooled package comes back when it is deleted and serves again as a new one: whoever watched it sees it gone, and
// its node is let go.
TEST(PackagePool, ADeletedPackageIsTakenAgainAsNew) {
    PackagePool* pool = PackagePool::create();
    auto package = pool->take();
    // Kept only to compare addresses once the package has been given back.
    const NetPackage* first = package.get();
    const auto node = frameNode(0x77, Wire().u8(1));
    package->initWithMemNode(node);
    package->setId(5);
    // Reading four bytes from a body of one sets the overrun mark, so that the later check can
    // show that reuse clears it.
    EXPECT_EQ(package->popU32(), 1u);
    ASSERT_TRUE(package->isOverrun());
    const engine::Weak<NetPackage> watcher = package.get();
    package.reset();
    EXPECT_EQ(watcher.get(), nullptr);
    // The test's own reference is the last one left, so the package dropped its node on deletion,
    // not on its next use.
    EXPECT_TRUE(node->isSoleReference());

    package = pool->take();
    EXPECT_EQ(package.get(), first);
    EXPECT_EQ(package->getMemNode(), nullptr);
    EXPECT_FALSE(package->isOverrun());
    EXPECT_EQ(package->toString(),
              "     len = 0\n version = 0\npriority = 0\n    type = 0x0\n      id = 0\n    flag = 0\n  result = 0\n");
    // Weak references must work for the reused object too, after those of its earlier life were
    // cut.
    const engine::Weak<NetPackage> newWatcher = package.get();
    EXPECT_EQ(newWatcher.get(), first);
    package->initWithMemNode(frameNode(0x78, Wire().u16(0x0201)));
    EXPECT_EQ(package->getType(), 0x78);
    EXPECT_EQ(package->popU16(), 0x0201);

    // Taken while one is out, the pool makes another.
    const auto other = pool->take();
    EXPECT_NE(other.get(), first);
    pool->close();
}

// The packages still out when the pool closes stay usable, and are destroyed, not kept, when they are deleted: the
// leak checker sees the pool go with the last of them.
TEST(PackagePool, AClosedPoolGoesWithItsLastPackage) {
    PackagePool* pool = PackagePool::create();
    auto kept = pool->take();
    // Leaves one idle package in the pool, so that closing meets both an idle one and one still
    // out.
    pool->take().reset();
    pool->close();
    kept->initWithMemNode(frameNode(0x79, Wire().u8(4)));
    EXPECT_EQ(kept->popAnByte(), 4);
    kept.reset();
}

}  // namespace
}  // namespace velora
