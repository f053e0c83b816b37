/*
 * Shows the recharge cards and the VIP standing, and turns a tap on a card into an order. init
 * asks the server for the list, whose reply fills cardList_ and builds the pages; each buy button
 * carries its card's index, by which buy finds the card and passes it to the virtual doPay. Here
 * the order's reply opens a payment page, while derived windows may pay in another way. Later
 * pushes ask for the list again or redraw the standing.
 */
#include "Classes/shop/recharge/RechargeOfficial.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/RechargeOrderWPSdkVL.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/Layout.h"
#include "ui/controls/UIComponent.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chongzhi/ui_chongzhi1.gui.xml";
constexpr const char* kMonthlyTemplate = "yk1";
constexpr const char* kDiamondTemplate = "yk2";
constexpr const char* kBackArrow = "jt1";
constexpr const char* kOnArrow = "jt2";
constexpr const char* kFirstPageButton = "but1";
constexpr const char* kSecondPageButton = "but2";
constexpr const char* kBuyButton = "cz";
constexpr const char* kVipButton = "an1";

constexpr TextId kDiamondCardName{TextTable::Recharge, 101};
constexpr TextId kMonthlyCardName{TextTable::Recharge, 102};

constexpr uint32_t kMonthlyCard = 1;
constexpr size_t kColumns = 3;
constexpr size_t kCardsOnPage = 6;
constexpr int kHorizontal = 1;
constexpr int kValueTag = 100;
constexpr int kVipScreen = 4800;
constexpr float kListSeconds = 40;
constexpr float kOrderSeconds = 30;

PurchaseCardListNetMsg* newListRequest() {
    const PublicConst* client = PublicConst::getInstance();
    return new PurchaseCardListNetMsg(client->getChannelId(), static_cast<uint32_t>(client->getAppid()));
}

void addDigits(ui::UEPImageBox* box, uint32_t number, float lift) {
    if (auto* digits =
            box ? engine::CharMapLabel::create(std::to_string(number), "num/sz_1.png", 18, 24, '0') : nullptr) {
        digits->setPositionY(box->getContentSize().height - lift);
        digits->setScaleY(-1);
        box->addChild(digits);
    }
}

// The tag is how showVipLevel and showVipPoints find this child again, so an update reuses it and
// does not stack a second one on top.
void addCentred(engine::Node& label, engine::Node* value) {
    value->setTag(kValueTag);
    value->setAnchorPoint({0.5f, 0.5f});
    value->setPosition({label.getContentSize().width / 2, label.getContentSize().height / 2});
    label.addChild(value);
}

// Turns a card's index into its place on its own page, three to a row. For cards of 200 by 300,
// index 4 is row 1, column 1, so x is 1 * 205 + 50 = 255 and y is 1 * 294 = 294. Index 7 starts
// over on the next page at row 0, column 1. Rows overlap by 6 units, while columns keep a gap of
// 5.
engine::Point placeOnPage(size_t index, engine::Size card) {
    const size_t row = index % kCardsOnPage / kColumns;
    return {static_cast<float>(index % kColumns) * (card.width + 5) + 50, static_cast<float>(row) * (card.height - 6)};
}

/// The payment service takes the values as they are, without escapes.
std::string paymentAddress(const RechargeOrderWPSdkVL& order, const AccountData& account) {
    const PublicConst* client = PublicConst::getInstance();
    return order.getUrl() + "?username=" + account.getUserAccount() + "&appid=" + std::to_string(client->getAppid()) +
           "&mac=" + vl::PlatformHelper::getDeviceUUID() + "&ostype=" + std::to_string(client->getPlatform()) +
           "&channel=" + std::to_string(client->getChannelId()) + "&gamesendmoney=" + std::to_string(order.getmoney()) +
           "&extention=" + order.getOrderInfo() + "&time=" + std::to_string(account.getTimeStamp()) +
           "&sign=" + account.getSign();
}

}  // namespace

