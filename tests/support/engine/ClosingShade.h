#pragma once

#include <cstdint>
#include <functional>
#include <source_location>

#include "platform/engine/base/Geometry.h"

namespace rig {

class EngineTest;

/// Follows the shade of a window that has just begun to close, at `spot` beside it, where the shade showed `dimmed`.
/// A tenth of a second in, while `closing` says the window still shrinks, the shade is whole over the shade of a window
/// behind (`overAShade`), and elsewhere lighter but still there; a tenth later it has not darkened again. A failure
/// names the caller's line.
void expectTheClosingShade(EngineTest& test, engine::Point spot, uint32_t dimmed, bool overAShade,
                           const std::function<bool()>& closing,
                           std::source_location where = std::source_location::current());

}  // namespace rig
