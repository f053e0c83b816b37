#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>

namespace vl {

/// A source of bytes with a movable read point.
class InputStream {
public:
    virtual ~InputStream() = default;

    /// The next byte as 0..255, or -1 when none is left.
    virtual int read() = 0;
    virtual int read(char* buffer, int count) = 0;
    /// Moves to an absolute offset.
    virtual int64_t position(int64_t newPosition) = 0;
    virtual int64_t position() = 0;
    /// Whether no byte is left; loops over a count that the data gave must stop here.
    virtual bool atEnd() = 0;

    int64_t skip(int64_t count) { return position(position() + count); }
};

/// Reads a block of memory, which must outlive the stream. A position outside the block reads as its end.
class ByteArrayInputStream : public InputStream {
public:
    explicit ByteArrayInputStream(std::span<const uint8_t> data) : data_(data) {}
    ByteArrayInputStream(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data), size) {}

    int read() override;
    /// Returns the number of bytes copied.
    int read(char* buffer, int count) override;
    /// Returns the new position, or -1 when that is exactly the end.
    int64_t position(int64_t newPosition) override;
    int64_t position() override { return position_; }
    bool atEnd() override { return remaining() == 0; }

    size_t remaining() const;

private:
    std::span<const uint8_t> data_;
    int64_t position_ = 0;
};

/// Reads a standard stream, which must outlive it. After a short read the stream stays failed: positions are -1.
class FileInputStream : public InputStream {
public:
    explicit FileInputStream(std::istream* stream) : stream_(stream) {}

    int read() override;
    /// Returns `count`, even when fewer bytes were left.
    int read(char* buffer, int count) override;
    int64_t position(int64_t newPosition) override;
    int64_t position() override;
    bool atEnd() override;

private:
    std::istream* stream_;
};

}  // namespace vl
