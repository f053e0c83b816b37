#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Classes/units/Unit.h"

namespace velora {

class SpriteExt1;

/// A figure of body, head and effect that acts once and then waits, on a timer of its own.
class Role : public Unit {
public:
    static Role* initRole(uint8_t head, uint8_t role);

    using Unit::init;
    bool init(uint8_t head, uint8_t role);

    void addRole(uint8_t head, uint8_t role);
    void addBody(uint8_t head, uint8_t role);
    void addHead(uint8_t head, uint8_t role);
    void addEffect(uint8_t head, uint8_t role);

    /// Each layer keeps its frame.
    void setCurrentFrame(uint8_t animation);
    void toAct();
    void toWait();
    virtual void setAction(int /*action*/) {}

    void update(float dt) override;

private:
    SpriteExt1* addLayer(const std::string& path, const char* name);
    std::array<SpriteExt1*, 3> layers() const { return {head_, body_, effect_}; }

    SpriteExt1* head_ = nullptr;
    SpriteExt1* body_ = nullptr;
    SpriteExt1* effect_ = nullptr;
    bool actDone_ = false;
};

}  // namespace velora
