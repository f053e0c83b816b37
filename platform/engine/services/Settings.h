#pragma once

#include <functional>
#include <string>

#include "platform/engine/services/DataFolder.h"

/// Small values that last from run to run, in a file of writable directory 1. Any thread.
namespace engine::settings {

int getInt(const std::string& key, int fallback = 0);
bool getBool(const std::string& key, bool fallback = false);
std::string getString(const std::string& key, const std::string& fallback = {});

void setInt(const std::string& key, int value);
void setBool(const std::string& key, bool value);
void setString(const std::string& key, const std::string& value);

enum class When {
    Now,
    /// After a write that failed, only once a pause has passed: the director's flush after every frame, which would
    /// otherwise ask a store that refuses the file, and log its refusal, at every frame.
    AfterAPause,
};

/// Writes the changes now. The director does so after every frame, on going to the background and on shutting down.
/// The result is that of the write made then, and so a success when nothing had changed. What stands where the file
/// belongs is cleared first. Changes that could not be written are written by the next flush that can.
files::WriteResult flush(When when = When::Now);

/// Called by a flush, on its thread and outside the store's lock, with the failure, when the file could not be
/// written while the last write could; the failures after it, until one succeeds, are not told again.
void onSaveFailed(std::function<void(files::WriteResult)> handler);

}  // namespace engine::settings
