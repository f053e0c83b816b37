/*
 * Runs the trader's windows for hiring and dismissing mercenaries. The frame asks the trader for
 * its list when the hire tab opens and builds the hire window from the reply; the dismissal page
 * fills its own list from a reply in the same way. In both windows a selection drives what is
 * shown, a button opens a confirmation, and the dialog's answer comes back through
 * messageAction(), which turns it into a request. The roster changes only in onReceived(), once
 * the server has reported success.
 */
#include "Classes/mercenaries/trade/MercenaryTrade.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/Pack.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/pages/MercenaryAttributeDetailUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {

namespace {

constexpr const char* kFrameLayout = "yongbing/ui_yongbing_guyong_k.gui.xml";
constexpr const char* kHireLayout = "yongbing/ui_yongbing_guyong.gui.xml";
constexpr const char* kDismissLayout = "yongbing/ui_yongbing_guyong1.gui.xml";
// These names travel with a dialog or an item cell and come back as the name of the event, where
// requestFor() and itemAction() compare them.
constexpr const char* kHireAction = "employ";
constexpr const char* kDismissAction = "dismiss";
constexpr const char* kItemAction = "item";
constexpr int kHireWindowTag = 2501;
constexpr int kCellTag = 100;
constexpr int kIntroLineSpace = 2;

constexpr TextId kDismissQuestion = mercenary::tradeText(1);
constexpr MarkupTextId kHireQuestion{TextTable::MercenaryTrade, 2};
constexpr TextId kVipNeeded = mercenary::tradeText(3);
constexpr TextId kLevelNeeded = mercenary::tradeText(6);
constexpr TextId kItemMissing = mercenary::tradeText(8);

void followPurse(UserUpdateListener& window) {
    MainController::userData->registeredUserUpdateListener(&window);
    // Shows the present amounts at once instead of waiting for the next change.
    window.updateMoney(MainController::userData->getMoney());
    window.updateDiamond(MainController::userData->getDiamond());
}

/// The first entry that agrees with `wanted` in that key, or -1.
int indexIn(const SelectItemList& list, const MercenaryData* wanted, auto key) {
    const std::vector<SelectItemData*> entries = list.getEffectiveItemList();
    // A null `wanted` ends the loop before its first pass, so having no selection gives -1 just as
    // a missing entry does.
    for (int index = 0; wanted && index < std::ssize(entries); ++index) {
        if ((static_cast<MercenaryData*>(entries[index])->getBaseInfo()->*key)() == (wanted->getBaseInfo()->*key)()) {
            return index;
        }
    }
    return -1;
}

/// What a dialog's answer asks of the trader, or null.
NormalNetMsg* requestFor(const std::string& action, uint64_t traderId, const MercenaryData* chosen) {
    // Hiring names the template, as the mercenary is not yet the player's own; dismissal names the
    // individual by its uid. Any other action, such as "back", falls through to null, and the
    // callers then send nothing.
    if (chosen && action == kHireAction) {
        return new MercenaryEmployTradeRequest(traderId, chosen->getBaseInfo()->getTemplateId());
    }
    if (chosen && action == kDismissAction) {
        return new MercenaryTradeDissmissRequest(traderId, chosen->getBaseInfo()->getUId());
    }
    return nullptr;
}

engine::Node* detailPanel(const vl::UICompoment& touched, const MercenaryData& data) {
    return MercenaryAttributeDetailUI::createAttributeDetailUI(sheet::touchedPoint(touched),
                                                               data.getMercenaryInfo()->getMercenaryAttribute());
}

}  // namespace

bool MercenaryTrade::init(uint64_t traderId) {
    traderId_ = traderId;
    if (!loadLayout(kFrameLayout)) {
        return false;
    }
    growFromTouch();
    return true;
}

void MercenaryTrade::switchLabel(int tab) {
    // The exchange stores the new tab and yields the old one, so touching the open tab again sends
    // no second request. Tabs other than hire are only remembered.
    if (std::exchange(tab_, tab) != tab && tab == kMercenaryHire) {
        request(new MercenaryTradeRequest(traderId_));
    }
}

