#pragma once

#include "Classes/app/NotificationMsg.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/motion/MoveReport.h"

namespace velora {

class MercenarySprite;

/// One of the hero's mercenaries has fallen.
class NotificationMercenaryDead : public TypedNotification<NotificationMercenaryDead, 35> {};

/// A companion that fights beside its owner. The hero's own are steered by their AI on this client, and report their
/// moves and attacks to the server.
class MercenaryUnit : public UnitSprite {
public:
    static constexpr int kDeathNoticeTag = 119;

    static MercenaryUnit* initMercenary() { return engine::create<MercenaryUnit>(); }
    bool init() override;
    void update(float dt) override;
    int loadSprite() override;

    MercenarySprite* getMercenaryrSprite() const { return mercenarySprite_; }
    uint32_t getModeId() const { return modeId_; }
    void setModeId(uint32_t id) { modeId_ = id; }
    /// The id of its record, which is not the unit's.
    uint64_t getMercenaryId() const { return mercenaryId_; }
    void setMercenaryId(uint64_t id) { mercenaryId_ = id; }
    std::string getMercenaryIdtoStr() const { return std::to_string(mercenaryId_); }
    uint8_t getAttackMode() const { return attackMode_; }
    void setAttackMode(uint8_t mode) { attackMode_ = mode; }
    uint32_t getExp() const { return exp_; }
    void setExp(uint32_t exp) { exp_ = exp; }
    uint32_t getExpMax() const { return expMax_; }
    void setExpMax(uint32_t exp) { expMax_ = exp; }
    /// The owner's role id.
    uint32_t getMasterId() const { return masterId_; }
    void setMasterId(uint32_t roleId) { masterId_ = roleId; }
    uint32_t getHeadId() const { return headId_; }
    void setHeadId(uint32_t id) { headId_ = id; }
    bool isMyMercenary() const;

    /// The world calls this after each step.
    void move(float dt);
    void changeDir(uint16_t direction);
    void toWait() override;
    virtual void processSendPos();

    uint8_t doSkillFast(SkillFast* skill) override;
    void processSendSkill() override;
    void toDeath() override;

    void setShowName(bool show) override;
    void setSelectedEffect(bool on) override;

    /// What the server last heard of its moves, and what has changed since.
    const MoveReport& getMoveReport() const { return report_; }

protected:
    MoveReport& moveReport() { return report_; }

private:
    void preSendPos(int8_t state);
    bool checkSend() const { return report_.stateChanged || report_.positionChanged; }
    void sendMove(int8_t state) const;
    void leaveIceTrail();
    void showDeathNotice();
    void showNamePlate();

    MercenarySprite* mercenarySprite_ = nullptr;
    uint32_t modeId_ = 0;
    uint64_t mercenaryId_ = 0;
    uint8_t attackMode_ = 0;
    uint32_t exp_ = 0;
    uint32_t expMax_ = 0;
    uint32_t masterId_ = 0;
    uint32_t headId_ = 0;
    bool showName_ = false;
    MoveReport report_;
    int trailCounter_ = 100;  ///< ticks since the last mark of the ice trail
    engine::Point trailPoint_;
};

}  // namespace velora
