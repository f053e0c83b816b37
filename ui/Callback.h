#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/engine/base/KeepAlive.h"

namespace ui {

/// One function to call with a widget: a method of a target that is only watched, or a lambda. The method may take the
/// widget, as any of its bases, or nothing. The callback may be replaced, or its holder destroyed, during the call.
template <class Widget>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <std::invocable<Widget*> Function>
        requires(!std::same_as<Function, Callback>)
    Callback(Function function) : function_(std::move(function)) {}

    /// Empty for a null target.
    template <class Target, class Method>
    Callback(Target* target, Method method) : target_(engine::baseOf<engine::Watchable>(target)) {
        if (!target) {
            return;
        }
        function_ = [target, method]([[maybe_unused]] Widget* widget) {
            const engine::KeepAlive alive(target);
            if constexpr (std::invocable<Method, Target*, Widget*>) {
                std::invoke(method, target, widget);
            } else {
                std::invoke(method, target);
            }
        };
    }

    /// False as well once the target is gone.
    explicit operator bool() const { return function_ && !target_.expired(); }

    /// Does nothing when empty.
    void operator()(Widget* widget) const {
        if (*this) {
            const auto function = function_;
            function(widget);
        }
    }

private:
    engine::Weak<const engine::Watchable> target_;
    std::function<void(Widget*)> function_;
};

}  // namespace ui
