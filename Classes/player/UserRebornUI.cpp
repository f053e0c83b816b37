/*
 * Offers the buttons of the window shown after death and opens the screen behind each one, if the
 * player may use the function it needs. Two buttons open a child menu directly; the others are
 * looked up in a table.
 */
#include "Classes/player/UserRebornUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "ui/decoder/UESurfaceNode.h"

namespace velora {
namespace {

constexpr const char* kLayout = "fuben/ui_siwang1.gui.xml";

/// A button, the function that it needs, and the screen that it opens.
struct Jump {
    // The function checked and the screen opened are separate numbers: "tr2" needs 200 but opens
    // 204.
    const char* button;
    uint32_t function;
    int screen;
};
constexpr Jump kJumps[] = {{"tr1", 1301, 1301}, {"tr2", 200, 204}, {"tr5", 103, 103}, {"tr6", 1304, 1304}};

constexpr uint32_t kRoleFunction = 100;
constexpr uint32_t kMountFunction = 104;
constexpr uint32_t kPetFunction = 300;

}  // namespace

bool UserRebornUI::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    // The window grows from its own middle: at (100, 50) and 400 by 300 in size, that is (300,
    // 200).
    growFrom(getSurface()->getPosition() + engine::Point(getContentSize().width / 2, getContentSize().height / 2));
    return true;
}

void UserRebornUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        // A refused "tr3" or "tr4" falls through to the table, which has neither name, so nothing
        // opens.
        setClosed();
    } else if (name == "tr3" && UtilExt::canOpenGameUI(*this, kRoleFunction) &&
               UtilExt::canOpenGameUI(*this, kMountFunction)) {
        openWindow(ChildMenuUI::createChildMenuUI(ChildMenuUI::kMountFrame, ChildMenuUI::kMounts));
    } else if (name == "tr4" && UtilExt::canOpenGameUI(*this, kPetFunction)) {
        openWindow(ChildMenuUI::createChildMenuUI(ChildMenuUI::kPetFrame, 0));
    } else if (const auto* jump = std::ranges::find(kJumps, name, &Jump::button);
               jump != std::end(kJumps) && UtilExt::canOpenGameUI(*this, jump->function)) {
        GotoUI::withMainAndSubIndex(jump->screen);
    }
}

}  // namespace velora
