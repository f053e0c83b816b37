#pragma once

#include <cstdint>
#include <vector>

namespace velora {

class NormalNetMsg;

/// Names the class that reads a package which no request waits for. This form is for a class that needs constructor
/// arguments, or an id other than its own:
///
///     const PushedMessage kPushed(0x387C, [] { return new LegionShopBuyNetMsg(0, 0); });
class PushedMessage {
public:
    template <typename Factory>
    PushedMessage(uint16_t type, Factory) {
        add(type, []() -> NormalNetMsg* { return Factory()(); });
    }

    /// A new message for a registered type, and otherwise null.
    static NormalNetMsg* create(uint16_t type);
    /// Every registered type, in rising order.
    static std::vector<uint16_t> registeredTypes();

private:
    static void add(uint16_t type, NormalNetMsg* (*factory)());
};

/// Registers classes as pushed under their `kResponse`. One line in the feature's own source file, in its anonymous
/// namespace:
///
///     const PushedMessages<LanternLitNetMsg, LanternOutNetMsg> kPushed;
template <typename... Messages>
class PushedMessages {
public:
    PushedMessages() {
        (PushedMessage(Messages::kResponse, [] { return new Messages; }), ...);
    }
};

}  // namespace velora
