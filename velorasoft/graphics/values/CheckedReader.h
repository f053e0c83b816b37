#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>

namespace vl {

/// Reads little-endian values from a downloaded file and never leaves it. The first read that the data cannot satisfy
/// marks the reader as failed, and from then on everything reads as zero, so a parser need only ask `ok` at its end.
class CheckedReader {
public:
    explicit CheckedReader(std::span<const uint8_t> data) : rest_(data) {}

    bool ok() const { return ok_; }
    /// For a value that the parser itself finds impossible.
    void fail();

    /// Points into the data; empty on failure.
    std::span<const uint8_t> bytes(int64_t count);

    bool boolean() { return u8() != 0; }
    uint8_t u8() { return static_cast<uint8_t>(littleEndian(1)); }
    int16_t s16() { return static_cast<int16_t>(littleEndian(2)); }
    int32_t s32() { return static_cast<int32_t>(littleEndian(4)); }
    int64_t s64() { return static_cast<int64_t>(littleEndian(8)); }
    float f32() { return std::bit_cast<float>(s32()); }

    /// Four raw letters.
    std::string tag();
    /// A 16-bit byte count and the bytes, up to the first zero among them.
    std::string string();

    /// `count`, if it is not negative and the remaining data can hold that many items of at least `itemSize` bytes.
    size_t checkCount(int64_t count, uint64_t itemSize);
    /// A 32-bit count, checked in that way.
    size_t count(uint64_t itemSize) { return checkCount(s32(), itemSize); }

private:
    uint64_t littleEndian(int size);

    std::span<const uint8_t> rest_;
    bool ok_ = true;
};

}  // namespace vl
