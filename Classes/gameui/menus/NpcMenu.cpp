#include "Classes/gameui/menus/NpcMenu.h"

#include <algorithm>
#include <optional>

#include "Classes/app/GameScene.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/ControlWalk.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/guild/LegionFortress.h"
#include "Classes/guild/LegionShopUI.h"
#include "Classes/guild/LegionStronghold.h"
#include "Classes/items/StorePack.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/npcstore/NpcTrade.h"
#include "Classes/units/kinds/Npc.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/components/SeeThroughSprite.h"
#include "ui/decoder/ScreenFollow.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_npc1.gui.xml";
constexpr const char* kScene = "npcmenu.ccbi";
constexpr const char* kConfig = "newtxt/npcmenuconfig.ini";

// The members of the scene-builder file. Those of the slots are numbered from 1.
constexpr const char* kTitle = "title";
constexpr const char* kGreeting = "greeting";
constexpr const char* kPortrait = "portrait";
constexpr const char* kSpareButton = "TapButtonSpare";
constexpr const char* kSlotButton = "TapButtonSlot";
constexpr const char* kSlotIcon = "slotIcon";
constexpr const char* kSlotLabel = "slotLabel";
constexpr size_t kSlotCount = 3;
constexpr float kGreetingMargin = 16;
constexpr int kFirstSlotTag = 3;
constexpr const char* kJudgeTheCuts = "judgeTheCuts";
constexpr const char* kWatchTheHud = "watchTheHud";

/// Bit 0 of an NPC's flag is function 3.
enum Function : int8_t {
    kShop = 4,
    kSecondShop = 5,
    kStronghold = 6,
    kGuildDefence = 8,
    kMercenaryTrade = 9,
    kGuildShop = 10,
    kThirdShop = 15,
    kThirdRaid = 20,
    kSecondServerMenu = 21,
    kFortress = 22,
    kSecondRaid = 24,
    kStorage = 27,
    kFourthShop = 28,
    kFirstRaid = 29,
    kServerMenu = 30,
};

constexpr uint32_t kMercenaryTradeUnlock = 2500;
constexpr int kServerEntryIcon = 95;
constexpr Sound kSlide{47};

std::string slotMember(const char* member, size_t slot) {
    return member + std::to_string(slot + 1);
}

void write(const SceneBuilderBaseLayer& scene, const std::string& member, const std::string& text) {
    if (auto* label = scene.getNodeByKey<engine::Label>(member)) {
        label->setString(text);
    }
}

/// How wide the greeting runs on its sheet: from where its box starts to the sheet's right edge, or to the first of
/// the sheet's parts shown beside it, as the buttons of the menu's entries. Its box in the layout is only as wide as
/// the room that those buttons leave, also where none shows and the sheet stands empty beside the words.
float roomForTheGreeting(const engine::Node& holder) {
    const engine::Node* sheet = holder.getParent();
    const engine::Rect box = holder.boundingBox();
    if (!sheet) {
        return box.size.width;
    }
    float right = sheet->getContentSize().width - kGreetingMargin;
    for (const engine::Node* part : sheet->getChildren()) {
        const engine::Rect area = part->boundingBox();
        // The sheet's own picture lies under the words, and what stands above or below them takes no room of theirs.
        if (part == &holder || !part->isVisible() || area.containsPoint(box.center()) ||
            area.getMinX() <= box.getMinX() || area.getMaxY() <= box.getMinY() || area.getMinY() >= box.getMaxY()) {
            continue;
        }
        right = std::min(right, area.getMinX() - kGreetingMargin);
    }
    return std::max(box.size.width, right - box.getMinX());
}

}  // namespace

NpcMenu* NpcMenu::createNpcMenu(uint64_t npcUnitId, uint32_t functionFlag, const std::string& name) {
    auto* menu = engine::make<NpcMenu>();
    menu->setIsWaitInit(true);
    menu->npcUnitId_ = npcUnitId;
    menu->npcName_ = name;
    menu->getNetData(functionFlag);
    menu->setTag(kTag);
    return menu;
}

void NpcMenu::openFor(const Npc& npc) {
    const GameScene* scene = GameScene::getInstance();
    if (scene && scene->getGameMenu() && !scene->getGameMenu()->getChildByTag(kTag)) {
        openWindow(createNpcMenu(npc.getUnitId(), npc.getFunctionFlag(), npc.getNpcName()));
    }
}

