#pragma once

namespace rig {

/// The one door for what a test program keeps between its tests. ctest runs every case in a process of its own, but a
/// program also runs whole, so whatever a test leaves in a singleton, a cache, a static or the host's stand-ins must be
/// put back before the next. Each layer of the rig names what it puts back in a file of its own, with one `Afresh` at
/// namespace scope:
///
///     const rig::Afresh fileSystems(rig::Layer::engine, [] { engine::files::setFileSystemType(std::nullopt); });
///
/// and the tests' main calls `startAfresh()` before and after every test of every program. The game's stores are not
/// named here: the game layer ends the game's own sessions (Classes/app/Session.h), which hold them.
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
