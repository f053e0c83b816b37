#pragma once

#include "Classes/units/UnitSprite.h"

namespace velora {

class PetSprite;

/// A pet that follows its owner. It has no shadow and cannot be tapped.
class Pet : public UnitSprite {
public:
    static Pet* initPet() { return engine::create<Pet>(); }
    bool init() override;
    void update(float dt) override;
    int loadSprite() override;

    PetSprite* getPetSprite() const { return petSprite_; }
    uint32_t getModeId() const { return modeId_; }
    void setModeId(uint32_t id) { modeId_ = id; }
    /// Whether it stays hidden when it has loaded.
    bool getNeedHidePet() const { return needHidePet_; }
    void setNeedHidePet(bool hide) { needHidePet_ = hide; }
    /// Whether it is the hero's.
    bool isMine() const { return mine_; }
    void setMine(bool mine) { mine_ = mine; }
    void setOffPosionY(int y);

    void setShowName(bool show) override;
    void setSelectedEffect(bool on) override;

private:
    PetSprite* petSprite_ = nullptr;
    uint32_t modeId_ = 0;
    bool needHidePet_ = false;
    bool mine_ = false;
};

}  // namespace velora
