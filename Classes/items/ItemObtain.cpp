#include "Classes/items/ItemObtain.h"

#include <algorithm>
#include <map>

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/CloseChild.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/RoleBag.h"
#include "Classes/quests/achievements/AchieveUI.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kItemLayout = "wupin/ui_wupinhuode.gui.xml";
constexpr const char* kRuneLayout = "wupin/ui_tishikuang.gui.xml";
const std::map<int, const char*> kLayouts = {
    {ItemObtain::kDiamonds, "wupin/ui_zuanbihuode.gui.xml"},
    {ItemObtain::kItem, kItemLayout},
    {ItemObtain::kFashion, kItemLayout},
    {ItemObtain::kMount, "wupin/ui_zuojihuode.gui.xml"},
    {ItemObtain::kAchievement, "wupin/ui_chenghaohuode.gui.xml"},
    {ItemObtain::kTitle, "wupin/ui_chenghaohuode1.gui.xml"},
    {ItemObtain::kRuneAttributes, kRuneLayout},
    {ItemObtain::kRunePiece, kRuneLayout},
    {ItemObtain::kOtherRunePiece, kRuneLayout},
    {ItemObtain::kRune, kRuneLayout},
};

constexpr const char* kCaption = "ms1";
constexpr const char* kCellHolder = "tb";
constexpr int kCellTag = 999;
constexpr int kTitleTag = 100;
constexpr int kRows = 5;
constexpr float kRowOverlap = 20;
constexpr float kFadeSeconds = 0.5f;
constexpr int kTitleScreen = 101;
constexpr int kMountScreen = 104;
constexpr TextId kFirstAttribute{TextTable::Attribute, 10};

std::vector<ItemObtain*> liveItems;
std::array<bool, kRows> takenRows{};
/// The title and achievement notices on screen, oldest first. They show in one place, each new one over the others:
/// beyond as many as the item rows, the oldest goes at once, so that a run of them holds no window for each.
std::vector<ItemObtain*> liveHeadlines;

}  // namespace

ItemObtain* ItemObtain::creat(int type, int icon, int count, const std::string& name, int quality, float delay,
                              ui::Callback<engine::Node> onTouched) {
    return engine::initialised(new ItemObtain, &ItemObtain::initWith, type, icon, count, name, quality, delay,
                               std::move(onTouched));
}

ItemObtain::~ItemObtain() {
    leaveStack();
}

bool ItemObtain::initWith(int type, int icon, int count, const std::string& name, int quality, float delay,
                          ui::Callback<engine::Node> onTouched) {
    type_ = type;
    onTouched_ = std::move(onTouched);
    if (!kLayouts.contains(type) || !loadLayout(kLayouts.at(type)) || !body()) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    body()->setEnableTransForm(true);
    // The body takes a touch only when the touch does something: a jump to another screen, or the owner's wish to hear
    // of it. Elsewhere a passing notice would swallow the tap meant for what lies beneath, such as the Confirm of a
    // store's question, while doing nothing with it. The item cell inside still takes its own touches.
    bodyActs_ = bodyTakesTouches();
    body()->setEnable(bodyActs_);

    if (isItem()) {
        showItem(icon, count, name, quality);
    } else if (type == kTitle) {
        showTitle(name);
    } else if (type >= kRuneAttributes) {
        showRune(icon, name);
    } else {
        setText(kCaption, type == kDiamonds ? std::to_string(count) : name);
    }
    if (type != kDiamonds && type < kRuneAttributes) {
        return joinStack();
    }
    getSurface()->setPosition(placeAt(body()->getContentSize().height / 2));
    body()->setOpacity(0);
    getSurface()->runAction(act::sequence(act::delay(delay), act::call([this] { delayProcess(); })));
    return true;
}

void ItemObtain::showItem(int icon, int count, const std::string& name, int quality) {
    setText(kCaption, name, UtilExt::getColor(UtilExt::getTABLE_ITEMCOLOR(quality)));
    if (vl::UICompoment* holder = getUENode(kCellHolder)) {
        ItemShow* cell = ItemShow::createFor(icon, count, quality);
        cell->setSupportNativeAlpha(true);
        holder->addChild(cell, 0, kCellTag);
        if (type_ == kMount) {
            holder->setEnable(false);
            holder->setEnableChildren(false);
        }
    }
    liveItems.push_back(this);
    if (countItems() <= 1) {
        playSound(Sound::PopUp);
    }
}

