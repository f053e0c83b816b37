/*
 * Turns the fetched detail of an item into the sections that suit any kind: title, requirements,
 * power, attributes, effects, gems, magic and description. Each builder stacks its lines in a
 * DetailSection and returns the finished component. They read getDetail() unchecked, so the detail
 * must have arrived first. Building the description also picks the link that the main button may
 * offer, so it has to come before the buttons are set up. Only updateNum changes a title that is
 * already in the list.
 */
#include <algorithm>
#include <ranges>

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/DetailSection.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/text/Label.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using vl::stringFormat;
using Section = DetailSection;

/// Of the title block, and of the cell in it.
constexpr int kTitleTag = 4095;
// Serves twice: as the space between cell and texts, and as the height that the block has beyond
// the cell.
constexpr float kTitleGap = 20;
constexpr float kHoleSize = 22;
// Leaves 10 between the hole's picture, 22 wide, and its text.
constexpr float kHoleTextX = 32;
// Equipment at a higher part number gets no magic section.
constexpr uint8_t kLastEnchantablePart = 12;
constexpr uint8_t kHighlightedType = 5;
constexpr uint32_t kSecondListedKind = 106;
constexpr int kSecondsPerDay = 86400;

constexpr TextId kNeedsRepair{TextTable::UtilExt, 16};
constexpr TextId kCoolDown{TextTable::UtilExt, 62};
constexpr TextId kSeconds{TextTable::UtilExt, 63};
// The last resort of kindName, for items without a subtype. A type that is not listed has no kind
// name.
const std::map<uint8_t, int> kTypeNames = {{2, 21}, {3, 22}, {4, 23}, {5, 24}, {6, 25}, {7, 149}};

/// The keys of the section "des_text".
enum Description {
    kLevel = 1,
    kPower = 2,
    kProfession = 3,
    kSex = 4,
    kStrengthening = 5,
    // A base to which the needed sex is added: a sex of 1 reads key 7.
    kFirstSex = 6,
    kTimeLeft = 8,
    kExpired = 9,
    kSeveralProfessions = 10,
};

// The maximum of a range has an entry of its own, but the entry of the minimum already prints both
// ends, so listing it would show the range twice.
bool isListed(const ITEM_ATRRIBUTE& attribute) {
    return attribute.attrType != ITEM_ATRRIBUTE::kRangeMaximum;
}

}  // namespace

// Falls back on the stored user data while there is no User; that record has to exist then.
ItemDetail::Viewer ItemDetail::hero() {
    if (const User* user = User::getInstance()) {
        return {user->getLevel(), user->getPro(), user->getGender()};
    }
    const UserData& record = *MainController::userData;
    return {record.getLevel(), record.getPro(), record.getGen()};
}

