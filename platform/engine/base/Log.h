#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// printf into a string of any length.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, va_list arguments);

/// How much a line of the log matters, numbered as the phone's log ranks its lines. The host decides which it shows
/// where: a developer's trace may fill a file, while a player's terminal shows only what went wrong.
enum class LogLevel : int32_t {
    kDebug = 3,    ///< what a developer follows: messages, loading, timings
    kInfo = 4,     ///< what a program reports of its normal course, such as the lines of its standard output
    kWarning = 5,  ///< something went wrong, and the game goes on without it
    kError = 6,    ///< something went wrong that the player will notice: data not kept, a script that failed
};

/// Writes one line to the host's log, at the debug level. Any thread.
[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logWarning(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void logError(const char* pattern, ...);
/// The same for a line that is written already: for the lines of a hot path, which format their own.
void logText(std::string_view line, LogLevel level = LogLevel::kDebug);

/// Asks the host to show a message, and returns at once. Any thread.
void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
