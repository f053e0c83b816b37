#pragma once

#include <set>

namespace engine {
class Node;
}

namespace rig {

/// The sizes of the letters that the rich texts in and under the node hold, each once: a server's outsize letters show
/// here as they are laid out, before anything is drawn.
std::set<float> letterSizes(const engine::Node& node);

}  // namespace rig
