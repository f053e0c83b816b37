#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/PacksackDataSource.h"
#include "Classes/items/records/EquipAttrbute.h"
#include "Classes/player/records/UserDataListeners.h"
#include "Classes/strengthen/records/StrengRequest.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"

namespace engine {
class Sprite;
}

namespace velora {

class ItemDetailTempNetMsg;
class MercenaryInfo;
class NotificationStrengthCornerInfoUpdated;
class Pack;
class RoleShow;
class StrengthEquipCornerInfo;
class StrengthenEvolve;
class StrengthenFun;
class StrengthenMagic;
class StrengthenMount;
class StrengthenRefine;

enum tStrengType : int { kStrengNone = 0, kStrengRefine = 1, kStrengEvolve = 2, kStrengMount = 3, kStrengMagic = 4 };

/// The one window behind the refine, evolve, inlay and enchant tabs. It lists the hero and the mercenaries with what
/// they wear, and hands the chosen piece to the panel of the tab. It also draws items and costs for every strengthening
/// screen, and answers the taps on those.
class StrengthenCommon : public MenuController,
                         public PacksackDelegate,
                         public PacksackDataSource,
                         public ui::ActionListener,
                         public UserUpdateListener,
                         public ui::UEDecodeListener {
public:
    using CostItem = StrengCostMaterial::CostItem;
    /// By kind of attribute.
    using AttrChanges = std::map<uint16_t, int32_t>;

    /// Builds the window if there is none; that one lasts for the frame unless it is given a parent. Null without its
    /// layout.
    static StrengthenCommon* getInstance();

    StrengthenCommon();
    ~StrengthenCommon() override;
    bool init() override;

    void setStrengType(tStrengType type);
    void selectFirstEquipItem();
    void selectEquipItemByPackPos(int slot);
    void itemSelected(ItemDataAndItemDetail* entry);
    /// Anything but the toggle of a mercenary's entry chooses the hero.
    void changeRoleSelect(engine::Node* toggle);

    Packsack* getRolePack() const { return grid_; }
    StrengthenMount* getMountModule() const { return mount_.get(); }
    StrengthenMagic* getMagicModule() const { return magic_.get(); }
    engine::Node* getPlayerHelpNode(const std::string& name) override;

    // The chosen role: StrengthenCommonRoles.cpp

    /// Null stands for the hero.
    void fillRoleInfo(MercenaryInfo* mercenary);
    void updateGS();
    void updateGS(int score);
    void updateMercenaryAvatar();
    void updateMoney(int32_t money) override;
    void updateDiamond(int32_t) override {}
    /// Gives the entry's toggle.
    static ui::UEPToggleButton* addRoleSpriteToCavas(engine::Sprite* portrait, vl_uiedit::UEComponent* entry);

    void updateStrengthCornerInfo(tStrengType type);
    void updateRightCorner();
    static void updateCornerByCas(ui::UEPCanvas* cells, uint32_t part, uint32_t count);
    static void hideCornerInfo(ui::UEPCanvas* cells);
    /// The badge of a role's entry. The window itself shows none.
    void setLeftCorner(uint32_t tag, const StrengthEquipCornerInfo* info);

    // Descriptions: StrengthenCommonDescriptions.cpp

    /// The item's cell and name, with a line that suits the type. The message must have its detail.
    static ui::UIComponent* createSimpleItemDesc(ItemDetailTempNetMsg* message, float width, tStrengType type);
    /// Columns of names and values; with `changes`, also of what they become. `rowsPerColumn` below 1 is no limit.
    /// Null without the item configuration.
    static ui::UIComponent* createAttrDesc(const std::vector<ITEM_ATRRIBUTE>& attributes,
                                           const AttrChanges* changes = nullptr, int rowsPerColumn = -1,
                                           bool plusSign = false, int fontSize = 18);
    static ui::UIComponent* createStarLv(int starLevel);
    /// In the place of the refine panel, for a piece that cannot be refined.
    void unsupportItemSelect(ItemDataAndItemDetail* entry);
    void unsupportItemLogic(ItemDetailTempNetMsg* message);

    // Costs: StrengthenCommonCosts.cpp

    /// Fills the canvas and the label of a slot, or without an item clears them. False if the label shows a shortage.
    static bool fillUnitCostMaterial(const Pack* bag, vl_uiedit::UEComponent* slot, const CostItem* item,
                                     ItemShow** cellOut = nullptr);
    /// Fills the slots `prefix`1 to `prefix``slots`, hides those that are not needed, and gives the indexes of the
    /// items that are short.
    static std::vector<size_t> fillCostSlots(const ui::NamedComponents& view, const std::string& prefix, size_t slots,
                                             const Pack* bag, const std::vector<CostItem>& items);
    static ItemShow* getUnitCostItem(const vl_uiedit::UEComponent* slot);
    /// Takes the materials out of a bag ahead of the server. Emptied stacks stay, with a count of 0.
    static void calcCost(const StrengCostMaterial& cost, Pack* bag, Packsack* grid);
    /// The dialog that tells where to get a material, for the caller to add; null if none is configured.
    static PopUpUI* lessCostItemLogic(int templateId);

    /// The material that the shortage buttons lead to.
    static std::optional<CostItem> getLackMaterial() { return lackMaterial(); }
    static void setLackMaterial(const CostItem& item) { lackMaterial() = item; }
    static void clearLackMaterial() { lackMaterial().reset(); }

    /// Makes a tap on the cell open that detail.
    static void bindDetail(ItemShow& cell, ItemDetailTempNetMsg* message);
    static void createItemDetail(const ItemShow* cell, const std::string& actionName);

    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    // Events

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    void didItemShowTouched(Packsack* grid, ItemShow* cell, ItemDataAndItemDetail* entry) override;
    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override;
    int maxPageCellNums(Packsack*) override { return kCells; }
    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode*, vl_uiedit::UEComponent*) override {}
    void onDestorySurface(ui::UESurfaceNode* surface) override;

private:
    static constexpr int kCells = 10;
    static constexpr const char* kHeroCells = "xnk";
    static constexpr const char* kMercenaryCells = "xnk2";