vl::UICompoment* ItemDetail::createSimpleItem(float) {
    const PropItemDetailCommonData& detail = *getDetail();
    const auto* offer = dynamic_cast<ItemDetailShop*>(message_.get());
    // A shop offer can hold several pieces: a num of 5 with 2 items to the offer shows 10. The
    // product is formed in 64 bits and then clamped, so a huge count stops at the largest int and
    // does not wrap.
    const int64_t count = int64_t{detail.num} * (offer ? offer->getItemNum() : 1);
    ItemShow* cell = ItemShow::createFor(detail.icon, vl::clampTo<int>(count), detail.quality);

    GameMarkup markup = GameMarkup::format("<f>{0%s}</f>", OutsideText{detail.name});
    // The stars are set along with the strengthening level, so an item at level 0 shows neither.
    // At level 7 the name is led by "+7".
    if (isEquipment() && detail.equip.strengLv > 0) {
        cell->setLv(detail.equip.strengLv);
        cell->setStarLv(detail.equip.starLv);
        markup = GameMarkup::format("<f>+{0%d}<p/></f>{1%s}", detail.equip.strengLv, markup);
    }
    if (isEquipment() && UtilExt::canRefiningRepair(static_cast<int>(detail.actionFlags))) {
        markup = GameMarkup::format("{0%s}<p/><f color=\"{1%s}\">({2%s})</f>", markup,
                                    GameMarkup(UtilExt::kTextRed.markup()), kNeedsRepair);
    }

    const engine::Size cellSize = cell->getContentSize();
    Section column(sectionWidth() - cellSize.width - kTitleGap);
    // The name in its quality's colour is bordered as the game's other names are: the magenta of the fourth quality
    // sank into the dark picture of the window without it.
    TextShow* name = TextShow::node(static_cast<int>(column.width()), 1);
    name->setUntrustedText(inQualityColor(markup, Section::kFontSize, detail.quality).text());
    column.add(name);
    column.addLabelAtRight(kindName(), detail.itemType == kHighlightedType ? Section::kYellow : Section::kWhite);
    column.skip(-Section::kLineGap);

    auto* block =
        engine::make<vl::UICompoment>(vl::toExtent(sectionWidth()), vl::toExtent(cellSize.height + kTitleGap));
    // Block and cell carry the same tag because updateNum looks for the block in the list and then
    // for the cell in the block. A change to either tag would stop the number from being
    // refreshed.
    block->setTag(kTitleTag);
    block->addChild(cell, 0, kTitleTag);
    vl::UICompoment* texts = column.finish();
    // Anchored at the middle of its left edge, the column is centred beside the cell whatever its
    // height.
    texts->setAnchorPoint({0, 0.5f});
    texts->setPosition(cellSize.width + kTitleGap, block->getContentSize().height / 2);
    block->addChild(texts);
    return block;
}

// The colour is written as hexadecimal digits, the form that the markup's color attribute takes.
GameMarkup ItemDetail::inQualityColor(const GameMarkup& markup, int fontSize, int quality) {
    return GameMarkup::format("<f size=\"{0%d}\" color=\"{1%X}\">{2%s}</f>", fontSize,
                              UtilExt::getTABLE_ITEMCOLOR(quality), markup);
}

// Equipment is named by the part it is worn on, other items by their subtype, and those without
// one by their type. A part number beyond the table gives an empty name.
std::string ItemDetail::kindName() const {
    const PropItemDetailCommonData& detail = *getDetail();
    if (isEquipment()) {
        const auto& partNames = PublicConst::getInstance()->EQUIP_PARTNAME;
        return detail.equip.equipPos < partNames.size() ? partNames[detail.equip.equipPos] : "";
    }
    if (detail.subType != 0) {
        return getTextConfigString("item_subtype", std::to_string(detail.subType));
    }
    const auto found = kTypeNames.find(detail.itemType);
    return found != kTypeNames.end() ? TextId{TextTable::UtilExt, found->second}.text() : "";
}

// Does nothing while the list, the detail or the title block is absent, so it may be called before
// the content is built.
void ItemDetail::updateNum() {
    const engine::Node* block = list_ && getDetail() ? list_->getComponentByTag(kTitleTag) : nullptr;
    if (auto* cell = block ? block->getChildByTag<ItemShow>(kTitleTag) : nullptr) {
        cell->setNum(getDetail()->num);
    }
}

