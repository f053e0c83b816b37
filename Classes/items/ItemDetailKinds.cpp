/*
 * Builds the parts of an item detail that belong to certain kinds of items: the power gauge, the
 * conditions of a purchase for points, the bonuses of gems and scrolls, and the view of mercenary
 * equipment. The section builders stack their lines in a DetailSection and return the finished
 * component, or null when the item is not of their kind. The power gauge can be refreshed in place
 * later, because its changing parts are found again by tag. Mercenary equipment fills named
 * elements of an existing layout instead, and the name and effects of an earlier call are removed
 * by tag before new ones go in.
 */
#include <algorithm>

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/DetailSection.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "velorasoft/graphics/values/Font.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using vl::stringFormat;
using Section = DetailSection;

// A power item
constexpr int kPowerTag = 33;
// updatePower finds the fill and the amount by these two tags and counts on both being children of
// the power section.
constexpr int kFillTag = 34;
constexpr int kAmountTag = 35;
constexpr int kPowerFontSize = 24;
constexpr float kGaugeX = 145;
/// How much shorter the power section is than the lines it holds.
constexpr float kPowerSectionOverlap = 20;
// The size of the fill at a share of 1, used on a refresh. Its width is also the width given to
// the amount text.
constexpr engine::Size kFullGauge{192, 21};
constexpr TextId kPowerStored{TextTable::Attribute, 125};
constexpr TextId kPowerUse{TextTable::Attribute, 126};
constexpr TextId kPowerGain{TextTable::Attribute, 127};

// The bits of what keeps the player from buying for points
constexpr uint8_t kLacksItems = 2;
// Tested bit by bit because both can be set together: 6 marks the item line and the rank line as
// unmet, 4 the rank line alone.
constexpr uint8_t kLacksRank = 4;

// Mercenary equipment
constexpr int kCellTag = 998;
constexpr int kNameTag = 997;
constexpr int kEffectTextTag = 996;
constexpr int kEffectsTag = 100;
constexpr int kDescriptionTag = 101;
constexpr TextId kFullyGrown{TextTable::MercenarySmelt, 21};

// The part of the gauge to fill, from stored power over its maximum: 50 of 200 gives 0.25, and 250
// of 200 is held at 1 so that the fill cannot outgrow the gauge. A maximum of 0 gives 0 and avoids
// the division.
float filledShare(const PropItemDetailCommonData& detail) {
    return detail.powerMax == 0 ? 0 : std::min(1.0f, static_cast<float>(detail.powerNow) / detail.powerMax);
}

// Clears first, since the text is reused on a refresh and would otherwise keep the old figures
// beside the new.
void showAmount(TextShow& text, const PropItemDetailCommonData& detail) {
    text.clearText();
    text.addText(stringFormat("{0%d}/{1%d}", detail.powerNow, detail.powerMax), Section::kWhite);
}

}  // namespace

// Null unless the item is a power item. The gauge is made of pieces laid over each other with put,
// and the fill and the amount are tagged so that updatePower can change them without building the
// section again.
vl::UICompoment* ItemDetail::createPowerNow() {
    const PropItemDetailCommonData& detail = *getDetail();
    if (detail.itemType != kItemPower) {
        return nullptr;
    }
    Section section(sectionWidth());
    section.addText(kPowerUse.text(), Section::kWhite, kPowerFontSize);
    section.addText(kPowerGain.format(detail.powerAdd), Section::kGreen, kPowerFontSize);
    section.addLine();
    section.skip(40);
    section.addText(kPowerStored.text(), Section::kWhite, kPowerFontSize);

    ui::UIComponent* background = atlas::picture(itemart::kBagSet, 24);
    section.put(background, 0);
    section.put(atlas::picture(itemart::kGameSet, 33), kGaugeX);

    ui::UIComponent* fill = ui::UIComponent::create();
    fill->setLayerRect(UtilExt::getUILayerRect(vl::UILAYER_STYLE_IMAGE_H_012, "ui_edit/res/big_picture/bui/zjm_44.png",
                                               vl::UILayerRect::kDefaultClip, true));
    // Only the width carries the share; the height stays that of the picture. Without a picture
    // the fill keeps the size it was created with.
    if (const vl::UILayerRect* picture = fill->getLayerRect()) {
        fill->setContentSize({picture->getPreferSize().width * filledShare(detail), picture->getPreferSize().height});
    }
    fill->setClipBounds(true);
    fill->setTag(kFillTag);
    section.put(fill, kGaugeX);

    TextShow* amount = TextShow::node(static_cast<int>(kFullGauge.width));
    amount->setFont(kPowerFontSize, vl::Font().name);
    showAmount(*amount, detail);
    amount->setTag(kAmountTag);
    section.put(amount, kGaugeX + Section::kLineGap);
    // The pieces set with put have not moved the running height, so the taller of background and
    // amount is skipped by hand. Otherwise whatever follows would overlap the gauge.
    section.skip(std::max(background->getContentSize().height, amount->getContentSize().height) + Section::kLineGap);
    // The section ends 20 short of its running height, so that the next one follows closely.
    section.skip(-kPowerSectionOverlap);

    vl::UICompoment* finished = section.finish();
    // Without this tag updatePower would not find the section in the list, and the gauge would
    // stay at its first figures.
    finished->setTag(kPowerTag);
    return finished;
}

