#include "Classes/player/records/InfoQueue.h"

#include "Classes/net/world/UnitTemplates.h"

namespace velora {

template <>
std::array<std::optional<uint64_t>, 1> InfoKeys<MonsterInfo>::of(const MonsterInfo& record) {
    return {record.getTemplateId()};
}

template <>
std::array<std::optional<uint64_t>, 1> InfoKeys<NpcInfo>::of(const NpcInfo& record) {
    return {record.getTemplateId()};
}

template <>
std::array<std::optional<uint64_t>, 1> InfoKeys<MercenaryShowInfo>::of(const MercenaryShowInfo& record) {
    return {record.getMercenaryId()};
}

std::array<std::optional<uint64_t>, 2> InfoKeys<PlayerInfo>::of(const PlayerInfo& record) {
    // A unit id of 0 is no unit's: no search finds a record by it.
    return {record.getRoleId(), record.getUnitId() == 0 ? std::nullopt : std::optional<uint64_t>(record.getUnitId())};
}

}  // namespace velora
