#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace engine {

/// printf into a string of any length.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);
[[gnu::format(printf, 1, 0)]] std::string formatList(const char* pattern, va_list arguments);

/// Writes one line to the host's log. Any thread.
[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);
/// The same for a line that is written already: for the lines of a hot path, which format their own.
void logText(std::string_view line);

/// Asks the host to show a message, and returns at once. Any thread.
void messageBox(const std::string& text, const std::string& title);

}  // namespace engine
