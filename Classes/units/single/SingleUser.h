#pragma once

#include "Classes/player/hero/User.h"

namespace vl {
class XMLNode;
}

namespace velora {

class SSkill;
struct SingleAttribute;

/// The hero while combat is simulated on the device. In a story it cannot die and reports nothing; with low
/// synchronisation it reports its position and its death.
class SingleUser : public User {
public:
    static SingleUser* initSingleUser() { return engine::create<SingleUser>(); }
    SingleUser();

    /// Makes it a story's hero.
    void setSingleData();
    void setLowSynchroData(const SingleAttribute* record);
    /// Whether the server follows this world only through what the client reports: moves and deaths.
    bool isLowSynchro() const { return lowSynchro_; }

    /// The first shortcut slot that holds the skill, or -1.
    int getSkillFastIndex(int skillId) const;
    SkillFast* getSkillFast(int skillId) const override;
    void addSkill(Fast* fast, uint8_t slot) { setFast(fast, slot); }
    /// A story's skill, through the slot that the local skill server keeps for it; nothing without that server.
    void addSkill(SSkill* skill, uint8_t slot);
    GameResult isUsable(const SkillFast* skill) const override;
    void cancelSkill() override;
    bool aiDamageChange(const DamagedData& damage) override;

    void processSync() override { processSendSkill(); }
    void processSendPos() override;
    void processSendSkill() override;

    /// Holds it in its battle pose until told otherwise.
    void focusChangToBattleWait(bool on);
    bool forceWait() override;

    // Old story scripts still call these.
    void powerChange(int) {}
    void checkNewPlayHelper(int) {}
    void addSkillCfg(vl::XMLNode*, int) {}
    void addSkillCfg(int, int, int) {}

protected:
    void countBattle(float dt) override;

private:
    bool lowSynchro_ = false;
    bool battleWaitFocus_ = false;
};

}  // namespace velora
