#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vl {

/// An MD5 digest (RFC 1321); all zero until one is computed.
class CMD5 {
public:
    CMD5() = default;
    /// Copies the 16 bytes of four words.
    explicit CMD5(const uint32_t* words);
    /// From 32 LOWER-case hexadecimal digits; a shorter text gives the zero digest.
    explicit CMD5(std::string_view hex);

    void GenerateMD5(const void* data, size_t length);
    /// Of everything that the stream still delivers.
    void GenerateMD5(std::istream& stream);

    /// 32 lower-case hexadecimal digits.
    std::string ToString() const;
    bool operator==(const CMD5& other) const = default;
    /// The exclusive or of the two digests.
    CMD5 operator+(const CMD5& other) const;

private:
    std::array<uint8_t, 16> bytes_{};
};

/// Reads lower-case hexadecimal digits, after an optional "0X", up to the first other character.
int _httoi(std::string_view hex);

std::string getMd5WithString(std::string_view text);
/// `path` is a real file path. Empty when the file cannot be opened.
std::string getMd5WithFilePath(const std::string& path);

}  // namespace vl
