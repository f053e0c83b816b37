#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/support/game/Wire.h"

// The replies of the mount feature, as the server writes them.
namespace rig::mounts {

inline Wire skin(uint32_t id, const char* name, uint8_t quality, bool inUse, bool owned) {
    return Wire().u32(id).u32(0).str(name).u32(4800 + id).u32(id).u32(4).u8(quality).u8(inUse).u32(10).u8(owned);
}

inline Wire mountData(const std::vector<Wire>& skins, uint32_t power = 920) {
    Wire body = Wire().u32(0).u32(power).u8(0).u32(22).u32(24).u32(20).u32(26).u32(skins.size());
    for (const Wire& entry : skins) {
        body.add(entry);
    }
    return body.u8(0);
}

inline Wire mountData(std::initializer_list<Wire> skins, uint32_t power = 920) {
    return mountData(std::vector<Wire>(skins), power);
}

/// The four trained rows of ids 0 to 3.
inline Wire trained(std::vector<uint32_t> values, uint32_t highest, bool maxQuality = false) {
    Wire body = Wire().u8(values.size());
    for (size_t row = 0; row < values.size(); ++row) {
        body.u32(row).u32(values[row]);
    }
    return body.u32(highest).u16(10).u8(1).u16(0).u8(0).u32(20).u8(maxQuality).u32(10).u32(0);
}

/// A training's result for some of the rows: id, value and whether the gain was critical.
struct Row {
    uint32_t id;
    uint32_t value;
    bool critical = false;
};
inline Wire trainingResult(std::initializer_list<Row> rows, uint32_t power = 1000) {
    Wire body = Wire().u8(rows.size());
    for (const Row& row : rows) {
        body.u32(row.id).u32(row.value).u8(row.critical);
    }
    return body.u32(power).u8(1).u8(0).u32(20).u8(0).u32(9).u32(0).u8(0);
}

inline Wire side(uint32_t id, const char* name, uint32_t highest) {
    return Wire().u32(id).u32(0).str(name).u32(4800 + id).u32(id).u32(highest);
}

/// Held and needed counts of each material.
inline Wire advanceInfo(std::initializer_list<std::pair<uint32_t, uint32_t>> materials, bool maxQuality = false) {
    Wire body = side(1, "Beetle", 30).add(side(2, "Fire Beetle", 50)).u8(materials.size());
    uint32_t item = 2901;
    for (const auto& [held, needed] : materials) {
        body.u32(item++).str("Shell").u8(2).u32(256).u32(held).u32(needed);
    }
    return body.u8(maxQuality).u32(20).u32(20).u32(20).u32(20);
}

/// Attributes of the re-roll at positions 1, 2 ...: their qualities.
inline Wire rerollInfo(std::initializer_list<uint8_t> qualities) {
    Wire body = Wire().u32(qualities.size());
    uint8_t pos = 1;
    for (const uint8_t quality : qualities) {
        body.u8(pos++).u32(7).u32(12).u8(quality).u32(5).u32(20);
    }
    return body.u8(1).u32(2903).u16(70).u32(1).u16(3);
}

}  // namespace rig::mounts
