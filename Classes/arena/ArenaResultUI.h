#pragma once

#include "Classes/arena/ArenaKit.h"
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/gameui/hud/EffectManage.h"

namespace velora {

/// How an arena fight ended: after the effect of a win or a loss, the banner, the opponent, the score and its change
/// and the rank grade appear one by one, the grade changing with a rise or a drop. Then the player leaves the arena
/// or queues again.
class ArenaResultUI : public ArenaQueueWindow, public PlayEffectListener {
public:
    /// Shows nothing until its effect, which starts after two seconds.
    static ArenaResultUI* create();
    ~ArenaResultUI() override;

    bool init() override;
    void appearDone(UIAppear*) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Its close and "Leave" take the player off the arena's map, and it stays until then.
    bool leavesOnlyByItsControls() const override { return true; }
    void PlayEffectFinish(PlayEffectData*) override { init(); }

    const std::string& getRankName() const { return rankName_; }
    void setRankName(const std::string& name) { rankName_ = name; }
    uint8_t getIsRankup() const { return isRankup_; }
    void setIsRankup(uint8_t changed) { isRankup_ = changed; }
    uint32_t getRankPicId() const { return rankPicId_; }
    void setRankPicId(uint32_t frame) { rankPicId_ = frame; }
    uint32_t getLastRankPicId() const { return lastRankPicId_; }
    void setLastRankPicId(uint32_t frame) { lastRankPicId_ = frame; }
    int getBattleScore() const { return battleScore_; }
    void setBattleScore(int score) { battleScore_ = score; }
    /// Above 0 is a win.
    int getScoreValue() const { return scoreValue_; }
    void setScoreValue(int change) { scoreValue_ = change; }
    const std::string& getOpponentPlayerName() const { return opponentPlayerName_; }
    void setOpponentPlayerName(const std::string& name) { opponentPlayerName_ = name; }
    uint64_t getEnemyRoleID() const { return enemyRoleID_; }
    void setEnemyRoleID(uint64_t roleId) { enemyRoleID_ = roleId; }

    /// Whether the touches are served yet.
    bool isReady() const { return ready_; }

private:
    void doWinEffect();
    void updataShow(float);
    void showBanner();
    void showOpponent();
    void showScore();
    void showGrade();
    void rotateCircle(engine::Node* ring);
    void showAnim();
    void riseTo(engine::Node& old);
    void dropTo(engine::Node& old);
    void shock();
    void showResultCB();
    /// Where the old grade leaves to, in its parent's space.
    engine::Point exitPoint(const engine::Node& grade) const;

    void onQueued(PVPRequestToQueueUp& reply) { showWaiting(reply.getAverageWaitTime(), reply.getRemainTime(), 70); }
    NormalNetMsg* quitRequest() const override { return new PVPRequestToQuitQueueUp; }
    int timeOverIcon() const override { return 0; }

    std::string rankName_;
    uint8_t isRankup_ = 0;
    uint32_t rankPicId_ = 0;
    uint32_t lastRankPicId_ = 0;
    int battleScore_ = 0;
    int scoreValue_ = 0;
    std::string opponentPlayerName_;
    uint64_t enemyRoleID_ = 0;
    uint8_t step_ = 0;
    bool ready_ = false;
};

}  // namespace velora
