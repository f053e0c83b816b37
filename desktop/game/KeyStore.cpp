#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <memory>

#include "Classes/app/StorageNotice.h"
#include "Classes/login/account/LastLoginSavedData.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/services/DataFolder.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/files/OwnRecords.h"

// Seals with AES-256-GCM, as nonce, cipher text and tag. The key is made on first use, in a file of the user's alone.
namespace desktop {
namespace {

using Key = std::array<uint8_t, 32>;
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr const char* kKeyName = "install.key";

/// The key in its file, which must be the user's alone: one that another user could read, or reach through a link of
/// theirs, is no key, and a new one is made as for a garbled one. Not so for a key that is there but cannot be read:
/// `unreadable` is then set, and no new key may replace one that still opens what it sealed. The player is told that
/// the storage fails, as for the login's own file, not only asked for a password that the game could not keep.
std::optional<Key> storedKey(bool* unreadable = nullptr) {
    const engine::files::ReadResult read =
        engine::files::readWhole(engine::files::getWritableDirectory(), kKeyName, engine::files::Access::OwnerOnly);
    if (!read.bytes && !read.isMissing()) {
        velora::tellDataNotSaved(read.error);
    }
    if (unreadable) {
        *unreadable = !read.bytes && !read.isMissing();
    }
    if (!read.bytes) {
        return std::nullopt;
    }
    // A file shorter or longer than a key is not one that this store wrote.
    Key key;
    vl::own_files::RecordReader record = vl::own_files::RecordReader::unversioned(*read.bytes);
    const std::string bytes = record.block(key.size());
    if (!record.whole()) {
        return std::nullopt;
    }
    std::ranges::copy(bytes, key.begin());
    return key;
}

/// Whatever stands at the key's path is cleared for it. The key is put in a file made anew, readable by the user alone
/// from the moment it is made, so that no one who could open what stood there holds the key's file open. None when the
/// key cannot be stored, or not read back as it was made: what it sealed could not be opened at the next start.
std::optional<Key> newKey() {
    Key key;
    if (RAND_bytes(key.data(), key.size()) != 1) {
        return std::nullopt;
    }
    const std::string folder = engine::files::getWritableDirectory();
    const vl::own_files::RecordWriter record = vl::own_files::RecordWriter::unversioned().block(
        {reinterpret_cast<const char*>(key.data()), key.size()}, key.size());
    if (engine::files::writeWhole(folder, kKeyName, record.bytes(), engine::files::Access::OwnerOnly) &&
        storedKey() == key) {
        return key;
    }
    engine::files::clearPath(folder, kKeyName);  // no part of a key is left to be taken for one
    return std::nullopt;
}

java::Bytes seal(const java::Bytes& plain) {
    bool unreadable = false;
    std::optional<Key> key = storedKey(&unreadable);
    if (!key && !unreadable) {
        key = newKey();
    }
    java::Bytes sealed(kNonceSize + plain.size() + kTagSize);
    uint8_t* const text = sealed.data() + kNonceSize;
    uint8_t* const tag = text + plain.size();
    const Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    const bool done = key && RAND_bytes(sealed.data(), kNonceSize) == 1 &&
                      EVP_EncryptInit(cipher.get(), EVP_aes_256_gcm(), key->data(), sealed.data()) &&
                      EVP_EncryptUpdate(cipher.get(), text, &length, plain.data(), static_cast<int>(plain.size())) &&
                      EVP_EncryptFinal(cipher.get(), tag, &length) &&
                      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag);
    return done ? sealed : java::Bytes();
}

/// Empty for what was sealed with another key, or has been changed.
java::Bytes unseal(java::Bytes sealed) {
    const std::optional<Key> key = storedKey();
    if (!key || sealed.size() <= kNonceSize + kTagSize) {
        return {};
    }
    java::Bytes plain(sealed.size() - kNonceSize - kTagSize);
    uint8_t* const text = sealed.data() + kNonceSize;
    uint8_t* const tag = text + plain.size();
    const Cipher cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    const bool done = EVP_DecryptInit(cipher.get(), EVP_aes_256_gcm(), key->data(), sealed.data()) &&
                      EVP_DecryptUpdate(cipher.get(), plain.data(), &length, text, static_cast<int>(plain.size())) &&
                      EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) &&
                      EVP_DecryptFinal(cipher.get(), plain.data(), &length);
    return done ? plain : java::Bytes();
}

const StandInClass kKeyStore(velora::LastLoginSavedData::kKeyStoreClass, [](StandInClass& store) {
    store.method("seal", seal);
    store.method("unseal", unseal);
});

}  // namespace
}  // namespace desktop
