#pragma once

namespace rig {

/// The draw calls that reached GL so far, whoever made them: the test program stands between the library and the GL
/// driver for them.
int drawCalls();

}  // namespace rig
