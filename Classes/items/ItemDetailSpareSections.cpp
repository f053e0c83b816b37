/*
 * Builds further sections of the item detail: the sale price, the bonuses from strengthening, the
 * limits on who may wear a piece, and the materials of a recipe. Each builder reads the current
 * detail and returns a finished component; all but the price return null when they have nothing to
 * say about the item. Requirements are coloured by whether the hero or the materials at hand meet
 * them. Price and recipe fee share one helper that joins a picture and a number.
 */
#include <algorithm>

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/DetailSection.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

using vl::stringFormat;
using Section = DetailSection;

constexpr int kCoinImage = 8;
/// The kind whose name stands for a range of attack.
constexpr uint32_t kRangeName = 999;
constexpr uint32_t kGainColor = 0x37CD54;

constexpr TextId kProfessions{TextTable::UtilExt, 31};
constexpr TextId kSuitedTo{TextTable::UtilExt, 41};
constexpr TextId kNotForSale{TextTable::UtilExt, 67};
constexpr TextId kMaterials{TextTable::UtilExt, 158};
constexpr TextId kOrHigher{TextTable::UtilExt, 159};
constexpr TextId kFee{TextTable::UtilExt, 160};
constexpr TextId kListSeparator{TextTable::UtilExt, 167};
constexpr TextId kOnlyFor{TextTable::UtilExt, 193};
constexpr TextId kFirstSex{TextTable::UtilExt, 194};
constexpr TextId kRecipe{TextTable::Warning, 95};

/// A cell, with a name beside it and a count below that.
void addIngredient(Section& section, ItemShow* cell, const GameMarkup& markup, const std::string& count, bool enough) {
    // Name and count form a section of their own, as wide as what the cell leaves free: 300 less a
    // cell of 80 gives 220. It is set beside the cell with put, and adding the cell last moves the
    // running height past the row.
    const engine::Size size = cell->getContentSize();
    Section texts(section.width() - size.width);
    TextShow* name = TextShow::node(static_cast<int>(texts.width()));
    name->setUntrustedText(markup.text());
    texts.add(name);
    texts.addLabelAtRight(count, Section::metOrNot(enough));
    section.put(texts.finish(), size.width);
    section.add(cell);
}

}  // namespace

// The number is a child of the picture, so a caller moves both by moving the picture. Its anchor
// is at the left and half height, so longer numbers grow to the right and stay centred on the
// picture.
vl::UICompoment* ItemDetail::createIconAndNum(int image, uint32_t number) {
    vl::UICompoment* icon = atlas::picture(itemart::kBagSet, image);
    engine::Label* label = Section::createLabel(std::to_string(number));
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(35, icon->getContentSize().height / 2);
    icon->addChild(label);
    return icon;
}

vl::UICompoment* ItemDetail::createValue() {
    Section section(sectionWidth());
    if (UtilExt::canSell(static_cast<int>(getDetail()->actionFlags))) {
        section.add(createIconAndNum(kCoinImage, getDetail()->price));
    } else {
        section.addLabel(kNotForSale.text());
    }
    return section.finish();
}

// Null unless the item is equipment that has been strengthened at least once. Shows the power
// gained and then each bonus, with its difference from what the hero has.
vl::UICompoment* ItemDetail::createRefineAttr() {
    const EquipAttrbute& equip = getDetail()->equip;
    if (!isEquipment() || equip.strengLv == 0) {
        return nullptr;
    }
    Section section(sectionWidth() - Section::kNarrowing);
    section.addLine();
    section.add(createEquipPower(equip.strengPower, kCompareStrengthening, describe(12)), 0);
    for (const ITEM_ATRRIBUTE& bonus : equip.strengAttrs) {
        // The maximum of a range gets no line of its own, as the line of the minimum shows both
        // ends: values 10 and 14 read "10-14".
        if (bonus.attrType == ITEM_ATRRIBUTE::kRangeMaximum) {
            continue;
        }
        // Set with put before the label, so that the difference stands at the height of the line
        // it belongs to.
        section.putDifference(compareWithRoleDetail(kCompareAttribute, bonus.attrType, bonus.mean()), kGainColor);
        section.addLabel(
            bonus.attrType == ITEM_ATRRIBUTE::kRangeMinimum
                ? stringFormat("{0%s}: {1%d}-{2%d}", getValueText(0, kRangeName), bonus.value, bonus.maxValue)
                : stringFormat("{0%s}: {1%d}", getValueText(0, bonus.attrType), bonus.value),
            Section::kGreen);
    }
    return section.finish();
}

