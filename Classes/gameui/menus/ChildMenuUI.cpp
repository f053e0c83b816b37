/*
 * Builds a tabbed frame and fills it with one page's window at a time. Creation loads the frame's
 * layout, picks a tab and makes that tab's page; later taps and scripted switches take the same
 * path, which makes the new window first and clears the old one only if the new one is accepted.
 * The tables at the top hold what differs between frames and pages: layouts, badges, unlock
 * conditions, script forms and router indexes. Badge numbers come from the player's record when a
 * frame loads, and from notifications after that.
 */
#include "Classes/gameui/menus/ChildMenuUI.h"

#include <algorithm>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/battle/skills/SkillMenu_DetailList.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/RoleBag.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseDeblockingUI.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/player/attributes/PersonalAttributeUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/quests/tasks/TaskMenu_DailyReward.h"
#include "Classes/quests/tasks/TaskMenu_DetialList.h"
#include "Classes/quests/trade/TradeMainUI.h"
#include "Classes/social/chat/ChatRoom.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using hud::record;
using Menu = ChildMenuUI;

constexpr const char* kTabs = "uimenulist";
// Opening the bounty frame sets this kind to 0 in the record. No entry of `kBadges` shows it: the
// frame's own badge is of kind 9.
constexpr int kBountyBadge = 21;

struct FrameInfo {
    const char* layout;
    int tag;
    // The kinds drawn as soon as the frame loads. One kind is enough to draw a summed badge, so
    // the role frame names 1 and leaves out 28.
    std::vector<int> firstBadges;
};
const std::map<int, FrameInfo> kFrames = {
    {Menu::kRoleFrame, {"kuang/ui_waikuang.gui.xml", 100, {1, 11, 13, 24}}},
    {Menu::kPetFrame, {"chongwu/ui_chongwu_kuang.gui.xml", 300, {18, 30}}},
    {Menu::kBountyFrame, {"xuanshang/ui_xs_k.gui.xml", 1000, {9}}},
    {Menu::kSocialFrame, {"liaotian/ui_liaotian_kuang.gui.xml", 2200, {40}}},
    {Menu::kMountFrame, {"zuoqi/ui_zuoqi_k.gui.xml", 160, {2, 15}}},
};

/// A badge of one kind shows the value that it is told; one of several shows their stored sum.
struct Badge {
    Menu::Frame frame;
    std::vector<int> kinds;
    const char* canvas;
    const char* label;
};
const Badge kBadges[] = {
    {Menu::kRoleFrame, {1, 28}, "xbt1", "jb2"}, {Menu::kRoleFrame, {11, 13}, "xbt2", "jb4"},
    {Menu::kRoleFrame, {24}, "xbt4", "jb8"},    {Menu::kMountFrame, {2, 15, 33}, "xbt1", "jb2"},
    {Menu::kBountyFrame, {9}, "xbt1", "jb2"},   {Menu::kPetFrame, {18}, "xbt1", "jb2"},
    {Menu::kPetFrame, {30}, "xbt2", "jb4"},     {Menu::kSocialFrame, {40}, "xbt2", "jb4"},
};

const std::map<int, std::vector<uint32_t>> kUnlocks = {
    {Menu::kBountyBoard, {1001}},   {Menu::kCaravan, {1002}},        {Menu::kPetList, {300, 301}},
    {Menu::kPetTeam, {300, 302}},   {Menu::kPetMelting, {300, 301}}, {Menu::kMounts, {104}},
    {Menu::kMountUnlocking, {155}},
};

// Looked up before the switch in `getFunctionNode`, so a page listed here needs no case there.
const std::map<int, std::string> kScriptPages = {
    {Menu::kPetAltar, "PetSpriteAltarUI.createForm"},
    {Menu::kPetAlbum, "PetSpriteMapUI.createForm"},
    {Menu::kMail, "MailUI.createForm"},
    {Menu::kFriends, "FriendUI.createForm"},
    {Menu::kNearbyPlayers, "FriendNearUI.createForm"},
};

