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
    va_list arguments;
    va_start(arguments, pattern);
    const std::string line = formatList(pattern, arguments);
    va_end(arguments);

    // The seam logs its own failures, which must not lead back into it.
    thread_local bool insideHost = false;
    bool delivered = false;
    if (!insideHost) {
        insideHost = true;
        delivered = java::tryCall(kDeviceClass, "log", line).has_value();
        insideHost = false;
    }
    if (!delivered) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void messageBox(const std::string& text, const std::string& title) {
    java::call(kDeviceClass, "showMessageBox", text, title);
}

}  // namespace engine
