/*
 * Supplies bytes from memory or from a standard stream behind one interface. The memory side keeps
 * its own position and checks it on every read, while the file side leaves position and failure to
 * the std::istream.
 */
#include "velorasoft/core/io/InputStream.h"

#include <algorithm>
#include <cstring>
#include <istream>

namespace vl {

size_t ByteArrayInputStream::remaining() const {
    // The position may be negative or past the end, since position() stores whatever it gets;
    // testing it first keeps the unsigned subtraction from wrapping.
    return position_ < 0 || position_ >= std::ssize(data_) ? 0 : data_.size() - position_;
}

int ByteArrayInputStream::read() {
    return atEnd() ? -1 : data_[position_++];
}

int ByteArrayInputStream::read(char* buffer, int count) {
    count = static_cast<int>(std::clamp<int64_t>(count, 0, remaining()));
    if (count > 0) {
        std::memcpy(buffer, &data_[position_], count);
        position_ += count;
    }
    return count;
}

int64_t ByteArrayInputStream::position(int64_t newPosition) {
    position_ = newPosition;
    return position_ == std::ssize(data_) ? -1 : position_;
}

int FileInputStream::read() {
    return stream_->get();
}

int FileInputStream::read(char* buffer, int count) {
    stream_->read(buffer, std::max(count, 0));
    return count;
}

int64_t FileInputStream::position(int64_t newPosition) {
    // A failed stream ignores the seek, and tellg then gives -1.
    stream_->seekg(newPosition, std::ios::beg);
    return position();
}

int64_t FileInputStream::position() {
    return stream_->tellg();
}

bool FileInputStream::atEnd() {
    // Asks the buffer, because the stream's own peek would change its state.
    return stream_->fail() || stream_->rdbuf()->sgetc() == std::istream::traits_type::eof();
}

}  // namespace vl
