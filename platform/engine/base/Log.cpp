/*
 * Formats log lines and hands them to the host through Java, with standard error as the fallback.
 * The printf-like functions go through `logList`, which formats on the stack where it can, and end
 * in `logText`. That function keeps its link to the host per thread, so threads share no state
 * here.
 */
#include "platform/engine/base/Log.h"

#include <cstdio>

#include "platform/engine/services/Device.h"
#include "platform/java/Java.h"

namespace engine {

std::string formatList(const char* pattern, va_list arguments) {
    va_list measured;
    // Measuring uses up a `va_list`, so it works on a copy and leaves `arguments` for the second
    // pass.
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measured);
    va_end(measured);
    // An empty result and a formatting error both give an empty string.
    if (length <= 0) {
        return {};
    }
    std::string text(length, '\0');
    // The extra byte is the terminator, which lands on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

namespace {

void logList(LogLevel level, const char* pattern, va_list arguments) {
    // Most lines fit here, and are formatted once.
    char shortLine[256];
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(shortLine, sizeof shortLine, pattern, measured);
    va_end(measured);
    // `length` leaves out the terminator, so 255 characters fit and 256 take the longer way, which
    // formats again from the untouched `arguments`.
    if (length > 0 && static_cast<size_t>(length) < sizeof shortLine) {
        logText(std::string_view(shortLine, length), level);
    } else if (length > 0) {
        logText(formatList(pattern, arguments), level);
    } else {
        logText({}, level);
    }
}

}  // namespace

void log(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    logList(LogLevel::kDebug, pattern, arguments);
    va_end(arguments);
}

void logWarning(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    logList(LogLevel::kWarning, pattern, arguments);
    va_end(arguments);
}

void logError(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    logList(LogLevel::kError, pattern, arguments);
    va_end(arguments);
}

void logText(std::string_view line, LogLevel level) {
    // The seam logs its own failures, which must not lead back into it; and a thread that is ending may log after its
    // way to the host is gone.
    thread_local bool insideHost = false;
    thread_local bool ended = false;
    // Both flags are plain thread-local values without destructors, so they can still be read
    // after `hostLog` has been destroyed.
    if (insideHost || ended) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    // Each thread finds the host's method once, and keeps the text's memory from line to line.
    struct HostLog {
        java::Binding method{{kDeviceClass, "log", java::signatureOf<void, const std::string&, int32_t>()}};
        java::Value arguments[2] = {std::string(), int32_t()};
        ~HostLog() { ended = true; }
    };
    thread_local HostLog hostLog;
    std::get<std::string>(hostLog.arguments[0]).assign(line);
    hostLog.arguments[1] = static_cast<int32_t>(level);
    insideHost = true;
    const std::optional<java::Value> result = hostLog.method(hostLog.arguments);
    insideHost = false;
    // A void method that succeeded gives `monostate`. Anything else means that the host did not
    // take the line, so it goes to standard error.
    if (!result || !std::holds_alternative<std::monostate>(*result)) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void messageBox(const std::string& text, const std::string& title) {
    java::call(kDeviceClass, "showMessageBox", text, title);
}

}  // namespace engine
