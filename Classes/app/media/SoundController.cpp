/*
 * Turns a kind and a name into a sound file and hands it to the engine's audio service, if the
 * player's switches, the game's own mute and the device allow it. Music has one current number,
 * which `loadBGMusic` sets and `playBGMusic` plays. Effects of every kind go through `play`, which
 * returns the id that stopping, pausing and resuming take, or 0 if it starts nothing. Files are
 * looked for among the downloads first and then by the engine.
 */
#include "Classes/app/media/SoundController.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <string_view>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/services/Audio.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/files/OwnFiles.h"

namespace velora {
namespace {

namespace audio = engine::audio;

// `checkCanPlay` refuses everything but music on this device model.
constexpr const char* kModelWithoutEffects = "GT-I9100";
constexpr int16_t kFullVolume = 100;

/// What stands between "sound/" and the name, by `SoundController::Kind`.
constexpr std::array kPrefixes = {"bg/", "createrole/hero", "monster/", "mount/", "npc/npc", "ogg/", "tone/", "talk/"};

// clang-format off
constexpr std::array<std::string_view, 87> kEffectNames = {
    "useitem", "close", "button", "uiback", "uigo",  // 0
    "equipup", "avatarup", "equipdown", "avatardown", "uigo",  // 5
    "uiback", "runeon", "buttonskill", "", "swordfire1",  // 10
    "swordfire2", "lancefire1", "lancefire2", "bowfire1", "bowfire2",  // 15
    "swordhit", "swordhitcr", "lancehit", "lancehitcr", "bowhit",  // 20
    "bowhitcr", "levelup", "coindrop", "getcoin", "getexp",  // 25
    "stageclear", "undercard", "taskget", "taskcomplete", "taskcomit",  // 30
    "ok", "ok", "ok", "petcoin", "petdiamond",  // 35
    "uimove4", "ok", "levelup", "petdiamond", "stageclear",  // 40
    "uigo", "popup", "uimove3", "dialogclick", "tagopen",  // 45
    "uimove1", "uimove2", "bagdrag", "atk_fire", "atk_water",  // 50
    "atk_dark", "atk_holy", "atk_light", "stagewin", "uimove4",  // 55
    "target", "trunbook", "goloop", "chenggong", "shibai",  // 60
    "ok", "ok", "jinglingjineng", "3", "2",  // 65
    "1", "fight", "harvest", "heart", "danger",  // 70
    "stagelose", "ok", "skillflash", "bossdead", "fanpai",  // 75
    "lingdi", "lianjin", "baoxiang", "fubenkaiqi", "qianghuapugong",  // 80
    "qianghuapugongdanti", "zuoqijinhua",  // 85
};
// clang-format on

std::string fileOf(SoundController::Kind kind, const std::string& name) {
    // Some prefixes hold the start of the file's name as well as its folder: "npc/npc" and the
    // name "12" make "sound/npc/npc12.mp3". `kPrefixes` is indexed by the kind, so its order must
    // follow the enum.
    return SoundController::validateSoundFilePath(std::string("sound/") + kPrefixes[kind] + name + ".mp3");
}

/// The game mutes itself for a while, whatever the player's switches say.
bool isMutedByGame() {
    // Before there is user data nothing counts as muted, so sounds can play then.
    return MainController::userData != nullptr && MainController::userData->getAutoEffectSoundFlag();
}

/// Rounded, since a volume that was set as a percentage is not always exact as a fraction: 53 would read as 52.
int16_t toPercent(float volume) {
    return static_cast<int16_t>(std::lround(volume * kFullVolume));
}

}  // namespace

// With `create` false the call only looks for a controller that exists already, so that asking
// does not bring one into being.
SoundController* SoundController::getInstance(bool create) {
    if (!create) {
        return RunSession::existing<SoundController>(RunStore::sound);
    }
    return RunSession::hold<SoundController>(RunStore::sound, [] { return new SoundController; });
}

// The controller's end shuts down the whole audio service, not just the sounds started here.
SoundController::~SoundController() {
    audio::stopMusic();
    audio::end();
}

void SoundController::loadBGMusic(unsigned number) {
    // The number is kept even when it is 0, which means no music: `playBGMusic` then does nothing.
    // Music that is already playing goes on until it is stopped or replaced.
    bgIndex_ = number;
    if (number != 0) {
        audio::preloadMusic(fileOf(kMusic, std::to_string(number)));
    }
}

void SoundController::playBGMusic() {
    if (getIsBg() && bgIndex_ != 0) {
        // Each start resets the music to full volume, so a level set earlier with `setBGVolume`
        // does not carry over. A caller that wants another level must set it after this call.
        setBGVolume(kFullVolume);
        audio::playMusic(fileOf(kMusic, std::to_string(bgIndex_)), true);
    }
}

void SoundController::stopBGMusic() {
    audio::stopMusic();
}

void SoundController::pauseBGMusic() {
    audio::pauseMusic();
}

void SoundController::resumeBGMusic() {
    audio::resumeMusic();
}

void SoundController::setIsBGMusic(bool on, bool temporary) {
    if (on == musicOn_) {
        return;
    }
    // The switch has to change before `playBGMusic` runs, because that asks `getIsBg` and would
    // otherwise still see the music as off.
    if (!temporary) {
        musicOn_ = on;
    }
    on ? playBGMusic() : stopBGMusic();
}

// The game's mute overrides the player's switch without changing it, so the player's choice is
// back in force as soon as the mute ends.
bool SoundController::getIsBg() const {
    return !isMutedByGame() && musicOn_;
}

void SoundController::setBGVolume(int16_t percent) {
    // The cast makes this a division of fractions: 50 becomes 0.5, where whole numbers would give
    // 0 for everything below 100.
    audio::setMusicVolume(static_cast<float>(percent) / kFullVolume);
}

int16_t SoundController::getBGVolume() const {
    return toPercent(audio::getMusicVolume());
}

// Switching off also silences the effects that are sounding now, while switching on starts none.
// With `temporary` the stored switch keeps its value, and it is the stored one that `play` asks
// for later effects.
void SoundController::setIsEFFECTMusic(bool on, bool temporary) {
    if (!temporary) {
        effectsOn_ = on;
    }
    if (!on) {
        stopAllEffect();
    }
}

bool SoundController::getIsEff() const {
    return !isMutedByGame() && effectsOn_;
}

void SoundController::setEffectVolume(int16_t percent) {
    audio::setEffectsVolume(static_cast<float>(percent) / kFullVolume);
}

int16_t SoundController::getEffectVolume() const {
    return toPercent(audio::getEffectsVolume());
}

void SoundController::loadEffect(unsigned tone) {
    // Loading asks about the device but not about the switch, so a tone can be made ready while
    // effects are off.
    if (tone != 0 && checkCanPlay(kTone, tone)) {
        audio::preloadEffect(fileOf(kTone, std::to_string(tone)));
    }
}

void SoundController::loadOggEffect(const std::string& name) {
    audio::preloadEffect(fileOf(kNamedEffect, name));
}

// Every method here that starts an effect ends in this one, so the switch, the mute and the device
// are tested in one place. The file is looked up only after these tests pass.
unsigned SoundController::play(Kind kind, const std::string& name, bool loop) const {
    return getIsEff() && checkCanPlay(kind, 0) ? audio::playEffect(fileOf(kind, name), loop) : 0;
}

// Tone 0 stands for no sound, as music number 0 does.
unsigned SoundController::playEffect(unsigned tone, bool loop) {
    return tone == 0 ? 0 : play(kTone, std::to_string(tone), loop);
}

unsigned SoundController::playOggEffect(const std::string& name, bool loop) {
    return play(kNamedEffect, name, loop);
}

unsigned SoundController::playOggEffectEffectByIndex(uint8_t index) {
    // The bound is tested before the name is read, since a `uint8_t` reaches 255 and the table
    // ends at 86. Index 13 has an empty name and is silent, while 14 plays "swordfire1". The index
    // is a position in `kEffectNames`, so a name inserted in the middle would shift the sounds of
    // all later ones.
    const bool named = index < kEffectNames.size() && !kEffectNames[index].empty();
    return named ? playOggEffect(std::string(kEffectNames[index])) : 0;
}

unsigned SoundController::playBossSoundEffect(const std::string& name, bool loop) {
    return play(kBossVoice, name, loop);
}

unsigned SoundController::playCreateHeroSoundEffect(const std::string& name, bool loop) {
    return play(kHeroVoice, name, loop);
}

unsigned SoundController::playNpcSoundEffect(const std::string& name, bool loop) {
    // An empty name means that there is no voice; without the test the prefix alone would make a
    // path, "sound/npc/npc.mp3".
    return name.empty() ? 0 : play(kNpcVoice, name, loop);
}

unsigned SoundController::playMountSoundEffect(const std::string& name, bool loop) {
    return name.empty() ? 0 : play(kMountVoice, name, loop);
}

unsigned SoundController::playTalkSoundEffect(const std::string& name) {
    return name.empty() ? 0 : play(kTalkVoice, name, false);
}

// Takes the id that one of the play methods returned.
void SoundController::stopEffect(unsigned id) {
    audio::stopEffect(id);
}

void SoundController::pauseEfffect(unsigned id) {
    audio::pauseEffect(id);
}

void SoundController::resumeEffect(unsigned id) {
    audio::resumeEffect(id);
}

void SoundController::stopAllEffect() {
    audio::stopAllEffects();
}

bool SoundController::checkCanPlay(unsigned kind, unsigned /*id*/) const {
    // Music passes before the device is asked for its model, so it plays on every device.
    return kind == kMusic || vl::PlatformHelper::getDeviceModel() != kModelWithoutEffects;
}

// The stored copy takes precedence over the engine's own search, so a downloaded sound replaces
// one of the same path that came with the game. `access` with `F_OK` tests only that the file
// exists, not that it can be read. The test is made at each call, so a file that arrives during
// the run is found the next time its sound is asked for.
std::string SoundController::validateSoundFilePath(const std::string& path) {
    // A sound that the download copied out of a pack lies beside the downloads.
    if (const std::string stored = vl::own_files::pathOf(vl::own_files::Place::Caches, path);
        !stored.empty() && access(stored.c_str(), F_OK) == 0) {
        return stored;
    }
    // Reached when there is no stored copy; the engine then resolves the relative path.
    return engine::files::fullPath(path);
}

}  // namespace velora
