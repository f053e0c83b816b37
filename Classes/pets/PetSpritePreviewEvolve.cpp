/*
 * Takes the preview screen through an evolution, from the touch on the evolve button to the
 * celebration. onEvolveTouch asks first when a high-quality card would be used up; secondConfirm
 * then shows the card before and after, and also builds the success panel, hidden. Once the server
 * has accepted, showEvolveSuccess reveals that panel for three seconds. Nothing starts until
 * `evolvePreview_` holds the server's preview, since both cards are drawn from it.
 */
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/PetSpritePreviewUI.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

constexpr const char* kConfirmLayout = "chongwu/ui_chongwu7.gui.xml";
constexpr const char* kSuccessLayout = "chongwu/ui_chongwu1.gui.xml";
// messageAction compares with this word written out, so the two have to stay equal.
constexpr const char* kEvolveAction = "evolve";
constexpr int kPanelZ = 6;
constexpr int kDarkZ = 5;
// autoRemoveUpAnima finds the dark layer by this tag, from a constant of its own, so both need the
// same value.
constexpr int kDarkTag = -65535;
constexpr int kLinesTag = 4095;
constexpr int kYellow = 0xFFFF00;
constexpr unsigned char kDarkAlpha = 150;
constexpr float kSuccessSeconds = 3;
constexpr Sound kEvolveSound{43};

}  // namespace

void PetSpritePreviewUI::showEvolveButton(bool chosen) const {
    for (const char* name : {"titleshow1", "fhan", "hfs"}) {
        setShown(name, chosen);
    }
    setShown("titleshow2", !chosen);
}

void PetSpritePreviewUI::onEvolveTouch() {
    if (!evolvePreview_) {
        return;  // nothing to confirm before the preview has come
    }
    if (hasHighQualityCard()) {
        confirm(pets::text("warning", "10"), kEvolveAction, "cancel");
    } else {
        secondConfirm();
        playSound(kEvolveSound);
    }
}

void PetSpritePreviewUI::secondConfirm() {
    if (!evolvePreview_) {
        return;
    }
    ui::UESurfaceNode* dialog = ui::UEEditDecode::getInstance()->createFromFile(kConfirmLayout);
    if (!dialog) {
        return;
    }
    addChild(dialog);
    dialog->setTouchListener(this);
    PetEvolveInfo& before = evolvePreview_->before;
    PetEvolveInfo& after = evolvePreview_->after;
    const uint8_t element = detail_->card.element;
    if (engine::Node* lines = dialog->getUENode("nk1")) {
        lines->setVisible(true);
        if (TextShow* shown = pets::textIn(lines, kLinesTag)) {
            // The text key is one below the new quality: a card that reaches quality 3 reads entry
            // 2.
            const std::string quality = pets::text("quality", std::to_string(after.quality - 1));
            shown->setText(pets::text("desc", "7", quality, after.stars), kYellow);
            shown->setText(pets::text("desc", "3", after.levelCap), kYellow);
        }
    }
    pets::manager().fillCard(dialog->getUEFileNode("1"), &before, element, true, false);
    pets::manager().fillCard(dialog->getUEFileNode("2"), &after, element, true, false);

    // The dialog can be cancelled and opened again, so the panel built the time before is closed
    // first and at most one waits hidden.
    if (ui::UESurfaceNode* old = successPanel_) {
        old->setClose(true);
    }
    ui::UESurfaceNode* panel = ui::UEEditDecode::getInstance()->createFromFile(kSuccessLayout);
    successPanel_ = panel;
    if (!panel) {
        return;
    }
    addChild(panel, kPanelZ);
    panel->setTouchListener(this);
    if (ui::UEPRoot* root = panel->getUERoot("root")) {
        root->setTouchCallBack(true);
    }
    panel->setVisible(false);
    pets::manager().fillCard(panel->getUEFileNode("1"), &after, element, true, false);
}

void PetSpritePreviewUI::showEvolveSuccess() {
    ui::UESurfaceNode* panel = successPanel_;
    if (!panel) {
        return;
    }
    // The dark layer at z 5 lies below the panel at 6, and a touch on the panel ends the wait
    // early through autoRemoveUpAnima.
    pets::addDarkLayer(this, kDarkZ, kDarkTag, kDarkAlpha);
    scheduleOnce(&PetSpritePreviewUI::autoRemoveUpAnima, kSuccessSeconds);
    panel->setVisible(true);
    pets::addTurningLights(panel->getUENode("xg1"));
}

}  // namespace velora
