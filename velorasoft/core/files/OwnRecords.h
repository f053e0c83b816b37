#pragma once

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "velorasoft/core/files/OwnFiles.h"

/// A small file of a feature's own as a record: its version in the first byte, then the fields in the order in which
/// the feature writes them, numbers little-endian at their width, a text or a count after its length as two bytes, a
/// block at its fixed size. The reader knows each field's bound, and a file that is not one record of its version, read
/// to its last byte, is not the game's: see docs/architecture.md. Any thread.
namespace vl::own_files {

/// Writes a record field by field.
class RecordWriter {
public:
    /// A record of `version`, which it writes first.
    explicit RecordWriter(uint8_t version) { u8(version); }
    /// A record of a format fixed for good, which has always been written without a version (the desktop's key).
    static RecordWriter unversioned() { return RecordWriter(); }

    RecordWriter& u8(uint8_t value) { return number(value, 1); }
    RecordWriter& u16(uint16_t value) { return number(value, 2); }
    RecordWriter& u32(uint32_t value) { return number(value, 4); }
    RecordWriter& i32(int32_t value) { return number(static_cast<uint32_t>(value), 4); }
    RecordWriter& flag(bool value) { return u8(value ? 1 : 0); }
    /// A text of at most `most` bytes, after its length; a longer one is cut where a character begins.
    RecordWriter& text(std::string_view text, uint16_t most);
    /// How many entries follow, at most `most`: the caller writes that many, which this returns.
    size_t count(size_t count, uint16_t most);
    /// Exactly `size` bytes: `bytes`, cut or followed by zeros.
    RecordWriter& block(std::string_view bytes, size_t size);

    const std::string& bytes() const { return bytes_; }

private:
    RecordWriter() = default;
    RecordWriter& number(uint32_t value, int width);

    std::string bytes_;
};

/// Reads a record field by field, in the order in which it was written. A field past the end, a text or count past its
/// bound, a flag other than 0 or 1, or another version breaks it: every read after gives zero or empty, and `whole`
/// says false.
class RecordReader {
public:
    /// Reads `bytes` as a record of `version`.
    RecordReader(std::string_view bytes, uint8_t version);
    static RecordReader unversioned(std::string_view bytes) { return RecordReader(bytes); }

    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint16_t u16() { return static_cast<uint16_t>(number(2)); }
    uint32_t u32() { return number(4); }
    int32_t i32() { return static_cast<int32_t>(number(4)); }
    bool flag();
    std::string text(uint16_t most);
    /// How many entries follow, never more than `most`.
    size_t count(uint16_t most);
    std::string block(size_t size);

    /// Whether the record is of its version, every field read was there and within its bound, and nothing is left
    /// after the last.
    bool whole() const { return !broken_ && at_ == bytes_.size(); }

private:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}
    uint32_t number(int width);
    std::string_view take(size_t size);

    std::string_view bytes_;
    size_t at_ = 0;
    bool broken_ = false;
};

/// What `readRecord` found, and what its reading made of the record when it was whole.
template <class Value>
struct RecordRead {
    ReadResult found;
    std::optional<Value> value;
};

/// Puts the record whole at the path, as `write` does.
inline engine::files::WriteResult writeRecord(Place place, const std::string& path, const RecordWriter& record,
                                              engine::files::Access access = engine::files::Access::Anyone) {
    return write(place, path, record.bytes(), access);
}

/// Reads the record at the path with `read(RecordReader&)`, which gives what it read. A file of another version, or
/// shorter or longer than what `read` reads, or with a field past its bound, is `Found::NotOurs` like anything else
/// that is not the game's own, made afresh by the next write, and gives no value; a missing, too large or unreadable
/// one is told as `read` tells it.
template <class Read>
auto readRecord(Place place, const std::string& path, uint8_t version, Read&& read,
                engine::files::Access access = engine::files::Access::Anyone)
    -> RecordRead<std::invoke_result_t<Read, RecordReader&>> {
    RecordRead<std::invoke_result_t<Read, RecordReader&>> result{own_files::read(place, path, access), std::nullopt};
    if (result.found.ok()) {
        RecordReader reader(result.found.bytes, version);
        auto value = std::forward<Read>(read)(reader);
        if (reader.whole()) {
            result.value.emplace(std::move(value));
        } else {
            result.found = {Found::NotOurs, {}, ENOENT};
        }
    }
    return result;
}

/// The path of a file of one player's, inside its place: one of each role of each server, so that the next login,
/// another role or the same role's name on another server, finds none of another's.
std::string playerPath(uint32_t server, uint32_t role, std::string_view name);

}  // namespace vl::own_files
