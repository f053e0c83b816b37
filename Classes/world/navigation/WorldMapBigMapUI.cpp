/*
 * Shows the world overview and lets the player choose a map from it. The window opens without data
 * and asks for it; the answer comes as a notification, from which onRefreshUI keeps a slot for
 * each button, places the hero's marker and fills the plates of maps that are held. A touch then
 * needs just the button's name to find the slot and decide between a warning and a request for the
 * map's details.
 */
#include "Classes/world/navigation/WorldMapBigMapUI.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/navigation/WorldMapCookie.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

constexpr const char* kLayout = "map/ui_ditu1.gui.xml";
constexpr const char* kCanvas = "nk";
/// Each is followed by the number of a map's button.
constexpr const char* kMapButton = "map";
constexpr const char* kHolderPlate = "d";
constexpr const char* kHolderFlag = "tx";
constexpr const char* kHolderName = "tx1";

constexpr int kArrowOrder = 10;
constexpr int kArrowTag = 101;
constexpr float kArrowLift = 20;

/// Keys of the configuration's texts.
constexpr uint32_t kLockedWarning = 2;
constexpr uint32_t kUnknownWarning = 3;

/// Of a place of the map: the line goes with the map.
void warnWith(const MenuController& map, uint32_t key, const std::string& reason = {}) {
    // Without a text for the key in the configuration no warning appears.
    if (const auto format = WorldMapWrap::getSetting("text", key)) {
        map.warn(vl::stringFormat(*format, reason));
    }
}

}  // namespace

bool WorldMapBigMapUI::initSelf() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Observed before asking, so that no answer can come unheard.
    observeNotifications(this, &WorldMapBigMapUI::onNotificated);
    WorldMapCookie::askFor(new NetMsgWorldMapBigMap, this);
    growFromTouch();
    return true;
}

void WorldMapBigMapUI::onRefreshUI(const WorldMapBigMapData* overview) {
    if (!overview) {
        return;
    }
    // Hidden first, or it would go on pointing at the old map when no slot is the hero's.
    if (arrow_) {
        arrow_->setVisible(false);
    }
    for (const WorldMapBigMapSlotData& slot : overview->slots) {
        const std::string name = kMapButton + std::to_string(slot.buttonIndex);
        if (const ui::UEPButton* button = getUEButton(name)) {
            // Keyed by the name that a touch will bring, such as map7 for index 7; a slot without
            // a button in the layout is left out.
            slots_[name] = slot;
            if (slot.mapId == MainController::userData->getMapId()) {
                pointAt(*button);
            }
            showHolder(slot);
        }
    }
}

void WorldMapBigMapUI::pointAt(const engine::Node& button) {
    if (!arrow_) {
        arrow_ = WorldMapWrap::createHeroMarker();
    }
    ui::UEPCanvas* canvas = getUECanvas(kCanvas);
    if (!arrow_ || !canvas) {
        return;
    }
    // The marker is added to the canvas once and after that just moved. The weak pointer does not
    // keep it alive, so a new one is made if it has gone.
    if (!arrow_->getParent()) {
        arrow_->setAnchorPoint({0.5f, 0.5f});
        canvas->addChild(arrow_, kArrowOrder, kArrowTag);
    }
    const engine::Size size = button.getContentSize();
    arrow_->setVisible(true);
    // For a button of 80 by 60 at (100, 200) this gives (140, 210).
    arrow_->setPosition(button.getPosition() + engine::Point(size.width / 2, size.height / 2 - kArrowLift));
}

void WorldMapBigMapUI::showHolder(const WorldMapBigMapSlotData& slot) {
    const MapHoldInfoData* hold = MapHoldInfoData::ofMap(slot.mapId);
    ui::UEPFileNode* plate = getUEFileNode(kHolderPlate + std::to_string(slot.buttonIndex));
    if (!hold || !plate) {
        return;
    }
    const bool ours = hold->getLegionName() == MainController::userData->getLegionName();
    plate->setVisible(true);
    plate->setPicture(kHolderFlag, UtilExt::getSmallCorpsFlag(static_cast<uint8_t>(hold->getLegionIcon())));
    plate->setText(kHolderName, hold->getLegionName());
    plate->setTextColor(kHolderName, ours ? vl::COLOR_YELLOW : vl::COLOR_WHITE);
}

void WorldMapBigMapUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    }
    if (!component || name.find(kMapButton) == std::string::npos) {
        return;
    }
    const auto found = slots_.find(name);
    // Until the data has arrived there are no slots, so a map's button gives this warning then
    // too. A state that is neither locked nor open does nothing.
    if (found == slots_.end()) {
        warnWith(*this, kUnknownWarning);
    } else if (found->second.state == WorldMapBigMapSlotData::kLocked) {
        warnWith(*this, kLockedWarning, found->second.lockText);
    } else if (found->second.state == WorldMapBigMapSlotData::kOpen) {
        WorldMapCookie::askFor(new NetMsgWorldMapDetail(found->second.mapId), this);
        setClosed();
    }
}

}  // namespace velora
