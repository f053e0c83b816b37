/*
 * Declares the page for another player's mercenary and the attribute popup opened from it. The
 * page holds the record and the equipment of the latest successful reply, and is the delegate and
 * data source of the grid it builds from them.
 */
#pragma once

#include "Classes/items/Packsack.h"
#include "Classes/player/attributes/AttributeDetailUI.h"
#include "Classes/player/inspect/OtherRolePage.h"
#include "Classes/player/inspect/OtherRoleRecords.h"

namespace velora {

/// Another player's battle mercenary, with what it wears.
class OtherRoleMercenaryUI : public OtherRolePage, public PacksackDelegate, public PacksackCommonDataSource {
public:
    static OtherRoleMercenaryUI* create(uint32_t roleId) { return engine::create<OtherRoleMercenaryUI>(roleId); }

    using OtherRolePage::init;
    bool init(uint32_t roleId);
    // Null until a reply has been stored; updateUI draws nothing in that state.
    OtherRoleMercenaryInfo* getOrMercenaryInfo() const { return info_; }
    void setOrMercenaryInfo(OtherRoleMercenaryInfo* info) { info_ = info; }
    Pack* getMercenaryPackEquip() const { return equipment_; }
    void setMercenaryPackEquip(Pack* equipment) { equipment_ = equipment; }

    void refreshUIData() override;
    void updateUI();
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) override;

private:
    void showFigure() const;

    engine::Ref<OtherRoleMercenaryInfo> info_;
    engine::Ref<Pack> equipment_;
    // Built anew by each updateUI that has a record, and given the page itself as data source and
    // delegate.
    engine::Ref<Packsack> grid_;
};

/// The attribute tabs of another player's mercenary, in which no element is highlighted.
class OtherRoleMercenaryAttrUI : public AttributeDetailUI {
public:
    // Takes the exact record type because shownAttributes casts the kept source back to it without
    // a check.
    static OtherRoleMercenaryAttrUI* createAttributeDetailUI(engine::Point worldPos, OtherRoleMercenaryInfo* source) {
        return openAs<OtherRoleMercenaryAttrUI>(worldPos, source);
    }

protected:
    ShownAttributes shownAttributes() const override;
};

}  // namespace velora
