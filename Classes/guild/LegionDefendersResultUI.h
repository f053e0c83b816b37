#pragma once

#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/GuildBattleResultMessages.h"

namespace velora {

/// How the defence of a fortress ended: after the effect of a win or a loss, the guild's flag, a sentence naming both
/// guilds, what the player earned, and the battle's goals sliding in one after another. Closing it leaves the battle.
class LegionDefendersResultUI : public MenuController, public PlayEffectListener {
public:
    enum Stage { kRevealing = 0, kComplete = 1, kFinished = 3 };

    /// The caller adds it to the game scene.
    static LegionDefendersResultUI* createLegionDefendersResultUI(LegionBattleResultNetMsg* message);

    const std::vector<LegionBattleResultTargetData>& getTargetData() const { return message_->getTargetData(); }
    int getStage() const { return stage_; }

    void PlayEffectFinish(PlayEffectData*) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Its close, shown once every goal is in, takes the player out of the battle.
    bool leavesOnlyByItsControls() const override { return true; }

private:
    bool init(LegionBattleResultNetMsg* message);
    void buildContent();
    void revealTargets();
    void showRank();

    engine::Ref<LegionBattleResultNetMsg> message_;
    int stage_ = kRevealing;
    float rowOriginY_ = 0;
    float rowHeight_ = 0;
};

}  // namespace velora
