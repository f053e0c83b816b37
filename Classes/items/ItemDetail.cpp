#include "Classes/items/ItemDetail.h"

#include <algorithm>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/Packsack.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using enum tEPackBagType;

constexpr const char* kLayout = "wupin/ui_wupin.gui.xml";
constexpr const char* kMercenaryLayout = "wupin/ui_wupin1.gui.xml";
constexpr const char* kButtons[] = {"but1", "but2", "but3", "but4", "but5", "but7", "but8", "aabut2"};
constexpr const char* kCloseButton = "close";
constexpr float kMargin = 20;
constexpr float kSideShift = 200;
constexpr int kShadeTag = 7301;
/// How long the list's bar stays as the detail opens when there is more below its foot, in frames: past the opening's
/// growth, long enough for the player to see that the rest is there to scroll to.
constexpr float kBarHeldFrames = 135;
constexpr vl::Color kBarColour{1, 1, 1, 0.35f};

bool needsFetching(const PropItemDetailCommonData* detail) {
    return !detail || detail->isRecycled;
}

/// Whether a piece shown in a grid of this kind is one the hero would put on himself: his bag's, his warehouse's, and
/// a store's that he is offered, whatever it is paid with. Its figures are then told against what he wears on that
/// part, as what wearing it would change; told against nothing, a store's blade said "+460" where wearing it added 180.
/// The warehouse takes in only what the bag puts into it, never the fashion bag's pieces, so its pieces are told
/// against the worn equipment as the bag's are. Another player's gear, a mercenary's and what the hero already wears
/// are not his to put on, and compare with nothing of his.
bool heroWouldWear(tEPackBagType type) {
    switch (type) {
        case Bag:
        case Warehouse:
        case NpcStore:
        case NpcBuyBack:
        case BraveShop:
        case PvpShop:
        case ExchangeShop:
            return true;
        default:
            return false;
    }
}

}  // namespace

ItemDetail* ItemDetail::create(Packsack* grid, ItemDataAndItemDetail* entry, ItemDetailFunctionSource* source,
                               const std::string& linkBtn) {
    return engine::initialised(new ItemDetail(linkBtn),
                               [&](ItemDetail* popup) { return popup->init(grid, entry, source); });
}

ItemDetail* ItemDetail::create(ItemDetailTempNetMsg* message, ItemDetailFunctionSource* source,
                               const std::string& linkBtn) {
    return engine::initialised(new ItemDetail(linkBtn),
                               [&](ItemDetail* popup) { return popup->init(message, source); });
}

ItemDetail::ItemDetail(std::string linkBtn)
    : config_(GlobalConfig::addConfig(itemart::kConfig)), linkBtn_(std::move(linkBtn)) {}

ItemDetail::~ItemDetail() = default;

bool ItemDetail::init(ItemDetailTempNetMsg* message, ItemDetailFunctionSource* source) {
    source_ = source;
    message_ = message;
    if (!needsFetching(getDetail())) {
        createDetailUI();
    } else if (getDetail()) {
        requestNewNetMsg();
    } else if (message) {
        request(message);
    }
    return true;
}

bool ItemDetail::init(Packsack* grid, ItemDataAndItemDetail* entry, ItemDetailFunctionSource* source) {
    source_ = source;
    if (!grid || !entry || !grid->getPackData()) {
        return true;
    }
    grid->getPackData()->searchItemDetail(entry);
    message_ = entry->getPropItemDetailMsg();

    const tEPackBagType type = grid->getPackType();
    const Packsack* bound = grid->getBindPacksack();
    controlId_ = bound ? bound->getControlId() : 0;
    if (type == MercenaryEquipment || (bound && bound->getPackType() == MercenaryEquipment)) {
        takeMercenary();
    }
    const PropItemData& item = *entry->getPropItem();
    compares_ =
        item.itemType == kItemEquipment && type != WornEquipment && type != WornFashion && type != MercenaryEquipment;
    if (compares_) {
        findWornCounterpart(*grid, item.equipPos);
    }

    PropItemDetailCommonData* detail = getDetail();
    const bool isPointsShop = type == BraveShop || type == PvpShop;
    if (detail) {
        if (!isPointsShop) {
            message_->fixUId(item.uId);
        }
        message_->fixPos(item.pos);
        detail->uId = item.uId;
    }
    if (!needsFetching(detail)) {
        createDetailUI();
    } else if (message_) {
        request(message_, detail == nullptr);
    }
    return true;
}