// Shows a single limit, the first that applies: sex, then the list of professions, then the free
// text. A piece for one sex therefore doesn't list its professions. Null for anything but
// equipment, and for equipment without any of the three.
vl::UICompoment* ItemDetail::createProSexLimit() {
    const EquipAttrbute& equip = getDetail()->equip;
    const bool isForOneSex = equip.needSex != EquipAttrbute::kEitherSex;
    if (!isEquipment() || (!isForOneSex && equip.pros.empty() && equip.proText.empty())) {
        return nullptr;
    }
    Section section(sectionWidth());
    section.addLine();
    if (isForOneSex) {
        // needSex counts on from kFirstSex, so the texts of the sexes must stay in the order of
        // its values. kEitherSex doesn't get here.
        section.addLabel(kOnlyFor.text() + (kFirstSex + equip.needSex).text(),
                         Section::metOrNot(equip.needSex == hero().sex));
    } else if (!equip.pros.empty()) {
        std::string names;
        for (const uint8_t profession : equip.pros) {
            // The separator goes before every name but the first, so none trails at the end.
            names += names.empty() ? "" : kListSeparator.text();
            names += PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(profession));
        }
        // One match is enough for the whole line to count as met.
        const bool suits = std::ranges::count(equip.pros, hero().profession) != 0;
        section.addText(kProfessions.text() + ":" + names, Section::metOrNot(suits), Section::kFontSize, "song");
    } else {
        section.addText(stringFormat("{0%s}:{1%s}", kSuitedTo.text(), equip.proText), Section::kAmber,
                        Section::kFontSize, "song");
    }
    return section.finish();
}

// Lists what a recipe takes: the target piece, if it has one, then each material, then the fee.
// Null for items that are not composing materials.
vl::UICompoment* ItemDetail::createMaterial() {
    if (getDetail()->itemType != kItemComposeMaterial) {
        return nullptr;
    }
    const COMPOSE_MATERIAL& recipe = getDetail()->compose;
    Section section(sectionWidth());
    section.addLabel(kRecipe.text(), Section::kAmber);
    section.addLabel(kMaterials.text());

    if (const CM_ITEM& target = recipe.target; recipe.hasTarget) {
        GameMarkup name = GameMarkup::format("<p/><f>{0%s}</f>", OutsideText{target.name});
        if (target.strengLv != 0) {
            name = GameMarkup::format("{0%s}<p/><f>(+{1%d}{2%s})</f>", name, target.strengLv, kOrHigher);
        }
        ItemShow* cell = ItemShow::createFor(target.icon, 0, target.quality);
        cell->setItemAction(0, this, "cmneed");
        // One piece is enough, so the line is met as soon as the list has an entry; two of them
        // read "2/1".
        addIngredient(section, cell, inQualityColor(name, Section::kFontSize, target.quality),
                      stringFormat("{0%d}/1", recipe.equipMaterials.size()), !recipe.equipMaterials.empty());
    }
    for (int index = 0; index < std::ssize(recipe.itemMaterials); ++index) {
        const CM_ITEM& material = recipe.itemMaterials[index];
        ItemShow* cell = ItemShow::createFor(material.icon, 0, material.quality);
        cell->setTag(index);
        // The index tells the materials apart, since they all share the action name "cmneedm". It
        // must stay the position in itemMaterials.
        cell->setItemAction(index, this, "cmneedm");
        addIngredient(section, cell,
                      inQualityColor(GameMarkup::format("<p/><f>{0%s}</f>", OutsideText{material.name}),
                                     Section::kFontSize, material.quality),
                      stringFormat("{0%d}/{1%d}", material.haveNum, material.needNum),
                      material.haveNum >= material.needNum);
    }

    const TextShow* fee = section.addText(kFee.text(), Section::kWhite, Section::kFontSize, "song");
    vl::UICompoment* price = createIconAndNum(kCoinImage, recipe.money);
    // The price starts where the text of the fee ends and is then moved to the height of that
    // text, so that the two read as one row.
    section.put(price, static_cast<float>(fee->getLineWidth()));
    price->setPositionY(fee->getPositionY());
    return section.finish();
}

}  // namespace velora
