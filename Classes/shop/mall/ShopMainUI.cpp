/*
 * Runs the mall window from the server's replies: checking a tab asks for that area's offers, each
 * successful reply is kept by area, and the one awaited is drawn. A tap on an offer opens its item
 * detail, which calls back here to choose, caption and handle its buttons. A purchase that
 * succeeds reloads the area shown. The layout is loaded only when the first awaited reply arrives,
 * so updates of diamonds, VIP level and badges check for a surface first, and buildWindow writes
 * them afterwards.
 */
#include "Classes/shop/mall/ShopMainUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/TextId.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/mall/ShopTryOn.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/shop/records/MallMessages.h"
#include "Classes/shop/records/ShopAreaNetMsg.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "ui/forms/VLForm.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shangcheng/ui_shangcheng_kuang.gui.xml";
constexpr const char* kStage = "dw";
constexpr const char* kStageFile = "xuanzhuan.ccbi";
constexpr const char* kStageMember = "SBNode1";
constexpr const char* kBuyForm = "ShopBuyPop.showUIForm";
constexpr const char* kBuyQuestionPlace = "wz";
constexpr int kQuestionFontSize = 24;
constexpr const char* kHotButtonSuffix = "rmbt1";
constexpr const char* kTabs[] = {"bq1", "bq2", "bq3", "bq4"};

constexpr TextId kSoldOut{TextTable::Shop, 12};
constexpr uint32_t kRed = UtilExt::kTextRed;
constexpr int kWarningSeconds = 2;
constexpr int kFacingViewer = 3;
constexpr int kHorizontal = 1;

// Climbs from the node itself through its parents to the nearest item detail; null for a null node
// or one outside any detail.
const ItemDetail* popupOf(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (const auto* popup = dynamic_cast<const ItemDetail*>(node)) {
            return popup;
        }
    }
    return nullptr;
}

// Ties a corner kind to the canvas that is shown while its count is above zero and to the label
// that bears the count.
struct Badge {
    int kind;
    const char* canvas;
    const char* label;
};
constexpr Badge kBadges[] = {
    {kCornerTypeNewItemShop, "xbt3", "jb6"},
    {kCornerTypeNewFashionShop, "xbt1", "jb2"},
    {kCornerTypeNewLimitShop, "xbt2", "jb4"},
};

const NativeScreen kRoute({ShopMainUI::kTag}, [](const ScreenRequest&) {
    return ShopMainUI::createShopMainUI(engine::TouchRouter::instance().getTouchingPoint());
});

// Weak, so that it does not keep the window alive; the constructor of a newer mall replaces it.
engine::Weak<ShopMainUI> shown;

// MainController::userData must be set before the mall is opened, as it is dereferenced without a
// test.
UserData& player() {
    return *MainController::userData;
}

// Any one limit is enough. A total of 0 means that the limit does not apply: 10 in all with 0 left
// is sold out, while 0 in all with 0 left is not.
bool soldOut(const ShopItem& offer) {
    return (offer.limitNumA > 0 && offer.limitLeftA < 1) || (offer.limitNumB > 0 && offer.limitLeftB < 1) ||
           (offer.isTimeLimit && offer.timeLeft < 1);
}

// False while the detail, its data or its shop part is absent, so it may be asked before the data
// has come.
bool hasTryOn(ItemDetailTempNetMsg* detail) {
    const PropItemDetailCommonData* data = detail ? detail->getDetailData() : nullptr;
    return data && data->shopParam && !data->shopParam->getTryOnParam().empty();
}

}  // namespace

ShopMainUI* ShopMainUI::createShopMainUI(engine::Point startPoint) {
    const engine::Ref<ShopAreaNetMsg>& areas = player().getShopArea();
    // Without the list of areas getAreaId would give 0 for each tab, so the list is asked for and
    // no window is made; the mall has to be opened again afterwards.
    if (areas->getAreaNum() < 1) {
        NewSendHandler::sendNetMsg(areas);
        return nullptr;
    }
    auto* window = engine::create<ShopMainUI>();
    if (window) {
        // Set before the offers are asked for, since buildWindow grows the window from this point
        // when the reply comes.
        window->startPoint_ = startPoint;
        window->setArea(window->currentArea_);
    }
    return window;
}

ShopMainUI* ShopMainUI::getInstance() {
    return shown.get();
}