void ItemDetail::takeMercenary() {
    if (const MercenaryData* mercenary = MercenaryList::getInstance()->getMercenaryDataByID(controlId_)) {
        mercenaryLevel_ = mercenary->getBaseInfo()->getLevel();
        mercenaryPro_ = mercenary->getBaseInfo()->getPro();
    }
}

void ItemDetail::findWornCounterpart(const Packsack& grid, uint8_t part) {
    Pack* worn = nullptr;
    if (const Packsack* bound = grid.getBindPacksack(); bound && bound->getPackType() == MercenaryEquipment) {
        const MercenaryData* mercenary = MercenaryList::getInstance()->getMercenaryDataByID(controlId_);
        worn = mercenary ? mercenary->getMercenaryInfo()->getMercenaryEquip()->getPack() : nullptr;
    } else if (heroWouldWear(grid.getPackType())) {
        worn = MainController::userData->getEquipPack();
    } else if (grid.getPackType() == FashionBag) {
        worn = MainController::userData->getEquipFashionPack();
    }
    if (ItemDataAndItemDetail* entry = worn ? worn->getItemAndDetail(part) : nullptr) {
        if (needsFetching(entry->getDetailData())) {
            worn->requestItemDetail(entry, this);
        }
        wornMessage_ = entry->getPropItemDetailMsg();
    }
}

void ItemDetail::requestNewNetMsg() {
    if (message_) {
        request(message_);
    }
}

void ItemDetail::onReceived(NormalNetMsg* message) {
    if (message->succeeded() && (message == message_ || message == wornMessage_)) {
        createDetailUI();
    } else if (message == message_) {
        closeIfEmpty();
    }
}

void ItemDetail::createDetailUI() {
    if (!getDetail() || (!list_ && !buildFrame())) {
        return;
    }
    fillSections();
    for (const char* name : kButtons) {
        if (const ui::UEPButton* button = visibleBtn(name); button && std::string_view(name) == kMainButton) {
            const float taken = 2 * buttonMargin_ + kMargin + button->getContentSize().height;
            list_->setContentSize({list_->getContentSize().width, panelSize_.height - taken});
        }
    }
    // A description that runs on under the list's foot, as a piece's with its sockets and enchantment does over its
    // buttons, is read by scrolling: the list's bar shows, for a while as the detail opens, that there is more. A
    // detail that the list holds whole shows none, as no list does.
    list_->setScrollFadeTime(kBarHeldFrames);
    // Asked for before the build, the layout's own place keeps the detail modal, its touch beside the card closing it,
    // as the first build's rule has it; only once built does that place stand it beside another window (setAlignment).
    if (const Alignment alignment = std::exchange(pendingAlignment_, kAlignModal); alignment != kAlignModal) {
        setModal(alignment == kAlignMiddle);
        movePanel(alignment);
    }
}

