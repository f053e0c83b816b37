/*
 * Keeps one chosen piece in step across the grid of worn items and the four tab panels. Choosing a
 * cell, by tap or by code, marks it and leads to itemSelected(), which passes the piece to the
 * panels, or to the view for pieces that cannot be refined. setStrengType() decides which panel
 * shows. The panels and the grid are made in init(), so the selection methods need it to have
 * succeeded.
 */
#include "Classes/strengthen/StrengthenCommon.h"

#include "Classes/app/Session.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/strengthen/StrengthenEvolve.h"
#include "Classes/strengthen/StrengthenMagic.h"
#include "Classes/strengthen/StrengthenMount.h"
#include "Classes/strengthen/StrengthenRefine.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/world/WorldNotifications.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_jinglian1.gui.xml";
constexpr const char* kSuitButton = "fmt";
constexpr int kSuitScreen = 1350;
constexpr streng::Text kCannotBeRefined{"strengthen", "16"};

StrengthenCommon* instance = nullptr;

}  // namespace

StrengthenCommon* StrengthenCommon::getInstance() {
    return instance ? instance : engine::create<StrengthenCommon>();
}

StrengthenCommon::StrengthenCommon() {
    // Set before init() runs, so code called from there gets this window from getInstance()
    // instead of building a second one. The pointer does not own the window; the destructor clears
    // it.
    instance = this;
}

StrengthenCommon::~StrengthenCommon() {
    instance = nullptr;
    if (ui::UEEditDecode* decoder = getSurface() ? getSurface()->getMyEdit() : nullptr) {
        // Undoes the addGlobalListener() of init(), as the decoder would otherwise keep a pointer
        // to a destroyed window. The surface is null if the layout failed to load.
        decoder->removeGlobalListener(this);
    }
}

std::optional<StrengthenCommon::CostItem>& StrengthenCommon::lackMaterial() {
    using Lack = std::optional<CostItem>;
    return *LoginSession::hold<Lack>(LoginStore::lackMaterial, [] { return new Lack; });
}

bool StrengthenCommon::init() {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    ui::UESurfaceNode* surface = getSurface();
    buildStage();
    if (vl::UICompoment* root = surface->getMainRoot()) {
        root->setEnable(false);  // the menu's tabs lie below
    }
    surface->getMyEdit()->addGlobalListener(this);

    grid_ = engine::makeRef<Packsack>(surface, this, this);
    grid_->setCreateItemDetail(false);
    refine_ = std::make_unique<StrengthenRefine>(surface);
    evolve_ = std::make_unique<StrengthenEvolve>(surface);
    mount_ = std::make_unique<StrengthenMount>(surface);
    magic_ = std::make_unique<StrengthenMagic>(surface);
    hideAreas(1, 5);
    listRoles();

    NewSendHandler::listenTo<MercenaryAttributeChgNetMsg, RoleGSNetMsg>(this);
    observeNotifications(this, &StrengthenCommon::onNotificated);
    return true;
}

std::vector<StrengthenFun*> StrengthenCommon::panels() const {
    // The order has to follow tStrengType, because setStrengType() uses the type as an index:
    // kStrengMount is 3, and 3 - 1 = 2 gives mount_. The pointers are borrowed from the members.
    return {refine_.get(), evolve_.get(), mount_.get(), magic_.get()};
}

void StrengthenCommon::resetPanels() {
    for (StrengthenFun* panel : panels()) {
        panel->resetItemData();
    }
}

void StrengthenCommon::hideAreas(int first, int last) {
    // Both ends are included: (1, 5) hides nk1 to nk5.
    for (int area = first; area <= last; ++area) {
        setShown("nk" + std::to_string(area), false);
    }
}

void StrengthenCommon::setStrengType(tStrengType type) {
    type_ = type;
    for (StrengthenFun* panel : panels()) {
        panel->setVisible(false);
    }
    // kStrengNone, or a value outside the range, leaves all four panels hidden.
    if (type >= kStrengRefine && type <= kStrengMagic) {
        panels()[type - kStrengRefine]->setVisible(true);
    }
    updateStrengthCornerInfo(type);
}

int StrengthenCommon::firstFilledCell(int from) const {
    for (int position = from; position < kCells; ++position) {
        // A missing cell is passed over like an empty one.
        if (const ItemShow* cell = grid_->getItemShowWithUiPos(position); cell && !cell->isEmpty()) {
            return position;
        }
    }
    return -1;
}

void StrengthenCommon::markCell(ItemShow* cell) {
    selectedCell_ = cell;
    grid_->setItemSelectEffect(cell, true);
}

bool StrengthenCommon::isUnsupported(const ItemDataAndItemDetail& entry) const {
    return type_ == kStrengRefine && streng::isSpecialPart(entry.getPropItem()->equipPos);
}

