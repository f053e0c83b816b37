#include "tests/support/engine/Logged.h"

#include <variant>

#include "desktop/host/StandIns.h"

namespace rig {

std::string loggedBy(const std::function<void()>& body) {
    desktop::StandIns::instance().startRecording();
    body();
    std::string lines;
    for (const auto& call : desktop::StandIns::instance().calls("log")) {
        lines += std::get<std::string>(call.arguments.at(0)) + "\n";
    }
    return lines;
}

}  // namespace rig
