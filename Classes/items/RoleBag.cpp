/*
 * Shows the hero's bag and worn items in two grids and swaps both between the ordinary and the
 * fashion set. Creation loads the layout, fills the grids and asks the server for the score;
 * replies and notifications then update the labels and reveal the sort button. A tab touch starts
 * a slide, whose end swaps the packs and starts the slide back, whose end frees the tabs again.
 * `showsFashion_` tells which set is shown, and flips only between the two slides.
 */
#include "Classes/items/RoleBag.h"
#include "Classes/gameui/util/GameAtlas.h"

#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr int kFunctionIndex = 102;
constexpr const char* kBagTab = "uitabview";
constexpr const char* kFashionTab = "uitabview1";
constexpr float kSwitchSeconds = 0.2f;
constexpr TextId kSlotNotOpen{TextTable::Warning, 74};
// Touching one of these only brings up the warning above.
constexpr std::string_view kLaterSlots[] = {"itemshow6", "itemshow7", "itemshow8", "itemshow9", "itemshow10"};

/// What stands behind a worn item in each set.
struct SlotFrame {
    const char* name;
    int equipment;
    int fashion;
};
constexpr SlotFrame kSlotFrames[] = {{"t", 15, 106}, {"x", 20, 109}, {"xl", 14, 107}, {"wq", 17, 108}, {"hz", 16, 110}};

// Must not be called before the user data exists, as the pointer is not checked.
UserData& player() {
    return *MainController::userData;
}

}  // namespace

RoleBag* RoleBag::create(tEPacksackFrom from) {
    return engine::initialised(new RoleBag(from), &RoleBag::initRoleBag);
}

RoleBag::RoleBag(tEPacksackFrom from) : from_(from) {
    setTag(kFunctionIndex);
}

bool RoleBag::initRoleBag() {
    // The packs are checked before the layout is loaded, since the grids are filled from them
    // further down.
    if (!player().getPacksack() || !player().getEquipPack() || !loadLayout(kLayout)) {
        return false;
    }
    setEnabled("totalcontainers", false);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);
    }
    getSurface()->setTouchEnable(false);
    // The bag tab starts checked to match `showsFashion_`, which starts false.
    setChecked(kBagTab, true);
    ui::UEPToggleButton::mutexCheckedState(getUEToggleButton(kBagTab), getUEToggleButton(kFashionTab));
    addFigure();
    fillGrids();
    // Stays hidden until `TrimRemainTimeNetMsg` arrives; see `onReceived`.
    setShown(kSortButton, false);

    // Listening starts before the score is requested, so that its reply finds a listener.
    NewSendHandler::listenTo<RoleGSNetMsg, TrimRemainTimeNetMsg>(this);
    requestQuietly(new RoleGSNetMsg);
    observeNotifications(this, &RoleBag::onNotificated);
    // Notifications tell of changes only, so the count that stands now is read once by hand.
    updateCornerInfo(kCornerTypeNewFashion, player().getCornerInfo(kCornerTypeNewFashion));
    return true;
}

// The figure is optional: without a stand, a hero or the hero's look, the window opens without it.
void RoleBag::addFigure() {
    engine::Node* stand = SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw"));
    const User* hero = User::getInstance();
    if (stand && hero && hero->getRoleShow()) {
        RoleShow* figure = RoleShow::createRoleShowBySprite(hero->getRoleShow(), true, true);
        figure->changeDir(SpriteBase::kDownRight);
        figure->setScaleY(-1);
        stand->addChild(figure);
    }
}

void RoleBag::fillGrids() {
    // Comes first, as it makes the two grids that all the lines below use.
    createGrids();
    for (Packsack* grid : {bagGrid_.get(), otherGrid_.get()}) {
        grid->setPacksackFrom(from_);
        grid->setAutoDetailAlign(true);
    }
    bagGrid_->setShowNewFlag(true);
    bagGrid_->setLinkBtn("npc");
    bagGrid_->setPackData(player().getPacksack(), -1);
    // Needs the pack in place, because the page is found from the bag's new items.
    bagGrid_->setPageIndex(bagGrid_->getLastNewItemPage());
    bagGrid_->reqTrimCoolTime();
    otherGrid_->setPackData(player().getEquipPack(), 0);

    player().getPacksack()->requestNullItemDetail();
    player().getEquipPack()->requestNullItemDetail();
}

// Goes by the grid, not by the pack in it, so the tags stay the same for the fashion set.
int RoleBag::dragDropType(Packsack* grid) {
    return grid == bagGrid_ ? kDragBag : grid == otherGrid_ ? kDragWorn : kDragNone;
}

void RoleBag::updateGS(int gearScore) const {
    if (engine::Node* label = getUELabel("sz3")) {
        // The old number is made of child nodes; without this the new one would be drawn over it.
        label->removeAllChildren();
        addTo("sz3", UtilExt::getPowerByPic(static_cast<uint32_t>(gearScore)));
    }
}

// Types other than new fashion are ignored. The mark shows from a count of 1 and goes away at 0.
void RoleBag::updateCornerInfo(int type, int count) const {
    if (type == kCornerTypeNewFashion) {
        setShown("xbt1", count >= 1);
        UtilExt::setCornerInfoByPic(getUELabel("jb2"), static_cast<uint32_t>(count), -1);
    }
}

