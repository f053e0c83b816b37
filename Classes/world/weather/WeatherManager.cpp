/*
 * Records the current weather type and level and turns them into effects on the world.
 * changeWeather clears the old effects when the type differs, then drives the map's particles, a
 * repeating wave on the world or a node over the scene. stopCurrentWeather takes these down but
 * leaves the recorded type and level, so the same weather can be shown again.
 */
#include "Classes/world/weather/WeatherManager.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/weather/WeatherNodes.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/WaveAction.h"

namespace velora {
namespace {

constexpr const char* kRain = "yu";
constexpr const char* kSnow = "xue";
constexpr const char* kLight = "guang";
constexpr const char* kHeat = "re";
constexpr const char* kThunder = "lei";
constexpr const char* kCloud = "yun";

/// By level.
constexpr float kHeatWaveSeconds[] = {2, 1.7f, 1.4f};
constexpr engine::WaveAction::Shape kHeatWave{.columns = 4, .rows = 4, .waves = 1, .amplitude = 2};

// Thunder is left out although it also rains, so both callers treat it on their own.
bool isParticles(const std::string& type) {
    return type == kRain || type == kSnow || type == kLight;
}

}  // namespace

WeatherManager* WeatherManager::getInstance() {
    static WeatherManager* const instance = engine::Object::forTheProcess([] { return new WeatherManager; });
    return instance;
}

void WeatherManager::changeWeather(const std::string& type, uint8_t level) {
    GameWorld* world = GameWorld::current();
    if (!world) {
        return;
    }
    // This must come before type_ is overwritten, since the stop reads it to decide whether the
    // map's particles need clearing.
    if (type != type_) {
        stopCurrentWeather();
    }
    type_ = type;
    level_ = level;
    if (!GameSetData::getInstance()->isShowMapWeatherEffect() || MainController::userData->getIsMajorCity()) {
        return;
    }
    if (isParticles(type)) {
        world->gameMap->changeWeatherEffects(type, level);
    } else if (type == kHeat) {
        showHeat(*world);
    } else if (type == kThunder) {
        showNode<WeatherLightning>();
        world->gameMap->changeWeatherEffects(kRain, level);
    } else if (type == kCloud) {
        showNode<WeatherDark>();
    }
}

void WeatherManager::showHeat(GameWorld& world) {
    if (!WeatherNode::isLevel(level_)) {
        return;
    }
    const float seconds = kHeatWaveSeconds[level_ - 1];
    // A running wave gets its new length in place, so the repeat around it goes on: from level 1
    // to 3 it shortens from 2 to 1.4 seconds.
    if (heatWave_) {
        heatWave_->initWithDuration(seconds, kHeatWave);
    } else {
        heatWave_ = engine::WaveAction::create(seconds, kHeatWave);
        heatRepeat_ = world.runAction(engine::act::repeatForever(heatWave_));
    }
}

template <class Kind>
void WeatherManager::showNode() {
    // A change of type has already emptied node_, so one found here is of this Kind and only needs
    // the level.
    if (!node_) {
        node_ = Kind::create();
        GameScene::getInstance()->addWeatherLayer(node_);
    }
    node_->changeLevel(level_);
}

void WeatherManager::stopCurrentWeather() {
    GameWorld* world = GameWorld::current();
    if (!world) {
        return;
    }
    if (isParticles(type_) || type_ == kThunder) {
        world->gameMap->changeWeatherEffects("", 0);
    }
    if (engine::Action* repeat = std::exchange(heatRepeat_, nullptr)) {
        heatWave_.reset();
        world->stopAction(repeat);
        world->setEffect(nullptr);
    }
    if (WeatherNode* node = std::exchange(node_, nullptr)) {
        node->removeFromParent();
    }
}

}  // namespace velora
