#pragma once

#include <minizip/unzip.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "velorasoft/core/archive/ZipCipher.h"

namespace vl {

/// Decrypts and inflates a zip entry that has a traditional password.
class EncryptedEntry {
public:
    /// The reader's current entry must be open in raw mode.
    EncryptedEntry(unzFile reader, const unz_file_info64& info, const std::string& password);
    ~EncryptedEntry();
    EncryptedEntry(const EncryptedEntry&) = delete;
    EncryptedEntry& operator=(const EncryptedEntry&) = delete;

    /// Fills all of `out`, or fails.
    bool read(std::span<uint8_t> out);
    /// After the whole entry has been read.
    bool checksumMatches() const { return checksum_ == expectedChecksum_; }

private:
    bool readDecrypted(std::span<uint8_t> out);
    bool refill();

    unzFile reader_;
    bool deflated_;
    bool usable_ = false;
    uint64_t storedLeft_;
    uLong expectedChecksum_;
    uLong checksum_ = 0;
    ZipCipher cipher_;
    z_stream inflater_{};
    std::array<uint8_t, 16 * 1024> input_{};
};

}  // namespace vl
