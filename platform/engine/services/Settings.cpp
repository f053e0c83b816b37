#include "platform/engine/services/Settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/Files.h"

namespace engine::settings {
namespace {

constexpr const char* kFileName = "settings.txt";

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

    void flush() {
        const std::lock_guard lock(mutex_);
        save();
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
        std::ifstream file(directory_ + kFileName, std::ios::binary);
        for (std::string key, value; file >> std::quoted(key) >> std::quoted(value);) {
            values_[key] = value;
        }
    }

    /// Through a second file, so that a crash cannot leave half of one.
    void save() {
        if (!std::exchange(changed_, false) || directory_.empty()) {
            return;
        }
        const std::string path = directory_ + kFileName;
        const std::string draft = path + ".new";
        std::error_code error;
        std::filesystem::create_directories(directory_, error);
        std::ofstream file(draft, std::ios::binary);
        for (const auto& [key, value] : values_) {
            file << std::quoted(key) << ' ' << std::quoted(value) << '\n';
        }
        file.close();
        if (file) {
            std::filesystem::rename(draft, path, error);
        }
        if (!file || error) {
            log("Cannot save the settings to %s", path.c_str());
        }
    }

    std::mutex mutex_;
    std::string directory_;
    std::map<std::string, std::string> values_;
    bool changed_ = false;
};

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

void flush() {
    store().flush();
}

}  // namespace engine::settings
