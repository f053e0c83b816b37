#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "velorasoft/core/io/InputStream.h"

namespace vl {

/// Reads typed values of one byte order from a stream. No reader fails: a missing byte reads as -1 and sets the
/// value's bits, so at the end of the data getS32 is -1, getU16 is 65535 and getString is empty.
template <std::endian Order>
class IODeserialize {
public:
    static bool getBool(InputStream* in) { return in->read() != 0; }
    static int8_t getS8(InputStream* in) { return get<int8_t>(in); }
    static uint8_t getUB8(InputStream* in) { return get<uint8_t>(in); }
    static int16_t getS16(InputStream* in) { return get<int16_t>(in); }
    static uint16_t getU16(InputStream* in) { return get<uint16_t>(in); }
    static int32_t getS32(InputStream* in) { return get<int32_t>(in); }
    static uint32_t getU32(InputStream* in) { return get<uint32_t>(in); }
    static int64_t getS64(InputStream* in) { return get<int64_t>(in); }
    static float getFloat(InputStream* in) { return std::bit_cast<float>(getS32(in)); }
    static double getDouble(InputStream* in) { return std::bit_cast<double>(getS64(in)); }

    /// A 16-bit byte count and that many bytes; the text ends at the first zero among them.
    static std::string getString(InputStream* in) {
        std::string text(getU16(in), '\0');
        if (!text.empty()) {
            in->read(text.data(), static_cast<int>(text.size()));
        }
        return text.c_str();
    }

    /// Arrays are a 32-bit count and the elements. They append to `out`, stop where the data ends and return true.
    static bool getStringArray(InputStream* in, std::vector<std::string>& out) { return getArray(in, out, getString); }
    static bool getBoolArray(InputStream* in, std::vector<bool>& out) { return getArray(in, out, getBool); }
    static bool getS8Array(InputStream* in, std::vector<int8_t>& out) { return getArray(in, out, getS8); }
    static bool getUB8Array(InputStream* in, std::vector<uint8_t>& out) { return getArray(in, out, getUB8); }
    static bool getS16Array(InputStream* in, std::vector<int16_t>& out) { return getArray(in, out, getS16); }
    static bool getU16Array(InputStream* in, std::vector<uint16_t>& out) { return getArray(in, out, getU16); }
    static bool getS32Array(InputStream* in, std::vector<int32_t>& out) { return getArray(in, out, getS32); }
    static bool getU32Array(InputStream* in, std::vector<uint32_t>& out) { return getArray(in, out, getU32); }
    static bool getS64Array(InputStream* in, std::vector<int64_t>& out) { return getArray(in, out, getS64); }
    static bool getFloatArray(InputStream* in, std::vector<float>& out) { return getArray(in, out, getFloat); }
    static bool getDoubleArray(InputStream* in, std::vector<double>& out) { return getArray(in, out, getDouble); }

private:
    template <typename T>
    static T get(InputStream* in) {
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            const size_t place = Order == std::endian::little ? i : sizeof(T) - 1 - i;
            bits |= static_cast<uint64_t>(static_cast<int64_t>(in->read())) << (8 * place);
        }
        return static_cast<T>(bits);
    }

    template <typename T>
    static bool getArray(InputStream* in, std::vector<T>& out, T (*getElement)(InputStream*)) {
        for (uint32_t left = getU32(in); left > 0 && !in->atEnd(); --left) {
            out.push_back(getElement(in));
        }
        return true;
    }
};

using LittleIODeserialize = IODeserialize<std::endian::little>;
using BigIODeserialize = IODeserialize<std::endian::big>;

}  // namespace vl
