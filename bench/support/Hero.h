#pragma once

#include <cstdint>

#include "tests/support/game/WorldTest.h"

namespace bench {

/// The hero in the field with the HUD, its server played by the benchmark.
class Field : public rig::WorldTest {
public:
    void TestBody() override {}

    /// Sends the frame, and draws the frame that shows it.
    void show(uint16_t type, const rig::Wire& body);
    /// Takes back what the last frames showed, and forgets what the game asked meanwhile.
    void clear();
    /// The same, and takes away the top layer's messages too, the one shown and those queued.
    void clearWithMessages();

private:
    void clear(bool messages);
};

/// The one `Field` that a row's benchmarks share.
Field& field();

/// The hero standing in town with the HUD.
class InTown : public rig::WorldTest {
public:
    InTown();
    void TestBody() override {}
};

/// The one `InTown` that a row's benchmarks share.
InTown& town();

}  // namespace bench
