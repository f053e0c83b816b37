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
    EXPECT_EQ(rig::bodyOf(*package), Wire({1, 2, 3, 0, 0, 0x45, 2, 0, 'h', 'i', 0x45, 3, 2, 0xFE, 0xFF}));
}

TEST(NetPackage, SixtyFourBitValuesTravelAsDecimalText) {
    const auto package = NetPackage::packWithAutoSize();
    for (const char* text : {"18446744073709551615", "12x", "-1", "18446744073709551616"}) {
        package->pushU64str(text);
    }
    EXPECT_EQ(rig::bodyOf(*package), Wire().u64(UINT64_MAX).zeros(24));
    EXPECT_EQ(rig::receivedPackage(1, Wire().u64(UINT64_MAX))->popU64Str(), "18446744073709551615");
}

TEST(NetPackage, GrowsWithoutLosingWhatWasWritten) {
    const auto package = NetPackage::packWithAutoSize();
    Wire expected;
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
    const auto samePlace = NetPackage::packWithPackage(package.get(), NetPackage::CopyMode::SamePlace);
    EXPECT_EQ(package->popString(), "a");
    EXPECT_EQ(package->popAnByte(), 9);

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
    EXPECT_EQ(package->popU32(), 2u);
    EXPECT_EQ(package->popU64(), 0u);
    EXPECT_EQ(package->popString(), "");
    EXPECT_THAT(reported, testing::ElementsAre(0x77));
    NetPackage::setOverrunHandler(nullptr);
}

TEST(NetPackage, CountsAreCutToWhatTheBodyHolds) {
    EXPECT_EQ(rig::receivedPackage(1, Wire().u32(2).zeros(2))->popCount<uint32_t>(), 2u);
    EXPECT_EQ(rig::receivedPackage(1, Wire().u32(0xFFFFFFFF).zeros(9))->popCount<uint32_t>(4), 2u);
    EXPECT_EQ(rig::receivedPackage(1, Wire().u16(0x8000).zeros(9))->popCount<int16_t>(), 0);
    EXPECT_EQ(rig::receivedPackage(1, Wire().u16(500).u8('a'))->popString(), "a");
}

}  // namespace
}  // namespace velora