    void buildStage();
    void listRoles();
    engine::Node* makeRoleEntry(int tag);
    void fillRoleEntry(engine::Node& entry, int index);
    /// Null for the hero's tag, 0, and for a tag that no listed mercenary has.
    MercenaryInfo* mercenaryTagged(int tag) const;
    void showAvatar(RoleShow* avatar);
    void onNotificated(NotificationStrengthCornerInfoUpdated&);

    std::vector<StrengthenFun*> panels() const;
    void resetPanels();
    /// Hides the panels' areas from "nk`first`" to "nk`last`".
    void hideAreas(int first, int last);
    /// -1 if all from there on are empty.
    int firstFilledCell(int from) const;
    void markCell(ItemShow* cell);
    bool isUnsupported(const ItemDataAndItemDetail& entry) const;
    void leaveUnsupportedView();

    /// Held by the login: the next player's shortage is not this one's.
    static std::optional<CostItem>& lackMaterial();

    engine::Ref<Packsack> grid_;
    std::unique_ptr<StrengthenRefine> refine_;
    std::unique_ptr<StrengthenEvolve> evolve_;
    std::unique_ptr<StrengthenMount> mount_;
    std::unique_ptr<StrengthenMagic> magic_;

    struct ListedMercenary {
        /// Its place in the roster plus one, as the hero's entry is tagged 0: its entry and the entry's parts carry it.
        int tag = 0;
        engine::Ref<MercenaryInfo> info;
    };
    /// Those who wear a pack, in the roster's order: each has the entry of its index while that is in view.
    std::vector<ListedMercenary> mercenaries_;
    std::unique_ptr<ui::RecycledRows> roles_;
    /// The parts of each entry made that carry its tag, renumbered for the mercenary it shows.
    ui::RowTags roleTags_;
    engine::Weak<ui::UEPToggleButton> heroToggle_;
    /// The hero's and those of every entry made, one radio group.
    std::vector<ui::UEPToggleButton*> roleToggles_;
    /// Null while the hero is chosen.
    engine::Ref<MercenaryInfo> mercenary_;
    uint64_t roleId_ = 0;
    engine::Weak<ItemShow> selectedCell_;
    engine::Weak<engine::Node> avatarHolder_;
    tStrengType type_ = kStrengNone;
    bool showsUnsupported_ = false;
};

}  // namespace velora
