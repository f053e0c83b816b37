/*
 * Encodes and decodes small records byte by byte, so the layout does not depend on the machine's
 * byte order. The writer's fields end in number or in an append to one string; the reader's all
 * pass through take, which alone moves the position. A failure sets broken_, which is never
 * cleared, so callers may read every field and ask whole() once at the end.
 */
#include "velorasoft/core/files/OwnRecords.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace vl::own_files {
namespace {

bool isContinuation(char byte) {
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

}  // namespace

RecordWriter& RecordWriter::number(uint32_t value, int width) {
    for (int byte = 0; byte < width; ++byte) {
        // The lowest byte goes first: 0x1234 at width 2 becomes 0x34, 0x12.
        bytes_.push_back(static_cast<char>(value >> (8 * byte)));
    }
    return *this;
}

RecordWriter& RecordWriter::text(std::string_view text, uint16_t most) {
    size_t length = std::min<size_t>(text.size(), most);
    // Steps back while the first byte left out continues a UTF-8 character. With bytes 61 C3 A9
    // and a bound of 2, the cut moves to 1, dropping the whole character. A text that fits is not
    // touched.
    while (length > 0 && length < text.size() && isContinuation(text[length])) {
        --length;  // not inside a character
    }
    u16(static_cast<uint16_t>(length));
    bytes_.append(text.substr(0, length));
    return *this;
}

size_t RecordWriter::count(size_t count, uint16_t most) {
    const size_t written = std::min<size_t>(count, most);
    u16(static_cast<uint16_t>(written));
    return written;
}

RecordWriter& RecordWriter::block(std::string_view bytes, size_t size) {
    const std::string_view kept = bytes.substr(0, size);
    bytes_.append(kept);
    // No underflow: substr keeps at most `size` bytes.
    bytes_.append(size - kept.size(), '\0');
    return *this;
}

RecordReader::RecordReader(std::string_view bytes, uint8_t version) : bytes_(bytes) {
    // Empty input breaks the record even for version 0, since take has already set broken_.
    if (u8() != version) {
        broken_ = true;
    }
}

std::string_view RecordReader::take(size_t size) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size might.
    if (broken_ || bytes_.size() - at_ < size) {
        broken_ = true;
        return {};
    }
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    return taken;
}

uint32_t RecordReader::number(int width) {
    const std::string_view taken = take(static_cast<size_t>(width));
    uint32_t value = 0;
    for (size_t byte = 0; byte < taken.size(); ++byte) {
        // Through uint8_t, as a signed char of 0xFF would otherwise fill the higher bits.
        value |= uint32_t{static_cast<uint8_t>(taken[byte])} << (8 * byte);
    }
    return value;
}

bool RecordReader::flag() {
    const uint8_t value = u8();
    if (value > 1) {
        broken_ = true;
    }
    return !broken_ && value == 1;
}

std::string RecordReader::text(uint16_t most) {
    const size_t length = count(most);
    return std::string(take(length));
}

size_t RecordReader::count(uint16_t most) {
    const uint16_t count = u16();
    if (count > most) {
        broken_ = true;
    }
    // Zero once broken, so a caller's loop over the entries does not run.
    return broken_ ? 0 : count;
}

std::string RecordReader::block(size_t size) {
    // The padding zeros come back too.
    return std::string(take(size));
}

std::string playerPath(uint32_t server, uint32_t role, std::string_view name) {
    // The dash keeps 1 and 23 ("1-23") apart from 12 and 3 ("12-3").
    return engine::format("players/%u-%u/", server, role) + std::string(name);
}

}  // namespace vl::own_files