ShopMainUI::ShopMainUI() {
    shown = this;
    setTag(kTag);
    player().registeredUserUpdateListener(this);
    scheduleUpdate();
    schedule(&ShopMainUI::updateTimeLimit, 1.0f);
    // Listening by response type brings purchase replies to onReceived even when the window did
    // not send the purchase itself, as with the scripted form.
    NewSendHandler::addNetMsgListener(ShopBuyNetMsg::kResponse, this);
    NewSendHandler::addNetMsgListener(ShopBuyTryOnNetMsg::kResponse, this);
}

ShopMainUI::~ShopMainUI() {
    player().cancellationUserUpdateListener(this);
    areaDetails_.clear();
    shown_ = nullptr;
}

// Areas

int16_t ShopMainUI::getAreaId(int8_t area) const {
    const std::vector<int16_t>& ids = player().getShopArea()->getAreaId();
    // An area beyond the server's list gives id 0: with the ids 5 and 7, area 1 gives 7 and area 2
    // gives 0.
    return area >= 0 && static_cast<size_t>(area) < ids.size() ? ids[static_cast<size_t>(area)] : 0;
}

ShopAreaDteailNetMsg* ShopMainUI::getShopAreaDteail(int8_t area) const {
    // The reply kept last for the area, which may be newer than the one in shown_; the map owns
    // it, so the pointer lasts until a later reply replaces it.
    const auto kept = areaDetails_.find(area);
    return kept == areaDetails_.end() ? nullptr : kept->second.get();
}

int8_t ShopMainUI::shownArea() const {
    return shown_ ? shown_->getAreaType() : currentArea_;
}

void ShopMainUI::setArea(int8_t area) {
    // A reload that failed after a purchase must not leave the next tab drawn into the old one's cells.
    fullRebuild_ = true;
    currentArea_ = area;
    // Opening a tab clears its badge, both in the player's record and on screen. The kinds are
    // counted on from kCornerTypeNewItemShop, so area 2 clears that kind plus 2 and the constants
    // must keep the order of the areas. The last area has no badge.
    if (area >= kPlainArea && area <= kLimitedArea) {
        player().setCornerInfo(kCornerTypeNewItemShop + area, 0, true);
        updateCornerInfo(kCornerTypeNewItemShop + area, 0);
    }
    auto* offers = new ShopAreaDteailNetMsg(getAreaId(area), area);
    request(offers);
    // Records the choice with its request, so that onReceived can tell this reply from that of a
    // tab checked earlier.
    askedArea_.ask(area, offers);
}

void ShopMainUI::checkShownTab() {
    // Drops the choice of a tab that brought no offers, so that checkArea and the checked button
    // agree with the page again.
    currentArea_ = shownArea();
    if (currentArea_ >= 0 && static_cast<size_t>(currentArea_) < std::size(kTabs)) {
        setChecked(kTabs[static_cast<size_t>(currentArea_)], true);
    }
}

void ShopMainUI::refreshShopData() {
    // The area shown, whose offer was bought; while another tab is asked its reply is kept and not drawn.
    const int8_t area = shownArea();
    // Sent without telling askedArea_, so a tab that is being waited for stays the awaited one.
    NewSendHandler::sendNetMsg(new ShopAreaDteailNetMsg(getAreaId(area), area), this, false, true);
    closeDetial();
    // Holds for this reload alone: onReceived sets it back to true once a reply is drawn, and
    // setArea does so if another tab is checked first.
    fullRebuild_ = false;
}

void ShopMainUI::closeDetial() {
    // The popup may be gone already, as it is held weakly; clearing the pointer makes a second
    // call do nothing.
    if (MenuController* detail = buyDetail_.get()) {
        detail->setClosed();
    }
    buyDetail_ = nullptr;
}

