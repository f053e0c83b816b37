/*
 * Hands this node to the event's UI object, fills it from a layout file if the event names one,
 * and finishes within initFactory().
 */
#include "Classes/story/guide/steps/PFWCreateUI.h"

#include "Classes/story/guide/records/PlayerHelpEvents.h"
#include "Classes/story/guide/records/PlayerHelpScriptData.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"

namespace velora {
namespace {

constexpr int kLayerPriority = -128;

}  // namespace

void PFWCreateUI::initFactory() {
    const auto* event = eventAs<PHECreateUI>();
    if (!event) {
        setFinish();
        return;
    }
    if (PHEUi* ui = event->getUI()) {
        ui->setUINode(this);
    }
    if (!event->getXmlPath().empty()) {
        // If no layout comes back, the node stays without this child, but the UI object has it
        // already and the step still finishes.
        if (ui::UESurfaceNode* layout = ui::UEEditDecode::getInstance()->createFromFile(event->getXmlPath())) {
            addChild(layout);
        }
    } else {
        setEnable(true, kLayerPriority, true);
    }
    setVisible(event->getVisible());
    setFinish();
}

}  // namespace velora