// Refreshes the gauge from the current detail and does nothing when there is no list, no detail or
// no power section. With 50 of 200 stored, the fill becomes 192 * 0.25 = 48 wide.
void ItemDetail::updatePower() {
    const engine::Node* section = list_ && getDetail() ? list_->getComponentByTag(kPowerTag) : nullptr;
    if (section) {
        section->getChildByTag(kFillTag)->setContentSize(
            {kFullGauge.width * filledShare(*getDetail()), kFullGauge.height});
        showAmount(*section->getChildByTag<TextShow>(kAmountTag), *getDetail());
    }
}

// Shows what a purchase for points demands: the needed items, if there are any, and below them the
// needed rank with its icon. Null when the item carries no such offer. Each line is coloured by
// its own bit, so one can be met while the other is not.
vl::UICompoment* ItemDetail::createBraveAndPVPInfo() {
    const BraveAndPvPItemInfo* offer = getDetail()->braveAndPvPInfo.get();
    if (!offer) {
        return nullptr;
    }
    const bool isBraveShop = offer->getShopType() == kSourceBraveShop;
    const float gap = isBraveShop ? 2 * Section::kLineGap : Section::kLineGap;
    Section section(sectionWidth());
    // A count of 0 leaves the line out, 1 shows the name alone, and 3 adds "x3" to it.
    if (const uint32_t count = offer->getNeedItemNum(); count != 0) {
        const std::string need = getTextConfigString("exchange", "0") + offer->getNeedItemName() +
                                 (count > 1 ? "x" + std::to_string(count) : "");
        section.add(Section::createLabel(need, Section::metOrNot(!(offer->getCanBuy() & kLacksItems))), gap);
    }

    const uint32_t color = Section::metOrNot(!(offer->getCanBuy() & kLacksRank));
    engine::Label* caption = Section::createLabel(getTextConfigString("exchange", isBraveShop ? "1" : "2"), color);
    const engine::Size size = caption->getContentSize();
    // Icon and rank name are set with put while the running height is still at this row; adding
    // the caption last moves on past the row. With a caption 100 wide and an icon 30 wide, the
    // icon stands at 105 and the name at 137.
    engine::Node* icon = atlas::picture(itemart::kGameSet, static_cast<int>(offer->getNeedRankIcon()));
    section.put(icon, size.width + 5);
    // Centres the icon on the caption: with a caption 24 high and an icon 40 high it shifts by -8.
    icon->setPositionY(icon->getPositionY() + (size.height - icon->getContentSize().height) / 2);
    section.put(Section::createLabel(offer->getNeedRankName(), color),
                icon->getPositionX() + icon->getContentSize().width + 2);
    section.add(caption, gap);
    return section.finish();
}

// Last step of the gem and scroll sections: appends one line per bonus below the heading lines
// already in `section`, then finishes it, so the caller must not add to it afterwards. Without
// bonuses the headings stand alone.
vl::UICompoment* ItemDetail::withBonuses(DetailSection& section) const {
    for (const ITEM_ATRRIBUTE& bonus : getDetail()->attrs) {
        section.addLabel(
            stringFormat("{0%s} +{1%d}", getValueText(0, bonus.attrType), bonus.value) + percentSign(bonus.attrType),
            Section::kGreen);
    }
    return section.finish();
}

vl::UICompoment* ItemDetail::createGemMe() {
    const PropItemDetailCommonData& detail = *getDetail();
    if (detail.itemType != kItemGem) {
        return nullptr;
    }
    Section section(sectionWidth());
    section.addLabel(stringFormat(describe(14), getTextConfigString("gemsub_slot", std::to_string(detail.subType))));
    section.addLabel(stringFormat(describe(15), detail.gemValue), Section::kYellow);
    section.addLine();
    section.addLabel(describe(16));
    return withBonuses(section);
}

vl::UICompoment* ItemDetail::createMagicScrollInfo() {
    if (getDetail()->itemType != kItemSecondGem) {
        return nullptr;
    }
    Section section(sectionWidth());
    section.addLabel(describe(18));
    return withBonuses(section);
}

// True when the piece has no experience left to gain, or when its level equals that of the last
// smelt item found for its search id. If no such item is found, only a maximum of 0 counts as
// fully grown.
bool ItemDetail::isFullyGrown(const MercenaryEquipDetail& piece) {
    const SmeltItemDetail* last = MercenarySmeltData::getInstance()->getLastSmeltItem(piece.getSearchId());
    return piece.getMaxExp() == 0 || (last && last->getLevel() == piece.getCurLv());
}

