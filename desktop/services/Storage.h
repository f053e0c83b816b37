#pragma once

namespace desktop {

/// Presents the engine's writable directory to the library as the SD card. Call it before start-up.
void reportSdCard();

}  // namespace desktop
