/*
 * Declares a page that keeps one pet's record and draws itself from it when a reply brings a new
 * one.
 */
#pragma once

#include "Classes/player/inspect/OtherRolePage.h"
#include "Classes/player/inspect/OtherRoleRecords.h"

namespace velora {

/// Another player's pet, as a figure and as a card.
class OtherRoleSpriteUI : public OtherRolePage {
public:
    static OtherRoleSpriteUI* create(uint32_t roleId) { return engine::create<OtherRoleSpriteUI>(roleId); }
    bool init(uint32_t roleId);

    OtherRoleSpriteInfo* getSpriteInfo() const { return spriteInfo_; }
    // Only stores the record; updateUI() must follow for it to be seen.
    void setSpriteInfo(OtherRoleSpriteInfo* info) { spriteInfo_ = info; }

    void refreshUIData() override;
    void updateUI();
    void onReceived(NormalNetMsg* message) override;

private:
    // Null until a record is set, and updateUI() draws nothing while it is.
    engine::Ref<OtherRoleSpriteInfo> spriteInfo_;
};

}  // namespace velora
