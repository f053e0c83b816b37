/*
 * Tests the binary readers, the growing packet buffer and the digest and text encodings against
 * bytes worked out by hand. The readers share one stream position, so the order of the reads in a
 * test is part of what it checks: a read that takes too much or too little spoils those after it.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "velorasoft/core/crypto/Base64.h"
#include "velorasoft/core/crypto/MD5.h"
#include "velorasoft/core/io/DataInputStream.h"
#include "velorasoft/core/io/IODeserialize.h"
#include "velorasoft/core/net/NetMemNode.h"

namespace vl {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Bytes = std::vector<uint8_t>;

TEST(BinaryReaders, ReadBothByteOrders) {
    const Bytes bytes{0xFE, 0xFF, 0, 0, 0x80, 0x3F, 4, 0, 'a', 0, 'b', 'c', 0x3F, 0x80, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    ByteArrayInputStream in(bytes);
    // FE FF is 0xFFFE with the low byte first, so -2. The string has a two-byte length of 4 and
    // ends at its NUL, giving "a", yet all four bytes are consumed; otherwise the big-endian float
    // after it would not read as 1.
    EXPECT_EQ(LittleIODeserialize::getS16(&in), -2);
    EXPECT_EQ(LittleIODeserialize::getFloat(&in), 1);
    EXPECT_EQ(LittleIODeserialize::getString(&in), "a");
    EXPECT_EQ(BigIODeserialize::getFloat(&in), 1);
    EXPECT_EQ(LittleIODeserialize::getS64(&in), 0x0807060504030201);

    DataInputStream cursor(Bytes{0xFF, 0xFE, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2, 'h', 'i'});
    // This reader takes the high byte first, so FF FE is 65,534 here, and the 1 in the fourth byte
    // of the long stands for 2^32.
    EXPECT_EQ(cursor.readUnsignedShort(), 65534);
    EXPECT_EQ(cursor.readLong(), int64_t{1} << 32);
    EXPECT_EQ(cursor.readUTF(), "hi");
    EXPECT_EQ(cursor.postion(), cursor.length());
}

TEST(BinaryReaders, StopAtTheEndWhateverTheCountSays) {
    // The first four bytes claim 2,147,483,647 values, but only two follow.
    const Bytes bytes{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 2, 0};
    ByteArrayInputStream in(bytes);
    std::vector<int16_t> values{9};
    // Values are appended after the 9 already there, and a count larger than the data still
    // returns true.
    EXPECT_TRUE(LittleIODeserialize::getS16Array(&in, values));
    EXPECT_THAT(values, ElementsAre(9, 1, 2));
    EXPECT_EQ(LittleIODeserialize::getU16(&in), 65535);
    EXPECT_EQ(LittleIODeserialize::getString(&in), "");

    char buffer[5];
    // Two bytes are left from position 6, so a read of five returns 2. Position 8 is the end and
    // gives -1, and after a negative position there is nothing to read.
    in.position(6);
    EXPECT_EQ(in.read(buffer, 5), 2);
    EXPECT_EQ(in.position(8), -1);
    in.position(-3);
    EXPECT_EQ(in.read(), -1);
    EXPECT_EQ(in.read(buffer, 5), 0);

    std::istringstream file(std::string(bytes.begin(), bytes.end()));
    FileInputStream fileIn(&file);
    LittleIODeserialize::getS16Array(&fileIn, values);
    EXPECT_THAT(values, ElementsAre(9, 1, 2, 1, 2));
    // A drained file stream answers a block read with the count asked for, where the array stream
    // gave 0; its position of -1 shows the end.
    EXPECT_EQ(fileIn.read(buffer, 5), 5);
    EXPECT_EQ(fileIn.position(), -1);
}

Bytes usedBytes(const NetMemNode& node) {
    return {node.getHead(), node.getHead() + node.getUsedSize()};
}

// The first three pushes write 4 + 2 + 2 bytes and fill the block of 8, so the letters make it
// grow without losing what is there. A size of 2 keeps only the low two bytes of the number.
TEST(PacketBuffer, PushesLittleEndianAndGrows) {
    const auto node = NetMemNode::memNodeWithSize(8);
    node->pushNodeData<uint32_t>(0x01020304);
    node->pushNodeData<uint32_t>(0x1234, 2);
    node->pushNodeData<int16_t>(-2);
    node->pushNodeData("abcd", 4);
    EXPECT_THAT(usedBytes(*node), ElementsAre(4, 3, 2, 1, 0x34, 0x12, 0xFE, 0xFF, 'a', 'b', 'c', 'd'));
    EXPECT_EQ(node->getTotalSize(), 140u);

    node->reSet();
    const uint16_t pair[] = {0x0102, 0x0304};
    // "%9d", "%4x" and the text between the fields write nothing and use up no argument, so the 7
    // goes to "%1d". "%2s" writes both numbers of the array, each low byte first.
    node->pushNodeData("%2d, %9d%4x%1d%2s", {0x1234, 7, {pair, 2}});
    EXPECT_THAT(usedBytes(*node), ElementsAre(0x34, 0x12, 7, 2, 1, 4, 3));
}

TEST(PacketBuffer, NeverLeavesItsBlock) {
    auto node = NetMemNode::memNodeWithSize(3);
    node->pushNodeData("\x05\x00\x07", 3);
    EXPECT_EQ(node->popU16(), 5);
    // Only one byte is left, so the other seven count as zero, and a read from an empty buffer
    // gives 0.
    EXPECT_EQ(node->popU64(), 7u);
    EXPECT_EQ(node->popU32(), 0u);
    EXPECT_EQ(node->getUsedSize(), 0u);

    node->pushNodeData<uint16_t>(0xBEEF);  // fits by the used size, but not at the write point
    node->setCurWritePointOffet(1000);
    node->pushNodeData<uint8_t>(1);
    EXPECT_EQ(*node->getOffetPointbyHead(1000), 1);

    const auto second = NetMemNode::memNodeWithNodeBytes(node->getMemNodeBytes());
    // The second buffer has to stay readable after the first is gone. Skipping the three bytes
    // read earlier leads to the 0xBEEF pushed behind them.
    node.reset();
    second->popUsedInfo(3);
    EXPECT_EQ(second->popU16(), 0xBEEF);
}

TEST(Digests, Md5MatchesThePublishedValues) {
    EXPECT_EQ(getMd5WithString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(getMd5WithString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // 56 bytes are the shortest message whose padding and length no longer fit in one 64-byte MD5
    // block, so a second block is needed.
    EXPECT_EQ(getMd5WithString(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    std::istringstream stream(std::string(1'000'000, 'a'));
    CMD5 digest;
    digest.GenerateMD5(stream);
    EXPECT_EQ(digest, CMD5("7707d6ae4e027c70eea2a935c2296f21"));
    EXPECT_EQ(digest + digest, CMD5());
    EXPECT_EQ(getMd5WithFilePath("/no/such/file"), "");
    // The prefix is accepted with a capital X, but a capital F ends the number, so "1F" reads as
    // 1.
    EXPECT_EQ(_httoi("0Xff"), 255);
    EXPECT_EQ(_httoi("1F"), 1);
}

TEST(Digests, Base64PadsAndStopsAtThePadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xFB\xFF\0b"s, "+/8AYg=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64Encode(bytes), text);
        EXPECT_EQ(base64Decode(text), bytes);
        EXPECT_EQ(base64_dec_len(text.data(), static_cast<int>(text.size())), std::ssize(bytes));
    }
    EXPECT_EQ(base64Decode("Zg==Zm9v"), "f");
    // One letter left over carries six bits, too few for a byte, and is dropped.
    EXPECT_EQ(base64Decode("Zm9vY"), "foo");
    // Each input byte becomes a number of four bytes, low byte first: 65^17 mod 3233 is 2790 =
    // 0x0AE6, written E6 0A 00 00, and the zero byte stays zero.
    EXPECT_EQ(rsaEncrypt(17, 3233, "A\0", 2), "\xE6\x0A\0\0\0\0\0\0"s);
}

}  // namespace
}  // namespace vl
