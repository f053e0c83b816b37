#include "Classes/app/Session.h"

#include <array>
#include <type_traits>
#include <utility>

#include "platform/engine/base/Log.h"

namespace velora {
namespace {

/// How often `end` goes through the slots again for the stores that the ending of others made anew.
constexpr int kEndingPasses = 4;

template <class Slot>
struct Held {
    void* store = nullptr;
    std::function<void(void*)> end;
};

/// Whether the session of that kind is open; the library's own, whoever asks.
template <class Slot>
bool& openFlag() {
    static bool open = true;
    return open;
}

template <class Slot>
std::function<void(int, const std::string&)>& closedAskReport() {
    static auto& report = *new std::function<void(int, const std::string&)>;
    return report;
}

template <class Slot>
std::array<Held<Slot>, static_cast<size_t>(Slot::count)>& slots() {
    // Never destroyed, as the run is never ended in the game: a worker or a destructor that asks for a store as the
    // process ends finds it rather than a table that has gone.
    static auto& all = *new std::array<Held<Slot>, static_cast<size_t>(Slot::count)>;
    return all;
}

}  // namespace

template <class Slot>
void* Session<Slot>::find(Slot slot) {
    return slots<Slot>()[static_cast<size_t>(slot)].store;
}

template <class Slot>
void Session<Slot>::put(Slot slot, void* store, std::function<void(void*)> end) {
    slots<Slot>()[static_cast<size_t>(slot)] = {store, std::move(end)};
}

template <class Slot>
void Session<Slot>::drop(Slot slot) {
    // Out of the slot before it ends, so that what its end asks for is made anew rather than found half gone.
    Held<Slot> held = std::exchange(slots<Slot>()[static_cast<size_t>(slot)], {});
    if (held.store) {
        held.end(held.store);
    }
}

template <class Slot>
void Session<Slot>::endBefore(Slot last) {
    // A store whose end puts a new one in its place (the player's record) holds the next login's already.
    std::array<bool, static_cast<size_t>(Slot::count)> renewed{};
    for (int pass = 0; pass < kEndingPasses; ++pass) {
        bool ended = false;
        for (size_t slot = 0; slot < static_cast<size_t>(last); ++slot) {
            if (find(static_cast<Slot>(slot)) && !renewed[slot]) {
                drop(static_cast<Slot>(slot));
                renewed[slot] = find(static_cast<Slot>(slot)) != nullptr;
                ended = true;
            }
        }
        if (!ended) {
            return;
        }
    }
    engine::logWarning("The stores of a session make each other again as they end; some are left.");
}

template <class Slot>
void Session<Slot>::end() {
    endBefore(Slot::count);
    close();
}

template <class Slot>
void Session<Slot>::close() {
    // A run's end is the process's: only a login is followed by another, which the ended one must leave alone.
    if constexpr (std::is_same_v<Slot, LoginStore>) {
        openFlag<Slot>() = false;
    }
}

template <class Slot>
void Session<Slot>::open() {
    if (!isOpen()) {
        endBefore(Slot::count);
    }
    openFlag<Slot>() = true;
}

template <class Slot>
bool Session<Slot>::isOpen() {
    return openFlag<Slot>();
}

template <class Slot>
typename Session<Slot>::ClosedAskReport Session<Slot>::onAskedWhileClosed(ClosedAskReport report) {
    return std::exchange(closedAskReport<Slot>(), std::move(report));
}

template <class Slot>
void Session<Slot>::askedWhileClosed(Slot slot, const std::source_location& caller) {
    const int number = static_cast<int>(slot);
    if (const auto& report = closedAskReport<Slot>()) {
        report(number, caller.function_name());
    } else {
        engine::logError("Store %d of a session that has ended was asked for again, by %s (%s:%u).", number,
                         caller.function_name(), caller.file_name(), static_cast<unsigned>(caller.line()));
    }
}

template class Session<LoginStore>;
template class Session<RunStore>;

}  // namespace velora
