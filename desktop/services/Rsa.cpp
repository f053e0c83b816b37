/*
 * Encrypts a short text under an RSA public key that arrives as two decimal strings, and returns
 * the result as hexadecimal. The strings become big numbers, the numbers an OpenSSL key, and the
 * key a cipher block of the modulus's size. A failure on the way travels as a null pointer and
 * ends as an empty string.
 */
#include "desktop/services/Rsa.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

#include "velorasoft/core/text/StringFormat.h"

namespace desktop {
namespace {

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

/// Null unless the whole text is a positive number.
Owned<BIGNUM> parseDecimal(const std::string& text) {
    BIGNUM* number = nullptr;
    // BN_dec2bn takes a leading minus and stops at the first character that is no digit, so
    // without this test "12x" would be read as 12. An empty text gets past it, but then BN_dec2bn
    // leaves number null.
    if (text.find_first_not_of("0123456789") == std::string::npos) {
        BN_dec2bn(&number, text.c_str());
    }
    return {number, BN_free};
}

Owned<EVP_PKEY> publicKey(const std::string& exponent, const std::string& modulus) {
    const Owned<BIGNUM> e = parseDecimal(exponent);
    const Owned<BIGNUM> n = parseDecimal(modulus);
    const Owned<OSSL_PARAM_BLD> builder(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    EVP_PKEY* key = nullptr;
    if (e && n && OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) &&
        OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get())) {
        // The builder holds only pointers to the pushed numbers until this call copies them, so e
        // and n must live up to here.
        const Owned<OSSL_PARAM> parameters(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
        const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
        if (EVP_PKEY_fromdata_init(context.get()) > 0) {
            // The return value is not needed: a failed import leaves key null, which rsaEncrypt
            // checks.
            EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, parameters.get());
        }
    }
    return {key, EVP_PKEY_free};
}

}  // namespace

std::string rsaEncrypt(const std::string& text, const std::string& exponent, const std::string& modulus) {
    const Owned<EVP_PKEY> key = publicKey(exponent, modulus);
    if (!key) {
        return {};
    }
    const Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
    std::vector<uint8_t> cipher(EVP_PKEY_get_size(key.get()));
    // Goes in as the room in the buffer and comes back as the bytes written. An RSA block is as
    // long as the modulus: a 2048-bit key gives 256 bytes, so 512 hexadecimal digits, and the
    // padding takes at least 11 of them, which leaves 245 for the text.
    size_t size = cipher.size();
    if (size == 0 || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
        EVP_PKEY_encrypt(context.get(), cipher.data(), &size, reinterpret_cast<const uint8_t*>(text.data()),
                         text.size()) <= 0) {
        return {};
    }
    std::string hex;
    for (const uint8_t byte : cipher) {
        // Two digits for each byte, so 10 becomes "0a" and the length stays even.
        vl::AddFormatValueToString(hex, "%02x", byte);
    }
    return hex;
}

}  // namespace desktop
