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
    java::Value line = std::string();
    if (length > 0 && static_cast<size_t>(length) < sizeof shortLine) {
        line = std::string(shortLine, length);
    } else if (length > 0) {
        va_start(arguments, pattern);
        line = formatList(pattern, arguments);
        va_end(arguments);
    }

    // The seam logs its own failures, which must not lead back into it.
    static const java::Method kLog{kDeviceClass, "log", java::signatureOf<void, const std::string&>()};
    thread_local bool insideHost = false;
    bool delivered = false;
    if (!insideHost) {
        insideHost = true;
        const std::optional<java::Value> result = java::invoke(kLog, std::span(&line, 1));
        delivered = result && std::holds_alternative<std::monostate>(*result);
        insideHost = false;
    }
    if (!delivered) {
        std::fprintf(stderr, "%s\n", std::get<std::string>(line).c_str());
    }
}

void messageBox(const std::string& text, const std::string& title) {
    java::call(kDeviceClass, "showMessageBox", text, title);
}

}  // namespace engine
