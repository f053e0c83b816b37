#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/base/Ref.h"

namespace engine {
class Action;
class WaveAction;
}  // namespace engine

namespace velora {

class GameWorld;
class WeatherNode;

/// Remembers the weather for the whole run, and shows it outside cities unless the player has switched it off. Its
/// types are "yu" (rain), "xue" (snow), "guang" (light), "re" (heat), "lei" (thunder) and "yun" (cloud), and its levels
/// 1 to 3. Without a world, nothing has an effect.
class WeatherManager : public engine::Object {
public:
    static WeatherManager* getInstance();

    virtual void changeWeather(const std::string& type, uint8_t level);
    /// Hides the weather, which `resumeCurrentWeather` brings back.
    void stopCurrentWeather();
    void resumeCurrentWeather() { changeWeather(std::string(type_), level_); }

private:
    void showHeat(GameWorld& world);
    template <class Kind>
    void showNode();

    std::string type_;
    uint8_t level_ = 0;
    // The scene keeps these.
    engine::Weak<WeatherNode> node_;
    engine::Weak<engine::WaveAction> heatWave_;
    engine::Weak<engine::Action> heatRepeat_;
};

}  // namespace velora