void ShopMainUI::onReceived(NormalNetMsg* message) {
    auto* reply = dynamic_cast<ShopAreaDteailNetMsg*>(message);
    // Only the reply that the checked tab waits for is drawn: one of an earlier tab would show, and sell, another area
    // than the one checked.
    const bool awaited = reply && askedArea_.isAwaited(reply->getAreaType(), shownArea());
    // Done before the result is looked at, so that a refused reply ends the wait too.
    if (awaited) {
        askedArea_.answered();
    }
    // A refused purchase also ends here, with no reload: its message is not an area reply, so the
    // page stays as it is.
    if (!message->succeeded()) {
        if (reply) {
            closeIfEmpty();
            if (awaited) {
                checkShownTab();
            }
        }
        return;
    }
    if (reply) {
        // Kept even when it is not drawn; shown_ is left alone then, so the cells go on selling
        // the offers they show.
        areaDetails_[reply->getAreaType()] = engine::Ref(reply);
        if (awaited) {
            // Must come before createArea, which reads shownArea(), and so shown_, to decide on
            // the try-on button.
            shown_ = reply;
            currentArea_ = reply->getAreaType();
            createArea(reply, fullRebuild_);
            fullRebuild_ = true;
            checkShownTab();
        }
    } else if (message->getResponseType() == ShopBuyNetMsg::kResponse ||
               message->getResponseType() == ShopBuyTryOnNetMsg::kResponse) {
        // The offers on the page date from before the purchase, and what is left of a limited one
        // may have changed.
        refreshShopData();
    }
}

void ShopMainUI::createArea(ShopAreaDteailNetMsg* reply, bool fullRebuild) {
    // The first reply to be drawn builds the window. The second test covers a layout that did not
    // load, without which there is nothing to draw into.
    if (!getSurface()) {
        buildWindow();
    }
    if (!getSurface()) {
        return;
    }
    createHotArea(reply);
    createNormalArea(reply, fullRebuild);
    // Only the try-on area offers the button that opens the try-on panel; drawing any other area
    // closes the panel at once and leaves that button out.
    if (shownArea() == kTryOnArea) {
        setShown("anjt1", true);
    } else {
        closeTryOnUI(true, false);
    }
}

void ShopMainUI::buildWindow() {
    if (!loadLayout(kLayout)) {
        return;
    }
    addAvatar();
    ui::UEPToggleButton::mutexCheckedState(getUEToggleButton(kTabs[0]), getUEToggleButton(kTabs[1]),
                                           getUEToggleButton(kTabs[2]), getUEToggleButton(kTabs[3]));
    setChecked(kTabs[0], true);
    // A balance above 2147483647 is shown as that number instead of wrapping round to a negative
    // one.
    updateDiamond(vl::clampTo<int32_t>(player().getDiamond()));
    growFrom(startPoint_);
    // Counts that changed before the surface existed were not drawn, as updateCornerInfo returns
    // early without one, so they are all written now.
    for (const Badge& badge : kBadges) {
        updateCornerInfo(badge.kind, player().getCornerInfo(static_cast<uint32_t>(badge.kind)));
    }
}

void ShopMainUI::addAvatar() {
    RoleShow* figure = nullptr;
    if (ui::UEPImageBox* stage = getUEImageBox(kStage)) {
        stage->setLayerRect(nullptr);
        SceneBuilderBaseLayer* layer = SceneBuilderBaseLayer::create();
        layer->loadFile(kStageFile, stage->getContentSize());
        layer->setContentSize(stage->getContentSize());
        // The layer is flipped vertically, and the figure placed in it is flipped again, so the
        // two cancel out: -1 times -1 is 1.
        layer->setScaleY(-1);
        layer->setPosition(0, stage->getContentSize().height / 4);
        stage->addChild(layer, 0, 0);
        const User* hero = User::getInstance();
        engine::Node* stand = layer->getNodeByKey(kStageMember);
        if (stand && hero && hero->getRoleShow()) {
            figure = RoleShow::createRoleShowBySprite(hero->getRoleShow(), true, true);
            figure->changeDir(kFacingViewer);
            figure->setScaleY(-1);
            stand->addChild(figure);
        }
    }
    // Made even when the stage, the hero or his figure is absent, with a null figure then. It has
    // to exist before the price is updated.
    tryOn_ = std::make_unique<ShopTryOn>(figure);
    updateTryOnPrice();
}

// Offers

void ShopMainUI::seleteHotItem(unsigned slot) {
    ShopAreaDteailNetMsg* reply = shown_.get();
    if (!reply || slot >= reply->getHotNum()) {
        return;
    }
    // A slot leads through the hot index to a place in the full list: with hot indices 4 and 7,
    // slot 1 opens offer 7. A negative index becomes a huge size_t and fails the bound below.
    const auto index = static_cast<size_t>(reply->getHotIndex()[slot]);
    if (index < reply->getShopItemList().size()) {
        openDetail(reply->getShopItemList()[index]);
    }
}