vl::UICompoment* ItemDetail::createBaseInfo() {
    const PropItemDetailCommonData& detail = *getDetail();
    const EquipAttrbute& equip = detail.equip;
    // A mercenary brings a level and a profession but no sex, so the hero's is used for that.
    const Viewer viewer = mercenaryLevel_ >= 1 ? Viewer{mercenaryLevel_, mercenaryPro_, hero().sex} : hero();
    Section section(sectionWidth());

    // The level shares its line with the sex or the profession.
    float levelHeight = 0;
    // A needed level of 1 or less is no requirement and gets no line.
    if (detail.needLv > 1) {
        auto* level = Section::createLabel(stringFormat("{0%s}: {1%d}", describe(kLevel), detail.needLv),
                                           Section::metOrNot(viewer.level >= detail.needLv));
        // put leaves the section's position where it is, so the label at the right lands on the
        // same line. When there is none, the skip below makes up the height; without it the power
        // would be drawn over the level.
        section.put(level, 0);
        levelHeight = level->getContentSize().height + Section::kLineGap;
    }
    // Sex comes before profession: an item that needs both tells only the sex.
    if (isEquipment() && equip.needSex != EquipAttrbute::kEitherSex) {
        section.addLabelAtRight(stringFormat("{0%s}: {1%s}", describe(kSex), describe(kFirstSex + equip.needSex)),
                                Section::metOrNot(equip.needSex == viewer.sex));
    } else if (isEquipment() && !equip.pros.empty()) {
        // Several professions are covered by one general text, shown as met without a check. A
        // single one is named and held against the viewer's.
        const bool several = equip.pros.size() > 1;
        const std::string who =
            several ? describe(kSeveralProfessions)
                    : PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(equip.pros[0]));
        section.addLabelAtRight(stringFormat("{0%s}: ", describe(kProfession)) + who,
                                Section::metOrNot(several || equip.pros[0] == viewer.profession));
    } else {
        section.skip(levelHeight);
    }

    if (vl::UICompoment* power = createEquipPower(equip.getGearScore(), kCompareTotal, describe(kPower))) {
        section.add(power, 0);
    }
    // A value of 0 means no time limit and hides the line, so the text for expired items needs a
    // value below 0.
    if (detail.hasExtraValue && detail.extraValue != 0) {
        const auto seconds = vl::clampTo<int>(detail.extraValue);
        // Up to one day the time is told down to hours, beyond that in whole days: 86400 seconds
        // still count in hours, 90000 in days.
        const tTimeUnit smallest = seconds <= kSecondsPerDay ? kTimeUnitHour : kTimeUnitDay;
        const std::string left = seconds <= 0
                                     ? describe(kExpired)
                                     : UtilExt::secondToString(seconds, smallest, kTimeLanguageChinese, kTimeUnitDay);
        section.addLine();
        section.addLabel(stringFormat("{0%s}: {1%s}", describe(kTimeLeft), left), Section::kAmber);
    }
    return section.finish();
}

vl::UICompoment* ItemDetail::createEquipPower(uint32_t power, tECompareType type, const std::string& title) {
    if (!isEquipment()) {
        return nullptr;
    }
    std::string markup = stringFormat("<f size=\"{0%d}\" color=\"fffcfc9a\">{1%s}{2%d}</f>", Section::kFontSize,
                                      stringFormat("{0%s}: ", title), power);
    // The int is widened so that std::abs cannot overflow on the lowest value. A gain of 0, which
    // also stands for no comparison, leaves the arrow out. A gain of -30 shows the down arrow and
    // 30, as the arrow and the colour replace the sign.
    if (const int64_t gain = compareWithRoleDetail(type, 0, 0); gain != 0) {
        // A loss is told in the readable red, a lighter red of the hue of the near-pure 0xFF0002 it was meant in.
        markup =
            stringFormat("<f size=\"{0%d}\">{1%s}<f color=\"{2%s}\"><p/><a>{3%s}{4%d}</a></f></f>", Section::kFontSize,
                         markup, gain > 0 ? std::string("ff63ff02") : UtilExt::kTextRed.markup(),
                         getTextConfigString("arrow", gain > 0 ? "up" : "down"), std::abs(gain));
    }
    Section section(sectionWidth() - Section::kNarrowing);
    TextShow* line = TextShow::node(static_cast<int>(section.width()));
    line->setXMLText(GameMarkup(markup));
    section.add(line);
    return section.finish();
}

std::string ItemDetail::listedName(uint32_t kind) const {
    // An entry that is absent or 0 means that the kind goes by its own name.
    const long other = config_ ? config_->GetLongValue("attr_convert", std::to_string(kind).c_str(), 0) : 0;
    return getValueText(0, other != 0 ? static_cast<uint32_t>(other) : kind);
}

std::string ItemDetail::percentSign(uint32_t kind) const {
    return config_ && config_->GetBoolValue("attr_cent", std::to_string(kind).c_str(), false) ? "%" : "";
}

