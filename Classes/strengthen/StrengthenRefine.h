#pragma once

#include <optional>
#include <string>

#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/strengthen/StrengthenFun.h"

namespace engine {
class Node;
}

namespace velora {

class StrengRefineInfoNetMsg;

/// The refine tab: what the next level gives and costs. While it shows, the player's bag is frozen, and the price of
/// each attempt is taken off ahead of the server.
class StrengthenRefine : public StrengthenFun, public VLMessageListener {
public:
    /// Null while there is none.
    static StrengthenRefine* getInstance();
    /// Marks the detail of a worn piece as stale.
    static void revertIfRefineError(uint64_t roleId, uint16_t slot);

    explicit StrengthenRefine(ui::UESurfaceNode* surface);
    ~StrengthenRefine() override;

    void setVisible(bool visible) override;
    void itemSelectUpdate() override;
    /// Takes the player's materials and coins as they are now.
    void updateBagPack();
    /// From the world, which hears the result of a single attempt.
    void noticeRefineResult(bool success);
    /// The toggle of the role's entry whose tag is `name`.
    engine::Node* getPlayerHelpNode(const std::string& name) const;

    void onTouched(vl_uiedit::UEComponent* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    void showItem() override { show(false); }
    void show(bool acceptsStale);
    bool checkDataReadyNow(bool acceptsStale);
    /// False if the table lacks the levels that are needed.
    bool showAttributes(const StrengRefineInfoNetMsg& info, bool atTop, float y);
    void showCost(bool capped, bool allowsQuick);
    /// The group of the single attempt's button, and the quick button. Their tags say what a touch does, and their
    /// user data is the price shown.
    engine::Node* onceGroup() const;
    engine::Node* quickButton() const;

    /// Whether the attempt may be sent, by the tag of its button. If not, the player is told or shown why.
    bool allows(int state) const;
    bool lessCoinCheck(const StrengCostMaterial* cost) const;
    static void lessMaterialLogic();
    void refineOnce();
    void refineQuickly();
    /// Thaws the bag, and fetches it if it has missed a change.
    static void releaseBag();

    engine::Ref<Pack> bagCopy_;
    int64_t money_ = 0;
    /// The price shown, which the buttons carry. A copy: the cache may replace its table.
    std::optional<StrengCostMaterial> cost_;
    /// The piece of the attempt that is under way.
    engine::Weak<ItemDataAndItemDetail> refining_;
};

}  // namespace velora
