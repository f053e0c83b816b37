/*
 * Shows the goods of one store tab beside the player's bag and keeps the two up to date while the
 * panel is open. The first init that loads the layout builds the bag's grid and adds the message
 * listeners, and each later one only redraws the purse and rebuilds the store's grid. That grid
 * takes the pack that tab_ picks from reply_, whose last pack is the buy-back pack. source_
 * settles the captions and the money labels, so it has to be final before they are drawn. Prices
 * follow from the frame update, once the details of the goods are there.
 */
#include "Classes/shop/npcstore/NpcTradeUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/role/ProgressMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/NpcStoreMessages.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UILayerRect.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shangdian/ui_shangdian1.gui.xml";
constexpr const char* kSortButton = "zl";
constexpr const char* kRankSet = "game_1";
constexpr TextId kBraveRank{TextTable::NpcTrade, 4};
constexpr TextId kPvpRank{TextTable::NpcTrade, 5};
constexpr const char* kPurse = "sz";
constexpr const char* kPurseCaption = "szmc";
constexpr const char* kBraveMoney = "sz1";
/// The picture of the money in "sz1": the diamonds', or in the brave and PvP shops the brave money's of the reply.
constexpr const char* kBraveMoneyIconBox = "sz1tb";
constexpr TextId kGoldCaption{TextTable::NpcTrade, 6};
constexpr TextId kDiamondCaption{TextTable::NpcTrade, 7};

// Marks the price label inside a cell, so that a later frame finds the label it added before
// instead of stacking a second one on it.
constexpr int kPriceTag = 3201;
/// Above the item's picture and its marks.
constexpr int kPriceOrder = 20;
constexpr int kPriceFontSize = 16;
constexpr float kPriceMargin = 3;

// The panel made last. The reference is weak, so it does not keep the panel alive, and NpcTrade
// asks it whether to init the panel again or to make a new one.
engine::Weak<NpcTradeUI> live;

/// What a store's cell asks in gold; the brave, PvP and exchange shops ask other things, which their buttons show.
bool sellsForGold(tEPacksackFrom source) {
    return source == kPacksackFromNpcStore || source == kPacksackFromNpcBuyBack;
}

bool ranked(tEPacksackFrom source) {
    return source == kPacksackFromBraveShop || source == kPacksackFromPvpShop;
}

/// The money that the label beside the bag holds in each kind of store: gold, but the diamonds in the brave and PvP
/// shops, whose brave money takes the label that holds the diamonds elsewhere.
tEPacksackUEType purseMoney(tEPacksackFrom source) {
    return ranked(source) ? PACKSACK_UE_DIAMOND : PACKSACK_UE_MONEY;
}

TextId purseCaption(tEPacksackFrom source) {
    return purseMoney(source) == PACKSACK_UE_DIAMOND ? kDiamondCaption : kGoldCaption;
}

}  // namespace

NpcTradeUI* NpcTradeUI::getInstance() {
    return live.get();
}

NpcTradeUI* NpcTradeUI::getNpcTradeUI(uint64_t npcId, NpcPackRequest* reply, tEPacksackFrom source, int tab) {
    auto* panel = engine::make<NpcTradeUI>();
    panel->source_ = source;
    panel->init(npcId, reply, source, tab);
    return panel;
}

NpcTradeUI::NpcTradeUI() {
    live = this;
    setTag(kTag);
}

NpcTradeUI::~NpcTradeUI() {
    // The handler must not go on delivering messages to a destroyed panel.
    NewSendHandler::removeNetMsgListener(this);
}

bool NpcTradeUI::init(uint64_t npcId, NpcPackRequest* reply, tEPacksackFrom source, int tab) {
    reply_ = reply;
    npcId_ = npcId;
    source_ = source;
    tab_ = tab;
    // The flag stays true when the layout fails to load, so the next init tries the whole setup
    // again.
    if (firstInit_) {
        if (!MenuController::init() || !loadLayout(kLayout)) {
            return false;
        }
        firstInit(reply);
    }
    // Comes after firstInit, which may still change source_ and makes the bag grid that both calls
    // use.
    showPurse();
    showTab();
    // Once only: init runs again on a change of tab, and the listeners are already in place by
    // then.
    if (firstInit_) {
        NewSendHandler::addNetMsgListener(NpcPackSackChange::kResponse, this);
        NewSendHandler::addNetMsgListener(BraveCoinChangeNetMsg::kResponse, this);
        firstInit_ = false;
    }
    return true;
}

