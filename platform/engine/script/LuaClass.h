#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/base/Watchable.h"

namespace engine::lua {

/// What the scripts know of a C++ class: its name and how a pointer to it becomes a pointer to a relative. Objects
/// cross into Lua as `void*`, and a base need not lie at offset 0, so every such step is a cast that the compiler made.
/// Classes are declared while the library loads and are shared by all Lua states.
struct Class {
    struct Relative {
        const Class* type;
        void* (*cast)(void*);
    };

    /// As a script writes it: "UIComponent", "engine.Node". Empty while the class is not bound.
    const char* name = "";
    std::vector<Relative> bases;
    /// A cast down gives null for an object of another class. Only polymorphic classes list any.
    std::vector<Relative> derived;
    /// Null unless the class is polymorphic.
    const Watchable* (*watchable)(void*) = nullptr;
    const std::type_info& (*dynamicType)(void*) = nullptr;
    void* (*wholeObject)(void*) = nullptr;

    bool isA(const Class& other) const;
};

/// A pointer together with the class that it points to.
struct TypedPointer {
    void* object;
    const Class* type;

    /// Null unless `base` is the class or one of its declared bases.
    void* as(const Class& base) const;
    /// The same object, seen as the most derived class that is bound.
    TypedPointer mostDerived() const;
};

/// Classes are told apart by `typeid(T*).name()`, which needs no definition of `T`. Any thread.
Class& classOfPointerType(std::string_view runTimeName);
/// Null if no class is bound under that name.
const Class* findClass(std::string_view name);

template <class T>
Class& classOf() {
    static Class& type = classOfPointerType(typeid(std::remove_cv_t<T>*).name());
    return type;
}

void nameClass(Class& type, const char* name, const std::type_info& id);
void relateClasses(Class& type, Class& base, void* (*up)(void*), void* (*down)(void*));

template <class T, class Base>
void declareBase() {
    void* (*down)(void*) = nullptr;
    if constexpr (std::is_polymorphic_v<Base>) {
        down = [](void* object) -> void* { return dynamic_cast<T*>(static_cast<Base*>(object)); };
    }
    const auto up = [](void* object) -> void* {
        Base* base = static_cast<T*>(object);
        return base;
    };
    relateClasses(classOf<T>(), classOf<Base>(), up, down);
}

template <class T, class... Bases>
void declareClass(const char* name) {
    Class& type = classOf<T>();
    nameClass(type, name, typeid(T));
    if constexpr (std::is_polymorphic_v<T>) {
        type.watchable = [](void* object) { return dynamic_cast<const Watchable*>(static_cast<T*>(object)); };
        type.dynamicType = [](void* object) -> const std::type_info& { return typeid(*static_cast<T*>(object)); };
        type.wholeObject = [](void* object) { return dynamic_cast<void*>(static_cast<T*>(object)); };
    }
    (declareBase<T, Bases>(), ...);
}

}  // namespace engine::lua
