#pragma once

#include <cstdint>

namespace velora {

/// The game's pace and camera shake, from "res://config.ini", and the one value that is written back to "kdata.ini".
class ConfigParameter {
public:
    /// Read from its file when the run first asks (`RunSession`).
    static ConfigParameter* getInstance();

    /// A missing key reads as 0. Without the file, the values stay as they are.
    void rendConfigFile();
    void saveDynamicData() const;

    uint32_t getGameFps() const { return gameFps_; }
    void setGameFps(uint32_t fps) { gameFps_ = fps; }
    uint32_t getAnimFps() const { return animFps_; }
    void setAnimFps(uint32_t fps) { animFps_ = fps; }
    /// Seconds for one frame of the game, and of a unit's animation. Use these in place of dividing by a rate, which
    /// may be 0.
    float getGameFrameTime() const { return 1.0f / (gameFps_ != 0 ? gameFps_ : kDefaultGameFps); }
    float getAnimFrameTime() const { return 1.0f / (animFps_ != 0 ? animFps_ : kDefaultAnimFps); }

    /// The movement speed that every unit starts with.
    uint32_t getBaseSpeed() const { return baseSpeed_; }
    void setBaseSpeed(uint32_t speed) { baseSpeed_ = speed; }

    /// The default amplitude of a camera shake, and the factor by which it shrinks at each step.
    uint32_t getVibrateDis() const { return vibrateDistance_; }
    void setVibrateDis(uint32_t distance) { vibrateDistance_ = distance; }
    float getVirateDamping() const { return vibrateDamping_; }
    void setVirateDamping(float damping) { vibrateDamping_ = damping; }

    /// The attack mode of the player's mercenary.
    uint32_t getMercenaryAI() const { return mercenaryAI_; }
    void setMercenaryAI(uint32_t mode) { mercenaryAI_ = mode; }

private:
    static constexpr uint32_t kDefaultGameFps = 45;
    static constexpr uint32_t kDefaultAnimFps = 10;

    ConfigParameter() = default;

    uint32_t gameFps_ = kDefaultGameFps;
    uint32_t animFps_ = kDefaultAnimFps;
    uint32_t baseSpeed_ = 150;
    uint32_t vibrateDistance_ = 12;
    float vibrateDamping_ = 0.8f;
    uint32_t mercenaryAI_ = 0;
};

}  // namespace velora