void ShopMainUI::seleteNormalItem(unsigned index) {
    ShopAreaDteailNetMsg* reply = shown_.get();
    if (!reply || index >= reply->getShopItemListOnlyNormal().size()) {
        return;
    }
    // The index counts the normal offers alone, unlike the hot index, which counts the full list.
    const ShopItem& offer = *reply->getShopItemListOnlyNormal()[index];
    // Only the limited area is checked here. A sold-out offer brings the warning and no detail,
    // and selectedPackId_ keeps its earlier value.
    if (shownArea() == kLimitedArea && soldOut(offer)) {
        TopMessage::getInstance()->setWarning(kSoldOut.text(), kRed, kWarningSeconds);
        return;
    }
    openDetail(offer);
}

void ShopMainUI::openDetail(const ShopItem& offer) {
    selectedPackId_ = offer.getPackId();
    // The window passes itself as the source of the detail's functions, so bindButton,
    // btnWillCreate and btnDidClick are called back for this popup.
    auto* request =
        new ItemDetailShop(static_cast<int16_t>(offer.getPackId()), static_cast<int32_t>(offer.getItemTempId()),
                           static_cast<uint8_t>(offer.getVIPLv()), vl::clampTo<int32_t>(offer.getNum()));
    if (ItemDetail* popup = ItemDetail::create(request, this, "")) {
        addComponent(popup, false);
    }
}

// The detail's buttons

tEItemDetaiBtnType ShopMainUI::bindButton(const std::string& name, ItemDetailTempNetMsg* detail) {
    if (name == "but1") {
        // Areas 1 and 2 get the shop's own purchase button; areas 0 and 3 get the source's, whose
        // click btnDidClick answers with the scripted form.
        return shownArea() == kTryOnArea || shownArea() == kLimitedArea ? kItemBtnShopBuy : kItemBtnSourceBuy;
    }
    // An offer that can be tried on gets both buttons bound, and btnWillCreate then hides the one
    // that does not apply.
    if (name == "but3" && hasTryOn(detail)) {
        return kItemBtnTryOn;
    }
    if (name == "but4" && hasTryOn(detail)) {
        return kItemBtnTryOff;
    }
    return kItemBtnNone;
}

void ShopMainUI::btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* detail) {
    const auto* offer = dynamic_cast<ItemDetailShop*>(detail);
    // For an offer that is already tried on, the try-on button is hidden and the take-off one
    // stays; for any other it is the reverse. A detail that is not a shop offer counts as not
    // tried on.
    const bool triedOn = offer && tryOn_ && tryOn_->checkIsExist(offer->getPackId());
    if (button && ((type == kItemBtnTryOn && triedOn) || (type == kItemBtnTryOff && !triedOn))) {
        button->setVisible(false);
    }
    // The popup's layout captions these buttons for the bag's own items; an offer is only tried on or taken off.
    const ItemDetail* popup = popupOf(button);
    // popupOf gives null for a null button, so this test covers the button as well.
    if (popup && (type == kItemBtnTryOn || type == kItemBtnTryOff)) {
        button->setText(popup->getBtnText(type));
    }
}

void ShopMainUI::btnDidClick(MenuController* popup, tEItemDetaiBtnType type, ItemDetailTempNetMsg* detail,
                             NetMsgListener*) {
    if (type != kItemBtnSourceBuy) {
        return;
    }
    if (engine::Node* form = LuaCodeExecutor::runFunctionWithReturnChild(kBuyForm, kBuyForm)) {
        askInForm(*form, detail);
        addChild(form);
    }
    // Remembered so that closeDetial can close the detail when the purchase has reloaded the
    // offers.
    buyDetail_ = popup;
}