/// By the router's index.
const std::map<int, std::pair<Menu::Frame, int>> kScreens = {
    {101, {Menu::kRoleFrame, Menu::kAttributes}},
    {102, {Menu::kRoleFrame, Menu::kBag}},
    {103, {Menu::kRoleFrame, Menu::kSkills}},
    {105, {Menu::kRoleFrame, Menu::kTasks}},
    {155, {Menu::kMountFrame, Menu::kMountUnlocking}},
    {160, {Menu::kMountFrame, Menu::kMounts}},
    {300, {Menu::kPetFrame, 0}},
    {301, {Menu::kPetFrame, 0}},
    {302, {Menu::kPetFrame, Menu::kPetTeam}},
};
// `at` throws for an index that `kScreens` lacks, so both lists must hold the same indexes. The
// request's number travels inside the pointer and is never dereferenced here; the skills page
// casts it back to a number.
const NativeScreen kRoute({101, 102, 103, 105, 155, 160, 300, 301, 302}, [](const ScreenRequest& request) {
    const auto& [frame, page] = kScreens.at(request.main);
    return Menu::createChildMenuUIByData(frame, page, reinterpret_cast<void*>(intptr_t{request.data.value}));
});

// A page without an entry is unlocked. One with several functions needs them all: `kPetTeam` opens
// only when both 300 and 302 are allowed.
bool isUnlocked(int page) {
    const auto found = kUnlocks.find(page);
    return found == kUnlocks.end() ||
           std::ranges::all_of(found->second, [](uint32_t function) { return UtilExt::canOpenGameUI(function); });
}

engine::Weak<ChildMenuUI> instance;

}  // namespace

// The order matters: the skills page reads `data_` while it is made, and the tabs exist only once
// the frame has loaded. The menu is returned even if no frame or page came of it, so the caller
// can't take a non-null result for a shown page.
ChildMenuUI* ChildMenuUI::createChildMenuUIByData(int mainIndex, int subIndex, void* data) {
    auto* menu = engine::make<ChildMenuUI>();
    menu->data_ = data;
    menu->initMenu(mainIndex);
    menu->createFunctionUI(menu->initButton(subIndex));
    return menu;
}

ChildMenuUI* ChildMenuUI::getInstance() {
    return instance;
}

ChildMenuUI::ChildMenuUI() {
    // A newer menu takes this place at once, even while the older one still lives.
    instance = this;
    observeNotifications(this, &ChildMenuUI::onBadge);
}

ChildMenuUI::~ChildMenuUI() {
    PetSpriteMange::destoryInstance();
}

void ChildMenuUI::initMenu(int mainIndex) {
    mainIndex_ = mainIndex;
    const auto found = kFrames.find(mainIndex);
    // `mainIndex_` is already set here, so an unknown index is still reported by
    // `getMainMenuIndex`, though nothing is loaded.
    if (found == kFrames.end() ||
        !loadFrame(found->second.layout, engine::TouchRouter::instance().getTouchingPoint())) {
        return;
    }
    setTag(found->second.tag);
    if (mainIndex == kBountyFrame) {
        record().setCornerInfo(kBountyBadge, 0, true);
    }
    for (const int kind : found->second.firstBadges) {
        updateCornerInfo(kind, record().getCornerInfo(kind));
    }
}

bool ChildMenuUI::loadFrame(const std::string& layout, engine::Point from) {
    if (!loadLayout(layout)) {
        return false;
    }
    ui::UEPToggleButton::mutexCheckedState(tabs());
    growFrom(from);
    return true;
}

std::vector<ui::UEPToggleButton*> ChildMenuUI::tabs() const {
    std::vector<ui::UEPToggleButton*> toggles;
    if (const Node* list = getUECanvas(kTabs)) {
        list->forEachChild([&](Node* child) { toggles.push_back(dynamic_cast<ui::UEPToggleButton*>(child)); });
    }
    // Children that aren't toggle buttons were cast to null and go here. The others keep the
    // layout's order, which decides what counts as the first tab.
    std::erase(toggles, nullptr);
    return toggles;
}

ui::UEPToggleButton* ChildMenuUI::findTab(int id) const {
    for (ui::UEPToggleButton* tab : tabs()) {
        if (id == 0 || tab->getEditUserTag() == id) {
            return tab;
        }
    }
    return nullptr;
}

void ChildMenuUI::selectTab(ui::UEPToggleButton* tab) {
    if (tab) {
        selectedTab_ = tab;
        tab->setChecked(true);
    }
}

int ChildMenuUI::initButton(int subIndex) {
    ui::UEPToggleButton* tab = findTab(subIndex);
    selectTab(tab);
    // Turns 0 into the first tab's real page. A page without a tab comes back unchanged, so it can
    // still be opened with no tab checked.
    return tab ? tab->getEditUserTag() : subIndex;
}