bool ItemDetail::buildFrame() {
    const bool loaded = loadLayout(getDetail()->itemType == kItemMercenaryEquipment ? kMercenaryLayout : kLayout);
    engine::Node* panel = getUENode(kPanel);
    if (!loaded || !panel) {
        setClosed();
        return false;
    }
    // Centred, the detail holds up the window behind it until it closes; beside another window it lays none.
    if (!getChildByTag(kShadeTag)) {
        WindowShade::layUnder(*this, WindowShade::kDim, WindowShade::kUnder, kShadeTag);
    }
    actions_ = engine::makeRef<ItemDetaiFuction>(this);
    panelSize_ = panel->getContentSize();
    panelHomeX_ = panel->getPositionX();
    if (const engine::Node* button = getUENode(kMainButton)) {
        buttonMargin_ = panelSize_.height - button->getPositionY() - button->getContentSize().height;
    }

    list_ = ui::UIScrollViewExt::create(vl::toExtent(panelSize_.width - 2 * kMargin),
                                        vl::toExtent(panelSize_.height - 2 * kMargin));
    list_->setEnableScrollH(false);
    // Pale, so that what lies under it as it coasts past reads through it.
    list_->setScrollLayout(vl::UILayerRect::createWithColor(kBarColour, vl::COLOR_NULL), nullptr);
    list_->setPosition(kMargin, kMargin);
    panel->addChild(list_, -1);
    growFromTouch();
    return true;
}

float ItemDetail::sectionWidth() const {
    // The sections leave the list's bar a strip of its own at the right edge, so that the end of a line there, as the
    // kind beside the item's name, never runs under the bar while it shows. This departs from sections as wide as the
    // list, whose right-aligned lines would then end under the bar for the seconds that it shows.
    return list_ ? list_->getContentSize().width - vl::UIScrollView::kSliderRoom : 0;
}

void ItemDetail::fillSections() {
    list_->removeAllComponent();
    std::vector<vl::UICompoment*> sections;
    auto add = [&sections](vl::UICompoment* section) {
        if (section) {
            sections.push_back(section);
        }
    };
    const uint8_t type = getDetail()->itemType;
    if (type == kItemMercenaryEquipment) {
        createMercenaryEquip();
    } else if (vl::UICompoment* title = createSimpleItem()) {
        add(title);
        // A warning that passes where the item's cell, name and kind show, such as the one of the item just used,
        // lies below them, so that the player reads what he opened.
        if (TopMessage* overlay = TopMessage::existing()) {
            overlay->keepWarningClearOf(title);
        }
    }
    add(createPowerNow());
    add(createBraveAndPVPInfo());
    if (type == kItemGem) {
        add(createGemMe());
    } else if (type == kItemSecondGem) {
        add(createMagicScrollInfo());
    } else {
        add(createBaseInfo());
        add(createAttribute());
    }
    add(createStateEffect());
    add(createGemAttr());
    add(createMagicAttr());
    if (type != kItemMercenaryEquipment) {
        add(createDescriptionAndCD());
    }
    // Each section ends with the gap before the next; the last one's would be room past all that the list holds, and a
    // detail whose lines all fit but for that gap would scroll by it, its bar showing with nothing more to bring in.
    if (!sections.empty()) {
        vl::UICompoment* last = sections.back();
        float end = 0;
        for (const engine::Node* child : last->getChildren()) {
            if (child->isVisible()) {
                end = std::max(end, child->boundingBox().getMaxY());
            }
        }
        if (end > 0 && end < last->getContentSize().height) {
            last->setContentSize({last->getContentSize().width, end});
        }
    }
    float y = 0;
    for (vl::UICompoment* section : sections) {
        section->setPosition(0, y);
        y += section->getContentSize().height;
        list_->addComponent(section);
    }
}

void ItemDetail::setAlignment(Alignment alignment) {
    if (!list_) {
        pendingAlignment_ = alignment;
        return;
    }
    setModal(alignment == kAlignModal);
    movePanel(alignment);
}

void ItemDetail::setModal(bool modal) {
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(modal);
    }
    setEnabled(kBackdrop, modal);
    if (engine::Node* shade = getChildByTag(kShadeTag)) {
        shade->setVisible(modal);
    }
    getSurface()->setTouchEnable(modal);
    // A detail whose record came after it opened, such as a power item's, is built while it grows: from here on the
    // close of the window beside it is its own, as in onEnter.
    if (!modal && isRunning()) {
        disableOtherClose();
    }
}

bool ItemDetail::standsBeside() const {
    const vl::UICompoment* backdrop = getUENode(kBackdrop);
    return backdrop && !backdrop->isEnable();
}

