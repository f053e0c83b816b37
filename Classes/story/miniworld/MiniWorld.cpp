#include "Classes/story/miniworld/MiniWorld.h"

#include <algorithm>

#include "Classes/units/Unit.h"
#include "Classes/units/single/SingleUser.h"

namespace velora {

Unit* MiniWorld::findSpriteByUnitId(uint64_t unitId) const {
    const auto found =
        std::ranges::find_if(units_, [unitId](const auto& unit) { return unit && unit->getUnitId() == unitId; });
    return found != units_.end() ? found->get() : nullptr;
}

}  // namespace velora
