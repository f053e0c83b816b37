#pragma once

#include <string>

namespace engine {

/// The host's Java classes that serve the engine.
inline constexpr const char* kDeviceClass = "com/velora/engine/Device";
inline constexpr const char* kKeyboardClass = "com/velora/engine/Keyboard";
inline constexpr const char* kSoundClass = "com/velora/engine/Sound";

/// The maker's name for this kind of device.
std::string getDeviceModel();
/// Asks the host to end the process.
void exitProcess();

}  // namespace engine