void ItemObtain::showTitle(const std::string& name) const {
    if (ui::UEPLabel* label = getUELabel(kCaption)) {
        TextShow* text = TextShow::node(label->getWidth(), 8);
        text->setUntrustedText("<f color = \"ffffffff\" size = 24>" + name + "</f>", vl::TextAnchor::Center);
        label->addChild(text, 0, kTitleTag);
    }
}

void ItemObtain::showRune(int icon, const std::string& name) const {
    const bool isPiece = type_ == kRunePiece || type_ == kOtherRunePiece;
    setShown("k", type_ == kRune);
    setShown("k1", isPiece);
    setShown("k2", type_ == kRuneAttributes);
    if (type_ == kRune) {
        setText("fmz", name);
        setPicture("fw", vl::stringFormat("big_picture/jn/jn_{0%d}.png", ((icon - 1) % 3 + 1) * 2));
    } else if (isPiece) {
        setText("fmz1", name);
        engine::Node* box = getUENode("tubiao");
        if (auto* picture =
                box ? ui::UIResourcesManage::create(vl::stringFormat("skillicon/{0%d}.png", icon)) : nullptr) {
            picture->setScaleY(-1);
            picture->setPosition(box->getContentSize().center());
            box->addChild(picture);
        }
    }
}

void ItemObtain::setAttribute(const OBTAIN_ATTRIBUTE_DATA& gains) const {
    for (int index = 0; index < std::ssize(gains); ++index) {
        setText(vl::stringFormat("sx{0%d}", index + 1), kFirstAttribute + index);
        setText(vl::stringFormat("tsx{0%d}", index + 1), vl::stringFormat("+{0%d}", gains[index]));
    }
}

void ItemObtain::setTempID(unsigned id) {
    const engine::Node* holder = getUENode(kCellHolder);
    if (auto* cell = holder ? holder->getChildByTag<ItemShow>(kCellTag) : nullptr) {
        cell->setItemAction(static_cast<int>(id), this);
    }
}

int ItemObtain::getItemCount(int type) {
    int count = 0;
    for (ItemObtain* notice : std::vector(liveItems)) {
        if (notice->type_ == type) {
            notice->isVisible() ? void(++count) : notice->exitDialogue();
        }
    }
    return count;
}

int ItemObtain::getPosCount() {
    const auto free = std::ranges::find(takenRows, false);
    if (free == takenRows.end()) {
        return 1;
    }
    *free = true;
    return static_cast<int>(free - takenRows.begin()) + 1;
}

engine::Point ItemObtain::placeAt(float height) const {
    const engine::Size screen = engine::Director::instance().getWinSize();
    return {(screen.width - body()->getContentSize().width) / 2, screen.height - height};
}

bool ItemObtain::joinStack() {
    const int items = countItems();
    if (items > kRows) {
        return false;
    }
    float height = items >= 1 ? 300 : 190;
    if (isItem()) {
        row_ = getPosCount();
        height = 220 + static_cast<float>(row_ - 1) * (body()->getContentSize().height - kRowOverlap);
    } else {
        liveHeadlines.push_back(this);
        if (liveHeadlines.size() > kRows) {
            ItemObtain* oldest = liveHeadlines.front();
            oldest->leaveStack();
            oldest->exitDialogue();
        }
    }
    stackHeight_ = height;
    getSurface()->setPosition(placeAt(height));
    getSurface()->runAction(act::call([this] { delayProcessItem(); }));
    return true;
}

void ItemObtain::onEnter() {
    MenuController::onEnter();
    keepClear();
    schedule(&ItemObtain::keepClear);
}

void ItemObtain::keepClear() {
    if (stackHeight_) {
        // Over a window, such as a task's whose Hand in the player is about to touch in the middle of a fight, or a
        // question that opens while the notice shows, a notice of the stack gives way to the window's buttons and to
        // what it says, such as the task's reward, and comes back to its row once they are gone.
        // Where no place is clear of them, as over the cards of a dungeon's reward that fill the window, or a bag that
        // fills the screen, it waits unseen, its time standing still, and shows once there is one: it hides nothing
        // that the player needs, and tells him of the gain all the same.
        getSurface()->setPosition(placeAt(*stackHeight_));
        const bool held = !moveClearOf(*getSurface(), *body(), whatTheWindowsShow(this));
        getSurface()->setVisible(!held);
        for (engine::Node* node : {static_cast<engine::Node*>(getSurface()), static_cast<engine::Node*>(body())}) {
            held ? node->pauseTimersAndActions() : node->resumeTimersAndActions();
        }
    }
    // Where it hides a control, as a notice of the stack over the HUD's buttons, or one that slides in at the top over
    // the chat button, a tap on what the player sees there does nothing, rather than work
    // what he cannot see. A notice that has not faded in yet, or has faded out, hides nothing.
    const engine::Rect box = screenBoxOf(*body());
    const bool hidesAControl = getSurface()->isVisible() && body()->getOpacity() > 0 &&
                               std::ranges::any_of(controlsBeneath(this), [&](const engine::Rect& control) {
                                   return box.containsPoint(control.center());
                               });
    body()->setEnable(bodyActs_ || hidesAControl);
    // The overlay's warning, which gives way to the windows' texts too, gives way to the notice of the stack where it
    // now stands.
    if (TopMessage* overlay = TopMessage::existing(); overlay && stackHeight_) {
        overlay->keepWarningClearOf(body());
    }
}

