/*
 * Runs the compose tab on a copy of the bag that is taken when the tab is shown, while the real
 * bag is frozen. Choosing a gem looks up its recipe, shows the product and the price, and writes
 * what is short into the tags of the two buttons; a touch reads the tag and either offers supplies
 * or composes. A single step changes the copy and the coins at once and sends its request
 * alongside. A fast compose thaws the bag, waits for the reply and then takes a new copy. Leaving
 * the tab thaws the bag and, where needed, fetches it again.
 */
#include "Classes/strengthen/StrengthenComposeUI.h"

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_hecheng.gui.xml";
constexpr const char* kRecipeView = "nk1";
constexpr const char* kNoRecipeView = "nk3";
constexpr const char* kOnceButton = "fh1";
constexpr const char* kFastButton = "pll";
constexpr size_t kCostSlots = 3;
// What is short, in the tags of both buttons: that of the single step's group and the fast button's own.
constexpr int kNothingShortTag = 0;
constexpr int kMoneyShortTag = 0xFF01;
constexpr int kFirstMaterialShortTag = 0xFF02;
constexpr int kLaterMaterialShortTag = 0xFF03;

// Predicted stacks are numbered from here up, 99 and then 100, so that each has a position of its
// own in the copy.
constexpr uint16_t kFirstPredictedSlot = 99;
// The forms of the script that tells where to get a material.
constexpr int kFirstMaterialForm = 1303;
constexpr int kLaterMaterialForm = 1364;

constexpr streng::Text kBagIsFull{"strengthen", "12"};

}  // namespace

// init registers this object with the decoder, which must not go on calling it once it is gone.
// There may be no surface if init failed early.
StrengthenComposeUI::~StrengthenComposeUI() {
    if (ui::UEEditDecode* decoder = getSurface() ? getSurface()->getMyEdit() : nullptr) {
        decoder->removeGlobalListener(this);
    }
    NewSendHandler::sendNetMsg(new EquipBagPackNetMsg);
}

bool StrengthenComposeUI::init() {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    money_ = streng::playerMoney();
    getSurface()->getMyEdit()->addGlobalListener(this);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);  // the menu's tabs lie below
    }
    grid_ = streng::createGemGrid(nullptr, getSurface(), &gemSource_, this);
    // The grid shows this tab's own copy, whose cells are updated by hand as steps are played out.
    grid_->setNoAutoUpdate(true);
    return true;
}

void StrengthenComposeUI::setVisible(bool visible) {
    MenuController::setVisible(visible);
    if (visible) {
        // The stock comes before the selection, which reads its gem from the grid's pack.
        takeStock();
        selectFirstGemItem();
        predictedStacks_ = 0;
    } else if (const bool dropped = streng::thawBag(); composed_ || dropped) {
        // The fetch that follows a compose also brings what the bag dropped while this tab held it, else lost for good.
        NewSendHandler::sendNetMsg(new EquipBagPackNetMsg, nullptr, true, false);
    }
    composed_ = false;
}

// Replaces the predicted coins and bag with the player's real ones. The copy is made before the
// bag is frozen again.
void StrengthenComposeUI::takeStock() {
    money_ = streng::playerMoney();
    streng::showBagCopy(*grid_);
    streng::freezeBag(true);
}

// Picks the gem in the first cell and tells whether there was one. With an empty grid the entry is
// null, and didItemShowTouched then leaves the earlier choice alone.
bool StrengthenComposeUI::selectFirstGemItem() {
    ItemShow* cell = grid_->getItemShowWithUiPos(0);
    auto* entry =
        cell && !cell->isEmpty() ? grid_->getPackData()->getItemAndDetail(cell->getEventActionTag()) : nullptr;
    didItemShowTouched(grid_, cell, entry);
    return entry != nullptr;
}

// The entry is tested first, so the cell may be null when there is no entry.
void StrengthenComposeUI::didItemShowTouched(Packsack* grid, ItemShow* cell, ItemDataAndItemDetail* entry) {
    if (entry && !cell->isEmpty()) {
        grid->setItemSelectEffect(cell, true);
        gem_ = entry->getPropItem();
        reSelectItem();
    }
}

