/*
 * Collects what the strengthening panels have in common: texts from the configuration, access to
 * the player's bag and coins, requests for item details, and small drawing helpers. It keeps no
 * state of its own and works on the global player data or the views handed in. Some calls belong
 * together: a bag frozen with freezeBag is released with thawBag, whose answer says whether to
 * fetch it, and a pop-up from createPopUpSurface gets a grid from createGemGrid, which showBagCopy
 * then fills and gemCell searches.
 */
#include "Classes/strengthen/StrengthenShared.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/PacksackFilter.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenCommonPackDec.h"
#include "Classes/world/GameWorld.h"
#include "ui/Layout.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora::streng {
namespace {

constexpr Text kTopRefineLevel{"strengthen", "5"};
// Used when the configuration has no usable number.
constexpr int kDefaultTopRefineLevel = 150;

constexpr int kSuccessEffect = 4;
constexpr int kFailureEffect = 7;

constexpr const char* kSupplyScript = "luacode/ItemGotoUI.lua";
constexpr std::string_view kSupplyScreens[] = {
    "shangcheng/ui_shangcheng_kuang.gui.xml",
    "xuanshang/ui_xs_k.gui.xml",
    "fuben/ui_fb_baoxiang.gui.xml",
    "fuben/ui_fb_saodang.gui.xml",
};

// Tags by which a redraw finds and replaces the node it added before.
constexpr int kItemCellTag = 255;
constexpr int kColumnsTag = 291;

}  // namespace

// Gives an empty string while there is no configuration.
std::string Text::get() const {
    return config() ? config()->GetString(section, key) : std::string();
}

std::string Text::getOrEmpty() const {
    return UtilExt::getGlobalConfigString(itemart::kConfig, section, key);
}

// Without a configuration there is no text, so nothing is shown rather than a blank notice.
void Text::warn(const engine::Node& window) const {
    if (config()) {
        warnAbout(window, get());
    }
}

const vl::IniSimpleToolA* config() {
    return GlobalConfig::addConfig(itemart::kConfig);
}

int topRefineLevel() {
    const int level = vl::stringToInt(kTopRefineLevel.getOrEmpty());
    // A setting of 120 is taken as it is, while 0 or a negative number falls back to 150.
    return level < 1 ? kDefaultTopRefineLevel : level;
}

User* hero() {
    const GameWorld* world = GameWorld::current();
    return world ? world->user.get() : nullptr;
}

uint64_t playerRoleId() {
    // The server expects it widened with its sign.
    return hero() ? static_cast<uint64_t>(int64_t{static_cast<int32_t>(hero()->getRoleId())}) : 0;
}

int64_t playerMoney() {
    return MainController::userData->getMoney();
}

// Does not return null: if the player has no bag yet, callers get an empty one. Changes made to
// that one do not reach the player's data.
Pack* playerBag() {
    Pack* bag = MainController::userData->getPacksack();
    return bag ? bag : engine::make<Pack>(0, tEPackBagType::Bag);
}

// Sets a state and does not count calls, so the refine panel can freeze at every selection and
// thaw once. Does nothing before the player's data exists.
void freezeBag(bool frozen) {
    if (Pack* bag = MainController::userData ? MainController::userData->getPacksack() : nullptr) {
        bag->setUpdate(!frozen);
    }
}

// True means that the bag dropped a change while frozen, and the caller has to fetch it to catch
// up. False if there is no bag.
bool thawBag() {
    freezeBag(false);
    Pack* bag = MainController::userData ? MainController::userData->getPacksack() : nullptr;
    return bag && bag->takeMissedChange();
}

void request(NormalNetMsg* message, NetMsgListener* listener, const engine::Node* asker) {
    NewSendHandler::sendNetMsg(message, listener, true, true, asker);
}

StrengRequestComPart partOf(uint64_t roleId, const ItemDataAndItemDetail& entry) {
    return {roleId, entry.getPropItem()->pos, entry.getPropItem()->uId};
}

