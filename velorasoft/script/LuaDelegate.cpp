/*
 * Keeps a list of script function ids and hands each one back to the installed protocol when it is
 * removed or the delegate dies.
 */
#include "velorasoft/script/LuaDelegate.h"

#include "velorasoft/script/ScriptBridge.h"

namespace velora {
namespace {
constexpr int kNoHandler = 0;
}

LuaDelegate::~LuaDelegate() {
    clearScriptHandler();
}

int LuaDelegate::addScriptHandler(int handler) {
    // Id 0 stands for no function: it is not stored, yet it is still returned to the caller.
    if (handler != kNoHandler) {
        handlers_.addUnique(handler);
    }
    return handler;
}

void LuaDelegate::removeScriptHandler(int handler) {
    handlers_.remove(handler);
    if (ScriptProtocol* protocol = ScriptBridge::getInstance()->getScriptHandler()) {
        protocol->removeScriptHandler(handler);
    }
}

void LuaDelegate::clearScriptHandler() {
    if (ScriptProtocol* protocol = ScriptBridge::getInstance()->getScriptHandler()) {
        handlers_.forEach([protocol](int handler) { protocol->removeScriptHandler(handler); });
        handlers_.clear();
    }
}

}  // namespace velora
