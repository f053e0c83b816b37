/*
 * Runs the choice of a magic paper from the list to the finished enchantment. Opening the window
 * asks for the paper type that suits the piece, and `createLittlePack` uses it to check the bag
 * before it requests the list. A picked paper goes through `setMagicPaper`, which asks for a
 * preview; that reply fills the second box and puts the price on the enchant button. After a
 * success the choice is cleared and the piece's detail is fetched again.
 */
#include "Classes/strengthen/StrengthenMagicLvUp.h"

#include <algorithm>

#include "Classes/items/ItemShow.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_fumo1.gui.xml";
constexpr const char* kPresentBox = "sxd1";
constexpr const char* kPreviewBox = "sxd2";
constexpr const char* kFirstMagicNote = "fmts1";
constexpr const char* kPaperSlot = "clk1";
constexpr const char* kPaperBox = "bn1";
constexpr const char* kEnchantButton = "jnsj";

constexpr int kPaperTag = 4097;
constexpr int kPaperShortage = 3;
constexpr int kPaperFontSize = 20;
constexpr float kListShift = -60;

constexpr streng::Text kNoPaperOwned{"warning", "2"};
constexpr streng::Text kSameMagic{"warning", "4"};
constexpr streng::Text kNoPaperSuits{"warning", "10"};

void centreInParent(engine::Node& node) {
    // The node needs a parent by now, and its size must be final. In a parent of 200 by 100, a
    // node of 80 by 40 lands at (100 - 40, 50 - 20) = (60, 30).
    node.setPosition(node.getParent()->getContentSize().center() - node.getContentSize().center());
}

/// Adds what a paper gives, and tells how large that is.
engine::Size addBonuses(engine::Node& holder, const StrengItemInfo& paper, float y) {
    engine::Node* columns = StrengthenCommon::createAttrDesc(paper.attributes, nullptr, -1, true, kPaperFontSize);
    if (!columns) {
        return {};
    }
    columns->setPositionY(y);
    holder.addChild(columns);
    return columns->getContentSize();
}

}  // namespace

bool StrengthenMagicLvUp::init(ItemDataAndItemDetail* entry, uint64_t roleId) {
    if (!open(kLayout, entry, roleId)) {
        return false;
    }
    streng::emptied(*this, "fmms3");
    addTo("fmms3", StrengthenCommon::createStarLv(detail().equip.starLv));
    fillEquipDetailData();
    // `createLittlePack` does nothing until this reply has set `paperType_`.
    request(streng::about<StrengMagicPaperTypeInfoNetMsg>(piece_));
    return true;
}

void StrengthenMagicLvUp::onReceived(NormalNetMsg* message) {
    // Worn detail is taken out first, and the other successful replies go to the handler for their
    // type.
    if (message->succeeded() && streng::isWornDetail(*message)) {
        onDetail();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &StrengthenMagicLvUp::onPaperType, &StrengthenMagicLvUp::onPapers,
                            &StrengthenMagicLvUp::fillTargetInfo, &StrengthenMagicLvUp::refreshMagicInfo);
    }
}

void StrengthenMagicLvUp::fillEquipDetailData() {
    setText("fmms4", streng::magicName(detail()));
    fillAttrs(kPresentBox, detail().equip.magic.attrs);
    showPreview(false);
}

void StrengthenMagicLvUp::fillAttrs(const std::string& box, const std::vector<ITEM_ATRRIBUTE>& attributes) const {
    if (engine::Node* columns = streng::showAttributes(getUENode(box), attributes)) {
        centreInParent(*columns);
    }
}

void StrengthenMagicLvUp::showPreview(bool shown) const {
    for (const char* part : {"jt", "ksnk", kPreviewBox}) {
        setShown(part, shown);
    }
    setShown("ksnk1", !shown);
    // The note belongs to the preview and appears just for a piece that has no enchantment
    // attributes yet.
    setShown(kFirstMagicNote, shown && detail().equip.magic.attrs.empty());
}

void StrengthenMagicLvUp::createLittlePack() {
    if (!paperType_) {
        return;
    }
    // The bag is checked here first, so a player without such a paper gets the warning and no list
    // is requested.
    if (ownsAny(paperType_->getPaperType(), paperType_->getPaperSubtype(), kPaperShortage)) {
        requestList(StrengMagicItemBagNetMsg::kMagicPapers,
                    [](engine::Node& panel) { panel.setPositionX(panel.getPositionX() + kListShift); });
    } else {
        kNoPaperOwned.warn(*this);
    }
}

void StrengthenMagicLvUp::onPapers(StrengMagicItemBagNetMsg& reply) {
    // An empty reply leaves `papers_` as it was.
    if (reply.getItems().empty()) {
        kNoPaperSuits.warn(*this);
        return;
    }
    papers_ = reply.getItems();
    showList(papers_, [](const StrengItemInfo& paper, const ui::NamedComponents&, vl::UICompoment& textArea,
                         engine::Node& name) { addBonuses(textArea, paper, name.getContentSize().height + 10); });
}

