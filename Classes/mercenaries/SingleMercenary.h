#pragma once

#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/units/kinds/MercenaryUnit.h"

namespace velora {

/// A mercenary of a story, which exists only on this device: it reports nothing, and its attacks are worked out here.
class SingleMercenary : public MercenaryUnit {
public:
    /// The kind that stands for the player's battle mercenary; any other is a model.
    static constexpr int kOwnMercenary = -1;

    static SingleMercenary* initSingleMercenary() { return engine::create<SingleMercenary>(); }

    SingleMercenary() { singleFlag_ = true; }
    void initData(int kind, int tileX, int tileY, int direction);
    /// After the battle stance has been played once, the unit keeps to it.
    void playActionByActId(int action);
    virtual std::string getDataProName() const { return proName_; }
    virtual void setDataProName(std::string name) { proName_ = std::move(name); }

    void toWait() override;
    bool forceWait() override;
    void countBattle(float dt) override;
    void processSendPos() override;
    void processSendSkill() override;

private:
    void dressAs(const MercenaryInfo& record);
    void dressAsModel(int model);
    void playBirth();
    bool takeStance();

    std::string proName_;
    bool holdsStance_ = false;
};

}  // namespace velora
