#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace rig {

/// The bytes of a message body, written out field by field: `Wire().u16(2).u32(7).str("Ann")`. It shares no code with
/// the client's packages. Negative values go out in two's complement.
class Wire {
public:
    Wire() = default;
    explicit Wire(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    Wire& u8(uint64_t value) { return integer(value, 1); }
    Wire& u16(uint64_t value) { return integer(value, 2); }
    Wire& u32(uint64_t value) { return integer(value, 4); }
    Wire& u64(uint64_t value) { return integer(value, 8); }
    /// A protocol string: its length, its bytes and the trailing 0x45.
    Wire& str(std::string_view text);
    Wire& zeros(size_t count);
    /// Appends another body, such as a record that a helper function builds.
    Wire& add(const Wire& other);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }
    /// The little-endian number of `width` bytes at `offset`; bytes past the end count as 0.
    uint64_t numberAt(size_t offset, size_t width) const;

    bool operator==(const Wire&) const = default;

private:
    Wire& integer(uint64_t value, size_t width);

    std::vector<uint8_t> bytes_;
};

/// In hexadecimal.
std::ostream& operator<<(std::ostream& out, const Wire& wire);

/// A whole frame as a server sends it: the 5-byte head, then the body.
Wire serverFrame(uint16_t type, const Wire& body = {}, uint8_t result = 0);

/// A 64-bit entity id.
constexpr uint64_t entity(uint8_t type, uint64_t number) {
    return uint64_t{type} << 56 | number;
}

}  // namespace rig
