#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace vl {

/// The zip format's traditional stream cipher, for one entry. minizip's own cannot be relied on: packaged builds leave
/// out its decryption, and on 64-bit machines some encrypt to bytes that nothing can read.
class ZipCipher {
public:
    /// The bit of an entry's flags that says so.
    static constexpr unsigned kEncryptedFlag = 1;
    /// The encrypted bytes that stand before an entry's data.
    static constexpr size_t kSaltSize = 12;

    explicit ZipCipher(std::string_view password) {
        for (const uint8_t byte : password) {
            absorb(byte);
        }
    }

    void encrypt(std::span<uint8_t> bytes) {
        for (uint8_t& byte : bytes) {
            absorb(std::exchange(byte, byte ^ nextMask()));
        }
    }

    void decrypt(std::span<uint8_t> bytes) {
        for (uint8_t& byte : bytes) {
            absorb(byte ^= nextMask());
        }
    }

private:
    uint32_t crcStep(uint32_t crc, uint8_t byte) const { return table_[(crc ^ byte) & 0xFF] ^ crc >> 8; }

    void absorb(uint8_t plain) {
        keys_[0] = crcStep(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813 + 1;
        keys_[2] = crcStep(keys_[2], keys_[1] >> 24);
    }

    uint8_t nextMask() const {
        const uint32_t low = (keys_[2] & 0xFFFF) | 2;
        return static_cast<uint8_t>(low * (low ^ 1) >> 8);
    }

    const z_crc_t* table_ = get_crc_table();
    uint32_t keys_[3] = {0x12345678, 0x23456789, 0x34567890};
};

}  // namespace vl
