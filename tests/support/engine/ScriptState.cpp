#include "platform/engine/script/Lua.h"
#include "platform/engine/script/LuaEngine.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

// The default script state lives for the whole process. A test may install the scripts' error handler, which the
// engine then calls for every error of every later test; a fresh state has none.
void putBackTheScripts() {
    lua_State* state = engine::LuaEngine::getDefault()->getLuaState();
    lua_pushnil(state);
    lua_setglobal(state, "__G__TRACKBACK__");
}

const Afresh scripts(Layer::scripts, &putBackTheScripts);

}  // namespace
}  // namespace rig
