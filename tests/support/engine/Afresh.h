#pragma once

namespace rig {

/// The one door for what a test program keeps between its tests. ctest runs every case in a process of its own, but a
/// program also runs whole, so whatever a test leaves in a singleton, a cache, a static or the host's stand-ins must be
/// put back before the next. Each put-back has a line here and a file of its own in its layer's folder, with one
/// `Afresh` at namespace scope:
///
///     const rig::Afresh fileSystems(rig::Layer::fileSystems, [] { engine::files::setOwnersKept(std::nullopt); });
///
/// and the tests' main calls `startAfresh()` before every test of every program, and `endAfresh()` after it. The game's
/// stores are not put back one by one: the game's put-back ends the game's own owners (Classes/app/Session.h), which
/// hold them, as a logout and the end of the run do. What stays here is what the product sets once at its start and a
/// test changed (a new process is the product's own reset), or the rig's own world: the scripts' first globals, the
/// host's records.
///
/// The put-backs run in the order of this list, the layer above first, so that what the game lets go of can still reach
/// the framework and the engine beneath it. A program runs those of the layers that it links.
enum class Layer {
    // The game (tests/support/game).
    /// The login's and the run's owners, the dispatcher, and what the game keeps outside them.
    game,
    /// The scripts' globals and loaded modules as the program found them, which the game's end may still have used.
    scriptGlobals,
    // The widgets (tests/support/widgets), which stand between the game and the framework.
    /// The message box's layout and names, a screen's backdrop.
    widgets,
    // The framework (tests/support/framework).
    /// The GPU's compressed formats and the engine's resource hooks, which the engine's put-back keeps.
    graphics,
    /// The memory reader's device, tree and process.
    memoryFigures,
    /// The writable root, the mounted packs and the inflating buffer.
    framework,
    // The engine (tests/support/engine).
    /// The engine's shared objects, settings and caches, and the host's table.
    engine,
    /// The default script state's error handler, for the programs without the game.
    scripts,
    /// How the file systems keep owners.
    fileSystems,
    /// The host's recorded calls, last, so that nothing a put-back asked of the host is the next test's.
    hostCalls,
    count,
};

class Afresh {
public:
    /// Each put-back is named once; a second for the same line is a fault of the rig, which stops the program.
    Afresh(Layer line, void (*putBack)());
};

/// Runs every put-back that the program links, in the order of `Layer`. Fixtures that tear a test down without a
/// running scene may call it again at their end.
void startAfresh();

/// At a test's start, after `startAfresh`: what the test makes from now on is to be gone once it is put back.
void watchWhatTheTestMakes();

/// At a test's end: puts back as `startAfresh` does, and fails the test for each engine object that it made and that
/// lives on after the put-back, naming its type (what the put-back itself makes anew is the next test's). Such an
/// object is held from a static that no owner ends: a store kept outside the login's and the run's owners, or a cache
/// that no put-back empties. It would be the next test's, or the next login's.
/// The tests' main marks at every test's start and calls it at every test's end.
void endAfresh();

}  // namespace rig