void StrengthenComposeUI::reSelectItem() {
    if (gem_) {
        itemSelected(gem_->tempId);
    }
}

// Does nothing until the recipes are there. A gem that makes nothing clears recipe_, which also
// stops both buttons from acting.
void StrengthenComposeUI::itemSelected(uint32_t templateId) {
    const StrengGemCompConfigNetMsg* recipes = StrengthenCache::getInstance()->getGemCompConfig();
    if (!recipes) {
        return;
    }
    const GemItem* recipe = recipes->findGemCompInfo(templateId);
    // A copy, so that the recipe in use does not depend on the cache keeping its table.
    recipe_ = recipe ? std::optional(*recipe) : std::nullopt;
    setShown(kRecipeView, recipe != nullptr);
    setShown(kNoRecipeView, recipe == nullptr);
    if (recipe) {
        showRecipe();
    } else if (gem_) {
        ItemShow* cell = streng::addCell(streng::emptied(*this, "wp10"), gem_->icon, gem_->quality);
        cell->updateItem(gem_);
        cell->setItemAction(static_cast<int>(gem_->tempId), StrengthenCommon::getInstance());
        setText("bsmz10", gem_->name);
        // The recipes may still be on their way.
        NewSendHandler::listenTo<StrengGemCompConfigNetMsg>(this);
    }
}

// Also runs after each single step, so that shortages and price follow the copy of the bag and the
// predicted coins.
void StrengthenComposeUI::showRecipe() {
    const StrengCostMaterial& cost = recipe_->cost;
    setShown("an2", false);
    setShown("pll1", false);
    const auto lacking = StrengthenCommon::fillCostSlots(*this, "wpk", kCostSlots, grid_->getPackData(), cost.items);
    StrengthenCommon::clearLackMaterial();
    int shortage = kNothingShortTag;
    if (!lacking.empty()) {
        StrengthenCommon::setLackMaterial(cost.items[lacking.back()]);
        // The entries of lacking are places in the list of costs, and the last one decides: with 0
        // and 2 the shortage is a later material, with 0 alone the first.
        shortage = lacking.back() == 0 ? kFirstMaterialShortTag : kLaterMaterialShortTag;
    }
    // Missing coins outrank missing materials: with 50 coins and a price of 80 the tag is the
    // money one, whatever else is lacking.
    if (money_ < cost.money) {
        shortage = kMoneyShortTag;
    }
    for (engine::Node* button : {onceGroup(), fastButton()}) {
        if (button) {
            button->setTag(shortage);
        }
    }
    streng::showPrice(ui::Descendants(onceGroup()), "hfs1", cost.money, money_);

    streng::addCell(streng::emptied(*this, "wp3"), static_cast<int>(recipe_->productIcon), recipe_->productQuality)
        ->setItemAction(static_cast<int>(recipe_->productTemplateId), StrengthenCommon::getInstance());
    setText("bsmz", recipe_->productName);
}

void StrengthenComposeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // The single step's tag is on the group around its button, the fast one's on the button
    // itself. Any other component gives null and is ignored.
    const engine::Node* carrier = name == kOnceButton ? onceGroup() : name == kFastButton ? fastButton() : nullptr;
    if (!gem_ || !recipe_ || !carrier) {
        return;
    }
    const int shortage = carrier->getTag();
    if (shortage == kMoneyShortTag || shortage == kFirstMaterialShortTag || shortage == kLaterMaterialShortTag) {
        offerSupply(shortage);
    } else if (name == kOnceButton) {
        composeOnce();
    } else {
        // What the fast compose changes must reach the real bag, so the freeze ends before the
        // request; onReceived takes stock and freezes it again.
        streng::freezeBag(false);
        request(new StrengGemFastComposeNetMsg(gem_->tempId));
    }
}

engine::Node* StrengthenComposeUI::onceGroup() const {
    return getUENode("an1");
}

engine::Node* StrengthenComposeUI::fastButton() const {
    return getUENode(kFastButton);
}

