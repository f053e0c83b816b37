#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vl {

/// The bytes of a whole file, owned by value and without a final zero. False when there are none: a missing file
/// and an empty one look alike. Converts to std::span<const uint8_t>.
class FileData {
public:
    FileData() = default;
    explicit FileData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    explicit operator bool() const { return !bytes_.empty(); }
    bool empty() const { return bytes_.empty(); }
    size_t size() const { return bytes_.size(); }
    const uint8_t* data() const { return bytes_.data(); }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size(); }

    std::span<const uint8_t> bytes() const { return bytes_; }
    std::string_view text() const { return {reinterpret_cast<const char*>(data()), size()}; }
    std::vector<uint8_t> takeBytes() && { return std::move(bytes_); }

    /// Gives the memory back at once; for scripts, which cannot wait for a destructor.
    void dispose() { bytes_ = std::vector<uint8_t>(); }

private:
    std::vector<uint8_t> bytes_;
};

/// A text as the bytes that it is made of.
inline std::span<const uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace vl
