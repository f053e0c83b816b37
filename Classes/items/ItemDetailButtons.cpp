/*
 * Works out what each named button of the popup does, puts the matching caption on it and passes
 * its clicks on. The source says what a name stands for, and its answer is kept in buttonTypes_,
 * which finding, showing and clicking a button all read. When the source has no use for the main
 * button, a link may claim it, so linkString_ has to be set before that button is set up.
 */
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/ItemDetail.h"
#include "ui/Layout.h"

namespace velora {
namespace {

/// Never shown: it only turns the use button into "use all".
constexpr const char* kUseAllMarker = "but7";

// A bare number such as {73} gives a centred picture from the shared caption set.
struct Caption {
    int picture;
    /// Otherwise it stays at the button's lower edge.
    bool centred = true;
    const char* imageSet = itemart::kCaptionSet;
};

// dressButton also compares against this number: a main button whose caption uses it is moved to
// the middle of its parent.
constexpr int kBuyPicture = 26;
constexpr Caption kSmeltCaption{88};

// Read for the main button alone. A type without an entry still counts as a use, and its button
// keeps the caption it has.
const std::map<tEItemDetaiBtnType, Caption> kMainCaptions = {
    {kItemBtnUse, {73}},
    {kItemBtnEquip, {1}},
    {kItemBtnUnequip, {0}},
    {kItemBtnInStore, {74}},
    {kItemBtnOutStore, {75}},
    {kItemBtnWearFashion, {1}},
    {kItemBtnShopBuy, {kBuyPicture}},
    {kItemBtnMercenaryEquip, {1}},
    {kItemBtnMercenaryUnequip, {0}},
    {kItemBtnChatShowWorn, {76}},
    {kItemBtnChatShow, {76}},
    {kItemBtnNpcBuy, {kBuyPicture, false}},
    {kItemBtnNpcBuyBack, {kBuyPicture, false}},
    {kItemBtnNpcSell, {77, false}},
    {kItemBtnGuildBuy, {72, false}},
    {kItemBtnExchangePoints, {72, false}},
    {kItemBtnOpenBag, {82}},
    {kItemBtnCityLink, {86, false}},
    {kItemBtnSourceBuy, {kBuyPicture}},
    {kItemBtnOpenMercenaryBag, {82}},
    {kItemBtnMercenaryScreen, {38}},
    {kItemBtnChildMenu, {39}},
    {kItemBtnExchangeAll, {72, false}},
    {kItemBtnClaimReward, {33}},
};

void putCaption(ui::UEPButton& button, const Caption& caption) {
    engine::Node* picture =
        UtilExt::setTextInfoByPic(&button, static_cast<uint16_t>(caption.picture), caption.imageSet);
    if (caption.centred) {
        // A button 50 high with a picture 20 high gives (50 + 20) / 2 - 2 = 33.
        picture->setPositionY((button.getContentSize().height + picture->getContentSize().height) / 2 - 2);
    }
}

// The tag is tested first, then the start of the link. With the tag "fb", the link "ld5" gives the
// manor button; with "npc" the same link gives none, although checkHasDesLinkBtn keeps "ld" links
// for any tag.
std::pair<tEItemDetaiBtnType, Caption> linkButton(const std::string& tag, const std::string& link) {
    if (tag.starts_with("fb") && !link.empty() && !link.starts_with("fb")) {
        if (link.starts_with("ld")) {
            return {kItemBtnManorLink, {85}};
        }
        return link.starts_with("my") ? std::pair(kItemBtnTradeLink, Caption{37})
                                      : std::pair(kItemBtnLink, Caption{109, true, "zi"});
    }
    if (tag.starts_with("npc") && !link.empty() && !link.starts_with("ld")) {
        return {kItemBtnCityLink, {86}};
    }
    if (tag.starts_with("braveShop") && link.starts_with("itemBuy")) {
        return {kItemBtnBraveShop, {kBuyPicture}};
    }
    // The picture number is never drawn, since offerLink looks at the type first.
    return {kItemBtnNone, {0}};
}

}  // namespace

// Asks the source once for each name and then repeats the answer, kItemBtnNone included; a changed
// answer needs resetBtnType. The map is searched even without a source, because offerLink may have
// stored a type there.
tEItemDetaiBtnType ItemDetail::getBtnType(const std::string& name) {
    if (!buttonTypes_.contains(name)) {
        resetBtnType(name);
    }
    const auto found = buttonTypes_.find(name);
    return found != buttonTypes_.end() ? found->second : kItemBtnNone;
}

void ItemDetail::resetBtnType(const std::string& name) {
    if (source_) {
        buttonTypes_[name] = source_->bindButton(name, message_);
    }
}

ui::UEPButton* ItemDetail::getButton(tEItemDetaiBtnType type) const {
    // Finds only types already stored. If two names share a type, the first name in alphabetical
    // order wins.
    const auto found = std::ranges::find_if(buttonTypes_, [type](const auto& entry) { return entry.second == type; });
    return type != kItemBtnNone && found != buttonTypes_.end() ? getUEButton(found->first) : nullptr;
}

bool ItemDetail::setButtonVisible(tEItemDetaiBtnType type, bool visible) {
    ui::UEPButton* button = getButton(type);
    if (button) {
        button->setVisible(visible);
    }
    return button != nullptr;
}

ui::UEPButton* ItemDetail::visibleBtn(const std::string& name) {
    ui::UEPButton* button = actions_ ? getUEButton(name) : nullptr;
    if (!button) {
        return nullptr;
    }
    const tEItemDetaiBtnType type = source_ ? getBtnType(name) : kItemBtnNone;
    // A type from the source goes first; only a main button without one may turn into a link
    // button.
    const bool hasUse =
        type != kItemBtnNone ? dressButton(name, *button, type) : name == kMainButton && offerLink(*button);
    button->setVisible(hasUse && name != kUseAllMarker);
    // Called after setVisible, so the source can still alter the finished button. A use that came
    // from a link is not announced, as the local type is still kItemBtnNone then.
    if (hasUse && type != kItemBtnNone) {
        source_->btnWillCreate(type, button, message_);
    }
    return hasUse ? button : nullptr;
}

// Puts the caption on and tells whether the button may show. Smelting material gets neither the
// smelt button nor those for wearing it.
bool ItemDetail::dressButton(const std::string& name, ui::UEPButton& button, tEItemDetaiBtnType type) const {
    const bool isMaterial = mercenaryEquipType_ == kSmeltMaterial;
    if (name == "but2" && type == kItemBtnSmelt) {
        putCaption(button, kSmeltCaption);
        return !isMaterial;
    }
    const auto caption = kMainCaptions.find(type);
    if (name != kMainButton || caption == kMainCaptions.end()) {
        return true;
    }
    putCaption(button, caption->second);
    if (caption->second.picture == kBuyPicture) {
        // In a parent 300 wide, a button 100 wide is put at x = 100.
        button.setPositionX((button.getParent()->getContentSize().width - button.getContentSize().width) / 2);
    }
    return !isMaterial || (type != kItemBtnEquip && type != kItemBtnWearFashion && type != kItemBtnMercenaryEquip);
}

bool ItemDetail::offerLink(ui::UEPButton& button) {
    const auto [type, caption] = linkButton(linkBtn_, linkString_);
    if (type != kItemBtnNone) {
        // Stored so that a later click finds the link's type through getBtnType.
        buttonTypes_[kMainButton] = type;
        putCaption(button, caption);
    }
    return type != kItemBtnNone;
}

void ItemDetail::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == kBackdrop) {
        setClosed();
    } else if (dynamic_cast<ui::UEPButton*>(touched)) {
        const tEItemDetaiBtnType type = getBtnType(name);
        // The marker button is never shown, so its binding is looked up here, when the visible use
        // button is touched.
        const bool usesAll = type == kItemBtnUse && getBtnType(kUseAllMarker) == kItemBtnUseAll;
        // The action may close the popup, which must outlive the call that is still running on it.
        const engine::KeepAlive held(this);
        actions_->onButtonClicked(usesAll ? kItemBtnUseAll : type, message_, controlId_);
    }
}

}  // namespace velora
