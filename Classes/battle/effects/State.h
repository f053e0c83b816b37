#pragma once

#include "Classes/units/Unit.h"

namespace velora {

/// One buff on a unit, with its looping effect. Its unit id is the buff's own.
class State : public Unit {
public:
    static State* initState() { return engine::create<State>(); }

    /// Only notes the two.
    void setShow(int sound, int effect) {
        soundId = sound;
        effectId = effect;
    }
    /// Makes the effect, whose back layer lies inside the unit.
    void createShow(Unit* unit, AddSpriteListener* listener);

    uint32_t typeId = 0;  ///< which buff it is
    uint16_t iconId = 0;
    float remaining = 0;  ///< seconds
    bool permanent = false;
    uint32_t stacks = 0;
    uint16_t value = 0;  ///< like the next, only kept
    bool flag = false;
    int soundId = 0;
    int effectId = 0;
};

}  // namespace velora
