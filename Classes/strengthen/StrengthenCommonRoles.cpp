// The left half of the window: who can be chosen, the one who is, and the badges on the pieces.

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/role/EquipStateMessages.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/resources/UIResourcesManage.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kStage = "dw";
constexpr const char* kStageScene = "xuanzhuan.ccbi";
constexpr const char* kAvatarHolder = "stand";
constexpr int kAvatarDirection = 2;
constexpr float kAvatarMemoryLevel = 100;

constexpr const char* kHeroEntry = "ccf";
constexpr const char* kMercenaryList = "ggfk";
// The gap is used twice, between the hero's entry and the first row and again between the rows
// themselves.
constexpr float kEntryGap = 2;

constexpr const char* kNameLabel = "sz1";
constexpr const char* kProfessionLabel = "sz2";
constexpr const char* kLevelLabel = "sz4";
constexpr const char* kScoreLabel = "sz5";
constexpr const char* kMoneyLabel = "sz_jb";

/// From an equipment part to the number of its cell; any other counts as the first.
const std::map<uint32_t, int> kCellOfPart = {{1, 1}, {2, 2}, {3, 6},  {4, 7},  {5, 8},
                                             {8, 3}, {9, 9}, {10, 4}, {11, 5}, {12, 10}};

// Mirrored vertically, as the stage and the avatars are. Null if the picture cannot be made, which
// addRoleSpriteToCavas accepts.
engine::Sprite* portrait(const std::string& path) {
    engine::Sprite* sprite = ui::UIResourcesManage::create(path);
    if (sprite) {
        sprite->setScaleY(-1);
    }
    return sprite;
}

// Builds a new sprite on each call, from the mercenary's base info as it stands now. Neither the
// mercenary nor its base info may be null.
RoleShow* avatarOf(const MercenaryInfo& mercenary) {
    const MercenaryBaseInfo& info = *mercenary.getMercenaryBaseInfo();
    MercenarySprite* sprite = MercenarySprite::initMercenarySprite(kAvatarDirection);
    sprite->setShow(0, static_cast<uint16_t>(info.getShowIndex()), false, true, kAvatarMemoryLevel);
    sprite->addWeapon(info.getWeaponRes());
    sprite->toWait();
    return RoleShow::createRoleShowBySprite(sprite, false, true);
}

// A count of zero hides the badge and leaves its digits alone, since they cannot be seen. A badge
// without that label is still shown, only without a number.
void showBadge(vl_uiedit::UEComponent* badge, const std::string& label, uint32_t count) {
    if (!badge) {
        return;
    }
    badge->setVisible(count != 0);
    if (engine::Node* digits = count != 0 ? badge->findChild(label, true) : nullptr) {
        UtilExt::setCornerInfoByPic(digits, count, -1);
    }
}

}  // namespace

// Must run before a role is chosen if an avatar is to appear: showAvatar does nothing without the
// holder found here. The stage is moved by a quarter of the area's height, so by 100 for an area
// 400 high.
void StrengthenCommon::buildStage() {
    ui::UEPImageBox* area = getUEImageBox(kStage);
    if (!area) {
        return;
    }
    area->setLayerRect(nullptr);
    SceneBuilderBaseLayer* stage = SceneBuilderBaseLayer::create();
    stage->loadFile(kStageScene, area->getContentSize());
    stage->setContentSize(area->getContentSize());
    stage->setScaleY(-1);
    stage->setPosition(0, area->getContentSize().height / 4);
    area->addChild(stage, 0, 0);
    avatarHolder_ = stage->getNodeByKey(kAvatarHolder);
}

