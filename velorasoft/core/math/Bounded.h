#pragma once

#include <algorithm>
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

// The one door for numbers that come from outside (a server's frame, a file) on their way into a use: a conversion, a
// sum or a product that would not fit is held at the nearest value that does, so that a count-down of 2^32 seconds
// shows as its longest and a badge of 2^31 unread mails as the most it can show, where the plain operation would be
// undefined.
namespace vl {

/// `value` as a `To`: below its least it is the least, above its most the most; NaN is 0.
template <std::integral To, typename From>
    requires std::is_arithmetic_v<From>
constexpr To clampTo(From value) {
    using Limits = std::numeric_limits<To>;
    if constexpr (std::is_floating_point_v<From>) {
        if (value != value) {
            return 0;
        }
        // Both limits as a From are exact or rounded away from zero, so whatever lies strictly between them fits.
        if (value <= static_cast<From>(Limits::min())) {
            return Limits::min();
        }
        if (value >= static_cast<From>(Limits::max())) {
            return Limits::max();
        }
        return static_cast<To>(value);
    } else {
        if (std::cmp_less(value, Limits::min())) {
            return Limits::min();
        }
        if (std::cmp_greater(value, Limits::max())) {
            return Limits::max();
        }
        return static_cast<To>(value);
    }
}

/// a + b, held at the limits of T.
template <std::integral T>
constexpr T addClamped(T a, T b) {
    T sum{};
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return sum;
}

/// a * b, held at the limits of T.
template <std::integral T>
constexpr T mulClamped(T a, T b) {
    T product{};
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return product;
}

/// The sum of counts of any integer types as an int, as a badge or a label shows it: a negative count is none.
template <std::integral... Counts>
constexpr int sumOfCounts(Counts... counts) {
    int sum = 0;
    ((sum = addClamped(sum, std::max(clampTo<int>(counts), 0))), ...);
    return sum;
}

}  // namespace vl
