#include "Classes/login/account/LastLoginSavedData.h"

#include <algorithm>
#include <span>

#include "Classes/app/StorageNotice.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/login/account/AccountData.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolder.h"
#include "platform/engine/services/Settings.h"
#include "platform/java/Java.h"
#include "velorasoft/core/files/OwnFiles.h"

namespace velora {
namespace {

using Bytes = std::span<uint8_t>;
using ConstBytes = std::span<const uint8_t>;

constexpr const char* kFileName = "userLogin.dat";
constexpr TextId kPasswordNotKept{TextTable::Login, 27};
/// Progress that scripts keep for one login.
constexpr const char* kResetSettings[] = {"canplay", "canplayfirst", "playid1", "playid2", "playid3"};

constexpr size_t kAccountAt = 0;
constexpr size_t kPasswordAt = 64;
constexpr size_t kZoneIdAt = 128;
constexpr size_t kServerIdAt = 132;
constexpr size_t kRoleIdAt = 136;
constexpr size_t kLogicServerIdAt = 140;
constexpr size_t kAccountStateAt = 144;
constexpr size_t kIconAt = 148;
constexpr size_t kServerNameAt = 152;
constexpr size_t kValidatedAccountAt = 216;
constexpr size_t kReservedNumbersAt = 472;
constexpr size_t kBlockSize = 64;

enum AccountState { kUnchanged = 1, kChanged = 2 };

/// Begins a sealed password, before its length. No UTF-8 text holds this byte, so a plain one is told apart.
constexpr uint8_t kSealMark = 0xFF;
constexpr size_t kSealHeadSize = 2;

void putNumber(Bytes image, size_t offset, uint32_t value) {
    for (size_t byte = 0; byte < sizeof(value); ++byte) {
        image[offset + byte] = static_cast<uint8_t>(value >> (8 * byte));
    }
}

int32_t getNumber(ConstBytes image, size_t offset) {
    uint32_t value = 0;
    for (size_t byte = 0; byte < sizeof(value); ++byte) {
        value |= uint32_t{image[offset + byte]} << (8 * byte);
    }
    return static_cast<int32_t>(value);
}

Bytes clearedBlock(Bytes image, size_t offset) {
    const Bytes block = image.subspan(offset, kBlockSize);
    std::ranges::fill(block, 0);
    return block;
}

void putText(Bytes image, size_t offset, const std::string& text) {
    size_t length = std::min(text.size(), kBlockSize - 1);
    while (length > 0 && (static_cast<uint8_t>(text[length]) & 0xC0) == 0x80) {
        --length;  // not inside a character
    }
    std::copy_n(text.begin(), length, clearedBlock(image, offset).begin());
}

std::string getText(ConstBytes image, size_t offset) {
    const ConstBytes block = image.subspan(offset, kBlockSize);
    return {block.begin(), std::ranges::find(block, 0)};
}

enum class Sealing { kDone, kTooLong, kNoKey };

/// A password that cannot be sealed is not kept: the player types it again next time.
Sealing putPassword(Bytes image, const std::string& password) {
    const Bytes block = clearedBlock(image, kPasswordAt);
    if (password.empty()) {
        return Sealing::kDone;
    }
    const auto sealed = java::call<java::Bytes>(LastLoginSavedData::kKeyStoreClass, "seal",
                                                java::Bytes(password.begin(), password.end()));
    if (sealed.empty() || sealed.size() > kBlockSize - kSealHeadSize) {
        engine::logWarning("The password cannot be protected, and is not saved");
        return sealed.empty() ? Sealing::kNoKey : Sealing::kTooLong;
    }
    block[0] = kSealMark;
    block[1] = static_cast<uint8_t>(sealed.size());
    std::ranges::copy(sealed, block.begin() + kSealHeadSize);
    return Sealing::kDone;
}

std::string getPassword(ConstBytes image) {
    const ConstBytes block = image.subspan(kPasswordAt, kBlockSize);
    if (block[0] != kSealMark) {
        return getText(image, kPasswordAt);
    }
    const ConstBytes sealed = block.subspan(kSealHeadSize, std::min<size_t>(block[1], kBlockSize - kSealHeadSize));
    const auto plain = java::call<java::Bytes>(LastLoginSavedData::kKeyStoreClass, "unseal",
                                               java::Bytes(sealed.begin(), sealed.end()));
    return {plain.begin(), plain.end()};
}

bool isZero(uint8_t byte) {
    return byte == 0;
}

/// The bytes that a character of UTF-8 takes, from its first byte; 0 for a byte that cannot begin one.
size_t characterLength(uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xC2 || lead > 0xF4) {
        return 0;
    }
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

bool isContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

/// A text block as saves write it: UTF-8 up to the first zero, if any, and zeros after it. The last character may lack
/// its end, where a long text was cut to fit. Any character may stand in it: the server's name and the account for
/// validation are the service's texts, kept as they came.
bool isTextBlock(ConstBytes block) {
    const auto end = std::ranges::find(block, 0);
    if (!std::all_of(end, block.end(), isZero)) {
        return false;
    }
    for (auto at = block.begin(); at != end;) {
        const size_t length = characterLength(*at);
        const auto next = at + std::min<ptrdiff_t>(length, end - at);
        if (length == 0 || !std::all_of(at + 1, next, isContinuation)) {
            return false;
        }
        at = next;
    }
    return true;
}

/// Whether the image is one that a save of ours wrote, or an older plain one. Random bytes, or another program's file,
/// would show the player an account and a server of garbage, which nothing can log in with.
bool isReadable(ConstBytes image) {
    for (const size_t offset : {kAccountAt, kServerNameAt, kValidatedAccountAt}) {
        if (!isTextBlock(image.subspan(offset, kBlockSize))) {
            return false;
        }
    }
    const ConstBytes password = image.subspan(kPasswordAt, kBlockSize);
    if (password[0] == kSealMark) {
        const size_t sealed = password[1];
        if (sealed == 0 || sealed > kBlockSize - kSealHeadSize ||
            !std::all_of(password.begin() + kSealHeadSize + sealed, password.end(), isZero)) {
            return false;
        }
    } else if (!isTextBlock(password)) {
        return false;
    }
    // 0 where a short file left the state unwritten.
    const int32_t state = getNumber(image, kAccountStateAt);
    return (state == 0 || state == kUnchanged || state == kChanged) &&
           std::all_of(image.begin() + kReservedNumbersAt, image.end(), isZero);
}

/// The file's place: the second location, whichever the location in use, where what the player must not lose is kept.
constexpr vl::own_files::Place kPlace = vl::own_files::Place::Library;

}  // namespace

engine::files::WriteResult LastLoginSavedData::saveToLocalFile(int flags, AccountData* source) {
    AccountData& account = source ? *source : accountData();
    const std::array<uint8_t, sizeof(image_)> before = image_;
    const std::string savedAccount = account.getSavedUserAccount();
    const std::string savedPassword = account.getSavedPassWord();
    update(flags, account);
    // Written beside the old one and then put in its place, so that a process killed while saving leaves one or the
    // other; whatever else stands there is cleared, or the login would never be saved again. Not so a file that is
    // there but could not be read: it may be the player's login still, and the save fails as the read did.
    const std::string_view bytes(reinterpret_cast<const char*>(image_.data()), image_.size());
    const engine::files::WriteResult saved =
        unreadable_ ? engine::files::WriteResult{unreadable_}
                    : vl::own_files::write(kPlace, kFileName, bytes, engine::files::Access::OwnerOnly);
    if (!saved) {
        // Nothing was saved: the block, the account and the scripts' progress keep what goes with the file.
        image_ = before;
        account.setSavedUserAccount(savedAccount);
        account.setSavedPassWord(savedPassword);
        tellDataNotSaved(saved.error);
        engine::logError("Cannot write %s", kFileName);
        return saved;
    }
    for (const char* key : kResetSettings) {
        engine::settings::setString(key, "0");
    }
    return saved;
}

void LastLoginSavedData::update(int flags, AccountData& account) {
    const bool unchanged = account.getUserAccount() == account.getSavedUserAccount() &&
                           account.getPassWord() == account.getSavedPassWord();
    putNumber(image_, kAccountStateAt, unchanged ? kUnchanged : kChanged);
    if (flags & kAccount) {
        putText(image_, kAccountAt, account.getUserAccount());
        account.setSavedUserAccount(account.getUserAccount());
    }
    if (flags & kPassword) {
        // A store without a key will have none at the next save either: once is enough to tell.
        if (putPassword(image_, account.getPassWord()) == Sealing::kNoKey && !toldNoKey_) {
            toldNoKey_ = true;
            warn(kPasswordNotKept);
        }
        account.setSavedPassWord(account.getPassWord());
    }

    const UserServerInfo& server = *account.getCurrentLoginServerInfo();
    const auto putIf = [&](Field field, size_t offset, uint32_t value) {
        if (flags & field) {
            putNumber(image_, offset, value);
        }
    };
    putIf(kZoneId, kZoneIdAt, server.getZoneID());
    putIf(kServerId, kServerIdAt, server.getSvrID());
    putIf(kRoleId, kRoleIdAt, account.getRoleId());
    putIf(kLogicServerId, kLogicServerIdAt, server.getLogicSvrID());
    if (flags & kServerName) {
        putText(image_, kServerNameAt, server.getSvrName());
    }

    putText(image_, kValidatedAccountAt, account.getAccountForValidate());
    std::fill(image_.begin() + kReservedNumbersAt, image_.end(), 0);
}

void LastLoginSavedData::loadFromLocalFile(AccountData* target) {
    AccountData& account = target ? *target : accountData();
    // A file that another user placed or could change is not there: it would log the player in as whoever it names.
    const vl::own_files::ReadResult file = vl::own_files::read(kPlace, kFileName);
    unreadable_ = file.ok() || file.isAbsent() ? 0 : file.error;
    if (unreadable_) {
        tellDataNotSaved(unreadable_);
    }
    // A short file fills only the bytes that it has.
    std::array<uint8_t, sizeof(image_)> read = image_;
    if (file.ok()) {
        std::copy_n(file.bytes.begin(), std::min(file.bytes.size(), read.size()), read.begin());
    }
    if (file.ok() && isReadable(read)) {
        image_ = read;
        restore(account);
        return;
    }
    if (file.ok()) {
        engine::log("%s is not a saved login, and is left unread", kFileName);
    }
    account.setIsFirstLogin(true);
}

void LastLoginSavedData::restore(AccountData& account) const {
    account.setUserAccount(getText(image_, kAccountAt));
    account.setSavedUserAccount(account.getUserAccount());
    account.setPassWord(getPassword(image_));
    account.setSavedPassWord(account.getPassWord());
    account.setRoleId(getNumber(image_, kRoleIdAt));
    account.setOldUserAccount(getText(image_, kValidatedAccountAt));

    UserServerInfo& server = *account.getLastLoginServerInfo();
    server.setZoneID(getNumber(image_, kZoneIdAt));
    server.setSvrID(getNumber(image_, kServerIdAt));
    server.setLogicSvrID(getNumber(image_, kLogicServerIdAt));
    server.setIcon(getNumber(image_, kIconAt));
    server.setSvrName(getText(image_, kServerNameAt));
}

}  // namespace velora
