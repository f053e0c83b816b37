/*
 * Matches a request for an NPC's position to its reply by NPC and map together. The coordinates
 * are 0 until a reply has been read.
 */
#pragma once

#include <cstdint>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks where an NPC stands, for a link in an item's description.
class GetNpcDetialNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5008;
    static constexpr uint16_t kResponse = 0x5009;

    GetNpcDetialNetMsg(uint32_t npcId, uint32_t mapId)
        : NormalNetMsg(kRequest, kResponse), npcId_(npcId), mapId_(mapId) {}

    void write(NetPackage* package) override;
    // NPC 2 on map 5 gives 0x200000005. `answersAbout` has to build its key the same way.
    std::optional<uint64_t> asksAbout() const override { return uint64_t{npcId_} << 32 | mapId_; }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override {
        // Popped in a statement of its own, since the operands of `|` have no fixed order of
        // evaluation.
        const uint64_t npc = reply.popU32();
        return npc << 32 | reply.popU32();
    }
    void read(NetPackage* package) override;

    uint32_t getNpcId() const { return npcId_; }
    uint32_t getMapId() const { return mapId_; }
    uint16_t getX() const { return x_; }
    uint16_t getY() const { return y_; }

private:
    uint32_t npcId_ = 0;
    uint32_t mapId_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
};

}  // namespace velora
