#pragma once

#include "Classes/app/config/TextId.h"

namespace velora {

/// That the game cannot write its data, for a reason other than room: the store is read-only, or not the game's.
inline constexpr TextId kCannotWriteData{TextTable::LoadingRes, 20};

/// Warns the player, once a run, that a save failed: what they set or typed would otherwise be lost unseen, start
/// after start. On the GL thread.
void tellDataNotSaved();

}  // namespace velora
