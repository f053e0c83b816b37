#include "platform/engine/script/LuaObjects.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/engine/script/Lua.h"

namespace engine::lua {
namespace {

constexpr const char* kBoxMetatable = "engine.object";
// Where tolua++ keeps the accessors of a class's fields.
constexpr const char* kGetters = ".get";
constexpr const char* kSetters = ".set";
/// The address that keys, in the registry, the weak table from a class table to the set of the fields that scripts
/// stored there. The sets stay out of the class tables, where `pairs` would show them and a copy would share them.
constexpr char kScriptFields = 0;

using Link = std::shared_ptr<Watchable::Link>;

/// The userdata that stands for an object. Its environment is nothing (the registry), or a table of the fields that
/// scripts have added.
struct Box {
    TypedPointer pointer;
    Link link;
    bool owned = false;
    Deleter deleter = nullptr;

    bool alive() const { return link && link->target; }
};

const Watchable* watchableOf(const TypedPointer& pointer) {
    return pointer.type->watchable ? pointer.type->watchable(pointer.object) : nullptr;
}

/// An object that cannot be watched gets a link that only the script layer ends.
Link linkOf(const TypedPointer& pointer) {
    static Watchable anything;
    const Watchable* watched = watchableOf(pointer);
    return watched ? watched->getWeakLink() : std::make_shared<Watchable::Link>(&anything);
}

Box* toBox(lua_State* state, int index) {
    return static_cast<Box*>(luaL_testudata(state, index, kBoxMetatable));
}

Box& checkBox(lua_State* state, int index) {
    return *static_cast<Box*>(luaL_checkudata(state, index, kBoxMetatable));
}

const char* nameOf(const Box& box) {
    return *box.pointer.type->name ? box.pointer.type->name : "object";
}

Box& pushBox(lua_State* state, const TypedPointer& pointer, Link link) {
    Box* box = new (lua_newuserdata(state, sizeof(Box))) Box{pointer, std::move(link)};
    luaL_setmetatable(state, kBoxMetatable);
    lua_pushvalue(state, LUA_REGISTRYINDEX);
    lua_setfenv(state, -2);
    return *box;
}

/// Pushes the weak table from address to box. There is one per class, since a member may share its owner's address.
void pushBoxesOf(lua_State* state, const Class* type) {
    lua_pushlightuserdata(state, const_cast<Class*>(type));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_isnil(state, -1)) {
        return;
    }
    lua_pop(state, 1);
    lua_newtable(state);
    lua_newtable(state);
    lua_pushstring(state, "v");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_pushlightuserdata(state, const_cast<Class*>(type));
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

bool pushKnownBox(lua_State* state, const TypedPointer& pointer) {
    pushBoxesOf(state, pointer.type);
    lua_pushlightuserdata(state, pointer.object);
    lua_rawget(state, -2);
    lua_remove(state, -2);
    if (isAlive(state, -1)) {
        return true;
    }
    lua_pop(state, 1);
    return false;
}

Box& pushRememberedBox(lua_State* state, const TypedPointer& pointer) {
    Box& box = pushBox(state, pointer, linkOf(pointer));
    pushBoxesOf(state, pointer.type);
    lua_pushlightuserdata(state, pointer.object);
    lua_pushvalue(state, -3);
    lua_rawset(state, -3);
    lua_pop(state, 1);
    return box;
}

/// Pushes the table of added fields of the box at an absolute index; without `create`, nothing if there is none yet.
bool pushAddedFields(lua_State* state, int index, bool create) {
    lua_getfenv(state, index);
    if (!lua_rawequal(state, -1, LUA_REGISTRYINDEX)) {
        return true;
    }
    lua_pop(state, 1);
    if (create) {
        lua_newtable(state);
        lua_pushvalue(state, -1);
        lua_setfenv(state, index);
    }
    return create;
}

/// Whether the value on top is not nil; pops it if it is.
bool keepsAValue(lua_State* state) {
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    return true;
}

/// Replaces the table on top by its entry for the key at index 2; pops it and gives false if there is no such entry.
bool takeEntry(lua_State* state) {
    if (lua_istable(state, -1)) {
        lua_pushvalue(state, 2);
        lua_rawget(state, -2);
        lua_remove(state, -2);
    }
    return keepsAValue(state);
}

enum class Member { None, Value, Accessor, ScriptField };

/// Pushes the set of the fields that scripts stored in the class table at the absolute `index`; without `create`,
/// nothing if there is none yet.
bool pushScriptFields(lua_State* state, int index, bool create) {
    lua_pushlightuserdata(state, const_cast<char*>(&kScriptFields));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (lua_isnil(state, -1)) {
        lua_pop(state, 1);
        if (!create) {
            return false;
        }
        lua_newtable(state);
        lua_newtable(state);
        lua_pushstring(state, "k");
        lua_setfield(state, -2, "__mode");
        lua_setmetatable(state, -2);
        lua_pushlightuserdata(state, const_cast<char*>(&kScriptFields));
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(state, index);
    lua_rawget(state, -2);
    if (lua_isnil(state, -1) && create) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushvalue(state, index);
        lua_pushvalue(state, -2);
        lua_rawset(state, -4);
    }
    lua_remove(state, -2);
    return keepsAValue(state);
}

/// Whether the class table at the absolute `index` holds the key at index 2 as a field that a script set on it.
bool isScriptField(lua_State* state, int index) {
    if (!pushScriptFields(state, index, false) || !takeEntry(state)) {
        return false;
    }
    lua_pop(state, 1);
    return true;
}

/// Pushes what the class, or the nearest of its bases that has the key at index 2, holds under it: a bound variable's
/// accessor, a method, or a field that a script set on its table. Bases are searched depth first.
Member pushNearestMember(lua_State* state, const Class& type, const char* accessors) {
    luaL_getmetatable(state, type.name);
    if (lua_istable(state, -1)) {
        lua_pushstring(state, accessors);
        lua_rawget(state, -2);
        if (takeEntry(state)) {
            lua_remove(state, -2);
            return Member::Accessor;
        }
        lua_pushvalue(state, 2);
        lua_rawget(state, -2);
        if (!lua_isnil(state, -1)) {
            const Member found = isScriptField(state, lua_gettop(state) - 1) ? Member::ScriptField : Member::Value;
            lua_remove(state, -2);
            return found;
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    for (const Class::Relative& base : type.bases) {
        if (const Member found = pushNearestMember(state, *base.type, accessors); found != Member::None) {
            return found;
        }
    }
    return Member::None;
}

/// Pushes the accessor of the bound variable named by the key at index 2, from the class or the nearest of its bases.
bool pushAccessor(lua_State* state, const Class& type, const char* accessors) {
    luaL_getmetatable(state, type.name);
    if (lua_istable(state, -1)) {
        lua_pushstring(state, accessors);
        lua_rawget(state, -2);
        lua_remove(state, -2);
        if (takeEntry(state)) {
            return true;
        }
    } else {
        lua_pop(state, 1);
    }
    return std::ranges::any_of(type.bases,
                               [&](const Class::Relative& base) { return pushAccessor(state, *base.type, accessors); });
}

/// Pushes an object's method, or its field's accessor, for the key at index 2. The nearest class that has the key
/// answers, except that a field a script set on a class's table gives way to a bound variable of the same name in a
/// base: objects read and write their bound variables through the accessors, whatever a class table holds.
Member pushClassMember(lua_State* state, const Class& type, const char* accessors) {
    const Member found = pushNearestMember(state, type, accessors);
    if (found != Member::ScriptField) {
        return found;
    }
    if (pushAccessor(state, type, accessors)) {
        lua_remove(state, -2);
        return Member::Accessor;
    }
    return Member::Value;
}

int getMember(lua_State* state) {
    const Box& box = checkBox(state, 1);
    if (pushAddedFields(state, 1, false) && takeEntry(state)) {
        return 1;
    }
    const Member member = pushClassMember(state, *box.pointer.type, kGetters);
    if (member == Member::Accessor) {
        lua_pushvalue(state, 1);
        lua_call(state, 1, 1);
    }
    return member == Member::None ? 0 : 1;
}

int setMember(lua_State* state) {
    const Class& type = *checkBox(state, 1).pointer.type;
    if (pushClassMember(state, type, kSetters) == Member::Accessor) {
        lua_pushvalue(state, 1);
        lua_pushvalue(state, 3);
        lua_call(state, 2, 0);
        return 0;
    }
    lua_settop(state, 3);
    // A variable that is only read (a property, an array) refuses a value, as a read-only one does: a field of the
    // object's own would take the value silently and hide the variable from every later read.
    if (lua_type(state, 2) == LUA_TSTRING && pushAccessor(state, type, kGetters)) {
        return luaL_error(state, "'%s' cannot be set", lua_tostring(state, 2));
    }
    pushAddedFields(state, 1, true);
    lua_pushvalue(state, 2);
    lua_pushvalue(state, 3);
    lua_rawset(state, -3);
    return 0;
}

/// Calls the method that stands for a binary operator; false unless both operands are of one class that has it.
bool callOperator(lua_State* state, const char* method) {
    const Box* left = toBox(state, 1);
    const Box* right = toBox(state, 2);
    if (!left || !right || left->pointer.type != right->pointer.type) {
        return false;
    }
    lua_pushstring(state, method);
    lua_insert(state, 2);
    if (pushClassMember(state, *left->pointer.type, kGetters) != Member::Value) {
        return false;
    }
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 3);
    lua_call(state, 2, 1);
    return true;
}

int equals(lua_State* state) {
    if (!callOperator(state, "_equals")) {
        lua_pushboolean(state, false);
    }
    return 1;
}

int add(lua_State* state) {
    return callOperator(state, "_plus") ? 1 : luaL_error(state, "these objects cannot be added");
}

int collect(lua_State* state) {
    Box& box = checkBox(state, 1);
    const bool deletes = box.owned && box.deleter && box.alive();
    box.link.reset();
    if (deletes) {
        box.deleter(box.pointer.object);
    }
    return 0;
}

int describe(lua_State* state) {
    const Box& box = checkBox(state, 1);
    lua_pushfstring(state, box.alive() ? "%s: %p" : "destroyed %s: %p", nameOf(box), box.pointer.object);
    return 1;
}

int typeName(lua_State* state) {
    const Box* box = toBox(state, 1);
    lua_pushstring(state, box ? nameOf(*box) : luaL_typename(state, 1));
    return 1;
}

int isNull(lua_State* state) {
    lua_pushboolean(state, !isAlive(state, 1));
    return 1;
}

/// An object already has its most derived class, so a cast is only a test: it gives the object or nil.
int cast(lua_State* state) {
    const Class* type = findClass(luaL_checkstring(state, 2));
    lua_settop(state, 1);
    if (!type || !isObject(state, 1, *type)) {
        lua_pushnil(state);
    }
    return 1;
}

}  // namespace

void openObjects(lua_State* state) {
    static constexpr luaL_Reg kEvents[] = {{"__index", getMember},
                                           {"__newindex", setMember},
                                           {"__gc", collect},
                                           {"__tostring", describe},
                                           {"__eq", equals},
                                           {"__add", add},
                                           {}};
    luaL_newmetatable(state, kBoxMetatable);
    luaL_setfuncs(state, kEvents, 0);
    lua_pushstring(state, "object");  // What the argument errors of tolua++ call these values.
    lua_rawset(state, LUA_REGISTRYINDEX);

    // The library's own utilities reinterpret pointers, so scripts get these in their place.
    static constexpr luaL_Reg kUtilities[] = {{"type", typeName}, {"isnull", isNull}, {"cast", cast}, {}};
    lua_newtable(state);
    luaL_setfuncs(state, kUtilities, 0);
    lua_setglobal(state, "tolua");
}

void pushObject(lua_State* state, void* object, const Class& type) {
    if (!object) {
        lua_pushnil(state);
    } else if (const TypedPointer pointer = TypedPointer{object, &type}.mostDerived(); !pushKnownBox(state, pointer)) {
        pushRememberedBox(state, pointer);
    }
}

void pushOwnedObject(lua_State* state, void* object, const Class& type, Deleter deleter) {
    Box& box = pushRememberedBox(state, {object, &type});
    box.owned = true;
    box.deleter = deleter;
}

void pushMember(lua_State* state, void* object, const Class& type, int ownerIndex) {
    const TypedPointer pointer{object, &type};
    const Box* owner = toBox(state, ownerIndex);
    if (!owner || watchableOf(pointer)) {
        pushObject(state, object, type);
        return;
    }
    pushBox(state, pointer.mostDerived(), owner->link);
    // The part refers to its owner, which might otherwise be collected first.
    pushAddedFields(state, lua_gettop(state), true);
    lua_pushvalue(state, ownerIndex);
    lua_rawseti(state, -2, 0);
    lua_pop(state, 1);
}

Link lendObject(lua_State* state, void* object, const Class& type) {
    if (!object || watchableOf({object, &type})) {
        pushObject(state, object, type);
        return nullptr;
    }
    const TypedPointer pointer = TypedPointer{object, &type}.mostDerived();
    return pushKnownBox(state, pointer) ? nullptr : pushBox(state, pointer, linkOf(pointer)).link;
}

void setClassField(lua_State* state) {
    lua_settop(state, 3);
    lua_pushvalue(state, 2);
    lua_pushvalue(state, 3);
    lua_rawset(state, 1);
    pushScriptFields(state, 1, true);
    lua_pushvalue(state, 2);
    lua_pushboolean(state, true);
    lua_rawset(state, -3);
    lua_settop(state, 3);
}

bool isObject(lua_State* state, int index, const Class& type) {
    const Box* box = toBox(state, index);
    return box && box->pointer.type->isA(type);
}

bool isAlive(lua_State* state, int index) {
    const Box* box = toBox(state, index);
    return box && box->alive();
}

void* toObject(lua_State* state, int index, const Class& type) {
    const Box* box = toBox(state, index);
    if (box && !box->alive()) {
        luaL_error(state, "attempt to use a destroyed %s", nameOf(*box));
    }
    return box ? box->pointer.as(type) : nullptr;
}

bool isOwned(lua_State* state, int index) {
    return isAlive(state, index) && toBox(state, index)->owned;
}

void takeObject(lua_State* state, int index) {
    Box& box = checkBox(state, index);
    box.owned = false;
    if (!watchableOf(box.pointer)) {
        box.link->target = nullptr;
    }
}

}  // namespace engine::lua