void NpcMenu::getNetData(uint32_t functionFlag) {
    request(new NpcDialogNetMsg(npcUnitId_));
    uint32_t mask = (functionFlag & 0x0FFFFFFF) << 3;
    const Function serverMenu = checkFunction(mask, kServerMenu) ? kServerMenu : kSecondServerMenu;
    menuArrived_ = !checkFunction(mask, serverMenu);
    if (!menuArrived_) {
        request(new NpcMenuNetMsg(npcUnitId_, serverMenu));
        mask = removeFunction(mask, serverMenu);
    }
    initMenuList(mask);
}

void NpcMenu::initMenuList(uint32_t mask) {
    for (int8_t function = 31; function >= 0; --function) {
        if (checkFunction(mask, function)) {
            const std::string section = std::to_string(function);
            NpcMenuItem& entry = entries_.emplace_back(function);
            entry.setName(GlobalConfig::getString(kConfig, section, "name"));
            entry.setIcon(std::atoi(GlobalConfig::getString(kConfig, section, "icon").c_str()));
        }
    }
}

void NpcMenu::initOtherMenuList(const NpcMenuNetMsg& reply) {
    for (size_t index = 0; index < reply.getMenuId().size(); ++index) {
        NpcMenuItem& entry = entries_.emplace_front(reply.getMenuType());
        entry.setId(reply.getMenuId()[index]);
        entry.setName(reply.getMenuName()[index]);
        entry.setIcon(kServerEntryIcon);
    }
}

void NpcMenu::onReceived(NormalNetMsg* message) {
    // A failure counts as an answer.
    if (const auto* menu = message->as<NpcMenuNetMsg>()) {
        if (menu->succeeded()) {
            initOtherMenuList(*menu);
        }
        menuArrived_ = true;
    } else if (const auto* dialog = message->as<NpcDialogNetMsg>()) {
        if (dialog->succeeded()) {
            greeting_ = dialog->getNpcDialog();
            portrait_ = dialog->getNpcIcon();
        }
        dialogArrived_ = true;
    }
    if (dialogArrived_ && menuArrived_ && !scene_) {
        createUI();
    }
}

void NpcMenu::createUI() {
    playSound(kSlide);
    scene_ = SceneBuilderBaseLayer::create();
    addChild(scene_, 1);
    Node* root = scene_->loadFile(kScene, ui::UEEditDecode::getRealUsedScreenSize());
    if (!root || !loadLayout(kLayout)) {
        setClosed();
        return;
    }
    root->setAnchorPoint({0, 1});
    root->setScaleY(-1);
    root->setPosition(ui::UEEditDecode::getRealZeroPositon());
    scene_->setonButtonClickedCallBack(this, &NpcMenu::buttonCallback);
    animating_ = true;
    scene_->m_pAnimationManager->setCompletionCallback([this] { ccbNodeCallback(false); });

    if (auto* backdrop = dynamic_cast<ui::UEPRoot*>(getSurface()->getMainRoot())) {
        backdrop->setClipBounds(false);
        backdrop->setTouchCallBack(true);
    }
    setShown("dk", false);
    hud::setShown(scene_->getControlButtonByKey(kSpareButton), false);
    write(*scene_, kTitle, npcName_);
    createMenu();
    showGreeting();
    // A file that opens without an animation is open at once.
    if (scene_->m_pAnimationManager->getRunningSequenceName().empty()) {
        ccbNodeCallback(false);
    }
}

void NpcMenu::showGreeting() {
    if (Node* holder = scene_->getNodeByKey(kGreeting)) {
        const vl::TextAttribute style({0, 0, 0, 0}, 24, "");
        TextShow* text = TextShow::node(static_cast<int>(roomForTheGreeting(*holder)), 8, vl::COLOR_BLACK);
        text->addText(greeting_, 0xFFFFFF, vl::TextAnchor::Left, &style);
        text->setPosition(0, holder->getContentSize().height);
        text->setScaleY(-1);
        holder->addChild(text);
    }
    Node* holder = portrait_ != 0 ? scene_->getNodeByKey(kPortrait) : nullptr;
    const std::string path = vl::stringFormat("ui_edit/res/big_picture/npc/npc_{0%d}.png", portrait_);
    // Its clear pixels, as above the head, give the taps there to what lies under them, as the player sees it.
    if (engine::Sprite* picture = holder ? ui::SeeThroughSprite::create(path) : nullptr) {
        picture->setAnchorPoint({0, 0});
        picture->setPosition(-20, 0);
        holder->addChild(picture);
    }
}