std::vector<std::string> ItemDetail::closeControls() const {
    if (standsBeside()) {
        return {};
    }
    return {kBackdrop};
}

void ItemDetail::movePanel(Alignment alignment) {
    engine::Node* panel = getUENode(kPanel);
    if (alignment == kAlignLeft || alignment == kAlignRight) {
        panel->setPositionX(panel->getPositionX() + (alignment == kAlignLeft ? -kSideShift : kSideShift));
    } else {
        panel->setPositionX(panelHomeX_);
    }
}

int ItemDetail::compareWithRoleDetail(tECompareType type, uint32_t kind, int value) const {
    const PropItemDetailCommonData* worn = wornMessage_ ? wornMessage_->getDetailData() : nullptr;
    if (!compares_ || !getDetail() || (wornMessage_ && !worn)) {
        return 0;
    }
    const auto difference = [&](auto part) {
        const int64_t own = std::invoke(part, getDetail()->equip);
        return vl::clampTo<int>(own - (worn ? int64_t{std::invoke(part, worn->equip)} : 0));
    };
    switch (type) {
        case kCompareTotal:
            return difference(&EquipAttrbute::getGearScore);
        case kCompareStrengthening:
            return difference(&EquipAttrbute::strengPower);
        case kCompareExtra:
            return difference(&EquipAttrbute::extraPower);
        case kCompareAttribute:
            if (!worn) {
                return value;
            }
            const auto last =
                std::ranges::find(worn->attrs.rbegin(), worn->attrs.rend(), kind, &ITEM_ATRRIBUTE::attrType);
            return last != worn->attrs.rend() ? vl::clampTo<int>(int64_t{value} - last->mean()) : 0;
    }
    return 0;
}

std::string ItemDetail::getTextConfigString(const std::string& section, const std::string& key) const {
    return config_ ? config_->GetString(section, key) : "Default";
}

std::string ItemDetail::getValueText(int, uint32_t kind) const {
    return config_ ? getTextConfigString("attr", std::to_string(kind)) : "";
}

std::string ItemDetail::getBtnText(tEItemDetaiBtnType type) const {
    return config_ ? getTextConfigString("btn_text", std::to_string(type)) : "";
}

void ItemDetail::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "tspitem") {
        openWindow(create(new VipItemDetailNetMsg(event->action->getTag())));
    }
}

void ItemDetail::onEnter() {
    MenuController::onEnter();
    // Taken as soon as it shows, not once it has grown: no finger touches while a window grows, but the back key does,
    // and for the 0.3 s of the growth it would shut the window beside with the detail that the player meant to leave.
    if (standsBeside()) {
        disableOtherClose();
    }
}

void ItemDetail::appearDone(UIAppear*) {
    if (standsBeside()) {
        disableOtherClose();
    }
}

void ItemDetail::disableOtherClose() {
    ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    decoder.addDisableTouchName(kCloseButton);
    if (!decoder.hasDisabledListener()) {
        decoder.setDisabledEntryFun(this, &ItemDetail::disabledEntry);
        holdsOtherClose_ = true;
    }
}

void ItemDetail::enableOtherClose() {
    ui::UEEditDecode& decoder = *ui::UEEditDecode::getInstance();
    decoder.removeDisableTouchName(kCloseButton);
    decoder.setDisabledEntryFun(nullptr);
    holdsOtherClose_ = false;
}

void ItemDetail::disabledEntry(engine::Node* node) {
    if (const auto* touched = dynamic_cast<vl_uiedit::UEComponent*>(node);
        touched && touched->getName() == kCloseButton) {
        setClosed();
    }
}

void ItemDetail::setClosed() {
    if (holdsOtherClose_) {
        enableOtherClose();
    }
    MenuController::setClosed();
}

void ItemDetail::setClosedNoAppear() {
    if (holdsOtherClose_) {
        enableOtherClose();
    }
    MenuController::setClosedNoAppear();
}

void ItemDetail::onExit() {
    if (holdsOtherClose_) {
        enableOtherClose();
    }
    MenuController::onExit();
}

}  // namespace velora
