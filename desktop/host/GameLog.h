#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/base/Log.h"

namespace desktop {

/// Where the game's log goes on the desktop. Every line goes to the log file once one is kept, which begins with the
/// lines given before (up to 64 KB of them), those of the start that made it among them; the terminal shows the
/// warnings and errors, which is what a player or a developer trying the game needs, or every line when asked to.
/// Once a file is kept or the standard output taken, a crash (an abort, a fault, a fatal signal, a stack overflow on
/// the thread that kept it) or a stop (SIGINT, SIGTERM, SIGHUP) still leaves in them every line given before it, and
/// then ends the process by its signal, as it would have: the first such signal, whatever comes after it. Any thread.
class GameLog {
public:
    static void write(std::string_view line, engine::LogLevel level);
    /// The most that the file holds: a long evening's play with every message logged takes a small part of it.
    static constexpr size_t kFileLimit = 32 << 20;

    /// From now on every line also goes to the file `name` of the data folder, which starts empty; the file of the
    /// run before is kept beside it as `NAME.1`, or, when it cannot be moved there, is added to rather than emptied.
    /// The file is made as every file of the data folder is, following no link. Once it holds `limit` bytes, one last
    /// line says that it is full, and the terminal alone shows what comes after. False, with the reason, when the file
    /// cannot be made.
    static bool keepIn(const std::filesystem::path& folder, const std::string& name, std::string& error,
                       size_t limit = kFileLimit);
    /// Whether the terminal shows the debug lines too.
    static void showEverything(bool everything);
    /// From now on what the process writes to its standard output is a part of the log, at the info level: the file
    /// keeps it, and the terminal shows it only with everything else. The process's end writes what is left and gives
    /// the standard output back. False, with the reason, when it stays as it was.
    static bool takeStandardOutput(std::string& error);
    /// Where the program's own reports go: the standard output that the process was given, also once it is taken.
    static FILE* terminal();
    /// Waits until the lines given so far are written, to the terminal and the file; those of the standard output
    /// too, up to its last line end.
    static void flush();
};

}  // namespace desktop
