/*
 * Drives the main mount screen: a recycled list of mounts, the figure on the stand and the buttons
 * for riding and training. Opening sends a data request; initUiData then draws the stored data,
 * rebuilds the list and asks for the training data. List, selection and store are tied by
 * position: skins_ is filled in the store's order, an entry's toggle carries its position as tag,
 * and selectedIndex_ goes back to the store as that same index. An entry need not exist for each
 * mount, so getEntry can return null and its callers check for it.
 */
#include "Classes/mounts/HorseUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/items/ItemShow.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/HorseUpgrade.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/controls/UIContainer.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr const char* kLayout = "zuoqi/ui_zuoqi1.gui.xml";
constexpr int kTag = 104;
constexpr int kEffectTag = 1000;
constexpr float kEffectScale = 3;
// Negative, so that an entry given to another mount does not take their tags for its new position.
constexpr int kIconTag = -10;
constexpr int kVeilTag = -11;
constexpr uint8_t kVeilOpacity = 100;
/// The training crystal, which the item-source form is asked about when there are none left.
constexpr int kCrystalItem = 8234;
constexpr int kCrystalIcon = 8234;
constexpr int kCrystalQuality = 3;

constexpr const char* kList = "ggfk";
constexpr const char* kEntry = "ccf";
constexpr const char* kEntryToggle = "txbq";
constexpr const char* kRideToggle = "cq";
constexpr const char* kTryButton = "sq";
constexpr const char* kNameLabel = "pfmz";
constexpr const char* kTrainingPanel = "nk3";

// Weak, so that it does not keep the screen alive and reads as null once that is gone. The screen
// constructed last is the one returned.
engine::Weak<HorseUI> current;

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

}  // namespace

HorseUI* HorseUI::create() {
    return engine::create<HorseUI>();
}

HorseUI* HorseUI::getInstance() {
    return current;
}

HorseUI::HorseUI() : HorseStandPage({"saz1", "xbt1", "jb2"}) {
    setTag(kTag);
    // The wait lasts until updateHorseList has filled the list; init itself only sends the
    // request.
    setIsWaitInit(true);
    current = this;
}

HorseUI::~HorseUI() = default;

bool HorseUI::init() {
    if (!loadPage(kLayout)) {
        return false;
    }
    for (const char* hidden : {"rolelevel", kRideToggle, kTryButton, "jh", kTrainingPanel, "jt1"}) {
        setShown(hidden, false);
    }
    setShown("jt2", true);
    send(new HorseDataNetMsg);
    return true;
}

void HorseUI::initUiData(bool playSound) {
    drawInfo(store().getAllData());
    // The figure is placed before the list is filled, because updateHorseList dresses it through
    // changeHorse, which does nothing without one.
    initHorseShow();
    updateHorseList(playSound);
    send(new HorseTrainedUiNetMsg);
}

vl::UIScrollView* HorseUI::mountList() const {
    const auto* pane = find<vl_uiedit::UEScrollPan>(kList);
    return pane ? pane->getUIScrollView() : nullptr;
}

void HorseUI::updateHorseList(bool playEffect) {
    MainController::userData->setCornerInfo(kCornerTypeNewRider, 0, true);
    const _HORSE_DATA data = store().getAllData();
    // A position in skins_ must stay the position in the store, since getSkinData is asked by
    // selectedIndex_. Sorting or filtering here would make the stand show another mount than the
    // one touched.
    skins_.clear();
    skins_.reserve(data.skins.size());
    for (const auto& [key, skin] : data.skins) {
        if (skin.isInUse()) {
            selectedIndex_ = static_cast<int>(skins_.size());
        }
        skins_.push_back(skin);
    }
    // Without a mount in use the selection stays, unless the list has grown too short for it.
    if (skins_.empty()) {
        selectedIndex_ = -1;
    } else if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int>(skins_.size())) {
        // With 3 mounts left and none in use, a selection of 4 goes back to 0, while 2 would stay.
        selectedIndex_ = 0;
    }
    vl::UIScrollView* list = mountList();
    if (list && !rows_) {
        makeRows(list);
    }
    // skins_ and selectedIndex_ are settled by now, as fillEntry reads both.
    if (rows_) {
        rows_->setCount(static_cast<int>(skins_.size()));
    }
    setShown(kEntry, false);
    if (skins_.empty()) {
        changeHorse(0, 0, 0, false, true);
    } else {
        if (list && list->isEnableScrollV()) {
            lookAtSelected(list);
        }
        const _HORSE_SKIN selected = store().getSkinData(selectedIndex_);
        const _HORSE_SKIN inUse = store().getIsUseHorseSkin();
        // The store returns a record even when no mount is in use, hence the first test. The
        // player counts as riding here only if the mount in use is also the selected one.
        const bool riding = inUse.isInUse() && inUse.skinId == selected.skinId;
        setButtonState(riding ? 1 : 0);
        changeHorse(static_cast<int>(selected.avatarId), static_cast<int>(selected.riderOffset), selected.effectId,
                    riding && playEffect, !riding);
        setText(kNameLabel, selected.name);
    }
    setIsWaitInit(false);
}

