#pragma once

namespace rig {

/// Takes the engine's resource hooks as they stand as the ones that its put-back leaves in place of whatever a test
/// set. Until a layer above keeps the hooks that its application installs for the whole run, that is none.
void keepResourceHooks();

}  // namespace rig
