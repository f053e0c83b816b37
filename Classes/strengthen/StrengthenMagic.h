#pragma once

#include "Classes/strengthen/StrengthenFun.h"

namespace velora {

/// The enchant tab: a piece's enchantment and stars, and the way to the two windows that change them.
class StrengthenMagic : public StrengthenFun {
public:
    using StrengthenFun::StrengthenFun;

    void setVisible(bool visible) override;
    /// Has those windows hold their prices against what the player has now.
    void updateRoleBag() const;

    void onTouched(vl_uiedit::UEComponent* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void showItem() override;
    void drawNoMagicContent() const;
    void drawMagicContent(float y) const;
};

}  // namespace velora