// Without a template rows_ stays empty, and the next updateHorseList tries again.
void HorseUI::makeRows(vl::UIScrollView* list) {
    ui::UEPFileNode* model = getUEFileNode(kEntry);
    if (!model) {
        return;
    }
    // The entries are copies of the template, which stays out of the list, so that no tag of its stands for a mount.
    model_ = model;
    ui::takeOutOfList(*list, *model);
    rows_ = std::make_unique<ui::RecycledRows>(
        list, engine::Point(model->getPositionX(), 0), [this](int tag) { return makeEntry(tag); },
        [this](engine::Node& row, int position) { fillEntry(row, position); });
    // A mount is a skin, and its entry goes on showing it while the mount data is read again.
    rows_->identifyEntries([this](int position) { return static_cast<int64_t>(skins_[position].skinId); });
    rows_->setMoved([this](vl::UIScrollView* view) { updateArrowState(view); });
}

engine::Node* HorseUI::makeEntry(int tag) {
    auto* entry = dynamic_cast<ui::UEPFileNode*>(copyTemplate(kEntry, tag));
    if (!entry) {
        return nullptr;
    }
    // The entries' toggles are one group, so that checking one unchecks those of the others in view.
    if (ui::UEPToggleButton* toggle = entry->getUEToggleButton(kEntryToggle)) {
        toggles_.emplace_back(toggle);
        // Toggles of destroyed entries read as null and are dropped here, before plain pointers go
        // into the group, which is set anew whenever an entry is made.
        std::erase_if(toggles_, [](const auto& member) { return !member; });
        std::vector<ui::UEPToggleButton*> group;
        for (const auto& member : toggles_) {
            group.push_back(member.get());
        }
        ui::UEPToggleButton::mutexCheckedState(group);
    }
    return entry;
}

