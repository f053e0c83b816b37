#pragma once

#include <string>
#include <utility>

#include "Classes/units/Unit.h"

namespace velora {

/// A thing on the map that the hero gathers or uses: a herb, a chest, a switch. It is hidden while it is used up.
class InteractMetiral : public Unit {
public:
    enum Action : int16_t { kIdle = 0, kSecondIdle = 1, kBeingUsed = 2, kUsed = 3, kReset = 4 };

    static InteractMetiral* initInteractMetiral() { return engine::create<InteractMetiral>(); }
    bool init() override;
    void update(float dt) override;

    void setShow(uint16_t showId);
    uint32_t getModeId() const { return modeId_; }
    void setModeId(uint32_t id) { modeId_ = id; }
    const std::string& getInteractName() const { return interactName_; }
    void setInteractName(std::string name) { interactName_ = std::move(name); }
    /// The caption of the gather bar.
    const std::string& getInteractDis() const { return interactDis_; }
    void setInteractDis(std::string caption) { interactDis_ = std::move(caption); }
    /// How many seconds the gathering takes.
    float getInteractTime() const { return interactTime_; }
    void setInteractTime(float seconds) { interactTime_ = seconds; }

    /// Whether it can be used now.
    bool isInteract() const { return interact_; }
    void setInteract(bool usable);
    /// Used up for that many seconds.
    void setHide(int16_t seconds);

    void setAction(int action);
    void doInteract() { setAction(kBeingUsed); }
    void doAfterInteract() { setAction(kUsed); }
    void resetMatirial() { setAction(kReset); }

    void setShowName(bool show) override;
    void setSelectedEffect(bool on) override;

private:
    void animate();

    int16_t action_ = kIdle;
    bool interact_ = true;
    float interactTime_ = 0;
    std::string interactDis_;
    std::string interactName_;
    uint32_t modeId_ = 0;
    float hideTimer_ = 0;
};

}  // namespace velora
