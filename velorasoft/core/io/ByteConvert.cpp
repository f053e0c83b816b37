/*
 * Turns integers of 1, 2, 4 or 8 bytes into little-endian memory and back, with convert doing the
 * work in the end. It copies the bytes first and reverses each integer only on a big-endian
 * machine, so the public functions differ in width and count alone.
 */
#include "velorasoft/core/io/ByteConvert.h"

#include <algorithm>
#include <bit>

namespace vl {
namespace {

/// Copies integers between the machine's byte order and little-endian, which is the same step in both directions.
void convert(const void* from, uint32_t size, uint32_t count, void* to) {
    // Zero has no single bit set, so a width of 0 stops here just as 3 or 16 does, and `to` keeps
    // what it held.
    if (size > sizeof(uint64_t) || !std::has_single_bit(size)) {
        return;
    }
    auto* out = static_cast<uint8_t*>(to);
    // Widening size before the product keeps 8 * 2^29 from wrapping to 0 where size_t has 64 bits.
    std::copy_n(static_cast<const uint8_t*>(from), size_t{size} * count, out);
    if constexpr (std::endian::native == std::endian::big) {
        for (; count > 0; --count, out += size) {
            std::reverse(out, out + size);
        }
    }
}

template <typename T>
T valueOf(const uint8_t* in) {
    T value = 0;
    convert(in, sizeof(T), 1, &value);
    return value;
}

}  // namespace

void ConvertU16ToBytes(uint16_t value, uint8_t* out) {
    ConvertValueToBytes(&value, sizeof(value), out);
}

void ConvertU32ToBytes(uint32_t value, uint8_t* out) {
    ConvertValueToBytes(&value, sizeof(value), out);
}

void ConvertU64ToBytes(uint64_t value, uint8_t* out) {
    ConvertValueToBytes(&value, sizeof(value), out);
}

uint16_t ConvertBytesToU16(const uint8_t* in) {
    return valueOf<uint16_t>(in);
}

uint32_t ConvertBytesToU32(const uint8_t* in) {
    return valueOf<uint32_t>(in);
}

uint64_t ConvertBytesToU64(const uint8_t* in) {
    return valueOf<uint64_t>(in);
}

void ConvertValueToBytes(const void* value, uint32_t size, uint8_t* out) {
    convert(value, size, 1, out);
}

void ConvertArrayToBytes(const void* values, uint32_t size, uint32_t count, uint8_t* out) {
    convert(values, size, count, out);
}

void ConvertBytesToArray(const uint8_t* in, uint32_t size, uint32_t count, void* out) {
    convert(in, size, count, out);
}

}  // namespace vl