// False means that the detail has been asked for and the caller should draw when the reply comes.
// acceptsStale lets an outdated detail pass, but not a missing one.
bool ensureDetail(Pack& pack, ItemDataAndItemDetail& entry, NetMsgListener* listener, bool acceptsStale) {
    if (const auto* detail = entry.getDetailData(); detail && (acceptsStale || !detail->isRecycled)) {
        return true;
    }
    // Goes first, as refetchDetail can send just the message that the entry holds and does nothing
    // without one.
    pack.searchItemDetail(&entry);
    refetchDetail(entry, listener);
    return false;
}

void refetchDetail(const ItemDataAndItemDetail& entry, NetMsgListener* listener) {
    if (ItemDetailTempNetMsg* message = entry.getPropItemDetailMsg()) {
        // The entry's own message is sent again, through a Ref because the entry goes on using it.
        NewSendHandler::sendNetMsg(engine::Ref(message), listener, true, true);
    }
}

bool isWornDetail(const NormalNetMsg& reply) {
    return reply.getResponseType() == RoleEquipItemDetailNetMsg::kResponse ||
           reply.getResponseType() == MercenaryEquipItemDetailNetMsg::kResponse;
}

// A request still waiting for its reply has not failed.
bool hasFailed(const NormalNetMsg& request) {
    return request.isComplete() && !request.succeeded();
}

void playResult(bool success) {
    // The effect needs a scene to play in. The sound is played either way.
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addEffect(success ? kSuccessEffect : kFailureEffect, 0);
    }
    playSound(success ? Sound::Success : Sound::Failure);
}

void offerCoins() {
    if (config() && vl::existData(kSupplyScript)) {
        LuaCodeExecutor::runFunction("ItemGotoUI.showMainUIFormByCoin");
    }
}

void offerLackMaterial(int form) {
    // The material is the one that the last cost display recorded. With none recorded, or without
    // the script, a call does nothing.
    if (const auto lacking = StrengthenCommon::getLackMaterial(); lacking && vl::existData(kSupplyScript)) {
        LuaCodeExecutor::runFunction("ItemGotoUI.showMainUIForm", form, lacking->templateId, lacking->icon,
                                     lacking->quality);
    }
}

// Recognises a screen by the layout file it was built from.
bool isSupplyScreen(const ui::UESurfaceNode& surface) {
    return std::ranges::count(kSupplyScreens, surface.getConfigXmlName()) > 0;
}

vl::Color qualityColor(int quality) {
    return UtilExt::getColor(UtilExt::getTABLE_ITEMCOLOR(quality));
}

void showPrice(const ui::NamedComponents& view, const std::string& label, uint32_t price, int64_t money) {
    // Red means short: a price of 500 is white with 500 coins and red with 499, in line with the
    // check made before refining.
    view.setText(label, Money{price}, money < price ? UtilExt::kTextRed : vl::COLOR_WHITE);
}

// Returns the node so that the caller can fill it, or null if the view has none of that name.
// Children that came with the layout go too.
engine::Node* emptied(const ui::NamedComponents& view, const std::string& name) {
    engine::Node* node = view.getUENode(name);
    if (node) {
        node->removeAllChildren();
    }
    return node;
}

// Returns a cell even without a holder, unattached and with a default size, so callers can go on
// setting it up without a check.
ItemShow* addCell(engine::Node* holder, int icon, int quality) {
    ItemShow* cell = ItemShow::createItemShow(-1, false, holder ? holder->getContentSize() : engine::Size());
    cell->setAnchorPoint({0, 0});
    cell->updateItem(icon, 1, static_cast<int8_t>(quality));
    if (holder) {
        holder->addChild(cell);
    }
    return cell;
}

void showLevels(ItemShow& cell, const PropItemDetailCommonData& detail) {
    cell.setLv(detail.equip.strengLv);
    cell.setStarLv(detail.equip.starLv);
}

