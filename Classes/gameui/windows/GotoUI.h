#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

namespace engine {
class Node;
}

namespace velora {

/// The three numbers of a task's dungeon open data, which the dungeon script takes in this order.
struct DungeonTarget {
    int16_t first = 0;
    int16_t second = 0;
    int16_t third = 0;
};

/// What a few screens take besides their indexes: `{.npcId = npc->getUnitId()}`.
struct ScreenData {
    int value = 0;                           ///< 103 and 400
    std::optional<DungeonTarget> dungeon{};  ///< 1100 to 1104
    std::optional<uint64_t> npcId{};         ///< 2500 and 2600
};

/// One call of the router.
struct ScreenRequest {
    int main;
    int sub;
    ScreenData data;
};

/// Opens any screen of the game by its function index, which is also its number in the unlock table.
class GotoUI {
public:
    /// 1 if a window was opened or a script form was called. A locked function tells the player why, and gives 0.
    static int withMainAndSubIndex(int main, int sub = 0, const ScreenData& data = {});
};

/// Tells the router of a native window, from the anonymous namespace of the window's own file:
///
///     const NativeScreen kRoute({7100, 7101}, [](const ScreenRequest& request) { return LanternUI::create(); });
///
/// The router has made the unlock checks before it calls, and shows the result. Null opens nothing.
class NativeScreen {
public:
    using Factory = std::function<engine::Node*(const ScreenRequest&)>;

    NativeScreen(std::initializer_list<int> indexes, const Factory& create);
};

}  // namespace velora
