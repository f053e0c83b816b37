/*
 * Shows how another player's combat power is made up, with a row for the player and one each for
 * the mercenary, the pet and the mount skin. init hides the window, starts listening and sends the
 * request; onReceived then fills the rows through updataShow, or closes the window if the reply
 * failed. Each row is drawn by addOneItem on a node from rowAt, which copies missing rows from a
 * template. The reply must be in combatInfo_ before rows are drawn, because addOneItem takes the
 * mercenary's and the mount skin's details from there.
 */
#include "Classes/player/inspect/OtherRoleCombat.h"

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/inspect/OtherRoleMessages.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "wupin/ui_wupin2.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kTextAlone = "zms";
constexpr const char* kTextBesideName = "zms1";
constexpr const char* kName = "zms2";

constexpr TextId kMercenary{TextTable::Attribute, 201};
constexpr TextId kPet{TextTable::Attribute, 202};
constexpr TextId kMountSkin{TextTable::Attribute, 203};
constexpr TextId kAnyMercenary{TextTable::Attribute, 204};
constexpr TextId kAnyMountSkin{TextTable::Attribute, 206};
constexpr MarkupTextId kOwnPower{TextTable::Attribute, 207};
constexpr MarkupTextId kActiveSource{TextTable::Attribute, 208};
constexpr MarkupTextId kMissingSource{TextTable::Attribute, 209};

// The values are row numbers: 0 is the layout's own row, while the others are looked up by tag in
// the scroll view and stand in this order.
enum Row { kPlayerRow, kMercenaryRow, kPetRow, kMountRow };

// Puts the markup as a child node in the middle of the label. The old children go first, so that a
// label filled again does not show two texts.
void getTextShow(const GameMarkup& markup, ui::UEPLabel* label) {
    if (!label) {
        return;
    }
    TextShow* text = TextShow::node(label->getWidth(), 1);
    text->setUntrustedText(markup.text());
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition({label->getContentSize().width / 2, label->getContentSize().height / 2});
    label->removeAllChildren();
    label->addChild(text);
}

/// Qualities come in bands of ten.
void drawQualityColor(const ui::NamedComponents& row, uint32_t quality) {
    const vl::Color bands[] = {
        {1, 1, 1, 1}, {0.24f, 0.52f, 0.86f, 1}, {0.62f, 0.12f, 0.94f, 1}, {1, 0.68f, 0.68f, 1}, {1, 0.84f, 0, 1}};
    // Qualities 1 to 10 give band 0, and 25 gives (25 - 1) / 10 = 2. Quality 0 wraps round to a
    // huge number and, like 51 and above, lies outside the five bands, so it takes the first
    // colour.
    const uint32_t band = (quality - 1) / 10;
    row.setTextColor(kName, bands[band < std::size(bands) ? band : 0]);
}

GameMarkup mountSkinMarkup(const OtherRoleCombatInfo& info) {
    // The skin's name takes the colour of an item of its quality, whose blue and orange are lighter than the deep
    // 0x3D84DC and 0xEB6100 it was meant in.
    constexpr int kHighest = 5;  // a quality above the table's takes its last colour
    const uint32_t color = UtilExt::getTABLE_ITEMCOLOR(std::min<int>(info.getHorseQuality(), kHighest));
    // The skin's name is the server's, as the player's, the mercenary's and the pet's are: laid in as its letters.
    return GameMarkup::format("<f size=\"{0%d}\" color=\"{1%X}\">{2%s}</f>", 26, color,
                              OutsideText{info.getSitRideSkinName()});
}

}  // namespace

bool OtherRoleCombat::init(uint32_t roleId) {
    roleId_ = roleId;
    if (!loadLayout(kLayout)) {
        return false;
    }
    getSurface()->setVisible(false);
    // Listening starts before the request goes out, so that the reply finds the window.
    NewSendHandler::listenTo<OtherCombatSpriteNetMsg>(this);
    requsetData();
    return true;
}

