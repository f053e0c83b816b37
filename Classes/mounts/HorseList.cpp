/*
 * Lists the player's mounts in a scrolling window and lets one be chosen. createListItem copies
 * the stored skins into skins_, and a position in that vector serves as row index, entry tag and
 * selection alike. Rows are made from a hidden template and filled by setListItemData whenever the
 * list needs them. Tapping an owned mount asks for the change, while a mount not owned is only
 * shown on the main mount window. selectedIndex_ holds the choice, and showPressed carries it over
 * to the buttons.
 */
#include "Classes/mounts/HorseList.h"

#include "Classes/items/ItemShow.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "platform/engine/base/Log.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr const char* kLayout = "zuoqi/ui_zq_kuang_fujian1.gui.xml";
constexpr int kTag = 153;
constexpr int kIconTag = 10;
constexpr float kTopMargin = 5;
constexpr const char* kList = "xznk";
constexpr const char* kEntry = "1";
constexpr const char* kEntryButton = "nk";
constexpr TextId kOwnedValue = horseText(11);
constexpr TextId kComesAfter = horseText(12);

vl::UIScrollView* listOf(const MenuController& window) {
    const auto* pane = window.find<vl_uiedit::UEScrollPan>(kList);
    // Null where the layout has no such pane; callers check for it.
    return pane ? pane->getUIScrollView() : nullptr;
}

}  // namespace

HorseList* HorseList::create() {
    return engine::create<HorseList>();
}

HorseList::HorseList() {
    setTag(kTag);
    // Stays set until appearDone reports the end of the opening animation.
    setIsWaitInit(true);
}

HorseList::~HorseList() = default;

bool HorseList::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    createListItem();
    appearWith(UIAppear::createRightLeftAnimation(getSurface(), this, 0.3f, 0.3f));
    return true;
}

void HorseList::appearDone(UIAppear* appear) {
    MenuController::appearDone(appear);
    setIsWaitInit(false);
    engine::log("HorseList anim finish ............");
}

// Builds the list from the store and can be called again to rebuild it. The copy in skins_ has to
// be complete before the rows are, since their callback reads from it by index.
void HorseList::createListItem() {
    vl::UIScrollView* list = listOf(*this);
    skins_.clear();
    // Stays -1 when no mount is in use, and then no row is pressed.
    selectedIndex_ = -1;
    for (const auto& [key, skin] : HorseController::getInstance()->getHorseData()->getAllData().skins) {
        if (skin.isInUse()) {
            selectedIndex_ = static_cast<int>(skins_.size());
        }
        skins_.push_back(skin);
    }
    // A list built again takes its old entries out, and hands the view to its new rows once the old ones let it go.
    if (rows_) {
        rows_->setCount(0);
        rows_.reset();
    }
    ui::UEPFileNode* model = getUEFileNode(kEntry);
    // Set before any row is filled, because setListItemData takes the designed texts and colours
    // from this template.
    model_ = model;
    if (list && model) {
        // The entries are copies of the template, which stays out of the list, hidden.
        ui::takeOutOfList(*list, *model);
        rows_ = std::make_unique<ui::RecycledRows>(
            list, engine::Point(model->getPositionX(), kTopMargin),
            [this](int tag) { return ui::UEEditDecode::getInstance()->copyWithSurface(getSurface(), kEntry, tag); },
            [this](engine::Node& row, int index) {
                if (auto* entry = dynamic_cast<ui::UEPFileNode*>(&row)) {
                    // The first row has no predecessor and gets an empty name. As rows are filled
                    // again while scrolling, skins_ must keep its order as long as they live.
                    setListItemData(entry, skins_[index], index > 0 ? skins_[index - 1].name : "", index);
                }
            });
        vl_uiedit::UEComponent* back = getUENode("fha");
        if (back) {
            // Keeps room behind the last row for the component placed there below.
            rows_->setTail(back->getContentSize().height);
        }
        rows_->setCount(static_cast<int>(skins_.size()));
        // The row height comes from rows already made, so an empty list leaves the component where
        // the layout put it. With four rows of height 100 it lands at 100 * 4 + 5 = 405.
        if (back && rows_->getMadeRows() > 0) {
            back->setPosition(model->getPositionX(),
                              rows_->getRowHeight() * static_cast<float>(skins_.size()) + kTopMargin);
        }
    }
    setShown(kEntry, false);
    engine::log("HorseList init finish ............");
}

// Null before the list is built, and also where no row exists for that index.
ui::UEPFileNode* HorseList::getEntry(int index) const {
    return rows_ ? dynamic_cast<ui::UEPFileNode*>(rows_->rowAt(index)) : nullptr;
}

