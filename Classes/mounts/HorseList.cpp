#include "Classes/mounts/HorseList.h"

#include "Classes/items/ItemShow.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "platform/engine/base/Log.h"
#include "ui/Layout.h"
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
    return pane ? pane->getUIScrollView() : nullptr;
}

/// The list's entry of an index. The hidden template stays among the list's components and may carry the same tag.
ui::UEPFileNode* entryAt(const MenuController& window, int index) {
    vl::UIScrollView* list = listOf(window);
    if (!list) {
        return nullptr;
    }
    const ui::UEPFileNode* model = window.getUEFileNode(kEntry);
    for (const engine::Ref<engine::Node>& component : list->getComponents()) {
        auto* entry = dynamic_cast<ui::UEPFileNode*>(component.get());
        if (entry && entry != model && entry->getTag() == index) {
            return entry;
        }
    }
    return nullptr;
}

}  // namespace

HorseList* HorseList::create() {
    return engine::create<HorseList>();
}

HorseList::HorseList() {
    setTag(kTag);
    setIsWaitInit(true);
}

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

void HorseList::createListItem() {
    vl::UIScrollView* list = listOf(*this);
    const _HORSE_DATA data = HorseController::getInstance()->getHorseData()->getAllData();
    const int count = static_cast<int>(data.skins.size());
    std::string previousName;
    int index = 0;
    engine::Node* last = nullptr;
    for (const auto& [key, skin] : data.skins) {
        auto* entry = dynamic_cast<ui::UEPFileNode*>(copyTemplate(kEntry, index));
        if (!entry) {
            break;
        }
        entry->setPosition(entry->getPositionX(),
                           entry->getContentSize().height * static_cast<float>(index) + kTopMargin);
        setListItemData(entry, skin, previousName, index);
        if (list) {
            list->addComponent(entry);
        }
        previousName = skin.name;
        last = entry;
        ++index;
    }
    if (vl_uiedit::UEComponent* back = getUENode("fha"); back && last) {
        back->setPosition(last->getPositionX(), last->getContentSize().height * static_cast<float>(count) + kTopMargin);
        if (list) {
            list->resetBounds();
        }
    }
    setShown(kEntry, false);
    engine::log("HorseList init finish ............");
}

void HorseList::setListItemData(ui::UEPFileNode* entry, const _HORSE_SKIN& skin, const std::string& previousName,
                                int index) {
    entry->setText("mz", skin.name);
    if (const auto colour = qualityColour(skin.quality)) {
        entry->setTextColor("mz", *colour);
    }
    drawIcon(entry->getUECanvas("tx"), skin);
    entry->setText("sx1", kOwnedValue.format(skin.listValue));
    entry->setShown("sx1", skin.isOwned());
    entry->setShown("sx2", !skin.isOwned());
    entry->setShown("ss", !skin.isOwned());
    if (ui::UEPButton* button = entry->getUEButton(kEntryButton)) {
        button->setTouchPressed(skin.isInUse());
        if (skin.isInUse()) {
            pressed_ = button;
            selectedIndex_ = index;
        }
    }
    if (!skin.isOwned() && !previousName.empty()) {
        entry->setText("sx2", kComesAfter.format(previousName));
    }
}

void HorseList::drawIcon(ui::UEPCanvas* canvas, const _HORSE_SKIN& skin) {
    if (!canvas) {
        return;
    }
    canvas->removeChildByTag(kIconTag, true);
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
        button->setTouchPressed(true);
    }
    const int index = component->getTag();
    if (index == selectedIndex_) {
        return;
    }
    selectedIndex_ = index;
    const _HORSE_SKIN skin = HorseController::getInstance()->getHorseData()->getSkinData(index);
    if (!skin.name.empty()) {
        if (skin.isOwned()) {
            auto* change = new HorseChangeSkinNetMsg;
            change->setSkinId(static_cast<int32_t>(skin.skinId));
            HorseController::getInstance()->getHorseMsg()->sendHorseData(change, true);
            chosen_.ask(index, change);
            changeLost_.watch(change);
        } else if (HorseUI* main = HorseController::getInstance()->getHorseUI()) {
            main->changeHorse(static_cast<int>(skin.avatarId), static_cast<int>(skin.riderOffset), skin.effectId, true,
                              true);
        }
    }
    if (pressed_ && pressed_ != button) {
        pressed_->setTouchPressed(false);
    }
    pressed_ = button;
}

void HorseList::pressMountInUse() {
    if (pressed_) {
        pressed_->setTouchPressed(false);
    }
    pressed_ = nullptr;
    selectedIndex_ = -1;
    int index = 0;
    for (const auto& [key, skin] : HorseController::getInstance()->getHorseData()->getAllData().skins) {
        ui::UEPFileNode* entry = entryAt(*this, index);
        ui::UEPButton* button = entry ? entry->getUEButton(kEntryButton) : nullptr;
        if (button && skin.isInUse()) {
            button->setTouchPressed(true);
            pressed_ = button;
            selectedIndex_ = index;
        }
        ++index;
    }
}

engine::Node* HorseList::getPlayerHelpNode(const std::string& name) {
    const int index = vl::stringToInt(name);
    ui::UEPFileNode* entry = index == -1 ? nullptr : entryAt(*this, index);
    return entry ? entry->getUEButton(kEntryButton) : nullptr;
}

}  // namespace velora
