// How the strengthening screens draw an item, its attributes and its stars.

#include <algorithm>

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace velora {
namespace {

constexpr streng::Text kRefineLevelCaption{"des_text", "5"};
constexpr streng::Text kGemCountCaption{"des_text", "11"};
constexpr streng::Text kArrow{"arrow", "right"};
constexpr streng::Text kUnsupportedNote{"strengthen", "18"};

constexpr int kWhite = 0xFFFFFF;
constexpr int kGreen = 0x00FF00;
constexpr uint32_t kRed = UtilExt::kTextRed;

constexpr int kTitleSize = 22;
constexpr float kMargin = 20;
constexpr float kGap = 10;
/// Also the space between two blocks of columns.
constexpr int kColumnWidth = 200;

/// The texts of some rows of attributes, column by column.
struct AttributeBlock {
    // Adds one row to the texts. Each text that is filled gets exactly one line break per call,
    // which keeps the rows level across the columns. Without changes, results and differences stay
    // empty, and createAttrDesc then leaves their columns out.
    void add(const vl::IniSimpleToolA& config, const ITEM_ATRRIBUTE& attribute,
             const StrengthenCommon::AttrChanges* changes, bool plusSign) {
        const std::string kind = std::to_string(attribute.attrType);
        const bool isPercentage = config.GetBoolValue("attr_cent", kind.c_str());
        const std::string lineEnd = isPercentage ? "%\n" : "\n";
        const uint32_t value = attribute.value;
        names += config.GetString("attr", kind) + '\n';
        values += (plusSign ? "+" : "") + std::to_string(value) + lineEnd;
        if (!changes) {
            return;
        }
        // An attribute that is not in the map counts as unchanged: it still gets an arrow and its
        // value, with a blank line as difference.
        const auto found = changes->find(static_cast<uint16_t>(attribute.attrType));
        const int32_t change = found != changes->end() ? found->second : 0;
        // Summed in 64 bits because the value is unsigned and the change may be negative: 10 with
        // a change of -15 gives -5, where 32-bit unsigned arithmetic would wrap to a huge number.
        results += kArrow.get() + ' ' + std::to_string(int64_t{value} + change) + lineEnd;
        if (change != 0) {
            const char* rise = isPercentage ? "add_des_cent" : "add_des";
            const char* fall = isPercentage ? "sub_des_cent" : "sub_des";
            differences += vl::stringFormat(config.GetString("arrow", change > 0 ? rise : fall), change);
        }
        // Outside the condition on purpose of alignment: a row without a difference must still
        // take up its line, or later differences would move up beside the wrong attribute.
        differences += '\n';
    }

    std::string names;
    std::string values;
    std::string results;
    std::string differences;
};

/// For an engine sprite or label in a y-down parent.
void addUpright(engine::Node& parent, engine::Node* node, engine::Point topLeft) {
    // The flip undoes the mirroring by the parent. With the anchor on the node's own top edge, the
    // flipped picture reaches from topLeft towards greater y, which is downwards here.
    node->setScaleY(-1);
    node->setAnchorPoint({0, 1});
    node->setPosition(topLeft);
    parent.addChild(node);
}

std::string titleMarkup(const PropItemDetailCommonData& detail) {
    // The name is formatted on its own as outside text; the steps below insert the result as
    // finished markup. A level of 7 puts "+7" in front, and level 0 adds nothing.
    std::string title = formatMarkup("<f>{0%s}</f>", OutsideText{detail.name});
    if (detail.equip.strengLv != 0) {
        title = vl::stringFormat("<f>+{0%d}<p/></f>{1%s}", int{detail.equip.strengLv}, title);
    }
    return vl::stringFormat("<f size=\"{0%d}\" color=\"{1%X}\">{2%s}</f>", kTitleSize,
                            UtilExt::getTABLE_ITEMCOLOR(detail.quality), title);
}

// Gives an empty string when there is no configuration or the kind of strengthening has no
// progress to show; createSimpleItemDesc then adds no label.
std::string progressLine(const PropItemDetailCommonData& detail, tStrengType type) {
    const auto line = [](streng::Text caption, int64_t done, int64_t all) {
        return vl::stringFormat("{0%s}{1%d}/{2%d}", caption.get() + ' ', static_cast<int>(done), static_cast<int>(all));
    };
    if (!streng::config()) {
        return {};
    }
    if (type == kStrengRefine) {
        const int64_t top = streng::topRefineLevel();
        const StrengRefineInfoNetMsg* info = StrengthenCache::getInstance()->getRefineInfo(detail.uId);
        // The item's own cap counts only when its refine info is cached, and it can lower the
        // general top but not raise it: top 20 with cap 12 shows "/12", with cap 30 "/20".
        return line(kRefineLevelCaption, detail.equip.strengLv,
                    info ? std::min<int64_t>(top, info->getLevelCap()) : top);
    }
    if (type == kStrengMount && !streng::isSpecialPart(detail.pos)) {
        const auto& holes = detail.equip.holes;
        // A hole with gem template 0 is empty. Four holes of which one is empty show "3/4".
        return line(kGemCountCaption, std::ssize(holes) - std::ranges::count(holes, 0u, &ITEM_HOLE::gemTempId),
                    std::ssize(holes));
    }
    return {};
}

TextShow* paragraph(float width, const std::string& text, int color, vl::TextAnchor anchor) {
    TextShow* node = TextShow::node(static_cast<int>(width));
    node->setFont(kTitleSize, "song");
    node->setText(text, color, anchor);
    return node;
}

}  // namespace

// Expects a message that already has its detail, since it is dereferenced unchecked;
// unsupportItemLogic tests for that first. The cell stands on the left and the texts share what
// remains of the width.
ui::UIComponent* StrengthenCommon::createSimpleItemDesc(ItemDetailTempNetMsg* message, float width, tStrengType type) {
    const PropItemDetailCommonData& detail = *message->getDetailData();
    ItemShow* cell = ItemShow::createFor(detail.icon, 1, detail.quality);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(kMargin, kGap);
    bindDetail(*cell, message);
    if (type == kStrengRefine) {
        streng::showLevels(*cell, detail);
    }
    // With a cell 80 wide and a width of 400, the texts start at 100 and are 300 wide.
    const float left = cell->getContentSize().width + kMargin;
    const float height = cell->getContentSize().height;

    ui::UIComponent* texts = ui::UIComponent::create(vl::toExtent(width - left), vl::toExtent(height));
    TextShow* title = TextShow::node(static_cast<int>(width - left));
    // The markup contains the item's name, which is outside text, so it does not go through the
    // plain setText that paragraph uses.
    title->setUntrustedText(titleMarkup(detail));
    title->setAnchorPoint({0, 0});
    title->setPosition(kMargin, 0);
    texts->addChild(title);
    if (const std::string line = progressLine(detail, type); !line.empty()) {
        // Placed by the title's measured height, so the title must have its text before this line
        // runs.
        addUpright(*texts, engine::Label::create(line, itemart::kFont, kTitleSize),
                   {kMargin, title->getContentSize().height + kGap});
    }

    ui::UIComponent* header = ui::UIComponent::create(vl::toExtent(width), vl::toExtent(height + 2 * kGap));
    texts->setAnchorPoint({0, 0.5f});
    texts->setPosition(left, header->getContentSize().height / 2);
    header->addChild(cell);
    header->addChild(texts);
    return header;
}

// Returns null without a configuration, which the append helper in unsupportItemLogic accepts.
// Otherwise the attributes are split into blocks of rows, set side by side.
ui::UIComponent* StrengthenCommon::createAttrDesc(const std::vector<ITEM_ATRRIBUTE>& attributes,
                                                  const AttrChanges* changes, int rowsPerColumn, bool plusSign,
                                                  int fontSize) {
    const vl::IniSimpleToolA* config = streng::config();
    if (!config) {
        return nullptr;
    }
    // Fewer than 1 row per column means a single block. An empty list then makes this 0, but the
    // loop does not run, so there is no division by zero.
    const size_t rows = rowsPerColumn < 1 ? attributes.size() : static_cast<size_t>(rowsPerColumn);
    std::vector<AttributeBlock> blocks;
    for (size_t index = 0; index < attributes.size(); ++index) {
        // Five attributes at two rows per column start blocks at indexes 0, 2 and 4, holding two,
        // two and one.
        if (index % rows == 0) {
            blocks.emplace_back();
        }
        blocks.back().add(*config, attributes[index], changes, plusSign);
    }

    ui::UIComponent* columns = ui::UIComponent::create();
    // Starts one column width too far left because the loop adds that width before each block:
    // -180 + 200 puts the first block at 20. With no blocks x stays at -180, which the max at the
    // end turns into a width of 0.
    float x = kMargin - kColumnWidth;
    float height = 0;
    // Adds a column at x, moves x past it and the gap, and gives the column's height.
    const auto addColumn = [&](const std::string& text, int color, float gap) {
        TextShow* column = TextShow::node(kColumnWidth, 1);
        column->setFont(fontSize, itemart::kFont);
        column->setText(text, color);
        column->setLineContent();
        column->setPosition(x, 0);
        columns->addChild(column);
        x += column->getContentSize().width + gap;
        return column->getContentSize().height;
    };
    for (const AttributeBlock& block : blocks) {
        x += kColumnWidth;
        addColumn(block.names, kWhite, kGap);
        height = std::max(height, addColumn(block.values, kWhite, kGap));
        if (!block.results.empty()) {
            addColumn(block.results, kGreen, kGap);
            addColumn(block.differences, kGreen, 0);
        }
    }
    columns->setContentSize({std::max(x, 0.0f), height});
    return columns;
}

// Sets the digits on the left and the star after them. Either picture may fail to load, and the
// size then covers only the other: digits of 30 by 21 and a star of 25 by 24 give 55 by 24.
ui::UIComponent* StrengthenCommon::createStarLv(int starLevel) {
    ui::UIComponent* badge = ui::UIComponent::create();
    engine::Size size;
    if (auto* digits = engine::CharMapLabel::create(std::to_string(starLevel), "num/starlv.png", 15, 21, '0')) {
        addUpright(*badge, digits, {5, 5});
        size = digits->getContentSize();
    }
    if (engine::Sprite* star = ui::UIResourcesManage::create("ui_edit/res/big_picture/new1.png")) {
        addUpright(*badge, star, {size.width, 0});
        size = {size.width + star->getContentSize().width, std::max(size.height, star->getContentSize().height)};
    }
    badge->setContentSize(size);
    return badge;
}

void StrengthenCommon::unsupportItemSelect(ItemDataAndItemDetail* entry) {
    if (streng::ensureDetail(*grid_->getPackData(), *entry, this)) {
        unsupportItemLogic(entry->getPropItemDetailMsg());
    }
}

// Without a message or its detail the view stays as it is. Otherwise the normal panels give way to
// a plain description in "k1", until leaveUnsupportedView brings them back.
void StrengthenCommon::unsupportItemLogic(ItemDetailTempNetMsg* message) {
    if (!message || !message->getDetailData()) {
        return;
    }
    showsUnsupported_ = true;
    resetPanels();
    setShown("nk1", true);
    hideAreas(2, 5);
    setShown("k2", false);
    engine::Node* area = streng::emptied(*this, "k1");
    if (!area) {
        return;
    }

    const PropItemDetailCommonData& detail = *message->getDetailData();
    const float width = area->getContentSize().width;
    float y = 0;
    // Stacks nodes downwards from the top of the area. A null node takes no space, and a negative
    // gap, as after the header, pulls the next node up.
    const auto append = [&](engine::Node* node, float gap) {
        if (node) {
            node->setPosition(0, y);
            area->addChild(node);
            y += node->getContentSize().height + gap;
        }
    };
    append(createSimpleItemDesc(message, width, kStrengNone), -5);
    append(createAttrDesc(detail.attrs), kMargin);
    for (const std::string& line : detail.equip.desLines) {
        append(paragraph(width, line, kGreen, vl::TextAnchor::Left), 5);
    }
    if (streng::config()) {
        const engine::Node* highest = getUENode("ms2");
        // Keeps the note at least 5 below the last text and no higher than "ms2". With "ms2" at
        // 300, a y of 180 gives 300 and a y of 320 gives 325.
        y = std::max(y + 5, highest ? highest->getPositionY() : 0);
        append(paragraph(width, kUnsupportedNote.get(), kRed, vl::TextAnchor::Center), 0);
    }
}

void StrengthenCommon::leaveUnsupportedView() {
    showsUnsupported_ = false;
    setShown("nk2", false);
    setShown("k2", true);
    // Called only for its effect of clearing the area; the node it returns is not needed.
    streng::emptied(*this, "k1");
    setShown("nk1", true);
}

}  // namespace velora
