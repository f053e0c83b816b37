#pragma once

#include <memory>

#include "platform/engine/base/Watchable.h"
#include "platform/engine/script/LuaClass.h"

struct lua_State;

/// Native objects as script values. An object appears as the most derived class that is bound, with the members of all
/// its declared bases, and is the same value each time for as long as scripts hold it. They do not keep it alive:
/// using one that is gone raises a Lua error.
namespace engine::lua {

using Deleter = void (*)(void*);

void openObjects(lua_State* state);

/// Null becomes nil.
void pushObject(lua_State* state, void* object, const Class& type);
/// An object that now belongs to the scripts. With a `deleter`, it is deleted when they no longer refer to it.
void pushOwnedObject(lua_State* state, void* object, const Class& type, Deleter deleter);
/// A part of the object at `ownerIndex`, which ends with that object.
void pushMember(lua_State* state, void* object, const Class& type, int ownerIndex);
/// For an object that may lie on the caller's stack. If nothing else tells when it ends, the result is a link for the
/// caller to expire.
std::shared_ptr<Watchable::Link> lendObject(lua_State* state, void* object, const Class& type);

/// Stores the value at index 3 under the key at index 2 in the class table at index 1, as a field of the script's own.
/// The objects of the class and of the classes derived from it find it, unless a bound variable has that name.
void setClassField(lua_State* state);

/// True for a destroyed object of that class as well.
bool isObject(lua_State* state, int index, const Class& type);
/// Whether the value is an object that still exists.
bool isAlive(lua_State* state, int index);
/// The `type` part of the object, or null for any other value. Raises a Lua error if the object has been destroyed.
void* toObject(lua_State* state, int index, const Class& type);
/// Whether the value is an object that scripts made or were given for good, and still own.
bool isOwned(lua_State* state, int index);
/// Passes such an object to the caller. Scripts can go on using it only if it is `Watchable`.
void takeObject(lua_State* state, int index);

}  // namespace engine::lua
