#pragma once

#include <cstdint>

#include "velorasoft/graphics/node/VLNode.h"

namespace engine {
class DrawNode;
class Sprite;
}  // namespace engine

namespace velora {

/// A weather that covers the screen.
class WeatherNode : public vl::VLNode {
public:
    static constexpr bool isLevel(uint8_t level) { return level >= 1 && level <= 3; }

    bool init() override;
    /// Anything but 1 to 3 is ignored.
    virtual void changeLevel(uint8_t level) = 0;

protected:
    uint8_t level_ = 0;
};

/// Darkens the screen but for a window round the hero, which is smaller at a higher level.
class WeatherDark : public WeatherNode {
public:
    static WeatherDark* create() { return engine::create<WeatherDark>(); }

    bool init() override;
    void update(float seconds) override;
    void changeLevel(uint8_t level) override;

private:
    engine::DrawNode* stencil_ = nullptr;
    engine::Sprite* mask_ = nullptr;  ///< null if the picture is missing
    engine::Point lastHeroPoint_;
};

/// Flashes twice, every so often.
class WeatherLightning : public WeatherNode {
public:
    static WeatherLightning* create() { return engine::create<WeatherLightning>(); }

    bool init() override;
    void update(float seconds) override;
    /// The first flash comes at once.
    void changeLevel(uint8_t level) override;

private:
    engine::Node* flash_ = nullptr;
    float secondsToFlash_ = 5;
};

}  // namespace velora