void NpcTradeUI::firstInit(NpcPackRequest* reply) {
    setEnabled("root", false);
    bagGrid_ = engine::makeRef<Packsack>(getSurface(), this, this);
    bagGrid_->setPacksackFrom(kPacksackFromNpcTradeBag);
    bagGrid_->setPackData(MainController::userData->getPacksack(), 0);
    bagGrid_->setPackControlID(npcId_);
    // The shop type in the reply overrides the source that the caller gave. A type that matches no
    // case, or a null reply, keeps the caller's source.
    switch (reply ? reply->getShopType() : 0) {
        case NpcPackRequest::kPvpShop:
            source_ = kPacksackFromPvpShop;
            break;
        case NpcPackRequest::kExchangeShop:
            source_ = kPacksackFromExchangeShop;
            break;
        case NpcPackRequest::kBraveShop:
            source_ = kPacksackFromBraveShop;
            break;
        default:
            break;
    }
    // Tested after the switch, because the reply may just have turned a plain source into a ranked
    // one.
    if (ranked(source_) && reply) {
        showRank(*reply);
    }
    bagGrid_->reqTrimCoolTime();
    sortDial_.attachTo(getUENode(kSortButton));
    // Starts the frame updates, without which neither the sort dial would move nor a price appear.
    scheduleUpdate();
}

void NpcTradeUI::showRank(const NpcPackRequest& reply) {
    setShown("nk2", false);
    setShown("nk3", true);
    ui::UEPLabel* caption = getUELabel("dq1");
    if (caption) {
        caption->setText((source_ == kPacksackFromPvpShop ? kPvpRank : kBraveRank).text());
        // Cuts the caption's box to the width of its text, because the icon is placed by that
        // width and would otherwise stand off from a short caption.
        if (const engine::Label* text = caption->getLabel()) {
            caption->setContentSize({text->getContentSize().width, caption->getContentSize().height});
        }
    }
    // Lays caption, icon and name out in a row with gaps of 5. A caption at x 100 with a width of
    // 60 puts the icon at 165, and an icon 30 wide then puts the name at 200. The anchor at the
    // middle of the icon's left edge makes its x the left side and centres it on the caption's
    // height.
    ui::UEPImageBox* icon = getUEImageBox("wz2");
    if (icon && caption) {
        engine::Size size;
        icon->setLayerRect(atlas::frame(kRankSet, static_cast<int>(reply.getRankIcon()), &size));
        icon->setContentSize(size);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition({caption->getPositionX() + caption->getContentSize().width + 5,
                           caption->getPositionY() + caption->getContentSize().height / 2});
    }
    if (ui::UEPLabel* name = getUELabel("dq2")) {
        name->setText(reply.getRankName());
        if (icon) {
            name->setPositionX(icon->getPositionX() + icon->getContentSize().width + 5);
        }
    }
    // The fields are ints, so an amount beyond the range of int is held at its limit rather than
    // wrapping round.
    braveMoney_ = vl::clampTo<int>(reply.getBraveMoney());
    braveMoneyIcon_ = static_cast<int>(reply.getBraveMoneyIcon());
    updateBraveMoney();
}

void NpcTradeUI::showPurse() const {
    setText(kPurseCaption, purseCaption(source_).text());
    if (bagGrid_) {
        bagGrid_->updateElements();
    }
    if (ranked(source_)) {
        updateBraveMoney();
        if (ui::UEPImageBox* icon = getUEImageBox(kBraveMoneyIconBox)) {
            icon->setLayerRect(atlas::frame(kRankSet, braveMoneyIcon_));
        }
    }
}

