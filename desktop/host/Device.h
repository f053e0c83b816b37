#pragma once

namespace desktop {

/// What the library has asked of the device, for the main loop and replays to act on; the stand-ins' `restoreTable`
/// forgets it. Any thread.
bool exitRequested();
/// In seconds.
double animationInterval();
bool accelerometerEnabled();
bool keyboardOpen();

}  // namespace desktop
