/*
 * Decrypts, and where needed inflates, one zip entry from the raw bytes that the reader hands
 * over. The cipher, the inflater and the running checksum carry over from one read to the next, so
 * an entry must be read in order.
 */
#include "velorasoft/core/archive/EncryptedEntry.h"

#include <algorithm>

namespace vl {

EncryptedEntry::EncryptedEntry(unzFile reader, const unz_file_info64& info, const std::string& password)
    : reader_(reader),
      deflated_(info.compression_method == Z_DEFLATED),
      storedLeft_(info.compressed_size),
      expectedChecksum_(info.crc),
      cipher_(password) {
    // compressed_size counts these 12 bytes too. Decrypting them brings the cipher's keys to where
    // the data starts and lowers storedLeft_, say from 112 to 100.
    std::array<uint8_t, ZipCipher::kSaltSize> salt{};
    usable_ = (deflated_ || info.compression_method == 0) && inflateInit2(&inflater_, -MAX_WBITS) == Z_OK &&
              readDecrypted(salt);
}

EncryptedEntry::~EncryptedEntry() {
    inflateEnd(&inflater_);
}

bool EncryptedEntry::read(std::span<uint8_t> out) {
    if (!usable_ || (!deflated_ && !readDecrypted(out))) {
        return false;
    }
    inflater_.next_out = out.data();
    inflater_.avail_out = deflated_ ? out.size() : 0;
    while (inflater_.avail_out > 0) {
        const int status = refill() ? inflate(&inflater_, Z_NO_FLUSH) : Z_DATA_ERROR;
        if (status != Z_OK && !(status == Z_STREAM_END && inflater_.avail_out == 0)) {
            return false;
        }
    }
    checksum_ = crc32(checksum_, out.data(), out.size());
    return true;
}

bool EncryptedEntry::refill() {
    // With nothing left to fetch, inflate may still hold output. If it cannot go on, it returns
    // Z_BUF_ERROR, which ends read.
    if (inflater_.avail_in > 0 || storedLeft_ == 0) {
        return true;
    }
    inflater_.next_in = input_.data();
    inflater_.avail_in = std::min<uint64_t>(storedLeft_, input_.size());
    return readDecrypted({input_.data(), inflater_.avail_in});
}

bool EncryptedEntry::readDecrypted(std::span<uint8_t> out) {
    if (unzReadCurrentFile(reader_, out.data(), out.size()) != std::ssize(out)) {
        return false;
    }
    storedLeft_ -= out.size();
    cipher_.decrypt(out);
    return true;
}

}  // namespace vl
