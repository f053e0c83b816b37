#pragma once

#include "Classes/units/kinds/Player.h"

namespace velora {

/// A player-shaped unit that a story places in the world: fixed battle values, its own sprite AI, and skill uses that
/// go to the local battle executor in place of the network.
class SingleAPCPlayer : public Player {
public:
    static SingleAPCPlayer* initSingleAPCPlayer() { return engine::create<SingleAPCPlayer>(); }
    SingleAPCPlayer();

    /// Stands it on the centre of the tile, facing `direction`, with the values of a story's companion.
    void initData(int profession, int gender, int tileX, int tileY, char direction);
    void update(float dt) override;
    void processSendSkill() override;
    uint8_t doSkillFast(SkillFast* skill) override;
};

}  // namespace velora
