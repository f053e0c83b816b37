#pragma once

#include <cstdint>
#include <iterator>

namespace vl {

/// The element at an index that came from a file, or null when the index lies outside the list.
template <class List>
auto* elementAt(List& list, int64_t index) {
    return index >= 0 && index < std::ssize(list) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace vl
