/*
 * Frames the two pages for a player without a guild and reacts when a guild accepts him. The frame
 * asks for a page through showTab, which builds it anew and adds it under its own tag. An
 * acceptance opens a message, and its OK button closes the window through messageAction.
 */
#include "Classes/guild/LegionSearchMainUI.h"

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/guild/LegionCreate.h"
#include "Classes/world/WorldNotifications.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_k.gui.xml";
constexpr const char* kAcceptedOk = "pressSure";
constexpr int kSearchTag = 501;
constexpr int kCreateTag = 502;
constexpr TextId kAccepted = guild::text(34);

}  // namespace

LegionSearchMainUI* LegionSearchMainUI::create() {
    return engine::initialised(new LegionSearchMainUI, &LegionSearchMainUI::init);
}

LegionSearchMainUI::LegionSearchMainUI() {
    observeNotifications(this, &LegionSearchMainUI::onAccepted);
}

bool LegionSearchMainUI::init() {
    return initFrame(kLayout, kTag, kSearchTab);
}

void LegionSearchMainUI::showTab(int tab) {
    if (tab == kSearchTab) {
        // Creation gives null when the page cannot be set up, and the tab then stays without
        // content.
        if (LegionSearch* list = LegionSearch::create(this)) {
            addComponent(list, 0, kSearchTag, false);
        }
    } else if (tab == kCreateTab) {
        if (LegionCreate* creation = LegionCreate::create(this)) {
            addComponent(creation, 0, kCreateTag, false);
        }
    }
}

void LegionSearchMainUI::onAccepted(NotificationAgreeAddLegion& acceptance) {
    // The action name passed here is what messageAction compares, so both must use the same
    // constant.
    confirm(formatMarkup(kAccepted, OutsideText{acceptance.legionName}), kAcceptedOk, "");
}

void LegionSearchMainUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kAcceptedOk) {
        setClosed();
    }
}

}  // namespace velora
