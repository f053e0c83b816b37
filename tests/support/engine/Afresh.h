#pragma once

namespace rig {

/// The one door for what a test program keeps between its tests. ctest runs every case in a process of its own, but a
/// program also runs whole, so whatever a test leaves in a singleton, a cache, a static or the host's stand-ins must be
/// put back before the next. Each layer of the rig names what it puts back in a file of its own, with one `Afresh` at
/// namespace scope:
///
///     const rig::Afresh texts(rig::Layer::game, [] { velora::TextParse::release(); });
///
/// and the tests' main calls `startAfresh()` before every test of every program. A new singleton joins here, in the
/// layer that owns it, never in a fixture of its own.
enum class Layer { engine, framework, game };

class Afresh {
public:
    Afresh(Layer layer, void (*putBack)());
};

/// Puts back what every linked layer named: the game's first, so that what it lets go of can still reach the
/// framework and the engine beneath it, then the framework's, then the engine's; within a layer, in the order the
/// program named them. Fixtures that tear a test down without a running scene may call it again at their end.
void startAfresh();

}  // namespace rig
