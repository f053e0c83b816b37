/*
 * Opens the guild screen and supplies the window for each of its tabs. LegionNode chooses between
 * the guild's window and the search by the player's guild id. LegionFrame drives the tabs and
 * calls showTab, which looks the tab up in kTabs and takes the script's form if the script exists,
 * or else the native window. Badges are filled from the player's record when the window opens and
 * by notifications afterwards, both through updateCornerInfo.
 */
#include "Classes/guild/LegionInfoMainUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/guild/LegionDiplomatic.h"
#include "Classes/guild/LegionInfo.h"
#include "Classes/guild/LegionLog.h"
#include "Classes/guild/LegionMember.h"
#include "Classes/guild/LegionSearchMainUI.h"
#include "Classes/guild/LegionSkill.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/world/WorldNotifications.h"
#include "velorasoft/core/files/DataLoader.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_k1.gui.xml";
constexpr const char* kSearchForm = "LegionSearchMainUI.createForm";
constexpr int kGuildHall = 510;
constexpr int kGuildHallOnMissions = 554;
constexpr int kServerBadge = 31;

// The script file decides whether the form is used, the form name is what gets run, and the tag is
// given to the child in the frame whether it came from a script or not.
struct TabInfo {
    const char* script;
    const char* form;
    int childTag;
};
/// By tab. Missions are a script of their own; without it the fourth tab is diplomacy.
const std::map<int, TabInfo> kTabs = {
    {LegionInfoMainUI::kInfoTab, {"luacode/LegionInfo.lua", "LegionInfo.createForm", 511}},
    {LegionInfoMainUI::kMemberTab, {"luacode/LegionMember.lua", "LegionMember.createForm", 512}},
    {LegionInfoMainUI::kSkillTab, {"luacode/LegionSkill.lua", "LegionSkill.createForm", 513}},
    {LegionInfoMainUI::kDiplomacyTab, {"luacode/LegionMisson.lua", "LegionMisson.createForm", 514}},
    {LegionInfoMainUI::kLogTab, {"luacode/LegionLog.lua", "LegionLog.createForm", 5}},
};

struct Badge {
    int corner;
    const char* canvas;
    const char* label;  ///< null for a badge without a number
};
// A new badge needs only a row here: init, which reads the counts on record, and updateCornerInfo
// both walk this table.
constexpr Badge kBadges[] = {{kCornerTypeLegionRemember, "xbt1", "jb2"},
                             {kServerBadge, "xbt2", "jb4"},
                             {kCornerTypeLegionTask, "xbt3", nullptr}};

// Screen 510 goes through LegionNode, which picks the guild's window or the search. Screen 554
// goes straight to tab 4, which is kDiplomacyTab, as the enum counts from 1.
const NativeScreen kHallRoute({kGuildHall}, [](const ScreenRequest&) { return LegionNode::create(); });
const NativeScreen kMissionsRoute({kGuildHallOnMissions},
                                  [](const ScreenRequest&) { return LegionInfoMainUI::create(4); });

}  // namespace

engine::Node* LegionNode::create() {
    // Missing user data is treated like a guild id of 0: the player gets the search.
    if (MainController::userData && MainController::userData->getLegionId() != 0) {
        return LegionInfoMainUI::create(LegionInfoMainUI::kInfoTab);
    }
    if (vl::existData("luacode/LegionSearchMainUI.lua")) {
        return LuaCodeExecutor::runFunctionWithReturnChild(kSearchForm, kSearchForm);
    }
    return LegionSearchMainUI::create();
}

LegionInfoMainUI* LegionInfoMainUI::create(int tab) {
    return engine::initialised(new LegionInfoMainUI, &LegionInfoMainUI::init, tab);
}

LegionInfoMainUI::LegionInfoMainUI() {
    observeNotifications(this, &LegionInfoMainUI::onBadge, &LegionInfoMainUI::onLeft);
}

bool LegionInfoMainUI::init(int tab) {
    // The frame comes first, because it loads the layout; updateCornerInfo does nothing while
    // there is no surface.
    if (!initFrame(kLayout, kTag, tab)) {
        return false;
    }
    for (const Badge& badge : kBadges) {
        updateCornerInfo(badge.corner, hud::record().getCornerInfo(static_cast<uint32_t>(badge.corner)));
    }
    return true;
}

void LegionInfoMainUI::showTab(int tab) {
    const auto found = kTabs.find(tab);
    if (found == kTabs.end()) {
        return;
    }
    const TabInfo& info = found->second;
    engine::Node* child = nullptr;
    if (vl::existData(info.script)) {
        if (tab == kDiplomacyTab) {
            // Opening the missions counts as having seen them, so their badge is cleared. This
            // happens only when the script exists, since otherwise the tab shows diplomacy.
            hud::record().setCornerInfo(kCornerTypeLegionTask, 0, true);
        }
        // An existing script always wins. If it returns no form, the tab stays empty and the
        // native window is not tried.
        child = LuaCodeExecutor::runFunctionWithReturnChild(info.form, info.form);
    } else if (tab == kInfoTab) {
        child = LegionInfo::create();
    } else if (tab == kMemberTab) {
        child = LegionMember::create(this);
    } else if (tab == kSkillTab) {
        child = LegionSkill::create();
    } else if (tab == kLogTab) {
        child = LegionLog::createLegionLog();
    } else if (tab == kDiplomacyTab) {
        child = LegionDiplomatic::create(this);
    }
    // A form may come back already attached to a parent; it is then left where it is, as a node
    // can have only one.
    if (child && !child->getParent()) {
        addComponent(child, 0, info.childTag, false);
    }
}

void LegionInfoMainUI::updateCornerInfo(int cornerId, int count) {
    // Notifications are observed from the constructor on, so a badge can come before the layout
    // does.
    if (!getSurface()) {
        return;
    }
    for (const Badge& badge : kBadges) {
        if (badge.corner != cornerId) {
            continue;
        }
        if (badge.label) {
            hud::showBadge(*this, badge.canvas, badge.label, count);
        } else {
            // A badge without a label has no place for a number, so it is merely shown for any
            // count above 0.
            setShown(badge.canvas, count > 0);
        }
    }
}

void LegionInfoMainUI::onBadge(NotificationCornerInfoUpdated& badge) {
    updateCornerInfo(badge.cornerType, badge.value);
}

}  // namespace velora
