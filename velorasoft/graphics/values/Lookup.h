#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>

namespace vl {

/// The element at an index that came from a file, or null when the index lies outside the list.
template <class List>
auto* elementAt(List& list, int64_t index) {
    return index >= 0 && index < std::ssize(list) ? &list[static_cast<size_t>(index)] : nullptr;
}

/// A copy of that element, or `fallback`.
template <class List, class Value = std::ranges::range_value_t<List>>
Value valueAt(const List& list, int64_t index, Value fallback = {}) {
    const auto* element = elementAt(list, index);
    return element ? *element : fallback;
}

}  // namespace vl
