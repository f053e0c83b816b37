#pragma once

#include "Classes/units/Unit.h"

namespace velora {

/// The burst in which a monster dies. Its colour depends on the kind of map, and it removes itself.
class ParticleDead : public Unit {
public:
    static ParticleDead* create(float width, float /*height*/) { return engine::make<ParticleDead>(width); }
    explicit ParticleDead(float width);

private:
    void deletePartical() { removeFromParent(); }
};

}  // namespace velora
