#pragma once

namespace rig {

/// Puts the game's shared objects back as they were before any test, so that the tests of one program can also run in
/// one process: the dispatcher and its requests, the scripts' package handlers, the overlay's waits, the player's
/// record, the mounted packs, the caches of texts and of server data. The fixtures call it before a test, and one
/// without a scene after it too.
void startAfresh();

}  // namespace rig
