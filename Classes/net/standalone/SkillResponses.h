#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/standalone/AbstractMessage.h"

// Skills and soul skills. A field whose meaning only the server knows is numbered by its place in the record.
namespace velora {

/// A rune of a listed skill.
struct SkillListRune {
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t id = 0;
    std::string name;
    uint16_t value5 = 0;
    std::array<uint8_t, 4> bytes{};
    uint32_t value7 = 0;
    uint8_t value8 = 0;

    void read(NetPackage* package);
};

/// A listed skill.
struct SkillListEntry {
    uint8_t value1 = 0;
    std::string name;
    uint16_t value3 = 0;
    uint8_t value4 = 0;
    uint8_t value5 = 0;
    std::vector<SkillListRune> runes;

    void read(NetPackage* package);
};

/// The hero's skills.
struct SkillListReponse : Response {
    uint16_t value1 = 0;
    std::vector<SkillListEntry> skills;
    uint16_t value3 = 0;
    uint16_t value4 = 0;

    void read(NetPackage* package) override;
};

/// Something that the hero needs enough of to learn a skill.
struct SkillRequirement {
    std::string label;
    uint8_t current = 0;
    uint8_t needed = 0;
};

/// The description of a skill. Times are in tenths of a second.
struct SkillInfoReponse : Response {
    std::string name;
    std::string description;
    std::array<SkillRequirement, 2> requirements{};
    uint16_t cooldown = 0;
    uint16_t castTime = 0;
    uint16_t channelTime = 0;
    uint8_t count = 0;
    uint8_t kind = 0;
    std::array<uint8_t, 2> costs{};
    uint8_t value10 = 0;
    std::array<std::vector<std::string>, 3> lines{};
    uint8_t value12 = 0;
    uint8_t level = 0;
    uint8_t highestLevel = 0;
    bool active = false;
    uint16_t extra = 0;  ///< not sent
    uint32_t value16 = 0;
    uint16_t value17 = 0;
    uint8_t value18 = 0;
    uint32_t soulValue = 0;  ///< only in the soul tree form

    void read(NetPackage* package) override;
    /// The shorter form for a node of the soul tree.
    void soulTreeRead(NetPackage* package);
};

/// A soul skill in the soul pack.
struct SoulSkillData {
    uint32_t id = 0;
    uint16_t value2 = 0;
    uint16_t value3 = 0;

    void read(NetPackage* package);
};

/// The soul pack.
struct SoulSkillListResponse : Response {
    int32_t emptySlots = 0;
    int32_t lockedSlots = 0;
    std::vector<SoulSkillData> skills;

    static constexpr uint16_t kType = 0x3351;

    SoulSkillListResponse() : Response(kType) {}
    void read(NetPackage* package) override;
};

/// A node of the soul tree.
struct SoulSkillTreeData {
    uint8_t value1 = 0;
    uint8_t value2 = 0;
    uint32_t id = 0;
    std::string name;
    uint16_t value5 = 0;
    uint8_t value6 = 0;
    uint8_t value7 = 0;
    uint32_t value8 = 0;
    bool flag9 = false;

    void read(NetPackage* package);
};

/// The soul tree.
struct SoulSkillResponse : Response {
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    int32_t value3 = 0;  ///< one more than was sent
    int32_t value4 = 0;
    std::vector<SoulSkillTreeData> nodes;

    void read(NetPackage* package) override;
};

}  // namespace velora
