/*
 * Loads pace and shake values from the packaged config file into a run-wide object, and writes the
 * mercenary's mode to a file of its own. The two directions are separate: loading never touches
 * `mercenaryAI_`, and saving writes nothing else.
 */
#include "Classes/app/config/ConfigParameter.h"

#include "Classes/app/Session.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/app/config/GlobalConfig.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/files/OwnFiles.h"

namespace velora {
namespace {

constexpr const char* kConfigFile = "res://config.ini";
constexpr const char* kSpeedSection = "GAMESPEED";
constexpr const char* kShakeSection = "screenvibrate";
constexpr const char* kDynamicDataFile = "kdata.ini";

}  // namespace

ConfigParameter* ConfigParameter::getInstance() {
    return RunSession::hold<ConfigParameter>(
        RunStore::configParameter, [] { return new ConfigParameter; },
        [](ConfigParameter* parameters) { parameters->rendConfigFile(); });
}

void ConfigParameter::rendConfigFile() {
    const vl::IniSimpleToolA* config = GlobalConfig::addSecurityConfig(kConfigFile);
    // Returning before any setter keeps the member defaults, such as 45 game frames and 10
    // animation frames a second.
    if (!config) {
        engine::logWarning("Cannot read %s; the game runs at its default pace", kConfigFile);
        return;
    }
    // A rate of 0, as from a missing key, is stored as it is; `getGameFrameTime` then falls back
    // to 1/45 of a second instead of dividing by it.
    setGameFps(config->GetLongValue(kSpeedSection, "game"));
    setAnimFps(config->GetLongValue(kSpeedSection, "anim"));
    setBaseSpeed(config->GetLongValue(kSpeedSection, "basespeed"));
    setVibrateDis(config->GetLongValue(kShakeSection, "distance"));
    setVirateDamping(static_cast<float>(config->GetDoubleValue(kShakeSection, "damping")));
}

void ConfigParameter::saveDynamicData() const {
    // Starts empty rather than from the old file, so the text holds this one key.
    vl::IniSimpleToolA data;
    data.SetLongValue("Mercenary", "MercenaryAI", mercenaryAI_);
    std::string text;
    data.Save(text, /*addSignature*/ true);
    // The player's own, as the other files of the data folder that hold what the player chose; beside the downloads,
    // where it has always been kept.
    if (const engine::files::WriteResult saved = vl::own_files::write(vl::own_files::Place::Caches, kDynamicDataFile,
                                                                      text, engine::files::Access::OwnerOnly);
        !saved) {
        tellDataNotSaved(saved.error);  // the player's choice would be lost unseen
        // The player's warning starts once in a run, while this line is logged at each failure and
        // names the file.
        engine::logWarning("Cannot write %s", kDynamicDataFile);
    }
}

}  // namespace velora