void RoleBag::onNotificated(NotificationCornerInfoUpdated& notification) {
    updateCornerInfo(notification.cornerType, notification.value);
}

void RoleBag::onReceived(NormalNetMsg* message) {
    if (const auto* score = message->as<RoleGSNetMsg>(); score && score->succeeded()) {
        updateGS(score->gearScore);
    } else if (message->as<TrimRemainTimeNetMsg>()) {
        // The arrival of the message is enough; its content is not read here.
        setShown(kSortButton, true);
    }
}

void RoleBag::closeDetails() {
    bagGrid_->closeDetail();
    otherGrid_->closeDetail();
}

void RoleBag::didItemShowTouched(Packsack* grid, ItemShow* cell, MenuController* popup) {
    // With a detail open in the other grid, the touch closes the details of both grids and the new
    // popup is not passed on. A touch in the grid that has the detail open goes to the base as
    // usual.
    if (popup && (grid == bagGrid_ ? otherGrid_ : bagGrid_)->getShowDetail()) {
        closeDetails();
    } else {
        TwoGridWindow::didItemShowTouched(grid, cell, popup);
    }
}

void RoleBag::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kSortButton) {
        if (canSort()) {
            bagGrid_->trimPacksack();
        }
    } else if (name == kBagTab || name == kFashionTab) {
        closeDetails();
        if (name == kFashionTab) {
            // Opening the fashion tab counts as having seen the new pieces, so their count is
            // cleared.
            player().setCornerInfo(kCornerTypeNewFashion, 0, true);
        }
        // Swaps to whichever set is not shown, without looking at the name. This relies on the two
        // tabs excluding each other and on both being disabled while the grids slide.
        changeBagEffect();
    } else if (name == "xnk1") {
        LuaCodeExecutor::runFunction("CombatRoleDetail.showCombatUIForm", player().getLoginDataRoleId());
    } else if (std::ranges::count(kLaterSlots, name) != 0) {
        warn(kSlotNotOpen);
    } else {
        closeDetails();
    }
}

void RoleBag::setTabsEnabled(bool enabled) const {
    setEnabled(kBagTab, enabled);
    setEnabled(kFashionTab, enabled);
}

// The roles are turned round here: the "appear" half moves the panel one screen width to the
// right, out of view, and the "remove" half brings it back. Without the panel there is no swap.
void RoleBag::changeBagEffect() {
    if (engine::Node* panel = getUENode("nnk")) {
        const engine::Point away =
            panel->getPosition() + engine::Point(ui::UEEditDecode::getRealUsedScreenSize().width, 0);
        switchAnimation_ = engine::Ref<UIAppear>::adopt(
            UIAppear::createMoveToAnimation(panel, this, away, kSwitchSeconds, kSwitchSeconds));
        switchAnimation_->runAppearAnimation();
        setTabsEnabled(false);
    }
}

// Runs when the panel is out of view, so the player does not see the grids change. Other
// animations of the window are ignored.
void RoleBag::appearDone(UIAppear* appear) {
    if (appear != switchAnimation_) {
        return;
    }
    // The page is saved before the flag flips, and the flag serves as index. Leaving the bag at
    // page 2 stores 2 in entry 0 and opens fashion at entry 1, at first 0; switching back reads
    // the 2 again. The worn grid has no saved page and opens at 0.
    savedPages_[showsFashion_] = bagGrid_->getPageIndex();
    showsFashion_ = !showsFashion_;
    bagGrid_->setPackData(showsFashion_ ? player().getFashionPacksack() : player().getPacksack(),
                          savedPages_[showsFashion_]);
    otherGrid_->setPackData(showsFashion_ ? player().getEquipFashionPack() : player().getEquipPack(), 0);
    // The two sets take their frames from different atlases, so atlas and number must change
    // together.
    for (const SlotFrame& slot : kSlotFrames) {
        if (vl::UICompoment* box = getUENode(slot.name)) {
            box->setLayerRect(showsFashion_ ? atlas::frame(itemart::kGameSet, slot.fashion)
                                            : atlas::frame(itemart::kBagSet, slot.equipment));
        }
    }
    switchAnimation_->runRemoveAnimation();
}

// For the switch animation this is the end of the slide back, not the removal of the window, so it
// must not reach the base class.
void RoleBag::uiRemoved(UIAppear* appear) {
    appear == switchAnimation_ ? setTabsEnabled(true) : MenuController::uiRemoved(appear);
}

// Null when there are no grids yet, when the name is not a number, or when the bag has no such
// item. With several stacks the first one is used.
engine::Node* RoleBag::getPlayerHelpNode(const std::string& name) {
    int templateId = 0;
    const Pack* bag = bagGrid_ ? bagGrid_->getPackData() : nullptr;
    if (!bag || !vl::stringToInt(name, templateId)) {
        return nullptr;
    }
    const std::vector<PropItemData*> stacks = bag->getItemsByTempId(static_cast<uint32_t>(templateId));
    if (stacks.empty()) {
        return nullptr;
    }
    bagGrid_->setInitNoSound();
    // The page is turned before the cell is looked up, so that the node returned lies on the page
    // in view.
    bagGrid_->setPageIndex(bagGrid_->uiPos2PageIndex(stacks.front()->pos));
    return bagGrid_->getItemShowWithPackPos(stacks.front()->pos);
}

}  // namespace velora
