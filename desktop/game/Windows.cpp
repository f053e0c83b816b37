/*
 * Keeps a table of window makers by name, which NamedWindow objects fill, and opens them for C++
 * callers and for Lua. Both ways meet in openWindow, which notes the name, runs the maker and
 * hands its node to the game; the unopened names are the table's less those noted.
 */
#include "desktop/game/Windows.h"

#include <lua.hpp>
#include <map>
#include <set>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/windows/MenuController.h"
#include "platform/engine/script/LuaEngine.h"
#include "ui/decoder/UESurfaceNode.h"

namespace desktop {
namespace {

// A local static, made at the first call, since a NamedWindow in another source file may register
// before this file's globals are set up.
std::map<std::string, std::function<engine::Node*()>>& windows() {
    static std::map<std::string, std::function<engine::Node*()>> table;
    return table;
}

/// The names opened in this run, so that a replay that means to open every window can tell which it left out.
std::set<std::string>& opened() {
    static std::set<std::string> names;
    return names;
}

int openForScript(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    // luaL_error does not return: it raises a Lua error in the calling script.
    return openWindow(name) ? 0 : luaL_error(state, "the desktop has no window named %s", name);
}

int unopenedForScript(lua_State* state) {
    lua_newtable(state);
    int index = 0;
    for (const std::string& name : windowNames()) {
        if (!opened().contains(name)) {
            lua_pushstring(state, name.c_str());
            // Lua lists start at 1, hence the increment first; the call pops the name, leaving the
            // table on top.
            lua_rawseti(state, -2, ++index);
        }
    }
    return 1;
}

}  // namespace

NamedWindow::NamedWindow(const std::string& name, std::function<engine::Node*()> create) {
    // A name registered twice keeps the later maker.
    windows()[name] = std::move(create);
}

engine::Node* asInItsFrame(velora::MenuController* page) {
    ui::UESurfaceNode* surface = page ? page->getSurface() : nullptr;
    if (surface && surface->getMainRoot()) {
        surface->setTouchEnable(true);
        surface->getMainRoot()->setEnable(true);
    }
    return page;
}

bool openWindow(const std::string& name) {
    const auto entry = windows().find(name);
    if (entry == windows().end()) {
        return false;
    }
    // Noted before the maker runs, so a window whose maker gives null counts as opened too.
    opened().insert(name);
    velora::openWindow(entry->second());
    return true;
}

std::vector<std::string> windowNames() {
    std::vector<std::string> names;
    for (const auto& [name, create] : windows()) {
        names.push_back(name);
    }
    return names;
}

void offerWindowsToScripts() {
    lua_State* state = engine::LuaEngine::getDefault()->getLuaState();
    lua_newtable(state);
    lua_pushcfunction(state, openForScript);
    lua_setfield(state, -2, "open");
    lua_pushcfunction(state, unopenedForScript);
    lua_setfield(state, -2, "unopened");
    lua_setglobal(state, "desktop");
}

}  // namespace desktop
