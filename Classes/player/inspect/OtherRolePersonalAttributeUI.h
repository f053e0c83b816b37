/*
 * Opens the attribute window on an inspected player's record and adds the two recovery figures
 * that its getAttr_ getters lack.
 */
#pragma once

#include "Classes/player/attributes/AttributeDetailUI.h"
#include "Classes/player/inspect/OtherRoleRecords.h"

namespace velora {

/// The attribute tabs of another player, in which no element is highlighted.
class OtherRolePersonalAttributeUI : public AttributeDetailUI {
public:
    static OtherRolePersonalAttributeUI* createAttributeDetailUI(engine::Point worldPos, OtherRolePersionInfo* source) {
        return openAs<OtherRolePersonalAttributeUI>(worldPos, source);
    }

protected:
    ShownAttributes shownAttributes() const override {
        // The cast holds because createAttributeDetailUI accepts no other kind of source.
        auto* role = static_cast<OtherRolePersionInfo*>(attrSource_.get());
        return role ? ShownAttributes{role, role->getRoleHpRecovery(), role->getRolePowerRecovery()}
                    : ShownAttributes{};
    }
};

}  // namespace velora
