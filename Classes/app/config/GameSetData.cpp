/*
 * Keeps the player's settings in memory, applies them to sound, world, map and weather, and stores
 * them under fixed keys. Loading runs most stored values through the same setters that the
 * settings screen uses, so applying has one path. Many setters act only on a real change, which
 * spares the world needless refreshes. Nothing reaches storage until `saveGameSetData` writes a
 * group and flushes.
 */
#include "Classes/app/config/GameSetData.h"

#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/weather/WeatherManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/Settings.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

namespace settings = engine::settings;

constexpr const char* kImageQualityKey = "SSImageQualityLevel";
constexpr const char* kHeadInfoKey = "SSetHeadInfoState";
constexpr const char* kMusicKey = "SSetMusicOpen";
constexpr const char* kSoundKey = "SSetSoundOpen";
constexpr const char* kBloodAlertKey = "SSetBloodAlertOpen";
constexpr const char* kUserChangedKey = "SUserChangeConfig";
constexpr const char* kSyncLevelKey = "SSetSyncPepoleLevel";
constexpr const char* kSkillLevelKey = "SSetShowSkillLevel";
constexpr const char* kHorseLevelKey = "SSetShowHorseLevel";
constexpr const char* kPetLevelKey = "SSetShowPetLevel";
constexpr const char* kMapEffectKey = "SSetMapEffectOpen";
constexpr const char* kWeatherKey = "SSetMapWeatherEffectOpen";
constexpr const char* kFashionLevelKey = "SSetShowFashionLevel";
constexpr const char* kNotifySwitchesKey = "SNotifySwitchValue";

constexpr int kNotifyKindCount = 5;

/// Stores the value, and tells whether it is new.
template <typename T>
bool change(T& setting, T value) {
    // `exchange` returns the old value: with 3 stored, passing 2 stores 2 and gives true, and
    // passing 2 again gives false, so the caller skips its refresh.
    return std::exchange(setting, value) != value;
}

/// 0 for a kind that does not exist.
int notifyBit(int kind) {
    // Kind 1 gives 1 and kind 5 gives 16. Kind 6 gives 0, which makes reading it false and setting
    // it a no-op.
    return kind >= 1 && kind <= kNotifyKindCount ? 1 << (kind - 1) : 0;
}

bool isDemoStory() {
    // Without user data there is no demo story, so the settings can be asked before a player is
    // loaded.
    return MainController::userData != nullptr && MainController::userData->getDemoStory();
}

// Without a current world there is nothing to refresh, and the setting is merely stored.
void tellWorld(void (GameWorld::*apply)()) {
    if (GameWorld* world = GameWorld::current()) {
        (world->*apply)();
    }
}

}  // namespace

GameSetData::GameSetData() : GameSetData(Unloaded{}) {
    loadGameSetData();
}

// Takes the brightness before any setting is applied; `setEnergyByValue` scales from this value
// for the life of the object.
GameSetData::GameSetData(Unloaded) : startBrightness_(vl::PlatformHelper::getCurrenBrigthness()) {
    engine::log("get curren = %d", startBrightness_);
}

GameSetData::~GameSetData() = default;

GameSetData* GameSetData::getInstance() {
    // In place before loading, since applying a setting reaches code that asks for the settings.
    return RunSession::hold<GameSetData>(
        RunStore::settings, [] { return new GameSetData(Unloaded{}); },
        [](GameSetData* settings) { settings->loadGameSetData(); });
}

void GameSetData::deleteObject() {
    RunSession::drop(RunStore::settings);
}

// The members already hold defaults, so a setter that checks for change acts only where the stored
// value differs: a pet level of 3 does nothing, a 1 refreshes the pets.
void GameSetData::loadGameSetData() {
    setEffectSound(settings::getBool(kSoundKey, true), false);
    setBgSound(settings::getBool(kMusicKey, true), false);
    setHeadInfoShowState(settings::getInt(kHeadInfoKey, kFullHeadInfo));
    setBloodAlertSwitch(settings::getBool(kBloodAlertKey, true));
    // Assigned past its setter, which would send a message to the server for any stored level
    // other than the default.
    syncPlayerLevel_ = settings::getInt(kSyncLevelKey, kDefaultSyncLevel);
    setSkillShowLevel(settings::getInt(kSkillLevelKey, kShowEverybody));
    setHorseShowLevel(settings::getInt(kHorseLevelKey, kShowEverybody));
    setPetShowLevel(settings::getInt(kPetLevelKey, kShowEverybody));
    setShowWorldMapEffect(settings::getBool(kMapEffectKey, true));
    setShowMapWeatherEffect(settings::getBool(kWeatherKey, true));
    setFashionShowEquipLevel(settings::getInt(kFashionLevelKey, kShowEverybody));
    // The default 32 is bit 5, outside the five switches, so all of them read as off.
    notifySwitches_ = settings::getInt(kNotifySwitchesKey, kDefaultNotifySwitches);
    userChangedConfig_ = settings::getBool(kUserChangedKey, false);
}

