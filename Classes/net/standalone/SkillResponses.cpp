/*
 * Reads the skill list, the description of a skill, the soul pack and the soul tree. Lists are
 * nested, with runes inside skills, and each entry takes its fields from the shared package in
 * wire order. A skill description has two layouts that fill the same object, so the caller must
 * choose between read and soulTreeRead.
 */
#include "Classes/net/standalone/SkillResponses.h"

#include "platform/engine/base/Log.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

void SkillListRune::read(NetPackage* package) {
    value1 = package->popAnByte();
    value2 = package->popAnByte();
    id = package->popU32();
    name = package->popString();
    value5 = package->popU16();
    package->popEach(bytes);
    value7 = package->popU32();
    value8 = package->popAnByte();
}

void SkillListEntry::read(NetPackage* package) {
    value1 = package->popAnByte();
    name = package->popString();
    value3 = package->popU16();
    value4 = package->popAnByte();
    value5 = package->popAnByte();
    package->popList<uint8_t>(runes);
}

void SkillListReponse::read(NetPackage* package) {
    value1 = package->popU16();
    package->popList<uint8_t>(skills);
    value3 = package->popU16();
    value4 = package->popU16();
}

void SkillInfoReponse::read(NetPackage* package) {
    name = package->popString();
    engine::log("name: %s", name.c_str());
    description = package->popString();
    requirements[0].label = package->popString();
    requirements[0].current = package->popAnByte();
    requirements[0].needed = package->popAnByte();
    requirements[1].label = package->popString();
    requirements[1].current = package->popAnByte();
    requirements[1].needed = package->popAnByte();
    cooldown = package->popU16();
    castTime = package->popU16();
    channelTime = package->popU16();
    count = package->popAnByte();
    kind = package->popAnByte();
    package->popEach(costs);
    value10 = package->popAnByte();
    // There is no count for the lists themselves: three are read each time, and an empty one still
    // takes up its own count in the package.
    for (auto& list : lines) {
        package->popList<uint16_t>(list);
    }
    value12 = package->popAnByte();
    level = package->popAnByte();
    highestLevel = package->popAnByte();
    active = package->popFlag();
    value16 = package->popU32();
    value17 = package->popU16();
    value18 = package->popAnByte();
}

// The second requirement comes without a label here. That label, the times, costs, lines and
// levels are not touched, so an object that was filled by read before keeps its old ones.
void SkillInfoReponse::soulTreeRead(NetPackage* package) {
    name = package->popString();
    description = package->popString();
    requirements[0].label = package->popString();
    requirements[0].current = package->popAnByte();
    requirements[0].needed = package->popAnByte();
    requirements[1].current = package->popAnByte();
    requirements[1].needed = package->popAnByte();
    value16 = package->popU32();
    value17 = package->popU16();
    value18 = package->popAnByte();
    soulValue = package->popU32();
}

void SoulSkillData::read(NetPackage* package) {
    id = package->popU32();
    value2 = package->popU16();
    value3 = package->popU16();
}

void SoulSkillListResponse::read(NetPackage* package) {
    // Neither count is stored, only what follows from them. With 5 unlocked, 8 in total and 3
    // skills listed, emptySlots is 2 and lockedSlots is 3. The list has to be read before the
    // first difference is taken, because its size is part of it.
    const uint32_t unlocked = package->popU32();
    const uint32_t total = package->popU32();
    package->popList<uint32_t>(skills);
    // Differences of two counts from the wire, held where an int32 ends.
    emptySlots = vl::clampTo<int32_t>(int64_t{unlocked} - std::ssize(skills));
    // Widening to 64 bits first keeps the subtraction signed: a total of 5 with 8 unlocked gives
    // -3 instead of wrapping to a huge number.
    lockedSlots = vl::clampTo<int32_t>(int64_t{total} - unlocked);
}

void SoulSkillTreeData::read(NetPackage* package) {
    value1 = package->popAnByte();
    value2 = package->popAnByte();
    id = package->popU32();
    name = package->popString();
    value5 = package->popU16();
    value6 = package->popAnByte();
    value7 = package->popAnByte();
    value8 = package->popU32();
    flag9 = package->popFlag();
}

void SoulSkillResponse::read(NetPackage* package) {
    value1 = package->popU32();
    value2 = package->popU32();
    // The sum is an int, and the field is wider than the byte sent, so 0 becomes 1 and 255 becomes
    // 256 without wrapping.
    value3 = package->popAnByte() + 1;
    value4 = package->popAnByte() + 1;
    package->popList<uint32_t>(nodes);
}

}  // namespace velora