void ShopMainUI::askInForm(engine::Node& form, ItemDetailTempNetMsg* detail) const {
    // The script's form asks as every other purchase does, naming the offer and its price.
    const auto* offer = dynamic_cast<ItemDetailShop*>(detail);
    const PropItemDetailCommonData* data = detail ? detail->getDetailData() : nullptr;
    auto* script = dynamic_cast<ui::VLForm*>(&form);
    vl_uiedit::UEComponent* place = script ? script->findComponent(kBuyQuestionPlace) : nullptr;
    // If any of these is absent the form still opens, only without the question.
    if (!offer || !data || !data->shopParam || !place) {
        return;
    }
    // Widened to 64 bits before multiplying, so that a large product does not overflow: 10 per
    // pack and 3 packs make 30.
    const int64_t count = int64_t{data->num} * offer->getItemNum();
    TextShow* question = TextShow::node(static_cast<int>(place->getContentSize().width));
    question->setFont(kQuestionFontSize, "song");
    const std::string asked = ItemDetaiFuction::purchaseQuestion(*data, count, UtilExt::getDiamondIconForText(),
                                                                 data->shopParam->getCurrentPrice());
    question->setUntrustedText(vl::stringFormat("<f size = {0%d}>{1%s}</f>", kQuestionFontSize, asked),
                               vl::TextAnchor::Center);
    question->setAnchorPoint({0.5f, 0.5f});
    question->setPosition(place->getContentSize().center());
    place->addChild(question);
}

// The player's standing

void ShopMainUI::updateDiamond(int32_t diamonds) {
    if (getSurface()) {
        setText("sz1", Money{diamonds});  // as the bag shows them
    }
    // Called whether or not there is a surface, as updateVipInfo makes the same test itself;
    // buildWindow reaches both through updateDiamond.
    updateVipInfo();
}

void ShopMainUI::updateVipInfo() {
    const int level = player().getVipInfo().m_nVipLv;
    if (getSurface()) {
        // Changes only together with the label, so it holds the level on screen and not merely the
        // player's latest.
        shownVipLevel_ = level;
        setText("lv1", level);
    }
}

void ShopMainUI::updateCornerInfo(int kind, int value) const {
    if (!getSurface()) {
        return;
    }
    for (const Badge& badge : kBadges) {
        if (badge.kind != kind) {
            continue;
        }
        // A count of 0 hides the canvas and leaves the label's old number, which is rewritten
        // before the canvas is of use again.
        setShown(badge.canvas, value > 0);
        if (value > 0) {
            UtilExt::setCornerInfoByPic(getUELabel(badge.label), static_cast<uint32_t>(value), -1);
        }
    }
}

void ShopMainUI::openRechargeUI() {
    if (RechargeOfficial* recharge = RechargeNode::create(0)) {
        addComponent(recharge, false);
    }
}

// Touches

void ShopMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == "gm1") {
        openRechargeUI();
    } else if (const auto* tab = std::ranges::find(kTabs, name); tab != std::end(kTabs)) {
        // The button's place in kTabs is the area, so "bq3" asks for area 2; the table must keep
        // the order of the Area values.
        setArea(static_cast<int8_t>(tab - std::begin(kTabs)));
    } else if (name.ends_with(kHotButtonSuffix)) {
        // The hot buttons are matched by the end of their name, and the slot is the tag of the
        // cell that holds the button, not of the button itself.
        if (const ui::UEPFileNode* cell = ui::UEEditDecode::getParentFileNode(component)) {
            seleteHotItem(static_cast<unsigned>(cell->getTag()));
        }
    } else if (name == "bt1") {
        seleteNormalItem(static_cast<unsigned>(component->getTag()));
    } else if (name == "but1") {
        // The tag is the page that the grid scrolls to. The "but1" of bindButton is a button of
        // the item detail instead.
        if (scrollView_) {
            scrollView_->setPageIndex(kHorizontal, component->getTag(), true);
        }
    } else if (name == "jtj1") {
        closeTryOnUI(false, true);
    } else if (name == "anjt1") {
        openTryOnUI();
    } else if (name == "sx") {
        resetTryOn();
    } else if (name == "ksfb") {
        buyTryOnQuery();
    } else if (name == "try_bt1") {
        if (const auto* button = dynamic_cast<const vl_uiedit::UEComponent*>(component)) {
            selectTryOnItem(static_cast<size_t>(button->getEditUserTag()));
        }
    }
}

void ShopMainUI::uiRemoved(UIAppear* appear) {
    // The end of the try-on panel's animation arrives here too. It only brings the opening button
    // back; going on would stop the timers of a window that stays open.
    if (appear && appear == tryOnAnimation_.get()) {
        setShown("anjt1", true);
        return;
    }
    unscheduleAll();
    MenuController::uiRemoved(appear);
}

}  // namespace velora
