/*
 * Converts pixel positions to tiles for the shared A_Star finder and its steps back to pixels;
 * without a finder the route is empty and no line counts as free.
 */
#include "Classes/units/motion/Paths.h"

#include "Classes/units/motion/Tiles.h"
#include "Classes/world/map/A_Star.h"

namespace velora::paths {

std::vector<engine::Point> find(engine::Point from, engine::Point to) {
    std::vector<engine::Point> centres;
    A_Star* finder = A_Star::getInstance();
    if (!finder) {
        return centres;
    }
    const engine::Point start = tiles::at(from);
    const engine::Point goal = tiles::at(to);
    if (const uint16_t* steps = finder->Pathfinding(static_cast<int>(start.x), static_cast<int>(start.y),
                                                    static_cast<int>(goal.x), static_cast<int>(goal.y))) {
        // Steps lie as column and row pairs, so step i sits at 2i and 2i + 1; tile (3, 2) becomes
        // pixel (112, 80).
        for (int i = 0; i < finder->getMoveCount(); ++i) {
            centres.push_back(tiles::centreOf({steps[2 * i], steps[2 * i + 1]}));
        }
    }
    return centres;
}

bool isLineFree(engine::Point from, engine::Point to) {
    const A_Star* finder = A_Star::getInstance();
    return finder && finder->checkLine(from.x, from.y, to.x, to.y);
}

}  // namespace velora::paths
