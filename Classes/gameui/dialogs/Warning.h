#pragma once

#include <string>

#include "Classes/app/config/TextId.h"

namespace velora {

/// Tells the player of a problem in the overlay's red line. In a scene without an overlay it is only logged.
void warn(const std::string& text);
inline void warn(TextId entry) {
    warn(entry.text());
}

}  // namespace velora
