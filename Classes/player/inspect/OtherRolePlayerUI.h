/*
 * Declares the page for an inspected player and holds the records it draws from. The page receives
 * the server's reply, serves the item grid as delegate and data source, and takes the callbacks of
 * the grid's slide. The setters only store, so updateUI has to follow them before a change is
 * seen.
 */
#pragma once

#include "Classes/items/Packsack.h"
#include "Classes/player/inspect/OtherRoleMessages.h"
#include "Classes/player/inspect/OtherRolePage.h"

namespace velora {

/// Another player's figure and attributes, with a grid that slides between its equipment and its fashion.
class OtherRolePlayerUI : public OtherRolePage, public PacksackDelegate, public PacksackCommonDataSource {
public:
    static OtherRolePlayerUI* create(uint32_t roleId) { return engine::create<OtherRolePlayerUI>(roleId); }
    bool init(uint32_t roleId);

    OtherRolePersionInfo* getPersionInfo() const { return persionInfo_; }
    // The member is a Ref, so the page shares ownership of the record, while the getter lends a
    // plain pointer.
    void setPersionInfo(OtherRolePersionInfo* info) { persionInfo_ = info; }
    Pack* getPersionPackEquip() const { return persionPackEquip_; }
    void setPersionPackEquip(Pack* pack) { persionPackEquip_ = pack; }
    Pack* getPersionFashionEquip() const { return persionFashionEquip_; }
    void setPersionFashionEquip(Pack* pack) { persionFashionEquip_ = pack; }
    const OtherRoleEquipAnims& getPersionEquipAnim() const { return persionEquipAnim_; }
    void setPersionEquipAnim(OtherRoleEquipAnims looks) { persionEquipAnim_ = std::move(looks); }

    void refreshUIData() override;
    void updateUI();
    void changeBagEffect();

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    using PacksackDelegate::didItemShowTouched;
    void didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) override;
    // The two halves of the grid's slide.
    void appearDone(UIAppear*) override;
    // Ends the slide that changeBagEffect began by disabling the tabs.
    void uiRemoved(UIAppear*) override { enableTabs(true); }

private:
    void showFigure() const;
    void showTitle() const;
    void showRanks() const;
    void showGrid();
    void enableTabs(bool enable) const;

    engine::Ref<OtherRolePersionInfo> persionInfo_;
    engine::Ref<Pack> persionPackEquip_;
    engine::Ref<Pack> persionFashionEquip_;
    OtherRoleEquipAnims persionEquipAnim_;
    engine::Ref<Packsack> equipPacksack_;
    // Made by changeBagEffect and run backwards by appearDone.
    engine::Ref<UIAppear> bagMoveAppear_;
    // True while the grid holds the fashion pack; showGrid sets it back to false.
    bool fashionShown_ = false;
};

}  // namespace velora