void ItemObtain::delayProcessItem() {
    addSweepOfLight();
    body()->runAction(act::sequence(act::delay(isItem() ? 1.5f : 2.5f), act::call([this] { removeItem(); })));
}

void ItemObtain::removeItem() {
    leaveStack();
    body()->runAction(act::sequence(act::fadeOut(kFadeSeconds), act::call([this] { exitDialogue(); })));
}

void ItemObtain::leaveStack() {
    std::erase(liveItems, this);
    std::erase(liveHeadlines, this);
    if (const int row = std::exchange(row_, 0); row != 0) {
        takenRows[row - 1] = false;
    }
}

void ItemObtain::delayProcess() {
    playSound(Sound::PopUp);
    addSweepOfLight();
    body()->runAction(act::fadeIn(kFadeSeconds));
    getSurface()->runAction(act::sequence(act::moveTo(kFadeSeconds, placeAt(1.5f * body()->getContentSize().height)),
                                          act::delay(1), act::call([this] { actionEnd(); })));
}

void ItemObtain::actionEnd() {
    body()->runAction(act::fadeOut(kFadeSeconds));
    getSurface()->runAction(act::sequence(act::moveTo(kFadeSeconds, placeAt(2 * body()->getContentSize().height)),
                                          act::call([this] { exitDialogue(); })));
}

void ItemObtain::addSweepOfLight() const {
    if (auto* light = ui::SimpleAnimat::createFromPathAndSrcId(
            MyResourceManager::getInstance(), "uieffect/effect_saoguang/output/effect.xml", "saoguang")) {
        light->setAnimateWithIndex(0);
        light->setPosition(body()->getContentSize().center());
        light->setLifeEndWithPlayEnd(true);
        body()->addChild(light);
        light->play();
    }
}

void ItemObtain::exitDialogue() {
    unscheduleUpdate();
    if (!canClose_) {
        scheduleUpdate();
        return;
    }
    setClosedEvent();
    // Called from the notice's own update and actions: it vanishes now and goes in the next step.
    CloseChild::closeChild(this, nullptr, nullptr, true);
}

void ItemObtain::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    const unsigned templateId = source->getEventActionTag();
    if (templateId == ~0u) {
        return;
    }
    requestQuietly(new VipItemDetailNetMsg(templateId));
    if (TopMessage* overlay = TopMessage::existing()) {
        canClose_ = false;
        overlay->setNetWaiting(VipItemDetailNetMsg::kResponse, true, this, 0);
    }
}

void ItemObtain::onReceived(NormalNetMsg* message) {
    if (auto* reply = message->as<VipItemDetailNetMsg>()) {
        canClose_ = true;
        if (reply->succeeded()) {
            openWindow(ItemDetail::create(reply, this));
        }
    }
}

tEItemDetaiBtnType ItemObtain::bindButton(const std::string& name, ItemDetailTempNetMsg*) {
    if (name != "but1") {
        return kItemBtnNone;
    }
    if (equipType_ == kItemMercenaryEquipment) {
        return kItemBtnOpenMercenaryBag;
    }
    return ui::UEEditDecode::getInstance()->getSurfaceWithName(RoleBag::kLayout) ? kItemBtnNone : kItemBtnOpenBag;
}

void ItemObtain::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // A body that takes the touch only because it hides a control of the HUD does nothing with it.
    if (name != "totalcontainers" || !bodyActs_) {
        return;
    }
    if (onTouched_) {
        onTouched_(this);
        bodyActs_ = false;
        body()->setEnable(false);
    }
    if (type_ == kMount || type_ == kTitle) {
        GotoUI::withMainAndSubIndex(type_ == kMount ? kMountScreen : kTitleScreen);
    } else if (type_ == kAchievement) {
        openWindow(AchieveUI::create(achievement_.first, achievement_.second));
    }
}

}  // namespace velora