void NpcMenu::createMenu() {
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        if (slot >= entries_.size()) {
            hud::setShown(scene_->getControlButtonByKey(slotMember(kSlotButton, slot)), false);
            continue;
        }
        write(*scene_, slotMember(kSlotLabel, slot), entries_[slot].getName());
        Node* holder = scene_->getNodeByKey(slotMember(kSlotIcon, slot));
        if (holder && entries_[slot].getIcon() != 0) {
            Node* icon = atlas::picture("beibao", static_cast<uint16_t>(entries_[slot].getIcon()));
            icon->setScaleY(-1);
            hud::addCentred(holder, icon);
        }
    }
}

void NpcMenu::selectMenu(int index) {
    if (index < 0 || index >= std::ssize(entries_)) {
        return;
    }
    engine::log("NPC menu: %s", entries_[index].getName().c_str());
    switch (entries_[index].getType()) {
        case kStorage:
            return openWindow(StorePack::create(npcUnitId_));

        case kShop:
            return openWindow(NpcTrade::create(npcUnitId_, nullptr, kPacksackFromPvpShop));
        case kSecondShop:
            return openWindow(NpcTrade::create(npcUnitId_, nullptr, kPacksackFromBraveShop));
        case kThirdShop:
            return openWindow(NpcTrade::create(npcUnitId_, nullptr, kPacksackFromExchangeShop));
        case kFourthShop:
            return openWindow(NpcTrade::create(npcUnitId_, nullptr, kPacksackFromNpcStore));

        case kStronghold:
            return openWindow(LegionStronghold::create());
        case kFortress:
            return openWindow(LegionFortress::create(npcUnitId_));
        case kGuildShop:
            return openWindow(LegionShopUI::create(npcUnitId_));
        case kGuildDefence:
            LuaCodeExecutor::runFunction("LegionDefenderUI.showLegionDefenderUI");
            break;
        case kMercenaryTrade:
            if (UtilExt::canOpenGameUI(kMercenaryTradeUnlock)) {
                playSound(Sound::UiGo);
                LuaCodeExecutor::runFunction("MercenaryTradeMainUI.showMainUIForm", UtilExt::getU64toStr(npcUnitId_));
            }
            break;
        case kFirstRaid:
            return enterGuildRaid(1);
        case kSecondRaid:
            return enterGuildRaid(2);
        case kThirdRaid:
            return enterGuildRaid(3);
    }
}

void NpcMenu::enterGuildRaid(int raid) {
    hud::record().setRaidID(raid);
    request(new GetLegionState(raid));
}

engine::Node* NpcMenu::getPlayerHelpNode(const std::string& name) {
    int slot = -1;
    return scene_ && vl::stringToInt(name, slot) && slot >= 0
               ? scene_->getControlButtonByKey(slotMember(kSlotButton, slot))
               : nullptr;
}

void NpcMenu::buttonCallback(engine::Object* sender) {
    const auto* button = dynamic_cast<Node*>(sender);
    button && button->getTag() >= kFirstSlotTag ? selectMenu(button->getTag() - kFirstSlotTag) : close();
}

void NpcMenu::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close" || name == "root") {
        close();
    } else if (name == "an") {
        selectMenu(component->getTag());
    }
}

bool NpcMenu::givesWayAt(engine::Point point) const {
    const MainUI* hud = MainUI::current();
    if (!hud || !hud->isVisible() || !scene_ || animating_ || isLeaving() || !isVisible() || !aloneOverTheHud()) {
        return false;
    }
    // Beside the parts that it draws, not only beside the box around them all: a part that stands out of the sheet,
    // as the top of a portrait that the sheet's edge does not hold, would make a strip beside the sheet that shows the
    // HUD and takes its taps.
    return !ui::drawsAt(*scene_, point);
}

bool NpcMenu::aloneOverTheHud() const {
    // The HUD beneath another window, such as the main menu open as a walk to the NPC ended, is that window's.
    const engine::Node* layer = getParent();
    return !layer || std::ranges::none_of(layer->getChildren(), [&](const engine::Ref<engine::Node>& window) {
        const auto* other = dynamic_cast<const MenuController*>(window.get());
        return window.get() != this && window->isVisible() && !(other && other->isLeaving());
    });
}