RechargeOfficial* RechargeOfficial::create(int preUIID) {
    auto* window = engine::create<RechargeOfficial>();
    if (window) {
        window->setPreUIID(preUIID);
    }
    return window;
}

// Every recharge window hears of credits and of VIP changes for as long as it lives, with or without its layout.
RechargeOfficial::RechargeOfficial() {
    NewSendHandler::addNetMsgListener(RechargeResultNetMsg::kResponse, this);
    NewSendHandler::addNetMsgListener(VipLvChangeNotify::kResponse, this);
}

RechargeOfficial::~RechargeOfficial() {
    // A wait may still name this window as its listener, so the overlay has to drop it before the
    // object is gone.
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->removeListener(this);
    }
}

bool RechargeOfficial::init() {
    // Without the layout no list is requested, as there would be nowhere to show it.
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    // The two templates stay hidden for good, since only their copies are shown. The arrows wait
    // until the number of cards is known.
    for (const char* name : {kMonthlyTemplate, kDiamondTemplate, "xca", kBackArrow, kOnArrow}) {
        setShown(name, false);
    }
    ui::UEPToggleButton::mutexCheckedState(getUEToggleButton(kFirstPageButton), getUEToggleButton(kSecondPageButton));
    // The standing already held is drawn at once; VIP pushes replace it later.
    updateVipInfo(MainController::userData->getVipInfo());
    requestPatiently(newListRequest(), kListSeconds);
    const engine::Size size = getSurface()->getContentSize();
    growFrom({size.width / 2, size.height / 2});
    return true;
}

void RechargeOfficial::requestPatiently(NormalNetMsg* message, float seconds) {
    // The wait is set before sending, so a reply cannot come ahead of it.
    TopMessage::getInstance()->setNetWaiting(message, true, this, seconds);
    requestQuietly(message);
}

// The cards

vl::UIScrollView* RechargeOfficial::pages() const {
    const ui::UEPScrollPan* pane = getUEScrollPan("edk");
    return pane ? pane->getUIScrollView() : nullptr;
}

void RechargeOfficial::initCardlList() {
    vl::UIScrollView* view = pages();
    // An empty list keeps whatever cards are already on view.
    if (!view || cardList_.empty()) {
        return;
    }
    // Each new list rebuilds the pages from nothing, so old copies and their indices go first.
    view->removeAllComponent(true);
    view->setViewPortAlignPage(true);
    view->setPageViewAttribute(true, true, 0);
    view->setMoveComplete(this, &RechargeOfficial::onPageChanged);

    std::vector<ui::UIComponent*> sheets(cardList_.size() < kCardsOnPage ? 1 : 2);
    for (size_t page = 0; page < sheets.size(); ++page) {
        sheets[page] = engine::create<ui::UIComponent>();
        sheets[page]->setContentSize(view->getContentSize());
        // Sheets lie side by side, each as wide as the view, so the second begins where the first
        // ends.
        sheets[page]->setPositionX(static_cast<float>(page) * view->getContentSize().width);
        view->addComponent(sheets[page]);
    }
    setChecked(kFirstPageButton, true);

    int copies = 0;
    for (size_t index = 0; index < cardList_.size(); ++index) {
        // A reference, because the name set below must stay in cardList_ for buy to copy along
        // with the card.
        PurchaseCardInfo& card = cardList_[index];
        const bool monthly = card.getType() == kMonthlyCard;
        card.setItemName(monthly ? kMonthlyCardName.text() : kDiamondCardName.format(Money{card.getDiamond()}));
        // Cards past the pages are named for payment but never shown: a full list would lay out thousands of copies
        // only to drop them.
        if (index / kCardsOnPage >= sheets.size()) {
            continue;
        }
        auto* copy =
            dynamic_cast<ui::UEPFileNode*>(copyTemplate(monthly ? kMonthlyTemplate : kDiamondTemplate, copies));
        // A card whose copy fails is left out, but its slot stays empty: places come from the
        // index, so the others do not move up.
        if (!copy) {
            continue;
        }
        ++copies;
        const ui::Descendants parts(copy);
        if (ui::UEPButton* button = parts.getUEButton(kBuyButton)) {
            // This index is the only link from the button back to its card, and buy reads it when
            // the button is tapped.
            button->setUEUserTag(static_cast<int>(index));
        }
        initCardItem(card, parts);
        // The template was hidden in init, so its copy is shown explicitly.
        copy->setVisible(true);
        copy->setPosition(placeOnPage(index, copy->getContentSize()));
        sheets[index / kCardsOnPage]->addChild(copy);
    }
    view->resetBounds();
    setShown(kBackArrow, false);
    setShown(kOnArrow, cardList_.size() > kCardsOnPage);
}

