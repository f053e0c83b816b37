#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"
#include "velorasoft/script/LuaDelegate.h"
#include "velorasoft/script/ScriptBridge.h"

namespace velora {
namespace delegates {

/// Marks the delegates of one object as a group. No class has such a mark at present.
class IDelegateUnlink;

inline IDelegateUnlink* GetDelegateUnlink(const void*) {
    return nullptr;
}

/// A native listener of an event with these arguments.
template <typename... Args>
class IDelegate {
public:
    virtual ~IDelegate() = default;

    virtual void invoke(Args... args) = 0;
    /// Whether `other` calls the same target.
    virtual bool compare(const IDelegate* other) const = 0;
    virtual bool compare(const IDelegateUnlink*) const { return false; }
    bool isType(const std::type_info& type) const { return typeid(*this) == type; }
};

/// Calls a member function of an object, which must remove the delegate before it goes.
template <typename T, typename... Args>
class CMethodDelegate final : public IDelegate<Args...> {
public:
    using Method = void (T::*)(Args...);

    CMethodDelegate(IDelegateUnlink* unlink, T* object, Method method)
        : unlink_(unlink), object_(object), method_(method) {}

    void invoke(Args... args) override { (object_->*method_)(std::move(args)...); }

    bool compare(const IDelegate<Args...>* other) const override {
        if (other == nullptr || !other->isType(typeid(CMethodDelegate))) {
            return false;
        }
        const auto* same = static_cast<const CMethodDelegate*>(other);
        return same->object_ == object_ && same->method_ == method_;
    }
    bool compare(const IDelegateUnlink* unlink) const override { return unlink == unlink_; }

private:
    IDelegateUnlink* unlink_;
    T* object_;
    Method method_;
};

/// Calls a function object. It equals no other delegate, so only `clear` removes it.
template <typename... Args>
class CFunctionDelegate final : public IDelegate<Args...> {
public:
    explicit CFunctionDelegate(std::function<void(Args...)> function) : function_(std::move(function)) {}

    void invoke(Args... args) override { function_(std::move(args)...); }
    using IDelegate<Args...>::compare;
    bool compare(const IDelegate<Args...>*) const override { return false; }

private:
    std::function<void(Args...)> function_;
};

/// An event, kept as a public field of its holder: `eventClosed(this)` calls the native delegates and then the script
/// handlers, each in the order of adding. A listener may fire the event again, add or remove listeners, or destroy the
/// holder. A native delegate added during a firing waits for the next one; a script handler joins the current one.
/// GL thread only.
template <typename... Args>
class CMultiDelegate : public LuaDelegate {
public:
    using Delegate = std::unique_ptr<IDelegate<Args...>>;

    /// `event += newDelegate(this, &Window::onEvent)`. An equal delegate that is already present stays as well.
    CMultiDelegate& operator+=(Delegate delegate) {
        delegates_.add(std::move(delegate));
        return *this;
    }
    CMultiDelegate& operator+=(std::function<void(Args...)> function) {
        return *this += Delegate(std::make_unique<CFunctionDelegate<Args...>>(std::move(function)));
    }

    /// Removes the first delegate that equals the given one.
    CMultiDelegate& operator-=(Delegate delegate) {
        const Delegate* first = delegates_.findIf([&](const Delegate& held) { return held->compare(delegate.get()); });
        delegates_.removeIf([first](const Delegate& held) { return &held == first; });
        return *this;
    }

    /// Removes the native delegates; script handlers stay.
    void clear() { delegates_.clear(); }

    void operator()(Args... args) {
        if (!delegates_.empty()) {
            const engine::Weak<LuaDelegate> self(this);
            delegates_.forEach([&](const Delegate& delegate) { delegate->invoke(args...); });
            if (self.expired()) {
                return;
            }
        }
        handlers_.forEachIncludingNew([&](int handler) { ScriptBridge::getInstance()->invoke(handler, args...); });
    }

private:
    engine::ListenerList<Delegate> delegates_;
};

template <typename A1>
using IDelegate1 = IDelegate<A1>;
template <typename A1, typename A2>
using IDelegate2 = IDelegate<A1, A2>;
template <typename A1, typename A2, typename A3>
using IDelegate3 = IDelegate<A1, A2, A3>;
template <typename T, typename A1>
using CMethodDelegate1 = CMethodDelegate<T, A1>;

template <typename A1>
using CMultiDelegate1 = CMultiDelegate<A1>;
template <typename A1, typename A2>
using CMultiDelegate2 = CMultiDelegate<A1, A2>;
template <typename A1, typename A2, typename A3>
using CMultiDelegate3 = CMultiDelegate<A1, A2, A3>;

}  // namespace delegates

template <typename T, typename... Args>
std::unique_ptr<delegates::IDelegate<Args...>> newDelegate(std::type_identity_t<T>* object,
                                                           void (T::*method)(Args...)) {
    return std::make_unique<delegates::CMethodDelegate<T, Args...>>(delegates::GetDelegateUnlink(object), object,
                                                                    method);
}

}  // namespace velora
