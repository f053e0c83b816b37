#pragma once

#include <cstdint>

namespace velora {

/// Functions on the 64-bit identifiers of everything in the world. The top byte is the type; 0 is no entity.
class EntityId {
public:
    enum Type : uint8_t {
        kNpc = 0,
        kMonster = 1,
        kBoss = 2,
        kPlayer = 3,
        kTrap = 4,
        kMaterial = 5,
        kSecondPlayer = 17,  ///< treated as `kPlayer` everywhere
        kProjectile = 19,
        kSkillEffect = 20,
        kRobot = 25,  ///< a copy of a player, driven by the server
        kPet = 26,
        kMercenary = 27,
        kEffect = 48,  ///< a particle path or a death particle
        kMapTouch = 238,
    };

    static constexpr uint64_t createNull() { return 0; }
    static constexpr uint64_t createFromType(uint8_t type) { return uint64_t{type} << kTypeShift; }
    /// The identifier of a local object. Its type is 0 until the creator sets one.
    static constexpr uint64_t createFromTempId(uint32_t number) { return number; }
    /// Reads eight little-endian bytes; null gives a fixed default identifier.
    static constexpr uint64_t createFromBytes(const uint8_t* bytes) {
        if (bytes == nullptr) {
            return kDefaultId;
        }
        uint64_t id = 0;
        for (int i = 0; i < 8; ++i) {
            id |= uint64_t{bytes[i]} << (8 * i);
        }
        return id;
    }

    static constexpr uint8_t getType(uint64_t id) { return static_cast<uint8_t>(id >> kTypeShift); }
    static constexpr void setType(uint64_t& id, uint8_t type) { id = (id & kNumberMask) | createFromType(type); }
    static constexpr bool isType(uint64_t id, uint8_t type) { return getType(id) == type; }
    static constexpr bool equalsId(uint64_t first, uint64_t second) { return first == second; }
    static constexpr bool isNull(uint64_t id) { return id == 0; }
    static constexpr bool isPlayer(uint64_t id) { return isType(id, kPlayer) || isType(id, kSecondPlayer); }
    static constexpr bool isMonster(uint64_t id) { return isType(id, kMonster) || isType(id, kBoss); }
    /// Whether the unit fights and carries an avatar. Pets do not count.
    static constexpr bool isSprite(uint64_t id) {
        return isMonster(id) || isPlayer(id) || isType(id, kRobot) || isType(id, kMercenary);
    }

private:
    static constexpr int kTypeShift = 56;
    static constexpr uint64_t kNumberMask = (uint64_t{1} << kTypeShift) - 1;
    static constexpr uint64_t kDefaultId = 0x0807060504030201;
};

}  // namespace velora