void NpcTradeUI::showTab() {
    if (storeGrid_) {
        // A grid leaves its cells behind, so the old one takes them away first.
        storeGrid_->clearAllItemShow();
        storeGrid_->clearPack();
        Packsack::clearBindPacksack(storeGrid_.get());
    }
    // Dropped before the checks below, so that a tab without a pack leaves no grid at all. The
    // other methods take a null storeGrid_ to mean that no goods are shown.
    storeGrid_ = nullptr;
    const std::vector<engine::Ref<Pack>>* packs = reply_ ? &std::as_const(*reply_).getPacks() : nullptr;
    // tab_ may be -1, which NpcTrade gives for the buy-back tab while it has no reply, or may lie
    // past the packs of a shorter reply.
    if (!packs || tab_ < 0 || static_cast<size_t>(tab_) >= packs->size()) {
        return;
    }
    Pack* pack = (*packs)[static_cast<size_t>(tab_)].get();
    storeGrid_ = engine::makeRef<Packsack>(getSurface(), this, this);
    // The last pack is the buy-back pack whatever the shop. Of three packs, tab 2 is marked as
    // buy-back since 2 + 1 equals 3, while tabs 0 and 1 keep source_.
    storeGrid_->setPacksackFrom(static_cast<size_t>(tab_) + 1 == packs->size() ? kPacksackFromNpcBuyBack : source_);
    pack->setControlId(npcId_);
    // Asks for the details that the goods still lack; showPrices passes over a cell until its
    // detail is there.
    pack->requestNullItemDetail();
    storeGrid_->setPackData(pack, 0);
    storeGrid_->setPackControlID(npcId_);
    // Ties the bag to the new grid. The tie to the old one was undone above, before that grid was
    // let go.
    Packsack::twoPacksackBind(bagGrid_.get(), storeGrid_.get());
}

// Tells a grid which layout element plays a given part. Indexes start at 0 but the names do not:
// page 0 is "c1" and its button "but5". Parts not named here fall through to the common names.
std::string NpcTradeUI::ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) {
    if (grid == storeGrid_.get()) {
        switch (kind) {
            case PACKSACK_UE_CONTAINER:
                return "dgk";
            case PACKSACK_UE_PAGE:
                return "c" + std::to_string(index + 1);
            case PACKSACK_UE_PAGE_BUTTON:
                return "but" + std::to_string(index + 5);
            default:
                break;
        }
    } else if (grid == bagGrid_.get() && kind == purseMoney(source_)) {
        return kPurse;
    } else if (grid == bagGrid_.get() && kind == PACKSACK_UE_MONEY) {
        // The brave and PvP shops show the diamonds there, and the gold goes nowhere: were both written to the one
        // label, the last to change would win, and gold earned while the shop is open would stand under "Diamonds".
        return {};
    }
    return PacksackCommonDataSource::ueNameWithNodeType(grid, kind, index);
}

int NpcTradeUI::maxPageCellNums(Packsack* grid) {
    return grid == storeGrid_.get() ? kStoreCellsPerPage : PacksackCommonDataSource::maxPageCellNums(grid);
}

void NpcTradeUI::didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) {
    if (popup) {
        addComponent(popup, false);
    }
}

void NpcTradeUI::updateBraveMoney() const {
    // Without a surface there is no label to write to. The amount stays in braveMoney_, and
    // showPurse writes it in the ranked shops.
    if (getSurface()) {
        setText(kBraveMoney, Money{braveMoney_});
    }
}

void NpcTradeUI::update(float seconds) {
    MenuController::update(seconds);
    sortDial_.update(bagGrid_ ? bagGrid_->getPackData() : nullptr, seconds);
    // Runs each frame, but a cell whose label already shows the right price is left alone, so text
    // is laid out only when a price is new or has changed.
    showPrices();
}

