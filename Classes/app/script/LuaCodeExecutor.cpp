#include "Classes/app/script/LuaCodeExecutor.h"

#include <algorithm>

#include "platform/engine/base/FailureReport.h"
#include "platform/engine/script/LuaEngine.h"
#include "ui/forms/VLForm.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kScriptRoots[] = {"luacode/", "luacode/Lib/"};
constexpr const char* kExtension = ".lua";

/// Runs a script file; a missing one is told by `tell`, with its name.
int execute(const std::string& name, const std::string& chunkName,
            void (*tell)(const std::string& text, const std::string& title)) {
    engine::LuaEngine* lua = engine::LuaEngine::getDefault();
    lua->addSearchPath(name.substr(0, name.rfind('/')));
    lua->clean();
    const std::string source = LuaCodeExecutor::loadScriptData(name);
    if (source.empty()) {
        tell(vl::stringFormat("{0%s} not found!", name), "init story mode failed");
        return LuaCodeExecutor::kFailed;
    }
    return lua->executeBuffer(source.data(), static_cast<int>(source.size()), chunkName.c_str());
}

}  // namespace

engine::Node* LuaCodeExecutor::runFunctionWithReturnChild(const std::string& qualifiedName,
                                                          const std::string& formName) {
    if (runFunction(qualifiedName, formName) == kFailed) {
        return nullptr;
    }
    return ui::VLFormManage::getInstance()->getVLForn(formName);
}

int LuaCodeExecutor::loadScript(const std::string& qualifiedName) {
    const size_t dot = qualifiedName.find('.');
    if (dot == std::string::npos) {
        return kFailed;
    }
    const std::string module = qualifiedName.substr(0, dot);
    // A module is loaded at every call, a tap or a push, so a missing one is told only as often as the door allows.
    return execute(module, module, engine::tellFailure);
}

void LuaCodeExecutor::run(const std::string& path) {
    if (!path.empty()) {
        // The start-up script, run once: without it the game cannot go on, so its absence is always shown.
        execute(path, "@" + path, engine::tellFatalFailure);
    }
}

std::string LuaCodeExecutor::genFileName(std::string name) {
    name = name.substr(0, name.rfind(kExtension));
    std::ranges::replace(name, '.', '/');
    name += kExtension;
    const size_t slash = name.rfind('/');
    return slash == std::string::npos || slash == 0 ? name : name.substr(slash + 1);
}

std::string LuaCodeExecutor::loadScriptData(const std::string& name) {
    const std::string fileName = genFileName(name);
    for (const char* root : kScriptRoots) {
        if (const vl::FileData file = vl::loadData(root + fileName)) {
            return std::string(file.text());
        }
    }
    return {};
}

}  // namespace velora