// A range from 10 to 15 reads "name: 10-15" and never gets a percent sign; other kinds get one if
// the configuration marks them.
std::string ItemDetail::attributeLine(const ITEM_ATRRIBUTE& attribute) const {
    const std::string name = listedName(attribute.attrType);
    return attribute.attrType == ITEM_ATRRIBUTE::kRangeMinimum
               ? stringFormat("{0%s}: {1%d}-{2%d}", name, attribute.value, attribute.maxValue)
               : stringFormat("{0%s}: {1%d}", name, attribute.value) + percentSign(attribute.attrType);
}

// Takes the mean of the first strengthening bonus of this kind, or 0 when there is none. Further
// bonuses of the same kind are not added up.
int ItemDetail::getRefineAttrOffet(uint32_t kind) const {
    const auto& bonuses = getDetail()->equip.strengAttrs;
    const auto found = std::ranges::find(bonuses, kind, &ITEM_ATRRIBUTE::attrType);
    return found != bonuses.end() ? found->mean() : 0;
}

vl::UICompoment* ItemDetail::createAttribute() {
    PropItemDetailCommonData& detail = *getDetail();
    const bool isStrengthened = isEquipment() && detail.equip.strengLv > 0;
    // A strengthened piece without attributes still gets the section, for the line with its level.
    if (detail.attrs.empty() && !isStrengthened) {
        return nullptr;
    }
    // Sorts the detail's own list, so the new order stays after the section is built. Ranges come
    // first, then the second listed kind, then the rest by falling value: with 20 for that kind
    // and 50 and 80 for ordinary ones, the order is 20, 80, 50. Equal entries keep their order.
    std::ranges::stable_sort(detail.attrs, std::greater(), [](const ITEM_ATRRIBUTE& attribute) {
        return std::tuple(attribute.attrType == ITEM_ATRRIBUTE::kRangeMinimum, attribute.attrType == kSecondListedKind,
                          attribute.value);
    });

    Section section(sectionWidth());
    section.addLine();
    if (isStrengthened) {
        section.addLabel(
            stringFormat("{0%s}  {1%d}/{2%d}", describe(kStrengthening), detail.equip.strengLv, hero().level),
            Section::kGreen);
    }
    for (const ITEM_ATRRIBUTE& attribute : detail.attrs | std::views::filter(isListed)) {
        // Placed before the label because addLabel moves on to the next line.
        section.putDifference(getRefineAttrOffet(attribute.attrType), Section::kGreen);
        section.addLabel(attributeLine(attribute));
    }
    return section.finish();
}

vl::UICompoment* ItemDetail::createStateEffect() {
    // Checked before the dividing line is added, so that no divider stands over an empty section.
    if (!isEquipment() || getDetail()->equip.desLines.empty()) {
        return nullptr;
    }
    Section section(sectionWidth() - Section::kNarrowing);
    section.addLine();
    for (const std::string& effect : getDetail()->equip.desLines) {
        section.addText(effect, Section::kGreen);
    }
    return section.finish();
}

// A filled hole starts with its gem's level, as in "Lv.3", and an empty one with the text for its
// slot type. Two spaces after each part keep several attributes apart on the one line.
std::string ItemDetail::holeText(const ITEM_HOLE& hole) const {
    std::string text = hole.gemTempId != 0 ? stringFormat("Lv.{0%d}  ", hole.gemLv)
                                           : getTextConfigString("slot_type", std::to_string(hole.slotType));
    for (const ITEM_ATRRIBUTE& attribute : hole.gemAttrs | std::views::filter(isListed)) {
        // A range is shortened to its mean, as there is room for one number behind the plus sign.
        const int64_t value =
            attribute.attrType == ITEM_ATRRIBUTE::kRangeMinimum ? int64_t{attribute.mean()} : attribute.value;
        text += stringFormat("{0%s}  +{1%d}", listedName(attribute.attrType), value) + percentSign(attribute.attrType) +
                "  ";
    }
    return text;
}

