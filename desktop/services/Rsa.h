#pragma once

#include <string>

namespace desktop {

/// RSA with PKCS #1 v1.5 padding under a public key of two decimal numbers. The cipher text is lower-case hexadecimal,
/// which a form carries unescaped; it is empty when the key is bad or the text too long for it.
std::string rsaEncrypt(const std::string& text, const std::string& exponent, const std::string& modulus);

}  // namespace desktop
