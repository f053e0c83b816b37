/*
 * Reads big-endian values and raw bytes from one memory stream, so each read moves the shared
 * position on for the next. The set functions choose a buffer and start at 0, while setBuffer
 * swaps the buffer and the position but not the length.
 */
#include "velorasoft/core/io/DataInputStream.h"

#include "velorasoft/core/io/IODeserialize.h"

namespace vl {

void DataInputStream::set(std::span<const uint8_t> data) {
    setBuffer(data, 0);
    length_ = static_cast<int>(data.size());
}

void DataInputStream::set(std::vector<uint8_t>&& data) {
    // The bytes must reach owned_ before a span is taken, because the stream only points at them.
    owned_ = std::move(data);
    set(std::span<const uint8_t>(owned_));
}

void DataInputStream::setBuffer(std::span<const uint8_t> data, int offset) {
    stream_ = ByteArrayInputStream(data);
    stream_.position(offset);
}

bool DataInputStream::readBoolean() {
    return BigIODeserialize::getBool(&stream_);
}

int8_t DataInputStream::readByte() {
    return BigIODeserialize::getS8(&stream_);
}

uint8_t DataInputStream::readUnsignedByte() {
    return BigIODeserialize::getUB8(&stream_);
}

int16_t DataInputStream::readShort() {
    return BigIODeserialize::getS16(&stream_);
}

uint16_t DataInputStream::readUnsignedShort() {
    return BigIODeserialize::getU16(&stream_);
}

uint16_t DataInputStream::readChar() {
    return readUnsignedShort();
}

int32_t DataInputStream::readInt() {
    return BigIODeserialize::getS32(&stream_);
}

int64_t DataInputStream::readLong() {
    return BigIODeserialize::getS64(&stream_);
}

std::string DataInputStream::readUTF() {
    return BigIODeserialize::getString(&stream_);
}

void DataInputStream::read(char* buffer, int count) {
    read(buffer, 0, count);
}

int DataInputStream::read(char* buffer, int offset, int count) {
    // A null buffer gives -1 even for a count of 0; at the end of the data the result is 0.
    return !buffer || offset < 0 || count < 0 ? -1 : stream_.read(buffer + offset, count);
}

}  // namespace vl
