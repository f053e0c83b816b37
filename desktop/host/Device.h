#pragma once

namespace desktop {

/// What the library has asked of the device, for the main loop and replays to act on. Any thread.
bool exitRequested();
/// In seconds.
double animationInterval();
bool accelerometerEnabled();
bool keyboardOpen();
/// Forgets what was asked, as at the program's start: no exit, sixty frames a second, no sensing, no keyboard.
void forgetDeviceRequests();

}  // namespace desktop
