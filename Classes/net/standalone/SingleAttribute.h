#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Classes/net/standalone/AbstractMessage.h"

namespace velora {

/// The combat values of a unit that is simulated on the device.
struct SingleAttackAttribute {
    std::array<int32_t, 10> values{};

    void read(NetPackage* package);

    int32_t getAttackMin() const { return values[0]; }
    int32_t getAttackMax() const { return values[1]; }
    int32_t getDefense() const { return values[7]; }
};

/// The server's record of a unit that is simulated on the device. A field whose meaning only the server knows is
/// numbered by its place in the record.
struct SingleAttribute {
    SingleAttackAttribute attack;
    std::array<uint32_t, 2> playerValues{};  ///< follow the attack values of a player
    uint32_t id = 0;                         ///< of a monster, like everything below
    uint8_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    uint8_t value5 = 0;
    std::string name;
    std::array<uint16_t, 3> looks{};
    std::string text;
    uint8_t value21 = 0;
    std::array<uint16_t, 4> words{};
    std::array<uint8_t, 2> bytes{};
};

/// Brings the attributes of the locally simulated hero, or of a monster.
struct SingleAttributeResponse : Response {
    SingleAttribute attribute;

    void readPlayer(NetPackage* package);
    void readMonster(NetPackage* package);
};

}  // namespace velora