void StrengthenComposeUI::offerSupply(int shortage) {
    if (shortage == kMoneyShortTag) {
        streng::offerCoins();
    } else {
        streng::offerLackMaterial(shortage == kFirstMaterialShortTag ? kFirstMaterialForm : kLaterMaterialForm);
        streng::freezeBag(false);
    }
}

// The step is tried on the copy first, and if the product has no room nothing is sent. The result
// is played without waiting for the reply.
void StrengthenComposeUI::composeOnce() {
    if (!changeSelect()) {
        return;
    }
    NewSendHandler::sendNetMsg(new StrengGemComposeNetMsg(gem_->tempId));
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setNetWaiting(StrengGemComposeNetMsg::kResponse, /*showSpinner*/ false, /*showError*/ true, nullptr,
                               0);
    }
    streng::playResult(true);
}

// A full bag refuses the step only if it holds no stack of the product. With 100 coins and a price
// of 30, money_ becomes 70, and the next step is judged by that.
bool StrengthenComposeUI::changeSelect() {
    Pack* bag = grid_->getPackData();
    if (bag->getItemsByTempId(recipe_->productTemplateId).empty() && bag->isFull()) {
        kBagIsFull.warn(*this);
        return false;
    }
    money_ -= recipe_->cost.money;
    StrengthenCommon::calcCost(recipe_->cost, bag, grid_);
    addProduct();
    // After both the cost and the product, so that the shortages shown are those of the next step.
    reSelectItem();
    // Makes setVisible fetch the real bag when the tab is left.
    composed_ = true;
    return true;
}

// Adds one to a stack of the product if one has room, and otherwise makes a new stack in the copy.
void StrengthenComposeUI::addProduct() {
    Pack* bag = grid_->getPackData();
    for (PropItemData* stack : bag->getItemsByTempId(recipe_->productTemplateId)) {
        if (stack->num + 1 < stack->maxNum) {
            ++stack->num;
            if (ItemShow* cell = grid_->getItemShowWithPackPos(stack->pos)) {
                cell->updateItem(stack);
            }
            return;
        }
    }
    const auto product = engine::makeRef<PropItemData>();
    product->tempId = recipe_->productTemplateId;
    product->icon = static_cast<uint16_t>(recipe_->productIcon);
    product->quality = recipe_->productQuality;
    product->name = recipe_->productName;
    product->num = 1;
    // The recipe does not supply the stack limit and the types, so they are taken from the gem
    // being composed.
    product->maxNum = gem_->maxNum;
    product->itemType = gem_->itemType;
    product->subType = gem_->subType;
    product->pos = kFirstPredictedSlot + predictedStacks_++;
    grid_->updateItem(tEPackCMDTppe::Add, product, bag->getPackType());
    bag->addNewItem(product);
}

// The single step has no branch here, since composeOnce has already shown its result. When the
// recipes arrive, the chosen gem is looked up again.
void StrengthenComposeUI::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    if (message->as<StrengGemCompConfigNetMsg>()) {
        money_ = streng::playerMoney();
        reSelectItem();
    } else if (message->as<StrengGemFastComposeNetMsg>()) {
        streng::playResult(true);
        takeStock();
        selectFirstGemItem();
    }
}

void StrengthenComposeUI::onDestorySurface(ui::UESurfaceNode* surface) {
    // A hidden tab must not freeze the bag; it takes stock when it is shown.
    if (isRunning() && isVisible() && streng::isSupplyScreen(*surface)) {
        // offerSupply may have thawed the bag, so what was gained meanwhile comes in with a new
        // copy.
        takeStock();
        reSelectItem();
    }
}

void StrengthenComposeUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "comp_goto_1") {
        GotoUI::withMainAndSubIndex(streng::kDailyTaskScreen);
    } else if (actionName(event) == "comp_goto_2") {
        GotoUI::withMainAndSubIndex(streng::kShopScreen);
        streng::freezeBag(false);
    }
}

engine::Node* StrengthenComposeUI::getPlayerHelpNode(const std::string& name) {
    return streng::gemCell(grid_, name);
}

}  // namespace velora
