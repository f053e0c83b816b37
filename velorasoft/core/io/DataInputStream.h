#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "velorasoft/core/io/InputStream.h"

namespace vl {

/// A big-endian cursor over a buffer that it either borrows (a span) or owns (a vector).
/// Bytes past the end read as they do for BigIODeserialize.
class DataInputStream {
public:
    explicit DataInputStream(std::span<const uint8_t> data) { set(data); }
    explicit DataInputStream(std::vector<uint8_t>&& data) { set(std::move(data)); }
    DataInputStream(const DataInputStream&) = delete;
    DataInputStream& operator=(const DataInputStream&) = delete;

    void set(std::span<const uint8_t> data);
    void set(std::vector<uint8_t>&& data);
    /// Goes on reading in `data` at `offset`; length() stays as it was.
    void setBuffer(std::span<const uint8_t> data, int offset);

    int postion() { return static_cast<int>(stream_.position()); }
    int length() const { return length_; }
    void skip(int count) { stream_.skip(count); }

    bool readBoolean();
    int8_t readByte();
    uint8_t readUnsignedByte();
    int16_t readShort();
    uint16_t readUnsignedShort();
    uint16_t readChar();
    int32_t readInt();
    int64_t readLong();
    /// A 16-bit byte count and the bytes, undecoded.
    std::string readUTF();
    void read(char* buffer, int count);
    /// Copies to `buffer + offset`; returns the number of bytes, or -1 for a null buffer or a negative argument.
    int read(char* buffer, int offset, int count);

private:
    std::vector<uint8_t> owned_;
    ByteArrayInputStream stream_{nullptr, 0};
    int length_ = 0;
};

}  // namespace vl