vl::UICompoment* ItemDetail::createGemAttr() {
    if (!isEquipment() || getDetail()->equip.holes.empty()) {
        return nullptr;
    }
    Section section(sectionWidth() - Section::kNarrowing);
    section.addLine();
    for (const ITEM_HOLE& hole : getDetail()->equip.holes) {
        // A hole without a gem gets the cell for icon -1; the colour of the slot is set on both
        // kinds.
        ItemShow* cell =
            hole.gemTempId != 0 ? ItemShow::createFor(hole.gemIcon, 0, 0) : ItemShow::createItemShow(-1, true);
        cell->setGemHoleColor(static_cast<int>(hole.slotType));
        // Width and height are scaled apart, so that any cell ends up 22 by 22: one 88 wide gets a
        // factor of 0.25. The floor of 1 keeps a cell without a size from dividing by zero.
        cell->setScaleX(kHoleSize / std::max(1.0f, cell->getContentSize().width));
        cell->setScaleY(kHoleSize / std::max(1.0f, cell->getContentSize().height));
        section.put(cell, 0);
        if (const std::string text = holeText(hole); !text.empty()) {
            engine::Label* label = Section::createLabel(text);
            section.add(label);
            // Set after add, which places the label itself and would undo an earlier indent.
            label->setPositionX(kHoleTextX);
        }
    }
    return section.finish();
}

// Suitable parts get this section even without stars or magic; both lines then show the text for
// "none".
vl::UICompoment* ItemDetail::createMagicAttr() {
    const EquipAttrbute& equip = getDetail()->equip;
    if (!isEquipment() || equip.equipPos > kLastEnchantablePart) {
        return nullptr;
    }
    const auto text = [this](const char* key) { return getTextConfigString("strengthen", key); };
    const std::string none = text("19");

    Section section(sectionWidth() - Section::kNarrowing);
    section.addLine();
    // The texts "20" and "21" serve as formats and have to keep their placeholder. With 5 stars,
    // the first is filled with "5" followed by the text "22".
    section.addLabel(stringFormat(text("20"), equip.starLv > 0 ? std::to_string(equip.starLv) + text("22") : none),
                     Section::kYellow);
    section.addLabel(stringFormat(text("21"), equip.magic.magicName.empty() ? none : equip.magic.magicName),
                     Section::kYellow);
    for (const ITEM_ATRRIBUTE& attribute : equip.magic.attrs | std::views::filter(isListed)) {
        section.addLabel(attributeLine(attribute));
    }
    return section.finish();
}

vl::UICompoment* ItemDetail::createDescriptionAndCD() {
    const PropItemDetailCommonData& detail = *getDetail();
    // Clamped so that a very long time stays positive; a wrapped one could fall below 0 and lose
    // its line.
    const auto coolDown = vl::clampTo<int>(detail.prop.cdTime);
    if (detail.description.empty() && coolDown <= 0) {
        return nullptr;
    }
    Section section(sectionWidth() - Section::kNarrowing);
    section.addLine();
    if (!detail.description.empty()) {
        TextShowParse* text = TextShowParse::node(static_cast<int>(section.width()));
        text->setFont(Section::kFontSize, "song");
        text->parseTxt(detail.description, Section::kWhite);
        // Links in the description react to touches only under this tag; otherwise they are plain
        // text.
        if (linkBtn_.starts_with("fb")) {
            text->setTouch(actions_);
        }
        section.add(text);
        // Needs the text parsed, since the links come out of parsing.
        checkHasDesLinkBtn(text->getTextLinks());
        if (engine::Node* icons = text->createOtherData(this)) {
            // Draws the icons 5 closer to the text; their indent follows add for the same reason
            // as in createGemAttr.
            section.skip(-5);
            section.add(icons);
            icons->setPositionX(10);
        }
    }
    if (coolDown > 0) {
        section.addLabel(stringFormat("{0%s}:{1%d}{2%s}", kCoolDown.text(), coolDown, kSeconds.text()));
    }
    return section.finish();
}

// Keeps the first link that starts with "ld" or with the tag itself, for offerLink to read later.
// When none matches, a link set earlier through setLinkString stays.
void ItemDetail::checkHasDesLinkBtn(const std::vector<std::string>& links) {
    const auto found = std::ranges::find_if(
        links, [this](const std::string& link) { return link.starts_with("ld") || link.starts_with(linkBtn_); });
    if (found != links.end()) {
        linkString_ = *found;
    }
}

}  // namespace velora
