#pragma once

#include <algorithm>
#include <cmath>

namespace vl {

/// Cuts a float to a whole number. Values from files may be anything, so the result is limited to a range in which
/// the sum or difference of two results still fits an int, and NaN gives 0.
inline int truncateToInt(float value) {
    constexpr float kLimit = 1e9f;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace vl
