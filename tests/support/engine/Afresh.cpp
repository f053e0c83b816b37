/*
 * Brings the program's lasting state back to its start between tests and reports engine objects
 * that outlive the test that made them. Each Afresh object enters one function in a table, in the
 * slot of its layer, and startAfresh runs the table in the order of the layers. For the leak
 * check, watchWhatTheTestMakes must set the mark before the test and endAfresh must follow it.
 */
#include "tests/support/engine/Afresh.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "platform/engine/base/Object.h"

namespace rig {
namespace {

constexpr auto kPutBacks = static_cast<size_t>(Layer::count);

// Named from static initialisers, so the table is made on first use whatever order the files start in; the order in
// which they run is the table's, never that one.
std::array<void (*)(), kPutBacks>& putBacks() {
    static std::array<void (*)(), kPutBacks> table{};
    return table;
}

std::string nameOf(const std::type_info& type) {
    // The demangled name is allocated with malloc, so free must release it. If demangling fails,
    // the raw name serves.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

}  // namespace

Afresh::Afresh(Layer line, void (*putBack)()) {
    // A reference to the slot itself, so the assignment below fills the table.
    void (*&named)() = putBacks()[static_cast<size_t>(line)];
    if (named) {
        std::fprintf(stderr, "The put-back %d between tests is named twice; each has one line in rig::Layer.\n",
                     static_cast<int>(line));
        std::abort();
    }
    named = putBack;
}

void startAfresh() {
    for (void (*putBack)() : putBacks()) {
        if (putBack) {
            putBack();
        }
    }
}

void watchWhatTheTestMakes() {
    engine::Object::markLive();
}

void endAfresh() {
    // Listed before the put-backs run, so objects that these make themselves are not blamed on the
    // test.
    const std::vector<engine::Object::Made> made = engine::Object::madeSinceMark();
    startAfresh();
    std::unordered_set<unsigned long long> still;
    for (const engine::Object::Made& alive : engine::Object::madeSinceMark()) {
        still.insert(alive.serial);
    }
    std::map<std::string, int> left;
    for (const engine::Object::Made& object : made) {
        // Most of the listed objects may be gone by now and their pointers dangling. The serial
        // decides first, and only a live object is looked into for its type.
        if (still.contains(object.serial)) {
            ++left[nameOf(typeid(*object.object))];
        }
    }
    // One failure for each type, with its count, however many objects are left.
    for (const auto& [type, count] : left) {
        ADD_FAILURE() << count << " " << type << " made by this test still live after the put-back: one kept in a "
                      << "static is held by the login's or the run's owner (Classes/app/Session.h), which the game and "
                      << "the rig end, or a cache of its own is emptied by a put-back of its layer (rig::Layer).";
    }
}

}  // namespace rig
