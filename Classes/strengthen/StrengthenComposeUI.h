#pragma once

#include <optional>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/PacksackFilter.h"
#include "Classes/strengthen/StrengthenCommonPackDec.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

/// The compose tab, where gems are made into better ones. A single step is played out on a copy of the bag without
/// waiting for the server; the real bag is frozen meanwhile, and fetched again when the tab is left.
class StrengthenComposeUI : public MenuController, public PacksackDelegate, public ui::UEDecodeListener {
public:
    static StrengthenComposeUI* create() { return engine::create<StrengthenComposeUI>(); }

    ~StrengthenComposeUI() override;
    bool init() override;
    void setVisible(bool visible) override;

    /// Shows what that gem makes, and at what price.
    void itemSelected(uint32_t templateId);
    bool selectFirstGemItem();
    void reSelectItem();
    engine::Node* getPlayerHelpNode(const std::string& name) override;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void didItemShowTouched(Packsack* grid, ItemShow* cell, ItemDataAndItemDetail* entry) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

private:
    /// Starts again from the player's bag and coins.
    void takeStock();
    void showRecipe();
    /// The group of the single step's button, and the fast button. Their tags say what is short.
    engine::Node* onceGroup() const;
    engine::Node* fastButton() const;
    static void offerSupply(int shortage);
    void composeOnce();
    /// Plays one step out. False if there is no room for its product.
    bool changeSelect();
    void addProduct();

    StrengthenCommonPackDec gemSource_;
    engine::Ref<PacksackFilterVertical> grid_;
    engine::Ref<PropItemData> gem_;
    std::optional<GemItem> recipe_;
    int64_t money_ = 0;
    /// The stacks that exist only in the copy.
    uint16_t predictedStacks_ = 0;
    bool composed_ = false;
};

}  // namespace velora
