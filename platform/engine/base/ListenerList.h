#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>

namespace engine {

/// An ordered list of listeners (pointers, `Ref`s, `Weak`s or records) that may be changed, walked again or even
/// destroyed from inside its own walk. A removed listener is not called any more, though its value lives until the walk
/// ends; an added one is first called by the next walk. Walking allocates nothing. One thread only.
template <class T>
class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList() { clear(); }

    /// Appends, even if an equal listener is present.
    T& add(T listener) { return insert(entries().end(), std::move(listener)); }

    /// Appends unless an equal listener is present; tells whether it did.
    bool addUnique(T listener) {
        if (contains(listener)) {
            return false;
        }
        add(std::move(listener));
        return true;
    }

    /// Inserts before the first listener that `comesLater` accepts, or at the end.
    template <class Predicate>
    T& addBefore(T listener, Predicate comesLater) {
        const auto position = std::ranges::find_if(
            entries(), [&](const Entry& entry) { return !entry.removed && comesLater(entry.listener); });
        return insert(position, std::move(listener));
    }

    template <class U>
    bool remove(const U& listener) {
        return removeIf([&](const T& other) { return other == listener; }) > 0;
    }

    template <class Predicate>
    size_t removeIf(Predicate matches) {
        if (!state_) {
            return 0;
        }
        const Walk walk(state_);
        size_t count = 0;
        for (Entry& entry : walk.state->entries) {
            if (!entry.removed && matches(entry.listener)) {
                entry.removed = true;
                ++walk.state->removedCount;
                ++count;
            }
        }
        return count;
    }

    void clear() {
        removeIf([](const T&) { return true; });
    }

    /// The first match, or null. The address holds for as long as the listener is in the list.
    template <class Predicate>
    T* findIf(Predicate matches) const {
        if (state_) {
            for (Entry& entry : state_->entries) {
                if (!entry.removed && matches(entry.listener)) {
                    return &entry.listener;
                }
            }
        }
        return nullptr;
    }

    template <class U>
    bool contains(const U& listener) const {
        return findIf([&](const T& other) { return other == listener; }) != nullptr;
    }

    size_t size() const { return state_ ? state_->entries.size() - state_->removedCount : 0; }
    bool empty() const { return size() == 0; }

    template <class Call>
    void forEach(Call&& call) const {
        untilTrue([&](T& listener) {
            call(listener);
            return false;
        });
    }

    /// Stops at the first listener for which `call` gives true, and tells whether there was one.
    template <class Call>
    bool untilTrue(Call&& call) const {
        if (!state_) {
            return false;
        }
        const Walk walk(state_);
        const uint64_t firstNew = walk.state->nextSerial;
        for (Entry& entry : walk.state->entries) {
            if (!entry.removed && entry.serial < firstNew && call(entry.listener)) {
                return true;
            }
        }
        return false;
    }

    /// Like `forEach`, but goes on to the listeners that are appended during the walk.
    template <class Call>
    void forEachIncludingNew(Call&& call) const {
        if (!state_) {
            return;
        }
        const Walk walk(state_);
        for (Entry& entry : walk.state->entries) {
            if (!entry.removed) {
                call(entry.listener);
            }
        }
    }

private:
    struct Entry {
        T listener;
        uint64_t serial;
        bool removed = false;
    };

    struct State {
        std::list<Entry> entries;
        uint64_t nextSerial = 0;
        size_t removedCount = 0;
        int walks = 0;
    };

    /// Keeps the entries in place; the outermost one sweeps out those that were removed.
    struct Walk {
        explicit Walk(std::shared_ptr<State> walked) : state(std::move(walked)) { ++state->walks; }
        ~Walk() {
            if (--state->walks > 0 || state->removedCount == 0) {
                return;
            }
            // Destroyed only once the list is whole again, since a listener's destructor may use it.
            std::list<Entry> swept;
            for (auto next = state->entries.begin(); next != state->entries.end();) {
                if (const auto entry = next++; entry->removed) {
                    swept.splice(swept.end(), state->entries, entry);
                }
            }
            state->removedCount = 0;
        }

        std::shared_ptr<State> state;
    };

    std::list<Entry>& entries() {
        if (!state_) {
            state_ = std::make_shared<State>();
        }
        return state_->entries;
    }

    T& insert(typename std::list<Entry>::iterator position, T listener) {
        return state_->entries.insert(position, Entry{std::move(listener), state_->nextSerial++})->listener;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
