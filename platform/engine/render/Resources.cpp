#include "platform/engine/render/Resources.h"

#include <string_view>

#include "platform/engine/services/Files.h"

namespace engine {

namespace {

constexpr std::string_view kResourceScheme = "res://";

std::optional<std::vector<uint8_t>> loadOnce(const std::string& path) {
    if (const auto& loadData = resourceHooks().loadData) {
        return loadData(path);
    }
    return files::loadBundled(path.starts_with(kResourceScheme) ? path.substr(kResourceScheme.size()) : path);
}

}  // namespace

ResourceHooks& resourceHooks() {
    static ResourceHooks hooks;
    return hooks;
}

std::optional<std::vector<uint8_t>> loadResource(const std::string& path) {
    auto bytes = loadOnce(path);
    if (!bytes && path.find(kResourceScheme) == std::string::npos) {
        bytes = loadOnce(std::string(kResourceScheme) + path);
    }
    return bytes;
}

}  // namespace engine