// Does nothing for an item without mercenary data, so the layout and the remembered type stay as
// they were.
void ItemDetail::createMercenaryEquip() {
    if (const MercenaryEquipDetail* piece = getDetail()->mercenaryEquip.get()) {
        mercenaryEquipType_ = piece->getItemType();
        showMercenaryTitle(*piece);
        showSmeltProgress(*piece);
        showSmeltEffects(*piece);
    }
}

void ItemDetail::showMercenaryTitle(const MercenaryEquipDetail& piece) {
    const PropItemDetailCommonData& detail = *getDetail();
    if (engine::Node* holder = getUENode("kh1")) {
        ItemShow* cell = ItemShow::inHolder(*holder, kCellTag);
        cell->updateItem(detail.icon, 1, static_cast<int8_t>(detail.quality));
        cell->setSmeltLv(static_cast<int16_t>(piece.getCurLv()));
    }
    if (ui::UEPLabel* label = getUELabel("kh2")) {
        // The coloured name is a child of the label and takes over its width and font size.
        TextShow* name = TextShow::node(label->getWidth());
        const auto fontSize = static_cast<int>(label->getLabel()->getFontSize());
        name->setUntrustedText(
            inQualityColor(GameMarkup::format("<f>{0%s}</f>", OutsideText{detail.name}), fontSize, detail.quality)
                .text());
        // Removed before the new one is added, since a second call would otherwise stack two
        // names.
        label->removeChildByTag(kNameTag);
        label->addChild(name, 0, kNameTag);
    }
    setText("kh3", getTextConfigString("mercenaryequip", "4"));
    setText("kh4", getTextConfigString("mercenaryequip", "0"), UtilExt::kTextRed);
    setShown("kh4", piece.getIsLock());
}

// A smelting material shows "rlts" in place of the gauge and its texts. These are still filled in
// below, but stay hidden.
void ItemDetail::showSmeltProgress(const MercenaryEquipDetail& piece) const {
    const bool isMaterial = piece.getItemType() == kSmeltMaterial;
    for (const char* name : {"exp", "exp1", "exp2"}) {
        setShown(name, !isMaterial);
    }
    setShown("rlts", isMaterial);
    if (isFullyGrown(piece)) {
        // A full gauge is set as 1 of 1, because the maximum may be 0 here. In the other branch it
        // cannot be, as isFullyGrown has already caught that case.
        setGauge("exp", 1, 1);
        setText("exp1", kFullyGrown);
    } else {
        setGauge("exp", static_cast<float>(piece.getCurExp()), static_cast<float>(piece.getMaxExp()));
        setText("exp1", stringFormat("{0%d}/{1%d}", piece.getCurExp(), piece.getMaxExp()));
    }
}

// Rebuilds the scrolling text of the effects: the present one, then that of the next level if
// there is one, then the item's description. A layout without the pane is left alone.
void ItemDetail::showSmeltEffects(const MercenaryEquipDetail& piece) {
    const auto* pane = find<vl_uiedit::UEScrollPan>("njk1");
    if (!pane) {
        return;
    }
    std::string body = UtilExt::getSmeltItemEffect("<f size = 22>" + piece.getItemEffectContent() + "</f>",
                                                   piece.getItemEffectValue());
    // A next maximum of 0 means that no next level is shown, so neither its caption nor its effect
    // is added.
    if (piece.getNextMaxExp() != 0) {
        body +=
            stringFormat("<br/><f color=\"ff00ff00\" size = 22>{0%s}</f>", getTextConfigString("mercenaryequip", "3"));
        body += UtilExt::getSmeltItemEffect(
            "<br/><f color=\"ffffffff\" size = 22>" + piece.getNextItemEffectContent() + "</f>",
            piece.getNextItemEffectValue());
    }
    TextShow* text = TextShow::node(pane->getWidth(), 8);
    text->getLayer()->setLineSpace(2);
    text->setUntrustedText("<f>" + body + "</f>");
    text->setTag(kEffectTextTag);

    vl::UIScrollView& view = *pane->getUIScrollView();
    Section section(view.getContentSize().width);
    section.add(Section::createLabel(getTextConfigString("mercenaryequip", "2"), Section::kYellow), 5);
    section.add(text, 5);
    vl::UICompoment* effects = section.finish();
    effects->setTag(kEffectsTag);

    view.setEnableScrollH(false);
    view.setEnableScrollV(true);
    // Both old parts go, even if no new description follows; otherwise the description of the item
    // shown before would remain.
    view.removeComponentByTag(kEffectsTag);
    view.removeComponentByTag(kDescriptionTag);
    view.addComponent(effects);
    if (vl::UICompoment* description = createDescriptionAndCD()) {
        description->setTag(kDescriptionTag);
        // Starts where the effects end, so their height must be final by now.
        description->setPosition(0, effects->getContentSize().height);
        view.addComponent(description);
    }
    // Back to the top once the new content is in, since the view may still be scrolled to where
    // the old content was read.
    view.lookAt(0, 0, true);
}

}  // namespace velora
