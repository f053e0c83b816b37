// An ini document, as the packaged configuration and the game's tables bring them: stored as the configuration, which
// may be secured, and registered under the names of the game's ini tables; then read by the game's own readers of
// them, which is where the checks are (the parser itself is a system library).

#include <cstdint>

#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/login/account/ServiceEndpoint.h"
#include "fuzz/support/Fuzz.h"
#include "platform/engine/base/Object.h"
#include "platform/engine/services/Files.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace {

constexpr const char* kTables[] = {
    "res://system.ini",    "newtxt/skillconfig.ini",    "newtxt/monsterType.ini",
    "newtxt/activity.txt", "newtxt/item.ini",           "newtxt/mercenaryconfig.ini",
    "newtxt/worldmap.ini", "newtxt/mount.ini",          "newtxt/pet_card.txt",
    "newtxt/vip.txt",      "res://newtxt/plug_ins.txt",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFile configuration({data, size}, "config.ini");
    engine::files::setResourceDirectory(configuration.folder());
    engine::files::setWritableDirectory(configuration.folder());  // an address that is missing is saved there
    velora::ConfigParameter::getInstance()->rendConfigFile();
    for (const char* path : kTables) {
        velora::GlobalConfig::addConfig(path, data, size);
    }
    {
        engine::AutoreleasePool pool;
        velora::UtilExt::readConfig();
        velora::ServiceEndpoint::load();
        velora::PublicConst::getInstance()->initText();
    }
    velora::GlobalConfig::getNumbers("newtxt/monsterType.ini", "type", "boss");
    velora::GlobalConfig::getString("res://newtxt/plug_ins.txt", "warning", "3");
    velora::GlobalConfig::release();
    return 0;
}