void MercenaryTrade::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (const auto* tab = dynamic_cast<vl_uiedit::UEComponent*>(touched)) {
        // The tab's number is the user tag set on the touched component.
        switchLabel(tab->getEditUserTag());
    }
}

void MercenaryTrade::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "autoRun") {
        switchLabel(kMercenaryHire);
        // No touch has marked the button in this case, so it is checked by hand to match the tab.
        setChecked("bt1", true);
    }
}

void MercenaryTrade::onReceived(NormalNetMsg* message) {
    // The old content goes before the message is looked at, so a failed reply leaves the frame
    // empty.
    clearChild();
    if (message->as<MercenaryTradeRequest>() && message->succeeded()) {
        if (auto* window = MercenaryTradeUI::create(traderId_, message, eMercenaryTradeSelectItem{tab_})) {
            addComponent(window, 0, kHireWindowTag, false);
        }
    }
}

bool MercenaryTradeUI::init(uint64_t traderId, NormalNetMsg* reply, eMercenaryTradeSelectItem mode) {
    traderId_ = traderId;
    mode_ = mode;
    if (!loadLayout(kHireLayout)) {
        return false;
    }
    sheet::letTouchesThrough(*getSurface());
    setShown("rw", true);
    followPurse(*this);
    if (mode == kMercenaryHire) {
        // The list is filled first because the pick list is created on a pointer to it. In any
        // other mode pickList_ stays null, which is why later code tests it.
        list_.init(reply);
        pickList_ = MercenaryTradeEmployUI::createMercenaryTradeEmployUI(this, &list_);
    }
    if (pickList_) {
        addComponent(pickList_.get(), 0, SelectMercenary::kTag, false);
    }
    return true;
}

int MercenaryTradeUI::getSelectItemIndex() const {
    return indexIn(list_, selected_, &MercenaryBaseInfo::getTemplateId);
}

bool MercenaryTradeUI::ShowDismissMercenary() {
    // Only the dismiss mode can report an empty list; in hire mode the result is true even without
    // entries.
    const bool hasNobody = mode_ == kMercenaryDismiss && list_.getEffectiveItemList().empty();
    setShown("ghj", hasNobody);
    return !hasNobody;
}

void MercenaryTradeUI::mercenarySelected(MercenaryData* entry) {
    // A null entry, or one of another type, becomes null here, and refreshAttibuteData() then
    // blanks the window.
    selected_ = dynamic_cast<MercenaryTradeMember*>(entry);
    refreshAttibuteData();
    if (selected_) {
        mercenary::showStars(*this, static_cast<int>(selected_->getBaseInfo()->getQualityLV()));
        // Must follow refreshAttibuteData(): showTerms() shows either "an" or "an2", and
        // initItemShow() hides both again for a mercenary already employed.
        initItemShow();
    }
}

void MercenaryTradeUI::refreshAttibuteData() {
    if (!selected_) {
        mercenary::clear(getUENode("rw1"));
        mercenary::clear(getUENode("sxkk1"));
        for (const char* label : {"ybmz", "zy", "rolelevel1", "yssx1"}) {
            setText(label, "");
        }
        setShown("an", false);
        setShown("an2", false);
        return;
    }
    const MercenaryAttribute& values = *selected_->getMercenaryInfo()->getMercenaryAttribute();
    mercenary::showIdentity(*this, *selected_->getBaseInfo(), values);
    mercenary::showElement(*this, values.getElementType(), elementHome_);
    showTerms();
    mercenary::showFigure(*this, *selected_->getBaseInfo());
}

void MercenaryTradeUI::showTerms() const {
    // VIP level is judged before hero level, so with both lacking only the VIP text appears. If
    // VIP 3 and level 40 are needed, a hero with VIP 2 at level 50 sees the VIP text, and one with
    // VIP 3 at level 30 the level text.
    const bool lacksVip = mercenary::heroVipLevel() < selected_->getVipLv();
    const bool isUnmet = lacksVip || mercenary::heroLevel() < selected_->getNeedLV();
    setShown("an2", isUnmet);
    setShown("an", !isUnmet);
    if (isUnmet) {
        setText("hfs2",
                lacksVip ? kVipNeeded.format(selected_->getVipLv()) : kLevelNeeded.format(selected_->getNeedLV()),
                UtilExt::kTextRed);
        return;
    }
    // A diamond price other than zero wins over a money price; offerToHire() chooses in the same
    // way, so window and question agree.
    const bool inDiamonds = selected_->getNeedDiamond() != 0;
    mercenary::setCurrencyIcon(getUEImageBox("fhan"), inDiamonds);
    setText("hfs", Money{inDiamonds ? selected_->getNeedDiamond() : selected_->getNeedMoney()});
}