// Fills the list from scratch and ends by choosing the hero. The order matters: the toggles and
// the mercenaries must be in place before the list makes its rows, because makeRoleEntry adds to
// the first and fillRoleEntry reads the second.
void StrengthenCommon::listRoles() {
    ui::UEPCanvas* heroEntry = getUECanvas(kHeroEntry);
    if (!heroEntry) {
        changeRoleSelect(nullptr);
        return;
    }
    const UserData& player = *MainController::userData;
    // Mercenaries have tags from 1 up, so 0 is free for the hero, and setLeftCorner relies on
    // that.
    heroEntry->setTag(0);
    heroToggle_ =
        addRoleSpriteToCavas(portrait(UtilExt::getRoleIconSmall(player.getPro(), player.getGen())), heroEntry);
    // In each of the two sets of cells, checking one cell unchecks its neighbours.
    for (const char* cells : {kHeroCells, kMercenaryCells}) {
        if (const ui::UEPCanvas* canvas = getUECanvas(cells)) {
            ui::UEPToggleButton::mutexCheckedState(canvas->getChildren());
        }
    }

    // Dropped before the new list is made, or the group would go on naming toggles of the earlier
    // entries.
    roleToggles_.clear();
    if (heroToggle_) {
        roleToggles_.push_back(heroToggle_.get());
    }
    mercenaries_.clear();
    const MercenaryList& roster = *MercenaryList::getInstance();
    for (int index = 0; index < roster.getListNum(); ++index) {
        MercenaryInfo* info = roster.getItemData(index)->getMercenaryInfo();
        // A mercenary without an equipment pack is left out but still uses up its number: if the
        // second of three has none, the tags are 1 and 3. They rise in any case, which the binary
        // search in mercenaryTagged needs.
        if (info->getMercenaryEquip()->getPack()) {
            mercenaries_.push_back({index + 1, engine::Ref(info)});
        }
    }
    if (ui::UEPScrollPan* list = getUEScrollPan(kMercenaryList)) {
        list->enableElasticity(false);
        // Only the mercenaries in view have entries, below the hero's own and reused as the list scrolls.
        const float step = heroEntry->getContentSize().height + kEntryGap;
        roles_ = std::make_unique<ui::RecycledRows>(
            list->getUIScrollView(), heroEntry->getPosition() + engine::Point(0, step),
            [this](int tag) { return makeRoleEntry(tag); },
            [this](engine::Node& entry, int index) { fillRoleEntry(entry, index); });
        roles_->setGap(kEntryGap);
        roles_->setCount(static_cast<int>(mercenaries_.size()));
    }
    // makeRoleEntry registers the group only when it makes an entry, so without mercenaries this
    // is the call that does it for the hero's toggle.
    ui::UEPToggleButton::mutexCheckedState(roleToggles_, this, &StrengthenCommon::changeRoleSelect);
    if (heroToggle_) {
        heroToggle_->setChecked(true);
    }
    // Called directly, so that the panel is filled even if the hero has no toggle; a null one
    // stands for the hero as well.
    changeRoleSelect(heroToggle_);
}

// Makes an entry as a copy of the hero's, still without a mercenary; fillRoleEntry gives it one,
// and does so again whenever the entry is reused. Null if there is nothing to copy.
engine::Node* StrengthenCommon::makeRoleEntry(int tag) {
    auto* entry = copyTemplate(kHeroEntry, tag);
    if (!entry) {
        return nullptr;
    }
    // Under the old name a copy could be taken for the hero's entry, which setLeftCorner looks up
    // by name.
    entry->changeName("ccf_copy");
    roleTags_.keep(*entry);
    // Every entry ever made is one of the group, whichever mercenary it shows: the entries last as long as the list.
    if (auto* toggle = dynamic_cast<ui::UEPToggleButton*>(entry->findChild("txbq", false))) {
        roleToggles_.push_back(toggle);
        ui::UEPToggleButton::mutexCheckedState(roleToggles_, this, &StrengthenCommon::changeRoleSelect);
    }
    return entry;
}

// Here index is the place in mercenaries_, not the tag: with tags 1 and 3, index 1 is the
// mercenary tagged 3.
void StrengthenCommon::fillRoleEntry(engine::Node& entry, int index) {
    auto* component = dynamic_cast<vl_uiedit::UEComponent*>(&entry);
    if (!component || index >= std::ssize(mercenaries_)) {
        return;
    }
    // A reused entry still holds the portrait of the mercenary it showed before, and
    // addRoleSpriteToCavas only adds.
    if (engine::Node* holder = component->findChild("xtxx", false)) {
        holder->removeAllChildren();
    }
    const auto& [tag, mercenary] = mercenaries_[static_cast<size_t>(index)];
    // Tagged as the entry made for this mercenary alone would be, so that a guide or a badge finds it by its tag.
    roleTags_.retag(entry, tag);
    const MercenaryInfo& info = *mercenary;
    const std::string icon = UtilExt::getMercenayIconInSmith(info.getMercenaryBaseInfo()->getHeadId());
    if (ui::UEPToggleButton* toggle = addRoleSpriteToCavas(portrait(icon), component)) {
        // The check mark belongs to the mercenary and not to the entry, so it is worked out again
        // from the current choice each time the entry is filled.
        toggle->setChecked(mercenary_ == &info);
    }
}

