#pragma once

#include <filesystem>
#include <string>

namespace desktop {

/// Tells the library where its files are, as the Java activity does before it creates the surface.
void announceStorage(const std::filesystem::path& package, const std::filesystem::path& data);

/// Whether the game waits for a server or for one of its workers.
bool isWaitingForOthers();
/// Whether a tap would be swallowed just now by something that passes by itself: a transition, a spinner.
bool isInputBlocked();

/// The warning that the overlay shows now, or nothing.
std::string shownWarning();

}  // namespace desktop
