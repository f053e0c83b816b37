#pragma once

#include <string>

#include "Classes/units/Unit.h"

namespace velora {

/// One of the game's particle files as a unit. It emits for a while, lets its particles live out and removes itself.
class MercenaryPathEffect : public Unit {
public:
    /// For `seconds`: it stays until its owner removes it.
    static constexpr float kEndless = -1;

    static MercenaryPathEffect* create(const std::string& name, float seconds) {
        return engine::make<MercenaryPathEffect>(name, seconds);
    }
    MercenaryPathEffect(const std::string& name, float seconds);

private:
    void deletePartical() { removeFromParent(); }
};

}  // namespace velora