// Puts the portrait in the middle of the entry's holder and returns the entry's toggle. The result
// is also null if there is no portrait, even though the entry may have a toggle.
ui::UEPToggleButton* StrengthenCommon::addRoleSpriteToCavas(engine::Sprite* portrait, vl_uiedit::UEComponent* entry) {
    if (!portrait || !entry) {
        return nullptr;
    }
    if (engine::Node* holder = entry->findChild("xtxx", false)) {
        portrait->setPosition(holder->getContentSize().center());
        holder->addChild(portrait);
    }
    return dynamic_cast<ui::UEPToggleButton*>(entry->findChild("txbq", false));
}

// Switches the whole panel to another role: its info, its pack in the grid, its set of cells, and
// then an item and the badges. Anything that is not a toggle, null included, chooses the hero.
void StrengthenCommon::changeRoleSelect(engine::Node* toggle) {
    // The hero's entry is tagged 0, a mercenary's with its place in the roster plus one.
    const bool hero = !dynamic_cast<ui::UEPToggleButton*>(toggle) || toggle == heroToggle_.get();
    // Comes first because it sets mercenary_, which the lines below read to tell the hero from a
    // mercenary. A tag that is not listed gives null and so ends at the hero.
    fillRoleInfo(hero ? nullptr : mercenaryTagged(toggle->getTag()));
    roleId_ = mercenary_ ? mercenary_->getMercenaryBaseInfo()->getUId() : streng::playerRoleId();
    grid_->setPackData(
        mercenary_ ? mercenary_->getMercenaryEquip()->getPack() : MainController::userData->getEquipPack(), 0);
    setShown(kHeroCells, !mercenary_);
    setShown(kMercenaryCells, mercenary_ != nullptr);

    // Another kind of grid has new cells, so the marked one may be gone already.
    grid_->setItemSelectEffect(selectedCell_, false);
    selectedCell_.reset();
    hideAreas(1, 4);
    // The first item is picked only now that the grid holds the new role's pack and the old mark
    // is gone.
    if (type_ != kStrengNone) {
        selectFirstEquipItem();
    }
    if (type_ == kStrengEvolve) {
        updateRightCorner();
    }
}

// The search finds the first tag that is not below the one asked for, so equality has to be
// checked too: among tags 1 and 3, asking for 2 finds 3 and gives null. The hero's 0 gives null as
// well.
MercenaryInfo* StrengthenCommon::mercenaryTagged(int tag) const {
    const auto found = std::ranges::lower_bound(mercenaries_, tag, {}, &ListedMercenary::tag);
    return tag > 0 && found != mercenaries_.end() && found->tag == tag ? found->info.get() : nullptr;
}

void StrengthenCommon::fillRoleInfo(MercenaryInfo* mercenary) {
    MainController::userData->registeredUserUpdateListener(this);
    updateMoney(MainController::userData->getMoney());
    // Set before updateGS, which takes the score of whichever role is current.
    mercenary_ = mercenary;
    updateGS();
    if (mercenary) {
        const MercenaryBaseInfo& info = *mercenary->getMercenaryBaseInfo();
        setText(kNameLabel, info.getName());
        setText(kProfessionLabel, info.getProName());
        setText(kLevelLabel, info.getLevel());
        updateMercenaryAvatar();
    } else if (const User* hero = streng::hero()) {
        setText(kNameLabel, hero->getUnitName());
        setText(kProfessionLabel,
                PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(hero->getPro())));
        setText(kLevelLabel, hero->getLevel());
        // The hero is shown through the sprite that the hero already has, while avatarOf makes a
        // new one for a mercenary.
        showAvatar(RoleShow::createRoleShowBySprite(hero->getPlayerSprite(), true, true));
    }
}

