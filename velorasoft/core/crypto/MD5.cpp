/*
 * Computes MD5 digests of memory, streams and files, and converts them to and from hexadecimal
 * text. A context gathers the input in 64-byte blocks: md5_update fills the block and runs
 * md5_process whenever it is full, and md5_finish pads, appends the length and writes the digest.
 * GenerateMD5 starts from a fresh context, so a second call replaces the digest and does not
 * extend it.
 */
#include "velorasoft/core/crypto/MD5.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>

#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/core/io/ByteConvert.h"
#include "velorasoft/core/text/StringFormat.h"

namespace vl {
namespace {

constexpr size_t kBlockSize = 64;
constexpr int kSteps = 64;

/// The state of one computation.
struct md5_context {
    uint64_t length = 0;  // bytes
    std::array<uint32_t, 4> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::array<uint8_t, kBlockSize> block{};
};

const std::array<uint32_t, kSteps>& sineTable() {
    static const auto table = [] {
        std::array<uint32_t, kSteps> values{};
        for (int i = 0; i < kSteps; ++i) {
            // The angles are 1 to 64 in radians. The first entry is sin(1) * 2^32, cut to
            // 0xD76AA478.
            values[i] = static_cast<uint32_t>(std::abs(std::sin(i + 1.0)) * 0x1p32);
        }
        return values;
    }();
    return table;
}

void md5_process(md5_context& context) {
    constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    const auto& sines = sineTable();
    uint32_t words[16];
    ConvertBytesToArray(context.block.data(), sizeof(uint32_t), std::size(words), words);

    auto [a, b, c, d] = context.state;
    for (int i = 0; i < kSteps; ++i) {
        const int round = i / 16;
        const uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        // The order in which each round visits the 16 words, reduced modulo 16 at its use: step 17
        // lies in the second round and takes word (5 * 17 + 1) % 16 = 6.
        const int word[] = {i, 5 * i + 1, 3 * i + 5, 7 * i};
        const uint32_t sum = a + mixes[round] + sines[i] + words[word[round] % 16];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, kShifts[round][i % 4]);
    }
    context.state[0] += a;
    context.state[1] += b;
    context.state[2] += c;
    context.state[3] += d;
}

void md5_update(md5_context& context, const void* data, size_t length) {
    const auto* next = static_cast<const uint8_t*>(data);
    while (length > 0) {
        // The total length also tells how full the block is, so no separate fill count has to be
        // kept in step.
        const size_t filled = context.length % kBlockSize;
        const size_t count = std::min(length, kBlockSize - filled);
        std::memcpy(&context.block[filled], next, count);
        context.length += count;
        next += count;
        length -= count;
        if (filled + count == kBlockSize) {
            md5_process(context);
        }
    }
}

void md5_finish(md5_context& context, uint8_t* out) {
    uint8_t bitCount[8];
    // Taken before the padding, because md5_update counts the padding bytes into the length too.
    ConvertU64ToBytes(context.length * 8, bitCount);
    constexpr uint8_t kPadding[kBlockSize] = {0x80};
    // Adds 1 to 64 bytes, so that the 8 bytes of the bit count end exactly on a block boundary. A
    // length of 3 gets 53, making 64 in all; a length of 56 gets a whole 64, making 128.
    md5_update(context, kPadding, kBlockSize - (context.length + sizeof(bitCount)) % kBlockSize);
    md5_update(context, bitCount, sizeof(bitCount));
    ConvertArrayToBytes(context.state.data(), sizeof(uint32_t), context.state.size(), out);
}

}  // namespace

CMD5::CMD5(const uint32_t* words) {
    std::memcpy(bytes_.data(), words, bytes_.size());
}

CMD5::CMD5(std::string_view hex) {
    if (hex.size() < 2 * bytes_.size()) {
        return;
    }
    for (size_t i = 0; i < bytes_.size(); ++i) {
        // Each pair of digits is one byte, "1f" giving 31; digits after the 32nd are ignored.
        bytes_[i] = static_cast<uint8_t>(_httoi(hex.substr(2 * i, 2)));
    }
}

void CMD5::GenerateMD5(const void* data, size_t length) {
    md5_context context;
    md5_update(context, data, length);
    md5_finish(context, bytes_.data());
}

void CMD5::GenerateMD5(std::istream& stream) {
    md5_context context;
    char buffer[1024];
    while (stream.good()) {
        stream.read(buffer, sizeof(buffer));
        // The last read usually comes up short and ends the loop, so gcount, not the buffer size,
        // says how much is valid.
        md5_update(context, buffer, stream.gcount());
    }
    md5_finish(context, bytes_.data());
}

std::string CMD5::ToString() const {
    std::string text;
    for (const uint8_t byte : bytes_) {
        AddFormatValueToString(text, "%02x", byte);
    }
    return text;
}

CMD5 CMD5::operator+(const CMD5& other) const {
    CMD5 result;
    for (size_t i = 0; i < bytes_.size(); ++i) {
        // The order of the operands does not matter, and a digest combined with itself gives the
        // zero digest.
        result.bytes_[i] = bytes_[i] ^ other.bytes_[i];
    }
    return result;
}

int _httoi(std::string_view hex) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    if (hex.starts_with("0X")) {
        hex.remove_prefix(2);
    }
    uint32_t value = 0;
    for (const char c : hex.substr(0, hex.find_first_not_of(kDigits))) {
        // Beyond eight digits the value wraps and keeps the last eight.
        value = value * 16 + static_cast<uint32_t>(kDigits.find(c));
    }
    return static_cast<int>(value);
}

std::string getMd5WithString(std::string_view text) {
    CMD5 digest;
    digest.GenerateMD5(text.data(), text.size());
    return digest.ToString();
}

std::string getMd5WithFilePath(const std::string& path) {
    // A file of the data folder is opened as its other files are: a link there leads to what is not the game's.
    const FileHandle file = FileControl::openFullPathToRead(path);
    if (!file) {
        return {};
    }
    std::string bytes;
    char block[16 * 1024];
    while (const size_t count = std::fread(block, 1, sizeof(block), file.get())) {
        bytes.append(block, count);
    }
    // A failed read gives an empty string, not the digest of a partial file. An empty file that
    // reads well still gives 32 digits.
    return std::ferror(file.get()) ? std::string() : getMd5WithString(bytes);
}

}  // namespace vl