engine::Node* NpcMenu::takerOf(const engine::Touch& touch) const {
    // The player who taps the world map's button while an NPC talks means the map, and would not tap twice. A battle
    // map's panel drawn over the HUD is asked before it, as it is while no window shows.
    if (const GameScene* scene = GameScene::getInstance(); scene && givesWayAt(touch.getLocation())) {
        if (engine::Node* control = scene->takerUnderTheWindows(touch)) {
            return control;
        }
    }
    return MenuController::takerOf(touch);
}

engine::Node* NpcMenu::on_touchBegan(engine::Touch* touch) {
    engine::Node* taker = takerOf(*touch);
    const GameScene* scene = GameScene::getInstance();
    if (taker && scene && scene->isUnderTheWindows(taker)) {
        const engine::Ref<engine::Node> control = taker;
        close();
        scene->beginTouchUnderTheWindows(touch, control);
        return control;
    }
    return MenuController::on_touchBegan(touch);
}

void NpcMenu::close() {
    if (std::exchange(animating_, true)) {
        return;
    }
    playSound(kSlide);
    resized_.reset();
    unschedule(kJudgeTheCuts);
    unschedule(kWatchTheHud);
    heldBack_.giveBack();
    scene_->m_pAnimationManager->setCompletionCallback([this] { ccbNodeCallback(true); });
    if (!scene_->m_pAnimationManager->runSequence("close")) {
        ccbNodeCallback(true);
    }
}

void NpcMenu::ccbNodeCallback(bool closed) {
    animating_ = closed;
    scene_->m_pAnimationManager->setCompletionCallback(nullptr);
    if (closed) {
        setClosed();
        return;
    }
    setIsWaitInit(false);
    holdBackTheHudThatItCuts();
    schedule(kWatchTheHud, 0, [this](float) { judgeTheHudShownSince(); });
    // The HUD and the sheet both follow a new size of the screen as it is told; the sheet judges once both stand.
    resized_ = engine::NotificationCenter::instance().subscribe(engine::kEventScreenResized, [this](engine::Object*) {
        scheduleOnce(kJudgeTheCuts, 0, [this] { holdBackTheHudThatItCuts(); });
    });
}

namespace {

/// Whether what `cover` draws lies on a part of the box and leaves another part in view: points spread evenly over it,
/// enough to tell a graze from a cut.
bool cutsInPart(const engine::Node& cover, const engine::Rect& box) {
    constexpr int kAcross = 8;
    bool covered = false;
    bool shown = false;
    for (int column = 0; column < kAcross; ++column) {
        for (int row = 0; row < kAcross; ++row) {
            const engine::Point point{box.getMinX() + box.size.width * (static_cast<float>(column) + 0.5f) / kAcross,
                                      box.getMinY() + box.size.height * (static_cast<float>(row) + 0.5f) / kAcross};
            (ui::drawsAt(cover, point) ? covered : shown) = true;
        }
    }
    return covered && shown;
}

}  // namespace

void NpcMenu::holdBackTheHudThatItCuts() {
    heldBack_.giveBack();
    judged_.clear();
    judgeTheHudShownSince();
}

void NpcMenu::judgeTheHudShownSince() {
    if (!MainUI::current() || !scene_ || isLeaving()) {
        return;
    }
    // A button of the skill pad that showed its top above the sheet's edge was half a button to tap, beside the close
    // cross; the sheet covers it whole instead, and a touch there only ends the talk. A control that the game shows
    // while the words stand, or moves, as the attack pad's button for a target, is judged as it shows.
    controlsOfTheHud(shown_);
    const auto judgedBefore = [&](const HudControl& control) {
        return std::ranges::any_of(
            judged_, [&](const Judged& before) { return before.control == control.node && before.box == control.box; });
    };
    std::erase_if(shown_, [&](const HudControl& control) {
        if (judgedBefore(control) || !cutsInPart(*scene_, control.box)) {
            return false;
        }
        heldBack_.hold(*control.node);
        return true;
    });
    judged_.clear();
    for (const HudControl& control : shown_) {
        judged_.push_back({control.node, control.box});
    }
}

void NpcMenu::onExit() {
    resized_.reset();
    heldBack_.giveBack();
    MenuController::onExit();
}

}  // namespace velora
