#pragma once

#include <cstdint>
#include <string>

// All of these are watched, not kept: an implementer that is an engine object need not unregister.
namespace velora {

/// Hears how the load of a `SpriteExt1` went. `identify` is the number that its owner gave the layer.
class LoadResutlListener {
public:
    virtual ~LoadResutlListener() = default;

    /// `ok` is false when the file or the sprite is missing.
    virtual void loadResutl(int identify, bool ok, int reserved) = 0;
    /// One "key=value" entry that the editor attached to the sprite, before the result.
    virtual void loadExt(int identify, std::string key, std::string value) = 0;
};

/// Hears when an attack reaches the frame at which its projectile leaves.
class PlayerSpriteListner {
public:
    virtual ~PlayerSpriteListner() = default;

    virtual void flySkillBegin() = 0;
};

/// Hears of every step of an attack once its wind-up is over.
class AtkActionListener {
public:
    virtual ~AtkActionListener() = default;

    virtual void getAtkFrame() = 0;
};

/// Follows what a player avatar wears.
class ChangeEquipListener {
public:
    virtual ~ChangeEquipListener() = default;

    virtual void changeEquip(int16_t slot, uint32_t itemId) = 0;
    virtual void createParticleEffect(int effectId, int part) = 0;
    virtual void removeParticleEffect(int effectId, int part) = 0;
};

}  // namespace velora
