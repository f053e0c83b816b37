#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/services/DataFolder.h"

namespace velora {

class AccountData;

/// The image of "userLogin.dat", which keeps the last login between runs. See docs/login.md.
class LastLoginSavedData {
public:
    /// The host's secure key store, which seals the password.
    static constexpr const char* kKeyStoreClass = "com/velora/lib/VLKeyStore";

    /// What a save takes from the account data; the rest stays as it was last loaded or saved.
    enum Field {
        kAccount = 1,
        kPassword = 2,
        kZoneId = 4,
        kServerId = 8,
        kRoleId = 16,
        kLogicServerId = 32,
        kServerName = 64,
        kCredentials = kAccount | kPassword,
        kEverything = 127,
    };

    /// Null stands for the application controller's account data. A text is cut to 63 bytes. Whatever stands where the
    /// file belongs is cleared first; the result tells a full disk from any other failure.
    engine::files::WriteResult saveToLocalFile(int flags, AccountData* source = nullptr);
    /// Without a file, this only marks the first login.
    void loadFromLocalFile(AccountData* target);

private:
    void update(int flags, AccountData& account);
    void restore(AccountData& account) const;

    std::array<uint8_t, 492> image_{};
    /// Whether the player has heard that the host's key store gives no key, so that no password is kept.
    bool toldNoKey_ = false;
    /// Why the file, which was there at the last load, could not be read; 0 when it could or was not there.
    int unreadable_ = 0;
};

}  // namespace velora