void RechargeOfficial::initCardItem(const PurchaseCardInfo& card, const ui::NamedComponents& copy) const {
    if (ui::UEPButton* button = copy.getUEButton(kBuyButton)) {
        const std::string path = "ui_edit/res/big_picture/app/cma_" + std::to_string(card.getIcon()) + ".png";
        // Without a picture for this icon number, the button keeps the look its layout gave it.
        if (auto picture = vl::UILayerImage::createFromPath(path)) {
            // The first picture is moved away here, so the pressed state loads one of its own.
            button->setImgTextUp(std::move(picture));
            button->setImgTextDown(vl::UILayerImage::createFromPath(path));
        }
    }
    addDigits(copy.getUEImageBox("ms1"), card.getDiamond(), 5);
    addDigits(copy.getUEImageBox("ms2"), card.getPrice(), 0);
    if (ui::UEPLabel* label = copy.getUELabel("ms3")) {
        const float width = label->getContentSize().width;
        TextShow* description = TextShow::node(static_cast<int>(width), 1);
        // The description is text from the server, so it does not go through the plain setText
        // used for the points.
        description->setUntrustedText(card.getDesc(), vl::TextAnchor::Center);
        description->setPositionX(width / 2);
        description->setAnchorPoint({0.5f, 0});
        label->addChild(description);
    }
}

void RechargeOfficial::onPageChanged(vl::UIScrollView* view) {
    // Without both page buttons, neither they nor the arrows follow the scrolling.
    if (!getUEToggleButton(kFirstPageButton) || !getUEToggleButton(kSecondPageButton)) {
        return;
    }
    const int page = view->getPageIndex(kHorizontal);
    if (page == 0 || page == 1) {
        setChecked(page == 0 ? kFirstPageButton : kSecondPageButton, true);
    }
    // The first page offers only the way on, and later pages only the way back.
    setShown(kBackArrow, page > 0);
    setShown(kOnArrow, page <= 0);
}

// The VIP standing

void RechargeOfficial::updateVipInfo(const VipNotifyData& vip) const {
    // At the highest level the needed points stand in for the earned ones, which fills the gauge.
    // With 120 earned and 500 needed the text is 120/500, but at the top it reads 500/500.
    const uint32_t points = UtilExt::checkUserVipMax() ? vip.m_nNextLvExp : vip.m_nExp;
    showVipLevel(vip.m_nVipLv);
    showVipPoints(points, vip.m_nNextLvExp);
    setGauge("exp1", static_cast<float>(points), static_cast<float>(vip.m_nNextLvExp));
}

void RechargeOfficial::showVipLevel(int level) const {
    ui::UEPLabel* label = getUELabel("lv1");
    if (!label) {
        return;
    }
    // The digits from an earlier call are changed in place; they are made only the first time.
    if (auto* shown = dynamic_cast<engine::CharMapLabel*>(label->getChildByTag(kValueTag))) {
        shown->setString(std::to_string(level));
    } else if (auto* digits = engine::CharMapLabel::create(std::to_string(level), "fonts/lvnum.png", 16, 22, '0')) {
        digits->setScaleY(-1);
        addCentred(*label, digits);
    }
}