void HorseList::showPressed() const {
    if (const vl::UIScrollView* list = listOf(*this)) {
        // Reaches only the entries now in the list; a row filled later takes its state from
        // selectedIndex_ in setListItemData.
        for (const engine::Ref<engine::Node>& component : list->getComponents()) {
            auto* entry = dynamic_cast<ui::UEPFileNode*>(component.get());
            if (ui::UEPButton* button = entry ? entry->getUEButton(kEntryButton) : nullptr) {
                button->setTouchPressed(entry->getTag() == selectedIndex_);
            }
        }
    }
}

void HorseList::setListItemData(ui::UEPFileNode* entry, const _HORSE_SKIN& skin, const std::string& previousName,
                                int index) {
    // An entry shown before for another mount has that one's colour and text where the layout's should show.
    const ui::Descendants layout(model_.get());
    entry->setText("mz", skin.name);
    if (const auto colour = qualityColour(skin.quality)) {
        entry->setTextColor("mz", *colour);
    } else if (const auto* name = entry->getUELabel("mz"), *designed = layout.getUELabel("mz");
               name && designed && name->getLabel() && designed->getLabel()) {
        name->getLabel()->setColor(designed->getLabel()->getColor());
    }
    drawIcon(entry->getUECanvas("tx"), skin);
    entry->setText("sx1", kOwnedValue.format(skin.listValue));
    entry->setShown("sx1", skin.isOwned());
    entry->setShown("sx2", !skin.isOwned());
    entry->setShown("ss", !skin.isOwned());
    // The entry in use starts selected; an entry shown again as the list scrolls keeps what the player chose since.
    if (ui::UEPButton* button = entry->getUEButton(kEntryButton)) {
        button->setTouchPressed(index == selectedIndex_);
    }
    // Only a mount that is not owned and has a predecessor names it here. Others get the
    // template's text back, as the entry may still carry a name from an earlier row.
    entry->setText("sx2",
                   !skin.isOwned() && !previousName.empty() ? kComesAfter.format(previousName) : layout.getText("sx2"));
}

void HorseList::drawIcon(ui::UEPCanvas* canvas, const _HORSE_SKIN& skin) {
    if (!canvas) {
        return;
    }
    // The cell goes whatever its tag.
    ItemShow::removeAllFrom(canvas);
    ItemShow* cell = ItemShow::createItemShow(-1, true, {});
    cell->updateItem(static_cast<int>(skin.iconId), 0, static_cast<int8_t>(skin.quality));
    canvas->addChild(cell, 0, kIconTag);
}

void HorseList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "xzwk" || name == "fha") {
        setClosed();
        return;
    }
    if (name != kEntryButton) {
        return;
    }
    auto* button = dynamic_cast<ui::UEPButton*>(component);
    if (button) {
        // Done before the comparison below, because a tap on the row already selected returns
        // without reaching showPressed.
        button->setTouchPressed(true);
    }
    // The tag has to be the row's index, as it is compared with the selection and used to fetch
    // the skin.
    const int index = component->getTag();
    if (index == selectedIndex_) {
        return;
    }
    selectedIndex_ = index;
    const _HORSE_SKIN skin = HorseController::getInstance()->getHorseData()->getSkinData(index);
    // An empty name stands for no skin at that index; then only the pressed button changes.
    if (!skin.name.empty()) {
        if (skin.isOwned()) {
            auto* change = new HorseChangeSkinNetMsg;
            change->setSkinId(static_cast<int32_t>(skin.skinId));
            HorseController::getInstance()->getHorseMsg()->sendHorseData(change, true, this);
            chosen_.ask(index, change);
        } else if (HorseUI* main = HorseController::getInstance()->getHorseUI()) {
            main->changeHorse(static_cast<int>(skin.avatarId), static_cast<int>(skin.riderOffset), skin.effectId, true,
                              true);
        }
    }
    showPressed();
}

// Brings the selection back to the mount that the store says is in use, dropping a choice that was
// only looked at. It walks the same map as createListItem, so the indexes agree while the set of
// mounts is unchanged.
void HorseList::pressMountInUse() {
    selectedIndex_ = -1;
    int index = 0;
    for (const auto& [key, skin] : HorseController::getInstance()->getHorseData()->getAllData().skins) {
        // The store may have grown since the list was built: with four rows and the fifth mount in
        // use, the selection stays -1 and no button is pressed.
        if (skin.isInUse() && index < static_cast<int>(skins_.size())) {
            selectedIndex_ = index;
        }
        ++index;
    }
    showPressed();
}

engine::Node* HorseList::getPlayerHelpNode(const std::string& name) {
    const int index = vl::stringToInt(name);
    // The name is a row index counted from 0, and -1 stands for none. A row that is not made at
    // the moment gives null as well.
    ui::UEPFileNode* entry = index == -1 ? nullptr : getEntry(index);
    return entry ? entry->getUEButton(kEntryButton) : nullptr;
}

}  // namespace velora