void GameSetData::saveGameSetData(int group) {
    // -1 matches every group, while 2 matches the display group alone.
    const auto saves = [group](SaveGroup wanted) { return group == kAllGroups || group == wanted; };
    if (saves(kGeneralGroup)) {
        settings::setInt(kImageQualityKey, kImageQualityLevel);
        settings::setInt(kHeadInfoKey, headInfoState_);
        settings::setBool(kMusicKey, music_);
        settings::setBool(kSoundKey, soundEffects_);
        settings::setBool(kBloodAlertKey, bloodAlert_);
        settings::setInt(kSyncLevelKey, syncPlayerLevel_);
    }
    if (saves(kDisplayGroup)) {
        settings::setInt(kSkillLevelKey, skillShowLevel_);
        settings::setInt(kHorseLevelKey, horseShowLevel_);
        settings::setInt(kPetLevelKey, petShowLevel_);
        settings::setBool(kMapEffectKey, mapEffects_);
        settings::setBool(kWeatherKey, weather_);
        settings::setInt(kFashionLevelKey, fashionShowLevel_);
    }
    if (saves(kNotifyGroup)) {
        settings::setInt(kNotifySwitchesKey, notifySwitches_);
        // Sends the whole bit value at once. `setNotifySwitchStatus` changes memory only, so
        // several switches can be flipped before one message goes out.
        NewSendHandler::sendNetMsg(new SetSystemNotifyConfigNetMsg(notifySwitches_));
    }
    // Set whichever group was asked for, and before the flush so that it is written with the rest.
    userChangedConfig_ = true;
    settings::setBool(kUserChangedKey, true);
    settings::flush();
}

void GameSetData::setBgSound(bool on, bool temporary) {
    // A temporary change leaves the member alone: with music on, a temporary off silences it while
    // `isBgSound` still says true, and a save meanwhile stores the player's own choice.
    if (!temporary) {
        music_ = on;
    }
    SoundController::getInstance()->setIsBGMusic(on, temporary);
}

void GameSetData::setEffectSound(bool on, bool temporary) {
    if (!temporary) {
        soundEffects_ = on;
    }
    SoundController::getInstance()->setIsEFFECTMusic(on, temporary);
}

void GameSetData::setBgVolumn(uint16_t volume) {
    musicVolume_ = volume;
    SoundController::getInstance()->setBGVolume(static_cast<int16_t>(volume));
}

void GameSetData::setEffectVolum(uint16_t volume) {
    effectVolume_ = volume;
    SoundController::getInstance()->setEffectVolume(static_cast<int16_t>(volume));
}

void GameSetData::setHeadInfoShowState(int state) {
    // Compares what is visible, not the number: going from 3 to 2 hides titles and refreshes the
    // players, while going from 3 to 7 shows the same and refreshes nothing.
    const auto shown = [this] { return std::pair(isShowRoleInfoName(), isShowRoleInfoTitle()); };
    const auto before = shown();
    headInfoState_ = state;
    if (shown() != before) {
        tellWorld(&GameWorld::resetPlayerInfoShow);
    }
}

void GameSetData::setBloodAlertSwitch(bool on) {
    // Only a switch from on to off has a showing alert to take down; this runs before the member
    // is overwritten.
    if (bloodAlert_ && !on) {
        AttackWarning::dismiss();
    }
    bloodAlert_ = on;
}

bool GameSetData::isOpenBloodAlert() const {
    // The stored choice stays untouched, so it applies again once the demo story is over.
    return bloodAlert_ && !isDemoStory();
}

void GameSetData::setSyncPlayerLevel(int level) {
    if (change(syncPlayerLevel_, level)) {
        // The message counts from 0: levels 1 to 3 are sent as 0 to 2.
        NewSendHandler::sendNetMsg(new SetSystemSyncLevelNetMsg(static_cast<uint8_t>(level - 1)));
    }
}

void GameSetData::setHorseShowLevel(int level) {
    if (change(horseShowLevel_, level)) {
        tellWorld(&GameWorld::resetHorseShow);
    }
}

int GameSetData::getHorseShowLevel() const {
    return isDemoStory() ? kShowEverybody : horseShowLevel_;
}

void GameSetData::setPetShowLevel(int level) {
    if (change(petShowLevel_, level)) {
        tellWorld(&GameWorld::resetPetShow);
    }
}

void GameSetData::setFashionShowEquipLevel(int level) {
    if (change(fashionShowLevel_, level)) {
        tellWorld(&GameWorld::resetPlayerEquipShow);
    }
}

void GameSetData::setShowWorldMapEffect(bool on) {
    // `change` comes first so that the value is stored even when no world or map exists yet to
    // apply it to.
    if (change(mapEffects_, on) && GameWorld::current() && GameWorld::current()->gameMap) {
        GameWorld::current()->gameMap->setShowMapEffect(on);
    }
}

void GameSetData::setShowMapWeatherEffect(bool on) {
    if (change(weather_, on)) {
        WeatherManager* weather = WeatherManager::getInstance();
        // Reached only on a change, so weather is not resumed or stopped twice in a row.
        on ? weather->resumeCurrentWeather() : weather->stopCurrentWeather();
    }
}

bool GameSetData::getIsNotifySwitchON(int kind) const {
    return (notifySwitches_ & notifyBit(kind)) != 0;
}

void GameSetData::setNotifySwitchStatus(bool on, int kind) {
    // Other bits are kept: from 32, turning kind 2 on gives 34, and turning it off gives 32 again.
    notifySwitches_ = on ? notifySwitches_ | notifyBit(kind) : notifySwitches_ & ~notifyBit(kind);
}

void GameSetData::setEnergyByValue(float factor) {
    // Scales the starting brightness, not the present one, so calls do not add up: from 200, a
    // factor of 0.5 gives 100 however often it is called, and 1 restores 200. The fraction is cut
    // off.
    setScreenBrightness(static_cast<int>(startBrightness_ * factor));
}

void GameSetData::setScreenBrightness(int brightness) {
    vl::PlatformHelper::setScreenBrightness(brightness);
}

}  // namespace velora