void RechargeOfficial::showVipPoints(uint32_t points, uint32_t needed) const {
    ui::UEPLabel* label = getUELabel("exp");
    if (!label) {
        return;
    }
    auto* text = dynamic_cast<TextShow*>(label->getChildByTag(kValueTag));
    if (!text) {
        text = TextShow::node(static_cast<int>(label->getContentSize().width));
        addCentred(*label, text);
    }
    // The node may be left from an earlier call, so its old text is cleared before the new is set.
    text->clearText();
    text->setText(std::to_string(points) + "/" + std::to_string(needed), 0xFFFFFF, vl::TextAnchor::Center);
}

// Touches

void RechargeOfficial::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == kBuyButton) {
        buy(component);
    } else if (name == kFirstPageButton || name == kSecondPageButton) {
        if (vl::UIScrollView* view = pages()) {
            view->setPageIndex(kHorizontal, name == kSecondPageButton ? 1 : 0, false);
        }
    } else if (name == kVipButton) {
        setClosed();
        // A player who came from the VIP screen only has this window closed; anyone else is taken
        // to the VIP menu by the script.
        if (preUIID_ != kVipScreen) {
            LuaCodeExecutor::runFunction("VipMainMenuUI.showUIForm");
        }
    }
}

void RechargeOfficial::buy(const vl::UICompoment* button) {
    const auto* tapped = dynamic_cast<const ui::UEPButton*>(button);
    // The cast turns a negative tag into a huge number, so one comparison rejects both ends. With
    // 8 cards, tags 0 to 7 pass, while 8 and -1 are ignored.
    if (tapped && static_cast<size_t>(tapped->getEditUserTag()) < cardList_.size()) {
        // The card is copied because a new list may replace cardList_ while the order is still
        // under way, and a derived window may need the card again when the reply comes.
        selectedCard_ = cardList_[static_cast<size_t>(tapped->getEditUserTag())];
        doPay(selectedCard_);
    }
}

void RechargeOfficial::doPay(const PurchaseCardInfo& card) {
    requestPatiently(
        new RechargeOrderWPSdkVL(PublicConst::getInstance()->getChannelId(), card.getPrice(), card.getId()),
        kOrderSeconds);
}

void RechargeOfficial::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "recharge_error") {
        setClosed();
    }
}

// Replies and pushes

void RechargeOfficial::onReceived(NormalNetMsg* message) {
    using Self = RechargeOfficial;
    // Failed replies stop here, so the handlers below can rely on a message that succeeded.
    if (message->succeeded()) {
        message->dispatchTo(this, &Self::onCards, &Self::onOrder, &Self::onCredited, &Self::onVipChanged);
    }
}

void RechargeOfficial::onCards(PurchaseCardListNetMsg& list) {
    // The list is replaced even when the new one is empty. The old cards then stay on view, but
    // their indices are out of range and buy ignores them.
    cardList_ = list.getCardInfo();
    initCardlList();
}

void RechargeOfficial::onOrder(RechargeOrderWPSdkVL& order) {
    const AccountData* account = MainController::getInstance()->getAccountData();
    if (!order.getUrl().starts_with("http://") && !order.getUrl().starts_with("https://")) {
        engine::log("The payment page is not a web address, so it stays closed");
    } else if (!account) {
        engine::log("The payment page needs an account");
    } else {
        vl::PlatformHelper::openURL(paymentAddress(order, *account), true);
    }
}

void RechargeOfficial::onCredited(RechargeResultNetMsg&) {
    // A credit fetches the list again, and its reply redraws the cards through onCards. This
    // request skips requestPatiently, so it sets no wait of its own.
    NewSendHandler::sendNetMsg(newListRequest(), this, true, false);
}

void RechargeOfficial::onVipChanged(VipLvChangeNotify& change) {
    // The push carries the whole standing, so it is drawn without asking the server again.
    updateVipInfo(change.m_data);
}

}  // namespace velora
