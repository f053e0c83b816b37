/*
 * Keeps one process-wide registry of classes, found by pointer type, by script name or by dynamic
 * type. nameClass and relateClasses fill it in; afterwards `as` climbs from a class to its bases
 * and mostDerived goes down to the class an object really has. Both convert the pointer at every
 * step from class to class.
 */
#include "platform/engine/script/LuaClass.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine::lua {
namespace {

struct Registry {
    /// Unbound classes are entered on first sight, from any thread; the other two maps are complete after loading.
    std::mutex mutex;
    // A map's elements stay in place as others are added, so the references handed out and cached
    // by classOf remain valid.
    std::map<std::string, Class, std::less<>> byPointerType;
    // The keys are views of the names given to nameClass, whose characters must therefore outlive
    // the registry.
    std::unordered_map<std::string_view, const Class*> byName;
    std::unordered_map<std::type_index, const Class*> byType;
};

Registry& registry() {
    static Registry* const instance = new Registry;  // Never destroyed, like the default Lua state that points into it.
    return *instance;
}

}  // namespace

bool Class::isA(const Class& other) const {
    return this == &other || std::ranges::any_of(bases, [&](const Relative& base) { return base.type->isA(other); });
}

void* TypedPointer::as(const Class& base) const {
    if (type == &base) {
        return object;
    }
    for (const Class::Relative& relative : type->bases) {
        // Depth first: the first path that leads to `base` decides the address.
        if (void* found = TypedPointer{relative.cast(object), relative.type}.as(base)) {
            return found;
        }
    }
    return nullptr;
}

TypedPointer TypedPointer::mostDerived() const {
    if (!type->dynamicType) {
        return *this;
    }
    // An exact match saves the descent. It needs the address of the whole object, since `object`
    // may point to a base part inside it.
    const auto exact = registry().byType.find(type->dynamicType(object));
    if (exact != registry().byType.end() && exact->second->isA(*type)) {
        return {type->wholeObject(object), exact->second};
    }
    // The real class is not bound or not declared as related, so this goes down through whichever
    // derived class fits, and ends at the last bound one.
    for (const Class::Relative& relative : type->derived) {
        if (void* derived = relative.cast(object)) {
            return TypedPointer{derived, relative.type}.mostDerived();
        }
    }
    return *this;
}

Class& classOfPointerType(std::string_view runTimeName) {
    const std::scoped_lock lock(registry().mutex);
    auto& classes = registry().byPointerType;
    const auto known = classes.find(runTimeName);
    return known != classes.end() ? known->second : classes[std::string(runTimeName)];
}

const Class* findClass(std::string_view name) {
    const auto found = registry().byName.find(name);
    return found != registry().byName.end() ? found->second : nullptr;
}

void nameClass(Class& type, const char* name, const std::type_info& id) {
    type.name = name;
    registry().byType[id] = &type;
    registry().byName[name] = &type;
}

void relateClasses(Class& type, Class& base, void* (*up)(void*), void* (*down)(void*)) {
    // Declaring a base again keeps the first casts and prevents double entries in either list.
    if (std::ranges::count(type.bases, &base, &Class::Relative::type) > 0) {
        return;
    }
    type.bases.push_back({&base, up});
    if (down) {
        base.derived.push_back({&type, down});
    }
}

}  // namespace engine::lua
