#include "platform/engine/base/Log.h"

#include <cstdio>

#include "platform/engine/services/Device.h"
#include "platform/java/Java.h"

namespace engine {

std::string formatList(const char* pattern, va_list arguments) {
    va_list measured;
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, measured);
    va_end(measured);
    if (length <= 0) {
        return {};
    }
    std::string text(length, '\0');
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

void log(const char* pattern, ...) {
    // Most lines fit here, and are formatted once.
    char shortLine[256];
    va_list arguments;
    va_start(arguments, pattern);
    const int length = std::vsnprintf(shortLine, sizeof shortLine, pattern, arguments);
    va_end(arguments);
    if (length > 0 && static_cast<size_t>(length) < sizeof shortLine) {
        logText(std::string_view(shortLine, length));
    } else if (length > 0) {
        va_start(arguments, pattern);
        logText(formatList(pattern, arguments));
        va_end(arguments);
    } else {
        logText({});
    }
}

void logText(std::string_view line) {
    // The seam logs its own failures, which must not lead back into it; and a thread that is ending may log after its
    // way to the host is gone.
    thread_local bool insideHost = false;
    thread_local bool ended = false;
    if (insideHost || ended) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    // Each thread finds the host's method once, and keeps the text's memory from line to line.
    struct HostLog {
        java::Binding method{{kDeviceClass, "log", java::signatureOf<void, const std::string&>()}};
        java::Value text = std::string();
        ~HostLog() { ended = true; }
    };
    thread_local HostLog hostLog;
    std::get<std::string>(hostLog.text).assign(line);
    insideHost = true;
    const std::optional<java::Value> result = hostLog.method(std::span(&hostLog.text, 1));
    insideHost = false;
    if (!result || !std::holds_alternative<std::monostate>(*result)) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void messageBox(const std::string& text, const std::string& title) {
    java::call(kDeviceClass, "showMessageBox", text, title);
}

}  // namespace engine
