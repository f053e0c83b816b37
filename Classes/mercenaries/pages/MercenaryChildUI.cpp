#include "Classes/mercenaries/pages/MercenaryChildUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenaryRosterMessages.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {

namespace {

constexpr const char* kEntryTemplate = "ccf";
constexpr float kEntryOverlap = 5;
constexpr int kEntriesInView = 5;
constexpr int kVerticalAxis = 2;

}  // namespace

MercenaryData* MercenaryChildUI::mercenaryOf(engine::Node* button) {
    return button ? dynamic_cast<MercenaryData*>(button->getUserObject()) : nullptr;
}

bool MercenaryChildUI::loadPage(const std::string& layout, MercenaryData* current, MercenaryChildUIListener* listener) {
    current_ = current;
    listener_ = listener;
    if (!loadLayout(layout)) {
        return false;
    }
    sheet::letTouchesThrough(*getSurface());
    initMercenaryTipLeft(current);
    return true;
}

vl::UIScrollView* MercenaryChildUI::strip() const {
    ui::UEPScrollPan* pane = getUEScrollPan("ggfk");
    return pane ? pane->getUIScrollView() : nullptr;
}

engine::Node* MercenaryChildUI::entryAt(int position) const {
    return strip() && position >= 0 ? strip()->getComponentByTag(position + 1) : nullptr;
}

ui::UEPToggleButton* MercenaryChildUI::getBtnByCanvas(engine::Node* entry) {
    return ui::Descendants(entry).getUEToggleButton("txbq");
}

ui::UEPToggleButton* MercenaryChildUI::addBtnByCanvas(engine::Node* head, engine::Node* frame, engine::Node* entry) {
    engine::Node* holder = ui::Descendants(entry).getUENode("xtxx");
    mercenary::addCentred(holder, head);
    mercenary::addCentred(holder, frame);
    return getBtnByCanvas(entry);
}

ui::UEPToggleButton* MercenaryChildUI::addEntry(int position, MercenaryData* data) {
    const MercenaryBaseInfo& info = *data->getBaseInfo();
    engine::Node* entry = copyTemplate(kEntryTemplate, position + 1);
    ui::UEPToggleButton* button =
        addBtnByCanvas(mercenary::headPicture(info.getHeadId()),
                       mercenary::framePicture(mercenary::tierOf(static_cast<int>(info.getQualityLV()))), entry);
    if (!button) {
        return nullptr;
    }
    button->setUserObject(data);
    button->setChecked(false);
    const float pitch = button->getContentSize().height - kEntryOverlap;
    entry->setPositionY(std::trunc(entry->getPositionY()) + pitch * static_cast<float>(position));
    entry->setVisible(true);
    strip()->addComponent(entry);
    resetMercenaryUnlockCornerByCanvas(entry, MainController::userData->getMercenaryUnlockCornerInfo(info.getUId()));
    return button;
}

void MercenaryChildUI::initMercenaryTipLeft(const MercenaryData* current) {
    vl::UIScrollView* view = strip();
    engine::Node* pattern = getUENode(kEntryTemplate);
    if (!view || !pattern) {
        return;
    }
    const MercenaryList& roster = *MercenaryList::getInstance();
    pattern->setVisible(false);
    view->setShowItemNum(0, static_cast<uint32_t>(pattern->getContentSize().height - kEntryOverlap));
    view->setEnableScrollV(roster.getListNum() > kEntriesInView);
    view->setDelegate(this);
    for (int position = 0; engine::Node* entry = entryAt(position); ++position) {
        view->removeComponent(entry);
    }
    std::vector<ui::UEPToggleButton*> buttons;
    for (int position = 0; position < roster.getListNum(); ++position) {
        if (ui::UEPToggleButton* button = addEntry(position, roster.getItemData(position))) {
            buttons.push_back(button);
        }
    }
    view->resetBounds();

    const auto found = std::ranges::find_if(buttons, [current](ui::UEPToggleButton* button) {
        const MercenaryBaseInfo& info = *mercenaryOf(button)->getBaseInfo();
        return current ? info.getUId() == current->getBaseInfo()->getUId()
                       : info.getMercenaryState() == MercenaryBaseInfo::kInBattle;
    });
    if (const auto chosen = found == buttons.end() && !current ? buttons.begin() : found; chosen != buttons.end()) {
        (*chosen)->setChecked(true);
        RoleSelect(*chosen);
        if (view->isEnableScrollV()) {
            view->lookAt((*chosen)->getParent(), kVerticalAxis);
        }
    }
    ui::UEPToggleButton::mutexCheckedState(buttons, this, &MercenaryChildUI::RoleSelect);
}

void MercenaryChildUI::delSelectByIndex(uint32_t index) {
    const MercenaryList& roster = *MercenaryList::getInstance();
    const int position = std::min(static_cast<int>(index), roster.getListNum() - 1);
    initMercenaryTipLeft(position >= 0 ? roster.getItemData(position) : nullptr);
}

void MercenaryChildUI::RoleSelect(engine::Node* button) {
    if (listener_ && dynamic_cast<ui::UEPToggleButton*>(button)) {
        listener_->changeRoleSelect(button);
    }
}

void MercenaryChildUI::updateArrowState(vl::UIScrollView* strip) const {
    setShown("jt1", strip->isEnableScrollV() && strip->getEdgeOfTop() > 0);
    setShown("jt2", strip->isEnableScrollV() && strip->getEdgeOfBottom() > 0);
}

void MercenaryChildUI::resetMercenaryUnlockCorner(uint64_t mercenaryId, uint32_t count) const {
    for (int position = 0; engine::Node* entry = entryAt(position); ++position) {
        if (mercenaryOf(getBtnByCanvas(entry))->getBaseInfo()->getUId() == mercenaryId) {
            resetMercenaryUnlockCornerByCanvas(entry, count);
        }
    }
}

void MercenaryChildUI::resetMercenaryUnlockCornerByCanvas(engine::Node* entry, uint32_t count) {
    mercenary::showBadge(ui::Descendants(entry), "xbt1", "jb2", vl::clampTo<int>(count));
}

void MercenaryChildUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const MsgAutoRun* run = MercenaryList::getInstance()->getMsgAutoRun();
    if (GameWorld* world = GameWorld::current(); world && run && actionName(event) == "autoRun") {
        world->AutoRunByPopUp(run->mapId, run->x, run->y, run->callbackData, run->windowId);
    }
}

engine::Node* MercenaryChildUI::getPlayerHelpNode(const std::string& name) {
    return getBtnByCanvas(entryAt(vl::stringToInt(name)));
}

}  // namespace velora
