/*
 * Keeps a table from pushed id to factory, filled by PushedMessage constructors and read by
 * create.
 */
#include "Classes/net/PushedMessages.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

namespace velora {
namespace {

std::unordered_map<uint16_t, NormalNetMsg* (*)()>& factories() {
    // Built on first use, as registrations in other source files may run before this file's
    // globals exist.
    static std::unordered_map<uint16_t, NormalNetMsg* (*)()> table;
    return table;
}

}  // namespace

void PushedMessage::add(uint16_t type, NormalNetMsg* (*factory)()) {
    // A repeated id keeps its first factory, also where assert is compiled out.
    [[maybe_unused]] const bool added = factories().emplace(type, factory).second;
    assert(added && "two classes are registered for one pushed id");
}

NormalNetMsg* PushedMessage::create(uint16_t type) {
    const auto found = factories().find(type);
    return found != factories().end() ? found->second() : nullptr;
}

std::vector<uint16_t> PushedMessage::registeredTypes() {
    std::vector<uint16_t> types;
    for (const auto& [type, factory] : factories()) {
        types.push_back(type);
    }
    std::ranges::sort(types);
    return types;
}

}  // namespace velora