void OtherRoleCombat::requsetData() {
    request(new OtherCombatSpriteNetMsg(roleId_));
}

void OtherRoleCombat::onReceived(NormalNetMsg* message) {
    if (const auto* reply = message->as<OtherCombatSpriteNetMsg>()) {
        reply->succeeded() ? updataShow(reply->getOtherRoleCombatInfo()) : setClosed();
    }
}

void OtherRoleCombat::updataShow(OtherRoleCombatInfo* info) {
    if (!info) {
        return;
    }
    combatInfo_ = info;
    getSurface()->setVisible(true);
    // An inactive source gets the other text and an empty name, which leaves the text the whole
    // row. Its power is passed on either way.
    const auto addSource = [this](Row row, bool active, TextId kind, TextId missing, const std::string& name,
                                  uint32_t power) {
        addOneItem(row, active ? kActiveSource.format(kind) : kMissingSource.format(missing), active ? name : "",
                   power);
    };
    addOneItem(kPlayerRow, kOwnPower.format(OutsideText{info->getOtherRoleName()}), "", info->getOtherCombat());
    addSource(kMercenaryRow, info->getIsActiceMercenary(), kMercenary, kAnyMercenary, info->getMercenaryName(),
              info->getMercenaryCombat());
    addSource(kPetRow, info->getIsActiceElves(), kPet, kPet, info->getElvesName(), info->getElvesCombat());
    addSource(kMountRow, info->getIsActiceSitRideSkin(), kMountSkin, kAnyMountSkin, info->getSitRideSkinName(),
              info->getSitRideSkinCombat());
    if (!appear_) {
        growFromTouch();
    }
}

vl_uiedit::UEComponent* OtherRoleCombat::rowAt(int index) const {
    if (index == kPlayerRow) {
        return getUEFileNode(kRow);
    }
    const auto* pane = find<vl_uiedit::UEScrollPan>("tz1");
    if (!pane) {
        return nullptr;
    }
    vl::UIScrollView* view = pane->getUIScrollView();
    auto* row = view->getComponentByTag<vl_uiedit::UEComponent>(index);
    // A missing row is placed by the position and height of the one above, which is made first if
    // need be: asked for row 3 at once, this goes back through 2 and 1 to 0. If one row cannot be
    // made, those that build on it cannot either.
    if (const auto* above = row ? nullptr : rowAt(index - 1); above && (row = copyTemplate(kRow, index))) {
        row->setPositionY(above->getPositionY() + above->getContentSize().height);
        view->addComponent(row);
    }
    return row;
}

void OtherRoleCombat::addOneItem(int index, const GameMarkup& text, const std::string& name, uint32_t combat) const {
    vl_uiedit::UEComponent* node = rowAt(index);
    if (!node) {
        return;
    }
    node->setVisible(true);
    node->setTag(index);
    const ui::Descendants row(node);
    const bool named = !name.empty();
    // All three are set each time, because a row is used again when new data arrives and may still
    // show the other arrangement.
    row.setShown(kTextAlone, !named);
    row.setShown(kTextBesideName, named);
    row.setShown(kName, named);
    getTextShow(text, row.getUELabel(named ? kTextBesideName : kTextAlone));
    if (named && index == kMercenaryRow) {
        row.setText(kName, name);
        drawQualityColor(row, combatInfo_->getMercenaryQuality());
    } else if (named) {
        // A pet's name is plain text, a mount skin's takes the colour of its quality: the server's names, as letters.
        getTextShow(
            index == kMountRow ? mountSkinMarkup(*combatInfo_) : GameMarkup::format("<f>{0%s}</f>", OutsideText{name}),
            row.getUELabel(kName));
    }
    if (engine::Node* digits = sheet::showPower(row, combat)) {
        // Anchored at their right edge, so that longer numbers grow to the left.
        digits->setAnchorPoint({1, 1});
        digits->setPosition({digits->getParent()->getContentSize().width, 0.0f});
    }
}

void OtherRoleCombat::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "totalcontainers") {
        setClosed();
    }
}

}  // namespace velora