void NpcTradeUI::showPrices() const {
    Pack* pack = storeGrid_ ? storeGrid_->getPackData() : nullptr;
    // Asks the grid for its source rather than using source_, since the grid of the last pack
    // carries the buy-back mark instead.
    if (!pack || !sellsForGold(storeGrid_->getPacksackFrom())) {
        return;
    }
    // The details come one by one after the goods, so each cell takes its price when its own has come.
    for (const auto& [slot, entry] : pack->getItems()) {
        ItemShow* cell = storeGrid_->getItemShowWithPackPos(slot);
        const PropItemDetailCommonData* detail = entry ? entry->getDetailData() : nullptr;
        if (!cell || !detail) {
            continue;
        }
        // A sale or a buy-back fills the same cells with other goods: a price that is no longer theirs goes.
        const auto asked = reinterpret_cast<void*>(uintptr_t{detail->price} + 1);
        // The label's user data holds the price plus 1, so 250 is kept as 251 and a price of 0 as
        // 1, which differs from the null of a label without data. An equal value means that the
        // label still fits the goods in the cell.
        if (engine::Node* shown = cell->getChildByTag(kPriceTag)) {
            if (shown->getUserData() == asked) {
                continue;
            }
            shown->removeFromParent();
        }
        const engine::Size size = cell->getContentSize();
        TextShow* price = TextShow::node(static_cast<int>(size.width), 1, vl::COLOR_BLACK);
        price->setFont(kPriceFontSize, "song");
        price->setXMLText(GameMarkup::format("<f size = {0%d}>{1%s}<f>{2%s}</f></f>", kPriceFontSize,
                                             UtilExt::getMoneyIconForText(), Money{detail->price}),
                          vl::TextAnchor::Center);
        // Anchored by its top left corner, so in a cell 80 high the label hangs down from y 77.
        price->setAnchorPoint({0, 1});
        price->setPosition(0, size.height - kPriceMargin);
        price->setUserData(asked);
        cell->addChild(price, kPriceOrder, kPriceTag);
    }
}

void NpcTradeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // A tap on the sort button does nothing until the dial reports the bag's pack as ready.
    if (name == kSortButton && bagGrid_ && SortDial::isReady(bagGrid_->getPackData())) {
        bagGrid_->trimPacksack();
    }
}

void NpcTradeUI::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &NpcTradeUI::onBuyBack, &NpcTradeUI::onBraveMoney);
    }
}

void NpcTradeUI::onBuyBack(NpcPackSackChange& change) {
    // An empty list has to be turned away here, because back() on an empty vector is undefined.
    if (!storeGrid_ || !reply_ || reply_->getPacks().empty() || !change.getPack()) {
        return;
    }
    std::vector<engine::Ref<Pack>>& packs = reply_->getPacks();
    // Replaced in the reply even when another tab is shown, so that showTab finds the new pack if
    // it runs on this reply again.
    packs.back() = engine::Ref(change.getPack());
    // Only the buy-back tab has to be redrawn. It keeps its grid, and with it the buy-back mark
    // and the tie to the bag.
    if (static_cast<size_t>(tab_) + 1 == packs.size()) {
        Pack* pack = packs.back().get();
        pack->setControlId(npcId_);
        pack->requestNullItemDetail();
        storeGrid_->setPackData(pack, 0);
    }
}

void NpcTradeUI::onBraveMoney(BraveCoinChangeNetMsg& change) {
    braveMoney_ = vl::clampTo<int>(change.getBraveMoney());
    // The player's record gets the amount as it was sent, while the label's copy is limited to
    // int.
    MainController::userData->setBraveMoney(change.getBraveMoney());
    updateBraveMoney();
}

// Takes the name as an item's template id in digits and gives the cell of the first such item
// among the goods. The result is null when the text yields -1, no grid is shown or the tab does
// not hold the item.
engine::Node* NpcTradeUI::getPlayerHelpNode(const std::string& name) {
    const int templateId = vl::stringToInt(name);
    Pack* pack = storeGrid_ ? storeGrid_->getPackData() : nullptr;
    if (templateId == -1 || !pack) {
        return nullptr;
    }
    const std::vector<PropItemData*> items = pack->getItemsByTempId(static_cast<uint32_t>(templateId));
    if (items.empty()) {
        return nullptr;
    }
    const int place = storeGrid_->packPos2UIPos(items.front()->pos);
    storeGrid_->setPageIndex(storeGrid_->uiPos2PageIndex(items.front()->pos));
    return storeGrid_->getItemShowWithUiPos(place);
}

}  // namespace velora
