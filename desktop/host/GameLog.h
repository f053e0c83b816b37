#pragma once

#include <cstdio>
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
    /// From now on every line also goes to `file`, which starts empty; the file of the run before is kept beside it
    /// as `NAME.1`. False, with the reason, when the file cannot be made.
    static bool keepIn(const std::filesystem::path& file, std::string& error);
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