// The detail must have arrived, as it is used unchecked. Replacing the old cell by its tag keeps a
// single one in the holder however often this runs.
void showEnchantedItem(const ui::NamedComponents& view, const ItemDataAndItemDetail& entry) {
    const PropItemDetailCommonData& detail = *entry.getDetailData();
    if (engine::Node* holder = view.getUENode("fmk")) {
        holder->removeChildByTag(kItemCellTag);
        ItemShow* cell = addCell(holder, detail.icon, detail.quality);
        cell->setTag(kItemCellTag);
        showLevels(*cell, detail);
        StrengthenCommon::bindDetail(*cell, entry.getPropItemDetailMsg());
    }
    view.setText("fmms1", detail.name, qualityColor(entry.getPropItem()->quality));
    view.setShown("xx1", false);
}

std::string magicName(const PropItemDetailCommonData& detail) {
    return detail.equip.magic.magicName.empty() ? kNoMagic.get() : detail.equip.magic.magicName;
}

engine::Node* showAttributes(engine::Node* holder, const std::vector<ITEM_ATRRIBUTE>& attributes, int rowsPerColumn) {
    if (!holder) {
        return nullptr;
    }
    // Removed before the list is looked at, so an empty list clears what was shown.
    holder->removeChildByTag(kColumnsTag);
    engine::Node* columns =
        attributes.empty() ? nullptr : StrengthenCommon::createAttrDesc(attributes, nullptr, rowsPerColumn);
    if (columns) {
        holder->addChild(columns, 0, kColumnsTag);
    }
    return columns;
}

// The surface starts hidden and belongs to the parent, so the caller has to show it. Null if the
// layout gives no surface.
ui::UESurfaceNode* createPopUpSurface(const std::string& layout, ui::UECompTouchListener* listener,
                                      engine::Node& parent) {
    ui::UESurfaceNode* surface = ui::UEEditDecode::getInstance()->createFromFile(layout);
    if (surface) {
        surface->setTouchListener(listener);
        if (auto* root = dynamic_cast<ui::UEPRoot*>(surface->getMainRoot())) {
            // Lets a touch on the background reach the listener, which the gem bag uses to close
            // itself.
            root->setTouchCallBack(true);
        }
        surface->setVisible(false);
        parent.addChild(surface);
    }
    return surface;
}

// The grid is set up but still empty. It shows gems once showBagCopy gives it a pack.
engine::Ref<PacksackFilterVertical> createGemGrid(const std::vector<uint8_t>* subTypes, ui::UESurfaceNode* surface,
                                                  PacksackDataSource* source, PacksackDelegate* delegate) {
    auto grid = engine::makeRef<PacksackFilterVertical>(kItemGem, subTypes, surface, source, delegate);
    grid->setEnableExtend(false);
    grid->setVisiableEmptyItem(false);
    grid->setCreateItemDetail(false);
    return grid;
}

void showBagCopy(Packsack& grid) {
    // Sorting a copy leaves the order of the player's own bag alone. The grid therefore does not
    // follow later changes to the bag.
    const auto copy = engine::makeRef<Pack>(playerBag());
    PacksackFilterVertical::sortByQuality(copy, kItemGem);
    grid.setPackData(copy, 0);
}

// Turns a template id, given as text, into the cell of the first such gem in the grid's pack. Null
// if there is no such gem or if its place is beyond the first page.
engine::Node* gemCell(Packsack* grid, const std::string& name) {
    const int templateId = vl::stringToInt(name);
    if (templateId == -1 || !grid || !grid->getPackData()) {
        return nullptr;
    }
    const auto gems = grid->getPackData()->getItemsByTempId(static_cast<uint32_t>(templateId));
    if (gems.empty()) {
        return nullptr;
    }
    // An item that the grid leaves out would be given the next free cell.
    const int position = grid->packPos2UIPos(gems.front()->pos);
    ItemShow* cell = position < StrengthenCommonPackDec::kCellsPerPage ? grid->getItemShowWithUiPos(position) : nullptr;
    // The cell must carry the gem's own pack position as its action tag, otherwise it belongs to
    // another item.
    return cell && !cell->isEmpty() && cell->getEventActionTag() == gems.front()->pos ? cell : nullptr;
}

}  // namespace velora::streng