void StrengthenCommon::selectFirstEquipItem() {
    const int position = firstFilledCell(0);
    const Pack* worn = grid_->getPackData();
    // Cells and pack slots are numbered differently, so the position is converted before the pack
    // is asked. If nothing is worn, the mark and the panels stay as they are.
    auto* entry = worn && position >= 0 ? worn->getItemAndDetail(grid_->uiPos2PackPos(position)) : nullptr;
    if (!entry) {
        return;
    }
    markCell(grid_->getItemShowWithUiPos(position));
    resetPanels();
    if (isUnsupported(*entry)) {
        unsupportItemSelect(entry);
    } else {
        itemSelected(entry);
    }
}

void StrengthenCommon::selectEquipItemByPackPos(int slot) {
    const Pack* worn = grid_->getPackData();
    if (ItemDataAndItemDetail* entry = worn ? worn->getItemAndDetail(slot) : nullptr) {
        // The search starts at the slot's own cell. If no cell from there on is filled, the
        // present mark stays.
        const int position = firstFilledCell(grid_->packPos2UIPos(slot));
        markCell(position >= 0 ? grid_->getItemShowWithUiPos(position) : selectedCell_.get());
        itemSelected(entry);
    }
}

void StrengthenCommon::didItemShowTouched(Packsack*, ItemShow* cell, ItemDataAndItemDetail* entry) {
    if (!entry) {
        return;
    }
    playSound(Sound::Button);
    markCell(cell);
    if (isUnsupported(*entry)) {
        // Only a tap brings the warning; selectFirstEquipItem() opens the same view without it.
        kCannotBeRefined.warn(*this);
        unsupportItemSelect(entry);
    } else {
        itemSelected(entry);
    }
}

void StrengthenCommon::itemSelected(ItemDataAndItemDetail* entry) {
    if (showsUnsupported_ && type_ == kStrengRefine) {
        leaveUnsupportedView();
    }
    if (refine_->isVisible()) {
        refine_->updateBagPack();
    }
    // Hidden panels get the piece too, so setStrengType() can switch tabs by visibility alone.
    for (StrengthenFun* panel : panels()) {
        panel->itemSelect(entry, roleId_, grid_->getPackData());
    }
}

engine::Node* StrengthenCommon::getPlayerHelpNode(const std::string& name) {
    // The evolve and enchant tabs have no help nodes, so they give null.
    if (type_ == kStrengRefine) {
        return refine_->getPlayerHelpNode(name);
    }
    return type_ == kStrengMount ? mount_->getGemItemPlayerHelpNode(name) : nullptr;
}

std::string StrengthenCommon::ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) {
    if (!grid->getPackData()) {
        return {};
    }
    if (kind == PACKSACK_UE_ITEM) {
        // The grid counts from 0 and the layout from 1. The 0 before %d is plain text and no
        // width: the hero's index 0 becomes itemshow{01}, and index 9 becomes itemshow{010}.
        return vl::stringFormat(mercenary_ ? "item{0%d}" : "itemshow{0%d}", index + 1);
    }
    if (kind == PACKSACK_UE_CONTAINER) {
        return mercenary_ ? kMercenaryCells : kHeroCells;
    }
    return {};
}

void StrengthenCommon::onReceived(NormalNetMsg* message) {
    // These two only trigger a new score, so they are handled without asking whether they
    // succeeded. A worn piece's detail is used only from a successful reply.
    if (message->as<MercenaryAttributeChgNetMsg>() || message->as<RoleGSNetMsg>()) {
        updateGS();
    } else if (streng::isWornDetail(*message) && message->succeeded()) {
        unsupportItemLogic(message->as<ItemDetailTempNetMsg>());
    }
}

void StrengthenCommon::onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) {
    // A tap on the root of another surface closes that surface and goes no further. Touches on its
    // other parts still reach the panels.
    if (surface != getSurface() && component->getName() == "root") {
        surface->setClose(true);
    } else if (component->getName() == kSuitButton) {
        GotoUI::withMainAndSubIndex(kSuitScreen);
    } else {
        for (StrengthenFun* panel : panels()) {
            panel->onTouched(component);
        }
    }
}

void StrengthenCommon::onDestorySurface(ui::UESurfaceNode* surface) {
    // The decoder reports other surfaces as well, and may do so while this window is not running.
    // Only the end of a supply screen matters, since the bag may hold different materials after
    // it.
    if (!isRunning() || !streng::isSupplyScreen(*surface)) {
        return;
    }
    // A hidden refine panel is left out here; itemSelected() makes the same test when the next
    // piece is chosen.
    if (refine_->isVisible()) {
        refine_->updateBagPack();
    }
    refine_->itemSelectUpdate();
    evolve_->itemSelectUpdate();
    magic_->updateRoleBag();
}

}  // namespace velora