// Rebuilds the avatar from the mercenary's present data, so that a changed weapon or look appears.
// Does nothing while the hero is chosen.
void StrengthenCommon::updateMercenaryAvatar() {
    if (mercenary_) {
        showAvatar(avatarOf(*mercenary_));
    }
}

// The old avatar is removed only once there is a new one to take its place, so a null avatar
// leaves the stage as it was.
void StrengthenCommon::showAvatar(RoleShow* avatar) {
    if (avatar && avatarHolder_) {
        avatarHolder_->removeAllChildren();
        avatar->changeDir(kAvatarDirection);
        avatar->setScaleY(-1);
        avatarHolder_->addChild(avatar);
    }
}

void StrengthenCommon::updateGS() {
    if (mercenary_) {
        // A score beyond the range of int is shown as the nearest int instead of wrapping around.
        updateGS(vl::clampTo<int>(mercenary_->getMercenaryAttribute()->getGS()));
    } else {
        updateGS(streng::hero() ? streng::hero()->getGS() : 0);
    }
}

void StrengthenCommon::updateGS(int score) {
    // Emptied first, or the new digits would be added over the old ones.
    streng::emptied(*this, kScoreLabel);
    addTo(kScoreLabel, UtilExt::getPowerByPic(static_cast<uint32_t>(score)));
}

void StrengthenCommon::updateMoney(int32_t money) {
    setText(kMoneyLabel, Money{money});
}

// Badges belong to evolving alone. For any other type both sets of cells are cleared, whichever
// role is chosen.
void StrengthenCommon::updateStrengthCornerInfo(tStrengType type) {
    if (type == kStrengEvolve) {
        updateRightCorner();
    } else {
        hideCornerInfo(getUECanvas(kHeroCells));
        hideCornerInfo(getUECanvas(kMercenaryCells));
    }
}

void StrengthenCommon::onNotificated(NotificationStrengthCornerInfoUpdated&) {
    if (type_ == kStrengEvolve) {
        updateRightCorner();
    }
}

// Hides all the badges before showing those with a count, so that a part which no longer has one
// loses its badge. It goes by roleId_, so changeRoleSelect must have set that first; a role
// without a record shows none.
void StrengthenCommon::updateRightCorner() {
    ui::UEPCanvas* cells = getUECanvas(mercenary_ ? kMercenaryCells : kHeroCells);
    hideCornerInfo(cells);
    const auto badges = MainController::userData->getStrengthEquipCornerInfo();
    if (const auto found = badges.find(roleId_); found != badges.end()) {
        for (const auto& badge : found->second->getEquipList()) {
            if (badge.value != 0) {
                updateCornerByCas(cells, badge.id, badge.value);
            }
        }
    }
}

// Part 3 sits in cell 6, so its badge is xbt6 and its digits are jb12. Part 6 is not in the table
// and falls to cell 1.
void StrengthenCommon::updateCornerByCas(ui::UEPCanvas* cells, uint32_t part, uint32_t count) {
    const int cell = kCellOfPart.contains(part) ? kCellOfPart.at(part) : 1;
    if (cells) {
        showBadge(cells->findChild(vl::stringFormat("xbt{0%d}", cell), false), vl::stringFormat("jb{0%d}", 2 * cell),
                  count);
    }
}

void StrengthenCommon::hideCornerInfo(ui::UEPCanvas* cells) {
    for (int cell = 1; cell <= kCells; ++cell) {
        ui::Descendants(cells).setShown(vl::stringFormat("xbt{0%d}", cell), false);
    }
}

// Takes 0 for the hero or a mercenary's tag, which is its roster place plus one. Null info counts
// as zero and hides the badge.
void StrengthenCommon::setLeftCorner(uint32_t tag, const StrengthEquipCornerInfo* info) {
    engine::Node* entry = getUENode(kHeroEntry);
    if (tag != 0) {
        // A mercenary's entry, while it is in view.
        const ui::UEPScrollPan* list = getUEScrollPan(kMercenaryList);
        entry = list ? list->getUIScrollView()->getComponentByTag(static_cast<int>(tag)) : nullptr;
    }
    showBadge(ui::Descendants(entry).getUENode("xbt1"), "jb2", info ? static_cast<uint32_t>(info->countBadges()) : 0);
}

}  // namespace velora
