#pragma once

#include <string>

#include "Classes/units/Unit.h"

namespace velora {

/// A plain animation in the world: a glow, a ring, a marker. It plays once and removes itself, unless told otherwise;
/// one whose art is not in the packs removes itself at once, as one that was shown to its end.
class BlinkSkill : public Unit {
public:
    static BlinkSkill* initBlinkSKill(int16_t direction) { return engine::make<BlinkSkill>(direction); }
    explicit BlinkSkill(int16_t direction);

    /// A numbered effect, in the facing of its direction if it has facings.
    void setShow(uint16_t sound, uint16_t resource);
    /// A sprite of "vista2d/effect/<name>".
    void setShow(const std::string& name, const std::string& spriteName);
    void setShowByPath(const std::string& path, const std::string& spriteName);
    /// A scene-builder file, with whose sequence it ends.
    void setCCBResource(const std::string& file);
    /// Makes it loop.
    void setIsBuff(bool buff) { isBuff_ = buff; }
    /// Makes it stay on its last frame.
    void setIsShowEnd(bool hold) { holdsEnd_ = hold; }

    void update(float dt) override;

private:
    int16_t direction_;
    bool isBuff_ = false;
    bool holdsEnd_ = false;
    /// Its art was asked for and is not in the packs: loading is done at once, so it would never be.
    bool lacksArt_ = false;
};

/// A numbered effect that loops until it is removed.
class SkillEvent : public Unit {
public:
    static SkillEvent* initSkillEvent() { return engine::make<SkillEvent>(); }
    SkillEvent() { createCellSprite(); }

    void setShow(uint16_t sound, uint16_t resource);
    void update(float dt) override;
};

}  // namespace velora