// An entry may have shown another mount before, so whatever depends on the mount is removed or set
// again here, the unchecked state included.
void HorseUI::fillEntry(engine::Node& row, int position) const {
    auto* entry = dynamic_cast<ui::UEPFileNode*>(&row);
    if (!entry || position < 0 || position >= static_cast<int>(skins_.size())) {
        return;
    }
    const _HORSE_SKIN& skin = skins_[static_cast<size_t>(position)];
    if (ui::UEPImageBox* box = entry->getUEImageBox("xtxx")) {
        const engine::Point centre(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->removeChildByTag(kIconTag, true);
        ItemShow* cell = ItemShow::createItemShow(-1.0f, true, {});
        cell->updateItem(static_cast<int>(skin.iconId), 0, static_cast<int8_t>(skin.quality));
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setPosition(centre);
        box->addChild(cell, 0, kIconTag);
        box->removeChildByTag(kVeilTag, true);
        if (!skin.isOwned()) {
            // Added after the icon with the same order of 0, the black veil lies over it; at an
            // opacity of 100 out of 255 it covers about two fifths, which leaves the icon
            // recognisable.
            ui::UIContainer* veil =
                ui::UIContainer::containerWithSize(box->getContentSize().width, box->getContentSize().height);
            veil->setColor(engine::kBlack);
            veil->setOpacity(kVeilOpacity);
            veil->setAnchorPoint({0.5f, 0.5f});
            veil->setPosition(centre);
            box->addChild(veil, 0, kVeilTag);
        }
    }
    entry->setShown("ss", !skin.isOwned());
    entry->setShown("wkq", !skin.isOwned());
    if (ui::UEPToggleButton* toggle = entry->getUEToggleButton(kEntryToggle)) {
        // selectEntry reads the position back from this tag, so it has to change along with the
        // mount.
        toggle->setTag(position);
        toggle->setChecked(position == selectedIndex_);
    }
}

void HorseUI::lookAtSelected(vl::UIScrollView* list) const {
    // The entry may not exist yet: the list first goes where it stands, then centres it as it is placed.
    const vl::Rectangle2D port = list->getViewPortRect();
    // A list still gliding would drift away from the place set next.
    list->cancelInertiaMoving(true, false);
    // Half the view's height is taken off the entry's place: 900 in a view 400 high gives 700.
    // Without rows the list stays at its present height.
    list->lookAt(port.x, rows_ ? rows_->placeOf(selectedIndex_).y - port.height / 2 : port.y, false);
    if (ui::UEPFileNode* entry = getEntry(selectedIndex_)) {
        list->lookAt(entry, vl::UIScrollView::kAxisY);
    }
}

ui::UEPFileNode* HorseUI::getEntry(int position) const {
    return rows_ ? dynamic_cast<ui::UEPFileNode*>(rows_->rowAt(position)) : nullptr;
}

// The mount is swapped whenever there is a figure; sound and animation follow only with
// playEffect, which updateHorseList passes for a ridden mount and which selecting or trying leaves
// off.
void HorseUI::changeHorse(int avatarId, int riderOffset, uint32_t effectId, bool playEffect, bool onlyHorse) {
    if (!getRoleShow()) {
        return;
    }
    getRoleShow()->changeHorse(static_cast<uint16_t>(avatarId), static_cast<int16_t>(riderOffset), effectId, true);
    onlyHorse ? getRoleShow()->onlyHorse() : getRoleShow()->showAll();
    if (!playEffect) {
        return;
    }
    SoundController* sounds = SoundController::getInstance();
    // The sound of the last change is stopped first, so that two do not overlap; 0 means that none
    // has been played.
    if (mountSound_ != 0) {
        sounds->stopEffect(mountSound_);
    }
    if (const std::string sound = UtilExt::getMountSound(avatarId); !sound.empty()) {
        mountSound_ = sounds->playMountSoundEffect(sound, false);
    }
    // The animation is built once and replayed from then on, so that quick changes do not pile up
    // copies on the stand.
    if (changeEffect_) {
        changeEffect_->stop();
        changeEffect_->play(true);
    } else if (ui::SimpleAnimat* effect = getStand()
                                              ? ui::SimpleAnimat::createFromPathAndSrcId(
                                                    MyResourceManager::getInstance(true), kEffectFile, kEffectSource)
                                              : nullptr) {
        getStand()->addChild(effect);
        effect->setEnableCyc(false);
        effect->play(false);
        effect->setTag(kEffectTag);
        effect->setScaleX(kEffectScale);
        // The negative scale turns the animation upside down as well as enlarging it threefold.
        effect->setScaleY(-kEffectScale);
        changeEffect_ = effect;
    }
}

// Gives 0 where nothing is selected or there is no controller.
uint32_t HorseUI::getHorseSkinId() const {
    if (!HorseController::hasInstance() || selectedIndex_ < 0) {
        return 0;
    }
    return store().getSkinData(selectedIndex_).skinId;
}

void HorseUI::setButtonState(uint8_t state) {
    setShown(kRideToggle, true);
    setChecked(kRideToggle, state == 1);
}

void HorseUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (isTouchLocked()) {
        restoreToggle(name, component);
        return;
    }
    if (name == kRideToggle) {
        ride(component);
    } else if (name == kTryButton && selectedIndex_ >= 0) {
        const _HORSE_SKIN skin = store().getSkinData(selectedIndex_);
        // Trying shows the player on the selected mount, without the effect and without a request
        // to the server.
        changeHorse(static_cast<int>(skin.avatarId), static_cast<int>(skin.riderOffset), skin.effectId, false, false);
    } else if (name == "fh1") {
        train(HorseTrainedNetMsg::kCommon);
    } else if (name == "fh") {
        train(HorseTrainedNetMsg::kHigh);
    } else if (name == "fh2") {
        confirmHighTraining();
    } else if (name == "fh3") {
        showItemSource(kTag, kCrystalItem, kCrystalIcon, kCrystalQuality);
    } else if (name == "jh" || name == "yl") {
        if (HorseUpgrade* advance = HorseUpgrade::create(name == "jh")) {
            if (GameScene* scene = GameScene::getInstance()) {
                scene->addUIComponent(advance, false);
            }
        }
    } else if (name == kEntryToggle) {
        selectEntry(component);
    }
}

