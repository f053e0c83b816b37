/*
 * Turns bytes into Base64 text and back, and raises bytes to a modular power for rsaEncrypt. The
 * two string functions do the coding by shifting bits through a 32-bit register. The C-style pair
 * wraps them for callers with raw buffers, who size the buffer with the length functions first.
 */
#include "velorasoft/core/crypto/Base64.h"

#include <algorithm>
#include <cstring>

#include "velorasoft/core/io/ByteConvert.h"

namespace vl {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';

std::string_view viewOf(const char* data, int length) {
    return {data, static_cast<size_t>(std::max(length, 0))};
}

int copyOut(const std::string& text, char* out) {
    std::memcpy(out, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string text;
    uint32_t bits = 0;
    int count = 0;
    for (const uint8_t byte : bytes) {
        // Old bits run off the top of the register; at most the low 12 are still to be written at
        // this point.
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) {
            text += kAlphabet[bits >> (count - 6) & 0x3F];
        }
    }
    if (count > 0) {
        // The byte 0x41 first gives 0x41 >> 2 = 16, 'Q', and leaves two bits. Shifted up by four
        // they are 16 again, so "QQ" is padded to "QQ==".
        text += kAlphabet[bits << (6 - count) & 0x3F];
    }
    text.resize(base64_enc_len(static_cast<int>(bytes.size())), kPadding);
    return text;
}

std::string base64Decode(std::string_view text) {
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text.substr(0, text.find(kPadding))) {
        bits = bits << 6 | (kAlphabet.find(c) & 0x3F);
        if ((count += 6) >= 8) {
            count -= 8;
            bytes += static_cast<char>(bits >> count);
        }
    }
    return bytes;
}

int base64_enc_len(int length) {
    return (length + 2) / 3 * 4;
}

int base64_dec_len(const char* text, int length) {
    // Counting the characters that carry data also holds for a text with too much or too little padding.
    const size_t carrying = viewOf(text, length).find_last_not_of(kPadding) + 1;
    // For an empty or all-padding text, npos + 1 wraps to 0. "QQ==" has 2 carrying characters, 12
    // bits, hence 1 byte.
    return static_cast<int>(carrying * 6 / 8);
}

int base64_encode(char* out, const char* in, int length) {
    return copyOut(base64Encode(viewOf(in, length)), out);
}

int base64_decode(char* out, const char* in, int length) {
    return copyOut(base64Decode(viewOf(in, length)), out);
}

std::string rsaEncrypt(uint32_t exponent, uint32_t modulus, const char* data, uint32_t length) {
    std::string words;
    if (modulus == 0) {
        return words;
    }
    for (const uint8_t byte : std::string_view(data, length)) {
        uint32_t power = 1;
        // A power of 0 stays 0, so the loop may end early. Byte 3, exponent 3 and modulus 20 give
        // 3, 9, then 27 % 20 = 7.
        for (uint32_t i = 0; i < exponent && power != 0; ++i) {
            power = power * byte % modulus;  // the product wraps at 32 bits first
        }
        uint8_t word[sizeof(power)];
        ConvertU32ToBytes(power % modulus, word);
        words.append(std::begin(word), std::end(word));
    }
    return words;
}

}  // namespace vl
