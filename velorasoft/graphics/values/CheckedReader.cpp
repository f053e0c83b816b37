/*
 * Funnels every read through `bytes`, which has `checkCount` measure the request against the
 * unread rest before cutting it off the front.
 */
#include "velorasoft/graphics/values/CheckedReader.h"

#include <algorithm>

namespace vl {

void CheckedReader::fail() {
    ok_ = false;
    rest_ = {};
}

size_t CheckedReader::checkCount(int64_t count, uint64_t itemSize) {
    // Dividing the rest, where multiplying the count could overflow: with 10 bytes left and items
    // of 4, a count of 2 passes and 3 fails. `itemSize` must not be 0.
    if (count < 0 || static_cast<uint64_t>(count) > rest_.size() / itemSize) {
        fail();
        return 0;
    }
    return static_cast<size_t>(count);
}

std::span<const uint8_t> CheckedReader::bytes(int64_t count) {
    const size_t size = checkCount(count, 1);
    const std::span<const uint8_t> taken = rest_.first(size);
    rest_ = rest_.subspan(size);
    return taken;
}

uint64_t CheckedReader::littleEndian(int size) {
    uint64_t value = 0;
    // The bytes 0x34, 0x12 give 0x1234.
    for (int shift = 0; const uint8_t byte : bytes(size)) {
        value |= uint64_t{byte} << shift;
        shift += 8;
    }
    return value;
}

std::string CheckedReader::tag() {
    const std::span<const uint8_t> letters = bytes(4);
    return {letters.begin(), letters.end()};
}

std::string CheckedReader::string() {
    const std::span<const uint8_t> text = bytes(static_cast<uint16_t>(s16()));
    return {text.begin(), std::ranges::find(text, 0)};
}

}  // namespace vl
