#pragma once

#include <map>
#include <string>

#include "Classes/items/PacksackFilter.h"
#include "Classes/strengthen/StrengthenCommonPackDec.h"
#include "Classes/strengthen/StrengthenFun.h"

namespace velora {

/// The inlay tab: a piece's holes and what their gems give. An open hole leads to the gems that fit it.
class StrengthenMount : public StrengthenFun,
                        public ui::ActionListener,
                        public ui::UECompTouchListener,
                        public PacksackDelegate {
public:
    using StrengthenFun::StrengthenFun;

    void setVisible(bool visible) override;
    /// Fetches the piece and its holes again.
    void refreshCurSelectItem();
    void unmountCurrentAllGem();
    void setGemBagVisible(bool visible);
    /// Null unless that piece's holes have been asked for.
    StrengEquipMountInfoNetMsg* getMountInfo(uint64_t itemId) const;
    engine::Node* getGemItemPlayerHelpNode(const std::string& name) const;

    void onTouched(vl_uiedit::UEComponent* component) override;
    void onReceived(NormalNetMsg* message) override;
    /// From a hole that holds a gem.
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    // From the gem bag.
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    void didItemShowTouched(Packsack* grid, ItemShow* cell, ItemDataAndItemDetail* entry) override;

private:
    void showItem() override;
    bool checkDataReadyNow();
    void showHoles();
    void showGemTotals() const;

    void chooseHole(int index);
    /// Without sub types it lists every gem.
    void openGemBag(const Pack::SubTypes* fitting);
    void moveGemBagTo(int holeIndex) const;

    StrengthenCommonPackDec gemSource_;
    engine::Weak<ui::UESurfaceNode> gemBag_;
    engine::Ref<PacksackFilterVertical> gemGrid_;
    /// Where the layout has the gem bag, which is under the second hole.
    float gemBagHomeX_ = 0;
    /// By the piece's instance id.
    std::map<uint64_t, engine::Ref<StrengEquipMountInfoNetMsg>> holes_;
    engine::Ref<StrengHoleAndGemConfigNetMsg> fits_;
};

}  // namespace velora
