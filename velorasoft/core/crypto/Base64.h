#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Base64 of RFC 4648: the standard alphabet, padded, without line breaks.
namespace vl {

std::string base64Encode(std::string_view bytes);
/// Stops at the first '='. Characters outside the alphabet are not detected.
std::string base64Decode(std::string_view text);

int base64_enc_len(int length);
int base64_dec_len(const char* text, int length);
/// Both write a final zero, so `out` needs one byte more than the functions above say; both return the length.
int base64_encode(char* out, const char* in, int length);
int base64_decode(char* out, const char* in, int length);

/// Raises each byte to `exponent` modulo `modulus`, giving a little-endian 32-bit word for each. A toy for scripts that
/// protects nothing: real encryption is PlatformHelper::RSAEnCrypto. Empty when the modulus is 0.
std::string rsaEncrypt(uint32_t exponent, uint32_t modulus, const char* data, uint32_t length);

}  // namespace vl
