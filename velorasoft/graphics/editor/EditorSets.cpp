/*
 * Counts the live set objects and looks values up in sprite and world sets. A lookup with a bad
 * index gives a default value, so callers need not test their indexes first. Each constructor ends
 * in the two-argument one, which raises the count once per object.
 */
#include "velorasoft/graphics/editor/EditorSets.h"

#include "platform/engine/base/Log.h"
#include "velorasoft/graphics/editor/WorldSet.h"
#include "velorasoft/graphics/values/Lookup.h"

namespace vl {

std::atomic<int> g_TotalSetObjectCount;

SetObject::SetObject() : SetObject(0, {}) {}

SetObject::SetObject(const SetObject& other) : SetObject(other.index, other.name) {}

SetObject::SetObject(int setIndex, const std::string& setName) : index(setIndex), name(setName) {
    ++g_TotalSetObjectCount;
}

SetObject::~SetObject() {
    engine::log("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx %d \n", --g_TotalSetObjectCount);
}

// Follows animation, step and frame in turn. A link that is missing makes the ones after it null
// and the part's index -1, which is then looked up like any other bad index.
SpriteSet::Part SpriteSet::partAt(int animation, int step, int part) const {
    const Animation* steps = elementAt(animations, animation);
    const Step* shown = steps ? elementAt(steps->steps, step) : nullptr;
    const std::vector<int>* frame = shown ? elementAt(frames, shown->frame) : nullptr;
    return valueAt(parts, frame ? valueAt(*frame, part, -1) : -1);
}

// The column test must come before the row test, since `terrain[x]` may only be read once `x` is
// known to exist.
bool WorldSet::containsCell(int x, int y) const {
    return x < gridXCount && y < gridYCount && elementAt(terrain, x) && elementAt(terrain[x], y);
}

int WorldSet::getTerrainCell(int x, int y) const {
    return containsCell(x, y) ? terrain[x][y] : kBlockedTerrain;
}

// Blocks the cell; a position outside the grid is ignored.
void WorldSet::setTerrainCell(int x, int y) {
    if (containsCell(x, y)) {
        terrain[x][y] = kBlockedTerrain;
    }
}

}  // namespace vl
