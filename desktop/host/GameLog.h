#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/base/Log.h"

namespace desktop {

/// Where the game's log goes on the desktop. Every line goes to the log file once one is kept; the terminal shows the
/// warnings and errors, which is what a player or a developer trying the game needs, or every line when asked to.
/// Any thread.
class GameLog {
public:
    static void write(std::string_view line, engine::LogLevel level);
    /// The most that the file holds: a long evening's play with every message logged takes a small part of it.
    static constexpr size_t kFileLimit = 32 << 20;

    /// From now on every line also goes to the file `name` of the data folder, which starts empty; the file of the
    /// run before is kept beside it as `NAME.1`. The file is made as every file of the data folder is, following no
    /// link. Once it holds `limit` bytes, one last line says that it is full, and the terminal alone shows what
    /// comes after. False, with the reason, when the file cannot be made.
    static bool keepIn(const std::filesystem::path& folder, const std::string& name, std::string& error,
                       size_t limit = kFileLimit);
    /// Whether the terminal shows the debug lines too.
    static void showEverything(bool everything);
    /// Waits until the lines given so far are written, to the terminal and the file.
    static void flush();
};

}  // namespace desktop
