#include "tests/support/engine/Afresh.h"

#include <array>
#include <vector>

namespace rig {
namespace {

constexpr int kLayers = 3;

// Named from static initialisers, so the table is made on first use whatever order the files start in.
std::array<std::vector<void (*)()>, kLayers>& putBacks() {
    static std::array<std::vector<void (*)()>, kLayers> table;
    return table;
}

}  // namespace

Afresh::Afresh(Layer layer, void (*putBack)()) {
    putBacks()[static_cast<int>(layer)].push_back(putBack);
}

void startAfresh() {
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        for (void (*putBack)() : putBacks()[layer]) {
            putBack();
        }
    }
}

}  // namespace rig
