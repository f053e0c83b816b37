#pragma once

#include <string>

#include "Classes/app/config/TextId.h"

namespace engine {
class Node;
}

namespace velora {

/// Tells the player of a problem in the overlay's red line. In a scene without an overlay it is only logged.
void warn(const std::string& text);
inline void warn(TextId entry) {
    warn(entry.text());
}
/// The same, of what a window or dialog shows, as a tab that opens at a higher level: the line goes with the window.
void warnAbout(const engine::Node& window, const std::string& text);
inline void warnAbout(const engine::Node& window, TextId entry) {
    warnAbout(window, entry.text());
}
/// Tells the player of good news, as that a request is on its way, in the same line in yellow, as a success is told:
/// never in the red of a problem. In a scene without an overlay it is only logged.
void tellGoodNews(const std::string& text);
inline void tellGoodNews(TextId entry) {
    tellGoodNews(entry.text());
}
/// Tells the player that the server did not answer what they waited for. The overlay says so when a wait runs out, and
/// a window or the world that learns of it says it through here: what the overlay has told already is not told again.
void warnNoAnswer();

}  // namespace velora