const StrengItemInfo* StrengthenMagicLvUp::findPaper(uint32_t templateId) const {
    // The pointer leads into `papers_`, so it must not be kept past the next list, which replaces
    // the contents.
    const auto found = std::ranges::find(papers_, templateId, &StrengItemInfo::templateId);
    return found != papers_.end() ? &*found : nullptr;
}

bool StrengthenMagicLvUp::setMagicPaper(uint32_t paperId) {
    if (paperId == 0) {
        paperId_ = kNoPaper;
        showPaper(nullptr);
        fillEquipDetailData();
        StrengthenCommon::fillUnitCostMaterial(streng::playerBag(), getUENode(kPaperSlot), nullptr);
    } else if (const StrengItemInfo* paper = findPaper(paperId)) {
        // Papers are compared by the name of the enchantment, not by id. The refusal comes before
        // anything is changed, so an earlier choice and its preview stay.
        if (paper->name == detail().equip.magic.magicName) {
            kSameMagic.warn(*this);
            return false;
        }
        const StrengCostMaterial::CostItem cost{paperId, paper->icon, 1, paper->quality};
        ItemShow* cell = nullptr;
        StrengthenCommon::fillUnitCostMaterial(streng::playerBag(), getUENode(kPaperSlot), &cost, &cell);
        // The cell's action carries the paper's id, and this window is its listener.
        if (cell) {
            cell->setItemAction(static_cast<int>(paperId), this);
        }
        paperId_ = paperId;
        // The preview, the paper's card and the price are not drawn here; they follow in
        // `fillTargetInfo` when the server answers.
        request(streng::about<StrengMagicPreInfoNetMsg>(piece_, paperId));
    }
    showPicked(kPaperSlot, paperId != 0);
    return true;
}

void StrengthenMagicLvUp::fillTargetInfo(StrengMagicPreInfoNetMsg& preview) {
    showPreview(true);
    fillAttrs(kPreviewBox, preview.getAttributes());
    if (const StrengItemInfo* paper = findPaper(preview.getPaperId())) {
        showPaper(paper);
    }
    if (engine::Node* button = getUENode(kEnchantButton)) {
        // This has to come before `updateRoleBag`, which reads the price back from the tag.
        button->setTag(static_cast<int>(preview.getMoney()));
    }
    updateRoleBag();
}

void StrengthenMagicLvUp::showPaper(const StrengItemInfo* paper) const {
    engine::Node* box = getUENode(kPaperBox);
    if (box) {
        // The old card goes before the null check, so that passing null clears the box.
        box->removeChildByTag(kPaperTag);
    }
    if (!box || !paper) {
        return;
    }
    engine::Label* name = engine::Label::create(paper->name, "song", kPaperFontSize);
    // Flipped about its top anchor, the text covers the card from 0 up to its own height, and the
    // bonuses can begin right past it.
    name->setScaleY(-1);
    name->setAnchorPoint({0, 1});
    name->setColor(engine::kYellow);
    ui::UIComponent* card = ui::UIComponent::create();
    card->addChild(name);
    // With a name 24 high the bonuses start at 29, and if they are 60 high the card is 89 high.
    const float top = name->getContentSize().height + 5;
    const engine::Size bonuses = addBonuses(*card, *paper, top);
    card->setContentSize({bonuses.width, top + bonuses.height});
    box->addChild(card, 0, kPaperTag);
    centreInParent(*card);
}

uint32_t StrengthenMagicLvUp::price() const {
    // The tag is signed; read back as it was written, a price past its range keeps its value.
    const engine::Node* button = getUENode(kEnchantButton);
    return button ? static_cast<uint32_t>(button->getTag()) : 0;
}

void StrengthenMagicLvUp::updateRoleBag() const {
    streng::showPrice(*this, "tlsl1", price(), streng::playerMoney());
}

void StrengthenMagicLvUp::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // Having exactly the price is enough: at a price of 500, a player with 500 coins sends the
    // request and one with 499 is offered coins.
    if (name == kEnchantButton && streng::playerMoney() < price()) {
        streng::offerCoins();
    } else if (name == kEnchantButton) {
        request(streng::about<StrengMagicLvUpEntryNetMsg>(piece_, paperId_));
    }
}

void StrengthenMagicLvUp::refreshMagicInfo(StrengMagicLvUpEntryNetMsg&) {
    streng::playResult(true);
    // This redraws the piece from the detail held so far; the new enchantment shows when the
    // refetched detail reaches `onReceived`.
    setMagicPaper(0);
    streng::refetchDetail(*entry_, this);
}

}  // namespace velora
