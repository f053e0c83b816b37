#include "tests/support/engine/Logged.h"

#include <optional>
#include <variant>

#include "desktop/host/StandIns.h"

namespace rig {
namespace {

std::vector<std::string> linesAt(std::optional<engine::LogLevel> level) {
    std::vector<std::string> lines;
    for (const auto& call : desktop::StandIns::instance().calls("log")) {
        if (!level || std::get<int32_t>(call.arguments.at(1)) == static_cast<int32_t>(*level)) {
            lines.push_back(std::get<std::string>(call.arguments.at(0)));
        }
    }
    return lines;
}

}  // namespace

std::vector<std::string> logged() {
    return linesAt(std::nullopt);
}

std::vector<std::string> logged(engine::LogLevel level) {
    return linesAt(level);
}

std::string loggedText() {
    std::string text;
    for (const std::string& line : logged()) {
        text += line + "\n";
    }
    return text;
}

std::string loggedBy(const std::function<void()>& body) {
    // This empties the record for everyone: lines from before are gone for later calls of logged()
    // too.
    desktop::StandIns::instance().startRecording();
    body();
    return loggedText();
}

}  // namespace rig
