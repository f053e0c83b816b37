#pragma once

#include <memory>

#include "platform/engine/base/Ref.h"
#include "platform/engine/script/LuaEngine.h"
#include "platform/engine/script/LuaValues.h"

namespace engine {

/// A script's function where native code takes an `int` handler id. Whoever receives the id releases it.
struct LuaHandler {
    int id = 0;

    operator int() const { return id; }
};

/// A script's function where native code takes a `std::function` without a result. The last copy releases it.
class LuaFunction {
public:
    LuaFunction(lua_State* state, int index) : stored_(std::make_shared<Stored>(state, index)) {}

    template <class... Args>
    void operator()(const Args&... args) const {
        if (LuaEngine* engine = stored_->engine) {
            (lua::push(engine->getLuaState(), args), ...);
            engine->executeHandler(stored_->handler, static_cast<int>(sizeof...(args)));
        }
    }

private:
    struct Stored {
        Stored(lua_State* state, int index)
            : engine(&LuaEngine::of(state)), handler(engine->addHandler(state, index)) {}
        ~Stored() {
            if (engine) {
                engine->removeHandler(handler);
            }
        }

        Weak<LuaEngine> engine;
        int handler;
    };

    std::shared_ptr<const Stored> stored_;
};

/// A function gets a new id; a number is taken as an id that the script got earlier.
template <>
struct lua::Value<LuaHandler> {
    static const char* name() { return "function"; }
    static bool is(lua_State* state, int index, Match) {
        return lua_isfunction(state, index) || isNumber(state, index, Match::Exact);
    }
    static LuaHandler get(lua_State* state, int index) {
        return {lua_isfunction(state, index) ? LuaEngine::of(state).addHandler(state, index)
                                             : Value<int>::get(state, index)};
    }
};

template <>
struct lua::Value<LuaFunction> {
    static const char* name() { return "function"; }
    static bool is(lua_State* state, int index, Match) { return lua_isfunction(state, index); }
    static LuaFunction get(lua_State* state, int index) { return {state, index}; }
};

}  // namespace engine
