/*
 * Draws the enchantment and stars of the selected piece and opens the windows that change them.
 * `showItem` waits for the piece's detail, hides the whole area and then shows the parts for an
 * enchanted or an unenchanted piece. A reply with worn detail starts the drawing again. The
 * windows opened by a touch are found later by their tags, when their prices have to be checked
 * anew.
 */
#include "Classes/strengthen/StrengthenMagic.h"

#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenMagicLvUp.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/strengthen/StrengthenStarLvUp.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kArea = "nk5";
constexpr const char* kHeader = "ffm";
constexpr const char* kStarsLabel = "fmms3";
constexpr const char* kMagicLabel = "fmms4";
constexpr const char* kStarButton = "fman1";
constexpr const char* kMagicButton = "fman2";
/// In the place of the star button while there is no enchantment.
constexpr const char* kHintButton = "fman3";

constexpr int kMagicWindowTag = 4609;
constexpr int kStarWindowTag = 4610;
constexpr float kColumnsGap = 50;

constexpr streng::Text kEnchantFirst{"strengthen", "24"};

void open(MenuController* window, int tag) {
    if (window) {
        StrengthenCommon::getInstance()->addComponent(window, 0, tag, false);
    }
}

}  // namespace

// Showing only sets the flag; the area itself appears once `showItem` runs for a piece.
void StrengthenMagic::setVisible(bool visible) {
    visible_ = visible;
    if (!visible) {
        surface_->setShown(kArea, false);
    }
}

void StrengthenMagic::showItem() {
    surface_->setShown(kArea, true);
    // Until the detail is there nothing further is drawn; its reply comes back here through
    // `onReceived`.
    if (!ensureDetail()) {
        return;
    }
    if (engine::Node* area = surface_->getUENode(kArea)) {
        // The two drawing methods rely on this: `drawMagicContent` does not hide the notes that
        // `drawNoMagicContent` shows, so they would stay from the piece before.
        area->setChildrenVisible(false);
    }
    streng::showEnchantedItem(*surface_, *entry_);
    surface_->setShown(kHeader, true);
    if (ui::UEPLabel* stars = surface_->getUELabel(kStarsLabel)) {
        // The stars are children of the label, so without this they would pile up, or remain
        // behind the text of an unenchanted piece.
        stars->removeAllChildren();
        stars->setTextAnchor(vl::L_C);
    }

    const PropItemDetailCommonData& detail = *entry_->getDetailData();
    if (detail.equip.magic.magicValueA == 0) {
        surface_->setText(kStarsLabel, streng::kNoMagic.get());
        surface_->setText(kMagicLabel, streng::kNoMagic.get());
        drawNoMagicContent();
        return;
    }
    surface_->addTo(kStarsLabel, StrengthenCommon::createStarLv(detail.equip.starLv));
    surface_->setText(kMagicLabel, streng::magicName(detail));
    const engine::Node* header = surface_->getUENode(kHeader);
    // The columns start below the header: at y 40 with a height of 100 they get 40 + 100 + 50 =
    // 190, and without a header just 50.
    drawMagicContent((header ? header->getPositionY() + header->getContentSize().height : 0) + kColumnsGap);
}

void StrengthenMagic::drawNoMagicContent() const {
    for (const char* part : {"fmts1", "fmts2", "fmts3", kMagicButton, kHintButton}) {
        surface_->setShown(part, true);
    }
    surface_->setShown(kStarButton, false);
}

void StrengthenMagic::drawMagicContent(float y) const {
    surface_->setShown(kStarButton, true);
    surface_->setShown(kMagicButton, true);
    surface_->setShown(kHintButton, false);
    if (auto* columns =
            streng::showAttributes(surface_->getUENode(kArea), entry_->getDetailData()->equip.magic.attrs)) {
        columns->setPosition(5, y);
    }
}

void StrengthenMagic::onTouched(vl_uiedit::UEComponent* component) {
    if (!visible_ || !entry_) {
        return;
    }
    if (component->getName() == kStarButton) {
        open(StrengthenStarLvUp::create(entry_, roleId_), kStarWindowTag);
    } else if (component->getName() == kMagicButton) {
        open(StrengthenMagicLvUp::create(entry_, roleId_), kMagicWindowTag);
    } else if (component->getName() == kHintButton) {
        warnAbout(*surface_, kEnchantFirst.getOrEmpty());
    }
}

void StrengthenMagic::onReceived(NormalNetMsg* message) {
    if (message->succeeded() && streng::isWornDetail(*message)) {
        itemSelectUpdate();
    }
}

void StrengthenMagic::updateRoleBag() const {
    const StrengthenCommon& window = *StrengthenCommon::getInstance();
    // A window that is not open has no child under its tag and is passed over.
    if (auto* stars = window.getChildByTag<StrengthenStarLvUp>(kStarWindowTag)) {
        stars->updateRoleBag();
    }
    if (auto* magic = window.getChildByTag<StrengthenMagicLvUp>(kMagicWindowTag)) {
        magic->updateRoleBag();
    }
}

}  // namespace velora
