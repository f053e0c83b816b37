/*
 * Draws the eight sealed positions with their totals and leads from an open one to its detail
 * window. Opening sends two requests, one for the mount data and one for the positions, and each
 * has its own drawing method that reads the store. Taps are told apart by the name of the
 * component, whose ending carries the position.
 */
#include "Classes/mounts/HorseDeblockingUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseDeblockingDetail.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr const char* kLayout = "zuoqi/ui_fengyin.gui.xml";
constexpr int kTag = kGameUIHorseDeblocking;
constexpr int kPositions = 8;
constexpr TextId kNeedsMount = horseText(21);
constexpr std::string_view kOpenPrefix = "itemshow";
constexpr std::string_view kCoverPart = "ghh";
constexpr const char* kTotalLabels[] = {"sm1", "gj1", "zm1", "jz1", "fy1", "rx1", "sb1"};

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

std::string positionName(std::string_view prefix, int position) {
    return vl::stringFormat(std::string(prefix) + "{0%d}", position);
}

}  // namespace

HorseDeblockingUI* HorseDeblockingUI::create() {
    return engine::create<HorseDeblockingUI>();
}

HorseDeblockingUI::HorseDeblockingUI() : HorseStandPage({"sz3", "xbt2", "jb4"}) {}

bool HorseDeblockingUI::init() {
    setTag(kTag);
    if (!loadPage(kLayout)) {
        return false;
    }
    send(new HorseDataNetMsg);
    send(new HorseDeblockingHandleNetMsg);
    return true;
}

void HorseDeblockingUI::initUiData(bool) {
    drawInfo(store().getAllData());
    initHorseShow();
}

// Draws positions and totals from one copy of the stored record. It only ever opens positions, so
// a cover is left as the layout or an earlier call set it.
void HorseDeblockingUI::initHorseDeblockingInfo() {
    const _HORSE_DEBLOCKING overview = store().getHorseDeblocking();
    for (const _HORSE_DEBLOCKING_INFO& info : overview.infos) {
        if (info.isOpen) {
            // The place on screen follows from the record's key, not from the order in the list.
            const int position = horseatt::screenPosition(info.posKey);
            setShown(positionName(kOpenPrefix, position), true);
            setShown(positionName(kCoverPart, position), false);
        }
    }
    // Totals missing from the record would keep their former numbers, so each label starts at 0
    // before the listed ones are written.
    for (const char* label : kTotalLabels) {
        setText(label, "0");
    }
    setShown("ms", false);
    setShown("ms1", false);
    for (const _HORSE_SECOND_ATT& total : overview.atts) {
        // A type without a label on this screen gives an empty name and is passed over.
        if (const std::string label = horseatt::labelOf(total.type); !label.empty()) {
            setText(label, vl::stringFormat("{0%d}", total.value));
        }
    }
    // With six positions in the record this starts at 7 and hides opener and cover of 7 and 8. It
    // goes by the count alone, so the record's positions are expected to fill the screen from 1
    // upwards.
    for (int position = static_cast<int>(overview.infos.size()) + 1; position <= kPositions; ++position) {
        setShown(positionName(kOpenPrefix, position), false);
        setShown(positionName(kCoverPart, position), false);
    }
}

void HorseDeblockingUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name.starts_with(kOpenPrefix)) {
        // What follows the prefix is the number: "itemshow3" gives 3.
        const int position = vl::stringToInt(name.substr(kOpenPrefix.size()));
        HorseDeblockingDetail* detail = HorseController::getInstance()->createHorseDeblockingDetail(position);
        // The controller may hand back a detail that already hangs in a scene, and a node can have
        // only one parent.
        if (detail && !detail->getParent()) {
            addComponent(detail);
        }
    } else if (name.find(kCoverPart) != std::string::npos) {
        // One character is enough, as positions end at 8: "ghh8" gives 8.
        lockAttWarning(vl::stringToInt(name.substr(name.size() - 1)));
    }
}

void HorseDeblockingUI::lockAttWarning(int position) {
    // The position itself is the key under which the mount's name is looked up.
    warn(kNeedsMount.format(horseatt::lookUp("horseName", position)));
}

}  // namespace velora