engine::Node* ChildMenuUI::getFunctionNode(int id) {
    // Asked before anything is made, so a locked page has no side effects such as clearing the
    // bag's badge.
    if (!isUnlocked(id)) {
        return nullptr;
    }
    if (const auto form = kScriptPages.find(id); form != kScriptPages.end()) {
        return LuaCodeExecutor::runFunctionWithReturnChild(form->second, form->second);
    }
    switch (id) {
        case kAttributes:
            return PersonalAttributeUI::createPersonalAttributeUI();
        case kBag:
            record().setCornerInfo(kCornerTypeBagNewItem, 0, true);
            return RoleBag::create();

        case kSkills:
            return SkillMenu_DetailList::create(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data_)));

        case kTasks:
            return TaskMenu_DetialList::create();
        case kBountyBoard:
            return TaskMenu_DailyReward::create();
        case kCaravan:
            return TradeMainUI::createTradeMainUI();

        case kPetList:
            // The names differ on the two sides: the page `kPetList` takes the window `kAltar` and
            // `kPetTeam` takes `kDraw`, while the page `kPetAltar` comes from a script.
            return PetSpriteMange::getInstance()->getPetUI(PetSpriteMange::kAltar);
        case kPetTeam:
            return PetSpriteMange::getInstance()->getPetUI(PetSpriteMange::kDraw);
        case kPetMelting:
            return PetSpriteMange::getInstance()->getPetUI(PetSpriteMange::kMelting);

        case kChat:
            return ChatRoom::createChatRoom();

        case kMounts:
            HorseController::getInstance()->setHorseDeblockingUINULL();
            return HorseController::getInstance()->createHorseUI();
        case kMountUnlocking:
            HorseController::getInstance()->setHorseUINULL();
            return HorseController::getInstance()->createHorseDeblockingUI();
        default:
            return nullptr;
    }
}

bool ChildMenuUI::createFunctionUI(int id) {
    Node* window = getFunctionNode(id);
    // Also when it is refused: the page that stays shown is then no longer the one that scripts and guides are given.
    content_ = window;
    // A window that already has a parent is on show somewhere and can't be added again. Returning
    // before `clearChild` leaves the present page in place.
    if (!window || window->getParent()) {
        return false;
    }
    clearChild();
    addComponent(window);
    return true;
}

void ChildMenuUI::doFunction(int id) {
    if (createFunctionUI(id)) {
        selectTab(findTab(id));
    }
}

void ChildMenuUI::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    auto* tab = dynamic_cast<ui::UEPToggleButton*>(component);
    // Checked first, so even the close button does nothing while switching is barred. Checking the
    // selected tab again undoes any change that the tap made to the tabs.
    if (canNotSwitch_) {
        selectTab(selectedTab_);
    } else if (component->getName() == "close") {
        close();
    } else if (tab) {
        // A refused page puts the check back on the tab that was selected before.
        selectTab(createFunctionUI(tab->getEditUserTag()) ? tab : selectedTab_.get());
    }
}

void ChildMenuUI::close() {
    setClosed();
    if (HorseController::hasInstance()) {
        HorseController::getInstance()->release();
    }
    if (mainIndex_ == kPetFrame) {
        PetSpriteMange::destoryInstance();
    }
}

void ChildMenuUI::updateCornerInfo(int kind, int value) {
    // With the bag open the player sees new items arrive, so their count returns to 0 before the
    // sums below are read from the record.
    if (kind == kCornerTypeBagNewItem && mainIndex_ == kRoleFrame && dynamic_cast<RoleBag*>(content_.get())) {
        record().setCornerInfo(kCornerTypeBagNewItem, 0, false);
    }
    for (const Badge& badge : kBadges) {
        if (badge.frame == mainIndex_ && std::ranges::count(badge.kinds, kind) > 0) {
            // On the role frame even a lone kind such as 24 is read from the record. Elsewhere a
            // lone kind such as 9 shows the value passed in, while 2, 15 and 33 on the mount frame
            // are added up.
            hud::showBadge(*this, badge.canvas, badge.label,
                           badge.kinds.size() > 1 || mainIndex_ == kRoleFrame ? hud::sumBadges(badge.kinds) : value);
        }
    }
}

void ChildMenuUI::onBadge(NotificationCornerInfoUpdated& badge) {
    updateCornerInfo(badge.cornerType, badge.value);
}

engine::Node* ChildMenuUI::getPlayerHelpNode(const std::string& name) {
    // The current page answers for the frame. After a refused page that made no window this gives
    // null, though the older page is still on screen.
    auto* form = dynamic_cast<VLFormBase*>(content_.get());
    return form ? form->getPlayerHelpNode(name) : nullptr;
}

}  // namespace velora
