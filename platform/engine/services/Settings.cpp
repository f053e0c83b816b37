#include "platform/engine/services/Settings.h"

#include <charconv>
#include <cstring>
#include <iomanip>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolder.h"
#include "platform/engine/services/Files.h"

namespace engine::settings {
namespace {

constexpr const char* kFileName = "settings.txt";
/// How long a flush after a frame waits, after a write that failed, before it tries again.
constexpr int64_t kRetryMillis = 1000;

/// The values of one file, which holds a quoted key and a quoted value for each.
class Store {
public:
    std::optional<std::string> get(const std::string& key) {
        const std::lock_guard lock(mutex_);
        followDirectory();
        const auto found = values_.find(key);
        return found != values_.end() ? std::optional(found->second) : std::nullopt;
    }

    void set(const std::string& key, const std::string& value) {
        const std::lock_guard lock(mutex_);
        followDirectory();
        const auto [entry, isNew] = values_.try_emplace(key, value);
        if (isNew || entry->second != value) {
            entry->second = value;
            changed_ = true;
        }
    }

    /// The result of the write, and whether it is the first failure since one that succeeded. Unless `now`, a write
    /// that failed is not tried again before a pause has passed, which then gives the failure as it was.
    std::pair<files::WriteResult, bool> flush(bool now) {
        const std::lock_guard lock(mutex_);
        if (!now && changed_ && failing_ && Clock::nowMillis() < retryAt_) {
            return {lastFailure_, false};
        }
        const files::WriteResult saved = save();
        return {saved, !saved && !std::exchange(failing_, true)};
    }

private:
    void followDirectory() {
        std::string directory = files::getWritableDirectory();
        if (directory == directory_) {
            return;
        }
        save();
        directory_ = std::move(directory);
        values_.clear();
        changed_ = failing_ = false;
        // Only a file of this user's alone: a link may lead to another's secrets, which a save would then copy, and a
        // file that another could write may hold what the player never set.
        const files::ReadResult read = files::readWhole(directory_, kFileName);
        unreadable_ = read.isMissing() ? 0 : read.error;
        if (unreadable_) {
            log("Cannot read the settings in %s%s, which are kept as they are: %s", directory_.c_str(), kFileName,
                std::strerror(unreadable_));
        }
        std::istringstream file(read.bytes.value_or(std::string()));
        for (std::string key, value; file >> std::quoted(key) >> std::quoted(value);) {
            values_[key] = value;
        }
    }

    /// Whole, through a draft, so that a crash cannot leave half of one. What could not be written stays changed, so
    /// that the next save writes it once the disk takes it again.
    files::WriteResult save() {
        if (!changed_ || directory_.empty()) {
            return {};
        }
        // A file that is there but could not be read may still hold every setting of the player's: a save would write
        // over them with the few that this run set. Each save fails as the read did, and so is told.
        const files::WriteResult saved = unreadable_ ? files::WriteResult{unreadable_} : write();
        if (saved) {
            changed_ = failing_ = false;
            return saved;
        }
        if (!failing_) {
            log("Cannot save the settings to %s%s: %s", directory_.c_str(), kFileName, std::strerror(saved.error));
        }
        lastFailure_ = saved;
        retryAt_ = Clock::nowMillis() + kRetryMillis;
        return saved;
    }

    files::WriteResult write() const {
        std::ostringstream text;
        for (const auto& [key, value] : values_) {
            text << std::quoted(key) << ' ' << std::quoted(value) << '\n';
        }
        return files::writeWhole(directory_, kFileName, text.str(), files::Access::OwnerOnly);
    }

    std::mutex mutex_;
    std::string directory_;
    std::map<std::string, std::string> values_;
    bool changed_ = false;
    /// Why the file, which is there, could not be read; 0 when it could, or when none is there.
    int unreadable_ = 0;
    /// The last save failed: the next failures are not told again.
    bool failing_ = false;
    /// The last failure, and when a flush after a frame may try again.
    files::WriteResult lastFailure_;
    int64_t retryAt_ = 0;
};

std::function<void(files::WriteResult)>& saveFailed() {
    static auto& handler = *new std::function<void(files::WriteResult)>;
    return handler;
}

Store& store() {
    static auto& instance = *new Store;
    return instance;
}

}  // namespace

int getInt(const std::string& key, int fallback) {
    const std::string text = getString(key);
    std::from_chars(text.data(), text.data() + text.size(), fallback);
    return fallback;
}

bool getBool(const std::string& key, bool fallback) {
    const std::optional<std::string> text = store().get(key);
    return text ? *text == "true" : fallback;
}

std::string getString(const std::string& key, const std::string& fallback) {
    return store().get(key).value_or(fallback);
}

void setInt(const std::string& key, int value) {
    store().set(key, std::to_string(value));
}

void setBool(const std::string& key, bool value) {
    store().set(key, value ? "true" : "false");
}

void setString(const std::string& key, const std::string& value) {
    store().set(key, value);
}

void onSaveFailed(std::function<void(files::WriteResult)> handler) {
    saveFailed() = std::move(handler);
}

files::WriteResult flush(When when) {
    const auto [saved, firstFailure] = store().flush(when == When::Now);
    if (firstFailure && saveFailed()) {
        saveFailed()(saved);
    }
    return saved;
}

}  // namespace engine::settings
