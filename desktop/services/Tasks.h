#pragma once

namespace desktop {

/// Whether a task that the library submitted is waiting or running. Any thread.
bool tasksPending();

}  // namespace desktop
