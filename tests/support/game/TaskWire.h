#pragma once

#include <string>
#include <vector>

#include "tests/support/game/Wire.h"

namespace rig {

/// A task as the server sends it; by default accepted, under way and without a walk.
struct WireTask {
    uint32_t id = 1;
    uint8_t accept = 1;
    uint8_t kind = 1;
    uint8_t sortOrder = 0;
    uint8_t state = 1;  ///< 0 with the targets met
    std::string name = "Wolves";
    std::string completeStory = {};
    Wire walk = Wire().u8(0);
    Wire screen = Wire().u16(0);
    uint32_t helpId = 0;
    uint8_t popMode = 2;
    uint8_t npcAction = 0;  ///< 1 opens the NPC's menu on arrival

    static Wire walkTo(uint32_t mapId, uint8_t x, uint8_t y, uint32_t templateId = 0) {
        return Wire().u8(1).u32(mapId).u8(0).str("").u8(1).u8(x).u8(y).u32(templateId);
    }

    Wire wire() const {
        Wire body = Wire().u32(id).u8(accept).u8(kind).u8(sortOrder).u8(state).str(name).str("").str(completeStory);
        body.u8(1).str("Slay 3 wolves").u8(0).u8(0).u8(npcAction).add(walk).add(screen);
        if (kind == 7) {
            body.u8(2).u8(0);
        }
        return body.u32(helpId).u8(popMode).u16(1).u8(0);
    }
};

/// The task list, 0x271B.
inline Wire taskList(const std::vector<WireTask>& tasks) {
    Wire body = Wire().u16(tasks.size());
    for (const WireTask& task : tasks) {
        body.add(task.wire());
    }
    return body;
}

}  // namespace rig
