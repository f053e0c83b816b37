// A reply of the game server to the message class that waits for it, by its id: every message class that the game's
// headers declare, made as a request would make it but with each argument zero, empty or null, and the pushed messages
// as they are registered. The input is the id (two bytes; one that no class reads stands for an index into the table),
// a byte that chooses among the classes of that id, the result byte, then the body. The message reads it with `read` or
// `unhappyResult`, and is delivered.

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "Classes/net/NewSendHandler.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/PushedMessages.h"
#include "MessageClasses.h"
#include "fuzz/support/Package.h"
#include "platform/engine/base/Object.h"

namespace {

using velora::NormalNetMsg;
using Factory = NormalNetMsg* (*)();

/// Stands for any argument of a constructor, as its type's zero.
struct Zero {
    template <class T>
        requires(!std::is_base_of_v<NormalNetMsg, T> && requires { T{}; })
    operator T() const {
        return T{};
    }
};

/// The message made with the fewest arguments that one of its constructors takes, or null if there is none.
template <class Message, class... Arguments>
NormalNetMsg* construct(Arguments... arguments) {
    if constexpr (requires { new Message(arguments...); }) {
        return new Message(arguments...);
    } else if constexpr (sizeof...(Arguments) < 12) {
        return construct<Message>(arguments..., Zero{});
    } else {
        return nullptr;
    }
}

struct Reader {
    uint16_t reply;
    Factory make;  ///< null for the pushed message registered for the id

    NormalNetMsg* create() const { return make ? make() : velora::PushedMessage::create(reply); }
};

/// Every class that can be made and waits for a reply, and the pushed messages, in rising order of the id.
std::vector<Reader> readers() {
    std::vector<Reader> found;
    const Factory factories[] = {
#define VELORA_FACTORY(Message) +[]() -> NormalNetMsg* { return construct<Message>(); },
        VELORA_MESSAGE_CLASSES(VELORA_FACTORY)
#undef VELORA_FACTORY
    };
    engine::AutoreleasePool pool;
    for (const Factory make : factories) {
        if (NormalNetMsg* message = make()) {
            if (message->getResponseType() != 0) {
                found.push_back({message->getResponseType(), make});
            }
            message->release();
        }
    }
    for (const uint16_t type : velora::PushedMessage::registeredTypes()) {
        found.push_back({type, nullptr});
    }
    std::ranges::stable_sort(found, {}, &Reader::reply);
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::preparePlayer();
    static const std::vector<Reader> table = readers();
    if (size < 4 || table.empty()) {
        return 0;
    }
    const uint16_t wanted = data[0] | data[1] << 8;
    auto first = std::ranges::lower_bound(table, wanted, {}, &Reader::reply);
    if (first == table.end() || first->reply != wanted) {
        first = std::ranges::lower_bound(table, table[wanted % table.size()].reply, {}, &Reader::reply);
    }
    const auto last = std::ranges::upper_bound(table, first->reply, {}, &Reader::reply);
    const Reader& reader = first[data[2] % (last - first)];

    engine::AutoreleasePool pool;
    const auto package = fuzz::serverPackage(reader.reply, data[3], std::span(data + 4, size - 4));
    velora::NewSendHandler::getInstance()->processNetMsg(reader.create(), package.get());
    return 0;
}
