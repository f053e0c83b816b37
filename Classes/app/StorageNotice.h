#pragma once

#include <cstdint>
#include <string>

#include "Classes/app/config/TextId.h"

namespace velora {

/// That the game cannot write its data, for a reason other than room: the store is read-only, or not the game's.
inline constexpr TextId kCannotWriteData{TextTable::LoadingRes, 20};
/// That the storage is short of room; it holds the megabytes needed as a printf conversion.
inline constexpr TextId kShortOfSpace{TextTable::LoadingRes, 18};

/// The text that the storage is short of room, with the megabytes that `neededKilobytes` make, counted up.
std::string shortOfSpaceText(int64_t neededKilobytes);

/// Warns the player, once a run, that a save of their data failed with the errno `error`: what they set or typed would
/// otherwise be lost unseen, start after start. A full disk or quota is told as lack of room, as at a download. A
/// failure before anything can show it is told as soon as something can. On the GL thread.
void tellDataNotSaved(int error);

/// Called when an overlay is made: shows the warning there if no overlay could show it before, or if the one that
/// showed it went before the warning could be read, as a new scene's overlay replaces the last.
void tellKeptStorageNotice();

}  // namespace velora
