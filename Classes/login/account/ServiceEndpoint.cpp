#include "Classes/login/account/ServiceEndpoint.h"

#include "Classes/app/config/GlobalConfig.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace velora {
namespace {

constexpr const char* kSystemConfig = "res://system.ini";
constexpr const char* kSavedSystemConfig = "system.ini";
constexpr const char* kSection = "IP";
constexpr const char* kBuiltInHost = "127.0.0.1";
constexpr uint16_t kBuiltInPort = 18701;

}  // namespace

ServiceEndpoint ServiceEndpoint::load() {
    vl::IniSimpleToolA empty;
    vl::IniSimpleToolA* loaded = GlobalConfig::addConfig(kSystemConfig);
    vl::IniSimpleToolA& config = loaded ? *loaded : empty;
    if (!config.GetValue(kSection, "address")) {
        config.SetValue(kSection, "address", kBuiltInHost);
        config.SetLongValue(kSection, "port", kBuiltInPort);
        config.SaveFile(kSavedSystemConfig);
    }
    return {config.GetValue(kSection, "address"), static_cast<uint16_t>(config.GetLongValue(kSection, "port", 0))};
}

}  // namespace velora
