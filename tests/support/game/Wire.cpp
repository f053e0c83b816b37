/*
 * Builds and reads message bytes with the lowest byte first, and prints them in hexadecimal.
 */
#include "tests/support/game/Wire.h"

#include <ostream>

namespace rig {

// Bits above `width` bytes are dropped: 0x0102 as two bytes goes out as 02 01.
Wire& Wire::integer(uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    return *this;
}

Wire& Wire::str(std::string_view text) {
    // The length leaves out the closing 0x45: "Ann" becomes 03 00 41 6E 6E 45.
    u16(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return u8(0x45);
}

Wire& Wire::zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
}

Wire& Wire::add(const Wire& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
}

uint64_t Wire::numberAt(size_t offset, size_t width) const {
    uint64_t value = 0;
    for (size_t i = 0; i < width && offset + i < bytes_.size(); ++i) {
        // Widened before the shift, since an `int` could not be shifted by 32 or more.
        value |= uint64_t{bytes_[offset + i]} << (8 * i);
    }
    return value;
}

std::ostream& operator<<(std::ostream& out, const Wire& wire) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out << '[';
    for (const uint8_t byte : wire.bytes()) {
        out << ' ' << kDigits[byte >> 4] << kDigits[byte & 15];
    }
    return out << " ]";
}

Wire serverFrame(uint16_t type, const Wire& body, uint8_t result) {
    // The length counts the whole head, itself included: a body of 3 bytes gives 8.
    return Wire().u16(5 + body.size()).u16(type).u8(result).add(body);
}

}  // namespace rig