void HorseUI::restoreToggle(const std::string& name, vl::UICompoment* component) {
    // A toggle has changed before the screen hears of the touch that it ignores.
    auto* toggle = dynamic_cast<ui::UEPToggleButton*>(component);
    if (!toggle) {
        return;
    }
    if (name == kEntryToggle) {
        // The order matters when the touched entry is itself the selected one: unchecked here, it
        // is checked again by the next step.
        toggle->setChecked(false);
        if (ui::UEPFileNode* selected = getEntry(selectedIndex_)) {
            selected->setChecked(kEntryToggle, true);
        }
    } else {
        toggle->setChecked(!toggle->getIsChecked());
    }
}

void HorseUI::ride(vl::UICompoment* component) {
    if (!dynamic_cast<ui::UEPToggleButton*>(component) || !HorseController::hasInstance() || selectedIndex_ < 0) {
        return;
    }
    const _HORSE_SKIN selected = store().getSkinData(selectedIndex_);
    const _HORSE_SKIN inUse = store().getIsUseHorseSkin();
    auto* change = new HorseChangeNetMsg;
    change->setHorseSkinId(selected.skinId);
    // The state rests on the store rather than on the toggle, which the touch has already flipped:
    // 1 when the selected mount is the one in use, 0 otherwise.
    change->setRideState(inUse.isInUse() && inUse.skinId == selected.skinId ? 1 : 0);
    send(change);
}

void HorseUI::selectEntry(vl::UICompoment* component) {
    auto* toggle = dynamic_cast<ui::UEPToggleButton*>(component);
    if (toggle) {
        // A touch on the entry already chosen has unchecked it, so it is checked again before the
        // early return below.
        toggle->setChecked(true);
    }
    const int position = component->getTag();
    if (position == selectedIndex_) {
        return;
    }
    selectedIndex_ = position;
    if (!HorseController::hasInstance()) {
        return;
    }
    const _HORSE_SKIN skin = store().getSkinData(position);
    // An empty name is taken as no mount: buttons, figure and label then stay as they were.
    if (skin.name.empty()) {
        return;
    }
    setShown(kRideToggle, skin.isOwned());
    setShown(kTryButton, !skin.isOwned());
    setTrainBtnsState(!skin.isOwned());
    if (skin.isOwned()) {
        setChecked(kRideToggle, skin.isInUse());
    }
    // The player is seen only on an owned mount that is in use; another one stands alone until it
    // is ridden or tried.
    changeHorse(static_cast<int>(skin.avatarId), static_cast<int>(skin.riderOffset), skin.effectId, false,
                !skin.isOwned() || !skin.isInUse());
    setText(kNameLabel, skin.name);
}

// The name is a position written as a number, with -1 for none: "2" leads to the third mount's
// toggle. The search goes by the tags of the entries in the list, so a mount without an entry at
// that moment gives null.
engine::Node* HorseUI::getPlayerHelpNode(const std::string& name) {
    const int position = vl::stringToInt(name);
    vl::UIScrollView* list = position == -1 ? nullptr : mountList();
    auto* entry = list ? dynamic_cast<ui::UEPFileNode*>(list->getComponentByTag(position)) : nullptr;
    return entry ? entry->getUEToggleButton(kEntryToggle) : nullptr;
}

}  // namespace velora