void MercenaryTradeUI::initItemShow() {
    if (TextShow* intro = mercenary::emptyTextIn(getUENode("mssk1"))) {
        intro->getLayer()->setLineSpace(kIntroLineSpace);
        intro->setUntrustedText("<f size = 24 color = ffffffff>" + selected_->getIntro() + "</f>");
    }
    if (selected_->getIsEmployed()) {
        for (const char* name : {"wp", "an", "an2", "gyxx"}) {
            setShown(name, false);
        }
        return;
    }
    // showNeededItem() runs only if something is needed. Without this reset, an item missing for
    // the previous selection would still block hiring one that needs none.
    missingItem_.clear();
    setShown("wp", true);
    setShown("gyxx", !selected_->getItemNeed().empty());
    if (!selected_->getItemNeed().empty()) {
        // Only the first needed item is displayed and counted.
        showNeededItem(selected_->getItemNeed().front());
    }
}

void MercenaryTradeUI::showNeededItem(const MercenaryTradeMember::ItemNeed& item) {
    if (engine::Node* holder = getUENode("wp")) {
        ItemShow* cell = ItemShow::inHolder(*holder, kCellTag);
        cell->setItemAction(0, this, kItemAction);
        cell->updateItem(static_cast<int>(item.getIconId()), 0, static_cast<int8_t>(item.getQuality()));
    }
    const Pack* bag = MainController::userData->getPacksack();
    // Without a bag the stock counts as 0. With 3 in stock and 5 needed the label reads 3/5 in red
    // and missingItem_ takes the item's name; with 5 it reads 5/5 in white and missingItem_ is
    // empty.
    const auto stock = static_cast<uint32_t>(bag ? bag->getItemsNumByTempId(item.getTempId()) : 0);
    const bool isShort = stock < item.getNeedNum();
    missingItem_ = isShort ? item.getItemName() : std::string();
    setText("szp", vl::stringFormat("{0%d}/{1%d}", stock, item.getNeedNum()),
            isShort ? UtilExt::kTextRed : vl::COLOR_WHITE);
}

void MercenaryTradeUI::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kItemAction && selected_ && !selected_->getItemNeed().empty()) {
        openWindow(ItemDetail::create(new VipItemDetailNetMsg(selected_->getItemNeed().front().getTempId())));
    }
}

void MercenaryTradeUI::offerToHire() {
    // Needs a selection, which the caller has checked. A missing item gives a warning instead of
    // the question, so no hire request can follow from it.
    if (!missingItem_.empty()) {
        warn(kItemMissing.format(missingItem_));
    } else if (selected_->getNeedDiamond() != 0) {
        confirm(kHireQuestion.format(UtilExt::getDiamondIconForText(), Money{selected_->getNeedDiamond()}).text(),
                kHireAction, "back");
    } else {
        confirm(kHireQuestion.format(UtilExt::getMoneyIconForText(), Money{selected_->getNeedMoney()}).text(),
                kHireAction, "back");
    }
}

void MercenaryTradeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (selected_ && name == "fh") {
        offerToHire();
    } else if (selected_ && name == "sxxq1") {
        addComponent(detailPanel(*touched, *selected_));
    } else if (auto* skills = selected_ && name == "sxxq" ? MercenaryTradeSkillUI::create(selected_, mode_) : nullptr) {
        // Reached only for "sxxq" with a selection and a window that could be created, since &&
        // binds tighter than the conditional operator.
        addComponent(skills);
    }
}

void MercenaryTradeUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // The request is built from the selection at the time of the answer, not from the one at the
    // time the question was asked.
    if (NormalNetMsg* message = requestFor(actionName(event), traderId_, selected_)) {
        request(message);
    }
}

void MercenaryTradeUI::onReceived(NormalNetMsg* message) {
    const auto* reply = message->as<MercenaryEmployTradeRequest>();
    // The index is -1 without a selection, so this test also protects the use of selected_ below.
    if (!reply || !reply->succeeded() || getSelectItemIndex() < 0) {
        return;
    }
    MercenaryList::getInstance()->addMember(reply->getMember());
    if (pickList_) {
        // The flag is set before both refreshes, as initItemShow() reads it to hide the price and
        // the needed item.
        selected_->setIsEmployed(true);
        pickList_->refreshALL();
        initItemShow();
    }
}

bool MercenaryTradeDisMissUI::init(uint64_t traderId, NormalNetMsg* reply) {
    traderId_ = traderId;
    list_.init(reply);
    const std::vector<SelectItemData*> entries = list_.getEffectiveItemList();
    // The page starts on the first entry of the reply, so the list has to be filled beforehand. An
    // empty list passes null.
    if (!loadPage(kDismissLayout, entries.empty() ? nullptr : static_cast<MercenaryData*>(entries.front()), this)) {
        return false;
    }
    setEnabled("dnk", false);
    followPurse(*this);
    return true;
}

int MercenaryTradeDisMissUI::getSelectItemIndex() const {
    // Compares the uid, the same value that the dismissal request carries, while the hire window
    // compares template ids.
    return indexIn(list_, current_, &MercenaryBaseInfo::getUId);
}

void MercenaryTradeDisMissUI::changeRoleSelect(engine::Node* button) {
    // A button without a mercenary keeps the current selection.
    if (MercenaryData* chosen = mercenaryOf(button)) {
        current_ = chosen;
        refreshAttibuteData();
    }
}

void MercenaryTradeDisMissUI::refreshAttibuteData() {
    // Dereferences current_ without a test, so it has to be set before this is called, as
    // changeRoleSelect() does.
    const MercenaryAttribute& values = *current_->getMercenaryInfo()->getMercenaryAttribute();
    mercenary::showIdentity(*this, base(), values);
    sheet::showAttributes(*this, values);
    mercenary::showElement(*this, values.getElementType(), elementHome_);
    mercenary::showExperience(*this, values);
    mercenary::showFigure(*this, base());
    mercenary::showState(*this, "zt", base(), vl::COLOR_WHITE);
}

void MercenaryTradeDisMissUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (current_ && name == "zdds1") {
        confirm(kDismissQuestion.text(), kDismissAction, "back");
    } else if (current_ && name == "sxxq") {
        addComponent(detailPanel(*touched, *current_));
    }
}

void MercenaryTradeDisMissUI::messageAction(ui::UIComponent* source, ui::ActionEvent* event) {
    if (NormalNetMsg* message = requestFor(actionName(event), traderId_, current_)) {
        request(message);
    }
    // The event is passed on whether or not a request was sent, so an "autoRun" that arrives here
    // still reaches the frame and switches it to hiring.
    if (auto* frame = dynamic_cast<MercenaryTrade*>(getParent())) {
        frame->messageAction(source, event);
    }
}

void MercenaryTradeDisMissUI::onReceived(NormalNetMsg* message) {
    // The position is taken while the entry is still listed and current_ still set. For the entry
    // at index 2 it stays 2 for delSelectByIndex() at the end, whereas a search made there would
    // give -1.
    const int index = getSelectItemIndex();
    if (!message->as<MercenaryTradeDissmissRequest>() || !message->succeeded() || index < 0) {
        return;
    }
    // base() describes the current mercenary, so its uid is read before the removals and before
    // current_ is reset.
    MainController::userData->delStrengthEquipInfo(base().getUId());
    list_.removeMember(current_);
    MercenaryList::getInstance()->removeMember(current_);
    current_ = nullptr;
    mercenary::clear(getUENode("rw1"));
    mercenary::clear(getUENode("sxkk1"));
    delSelectByIndex(index);
}

}  // namespace velora
