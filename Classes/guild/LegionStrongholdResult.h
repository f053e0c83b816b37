#pragma once

#include <vector>

#include "Classes/gameui/hud/EffectManage.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/records/GuildBattleResultMessages.h"

namespace velora {

/// The end of a stronghold battle: after the effect of a win or a loss, the guilds of the final list slide in one by
/// one, the grade zooms in and the screen shakes. Touching it hurries each stage; "close", or two minutes, asks the
/// server to take the player off the map, and its answer closes the screen.
class LegionStrongholdResultBase : public MenuController, public PlayEffectListener {
public:
    enum Stage { kRevealing = 0, kZooming = 1, kShaken = 2, kFinished = 3 };

    int getStage() const { return stage_; }
    const LegionStrongholdResultData& getData() const { return data_; }
    /// The frame of the grade of a rank level.
    static uint16_t getLvString(uint8_t rankLevel);

    void PlayEffectFinish(PlayEffectData* effect) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Its close asks to leave the stronghold's map, and the server's answer closes it.
    bool leavesOnlyByItsControls() const override { return true; }
    void onReceived(NormalNetMsg* message) override;
    /// Asks to leave the stronghold's map.
    void requestData();
    void autoColseTimer(float);

protected:
    bool init(const LegionStrongholdResultData& data, uint8_t win);
    /// Fills the screen's own part.
    virtual void updateShow() = 0;
    void showReward(uint32_t reward);
    void refreshRank(const LegionStrongholdResultRankData& rank);

    LegionStrongholdResultData data_;

private:
    void build();
    void addOneItem(const LegionStrongholdResultRankListData& entry, int index, int last);
    void showRank();
    void shakeUI();
    void actionend();

    int stage_ = kRevealing;
    int lastIndex_ = -1;
    float rowOriginY_ = 0;
    float rowHeight_ = 0;
    /// The rank rows by index, so that a long list is laid out at a cost linear in its length.
    std::vector<engine::Weak<vl_uiedit::UEComponent>> rows_;
    engine::Point savedPosition_;
};

/// The final outcome of a stronghold battle.
class LegionStrongholdResult : public LegionStrongholdResultBase {
public:
    static LegionStrongholdResult* create(const LegionStrongholdResultNetMsg& message);

private:
    bool init(const LegionStrongholdResultNetMsg& message) {
        return LegionStrongholdResultBase::init(message.getData(), message.getData().win);
    }
    void updateShow() override;
};

/// The notice that the player's guild scored nothing, which is always a loss.
class LegionStrongholdNotify : public LegionStrongholdResultBase {
public:
    static LegionStrongholdNotify* create(const LegionZeroScoreNotify& message);

private:
    bool init(const LegionZeroScoreNotify& message) { return LegionStrongholdResultBase::init(message.getData(), 0); }
    void updateShow() override;
};

}  // namespace velora
