#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Classes/login/account/LastLoginSavedData.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/services/Files.h"

// Seals with AES-256-GCM, as nonce, cipher text and tag. The key is made on first use, in a file of the user's alone.
namespace desktop {
namespace {

using Key = std::array<uint8_t, 32>;
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

std::filesystem::path keyFile() {
    return std::filesystem::path(engine::files::getWritableDirectory()) / "install.key";
}

std::optional<Key> storedKey() {
    Key key;
    std::ifstream file(keyFile(), std::ios::binary);
    return file.read(reinterpret_cast<char*>(key.data()), key.size()) ? std::optional(key) : std::nullopt;
}

std::optional<Key> newKey() {
    const int file = open(keyFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) {
        return std::nullopt;
    }
    Key key;
    const bool stored =
        RAND_bytes(key.data(), key.size()) == 1 && write(file, key.data(), key.size()) == std::ssize(key);
    return close(file) == 0 && stored ? std::optional(key) : std::nullopt;
}

java::Bytes seal(const java::Bytes& plain) {
    std::optional<Key> key = storedKey();
    if (!key) {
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
