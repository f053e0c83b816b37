/*
 * Builds the root node of the heads-up display, lays its parts out on the screen and switches them
 * on and off. `init` creates the parts in turn and keeps plain pointers to them, while the child
 * list holds the nodes themselves. Requests to show or hide parts mostly end in `hud::setShown`,
 * which skips a missing part and respects one held back. The hero reports its target through
 * `addTarget` and `removeTarget`, `update` feeds the experience bar on each frame, and
 * `followScreen` lays the parts out again when the screen changes size.
 */
#include "Classes/gameui/hud/MainUI.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/controls/TouchWheel.h"
#include "Classes/battle/effects/ComboNumber.h"
#include "Classes/battle/panels/UIBossHpShow.h"
#include "Classes/dungeons/UnderCityUiHp.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/gameui/hud/TargetUI.h"
#include "Classes/gameui/hud/TouchHeroIcon.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/GVGTaskPanel.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/quests/tasks/TaskFrame.h"
#include "Classes/social/chat/TouchChat.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/world/MapType.h"
#include "Classes/world/navigation/TouchSmallMap.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/ImageButton.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

using ui::UEEditDecode;

// On these maps `addTaskFrame` makes no frame, so `taskFrame_` stays null there and whoever asks
// for it must expect that.
constexpr uint8_t kMapsWithoutTasks[] = {kMapTypeArena,      kMapTypeBattlefield,   kMapTypeBravehalls,
                                         kMapTypeLegionRaid, kMapTypeLegionhold,    kMapTypeLegionDefender,
                                         kMapTypTrialTower,  kMapTypeUndercityHero, kMapTypeUnderTemple};

}  // namespace

MainUI* MainUI::current() {
    const GameScene* scene = GameScene::getInstance();
    return scene ? scene->getMainUI() : nullptr;
}

// The wheel is a shared instance that is not destroyed with the HUD, so its state is reset here.
// It is null if `init` never ran.
MainUI::~MainUI() {
    if (touchWheel_) {
        touchWheel_->reset();
    }
}

bool MainUI::init() {
    // Taken before any part is placed, since `followScreen` measures each move from this rectangle
    // to the new one.
    screen_ = ui::seenScreen();
    engine::NotificationCenter::instance().addObserver(this, &MainUI::followScreen, engine::kEventScreenResized);
    addTouchWheel();
    addSkillButton();
    addHeroIcon();
    addTargetListener();
    addSmallMap();
    addChatFrame();
    addTaskFrame();
    addRewardIcons();
    addComboNumber();
    addTopShortcutBar();
    addGVGTaskPanel();
    addBossHp();
    addUnderCityUiHp();
    return true;
}

void MainUI::addTouchWheel() {
    touchWheel_ = added(TouchWheel::getInstance());
    touchWheel_->placeOnScreen();  // the wheel outlives the HUD that placed it
    MapTouchUnit::getInstance()->setWheelListener(touchWheel_);
}

void MainUI::addSkillButton() {
    rightPad_ = added(RightPad::create());
}

void MainUI::addHeroIcon() {
    heroPortrait_ = added(TouchHeroIcon::create());
    if (heroPortrait_) {
        // `game_` is handed over once, here, which is why `setGameFunInterface` has to come before
        // `init`.
        heroPortrait_->setGameFunInterface(game_);
    }
}

// Registers only with the hero present at the time of the call. A hero made later is followed only
// after calling this again.
void MainUI::addTargetListener() {
    if (User* hero = hud::hero()) {
        hero->setTargetListner(this);
    }
}

void MainUI::addSmallMap() {
    smallMap_ = added(TouchSmallMap::create());
}

void MainUI::addChatFrame() {
    chatFrame_ = added(TouchChat::getInstance());
    chatFrame_->placeOnScreen();
    addExperienceBar();
}

// Lays a bar and, above it, an overlay of the same size along the whole width of the screen.
// Without the track picture both pointers stay null, and `update` and `followScreen` then pass the
// bar over.
void MainUI::addExperienceBar() {
    constexpr auto kStyle = vl::UILAYER_STYLE_IMAGE_H_012;
    constexpr uint16_t kClip = 10;
    UEEditDecode* decoder = UEEditDecode::getInstance();
    auto track = decoder->createUILayoutRectFormImage("big_picture/bui/zjm_38.png", kStyle, kClip);
    auto fill = decoder->createUILayoutRectFormImage("big_picture/bui/zjm_37.png", kStyle, kClip);
    if (!track) {
        return;
    }
    // The height must be read here: `track` is moved into the bar below and is empty after that.
    const engine::Size size(UEEditDecode::getRealUsedScreenSize().width, track->getPreferSize().height);
    const engine::Point corner = UEEditDecode::getRealZeroPositon() - engine::Point(0, 2);

    experienceBar_ = UIProgressTimer::create(size, std::move(track), std::move(fill));
    experienceBar_->setPosition(corner);
    addChild(experienceBar_, 1, 1);

    // Shares the bar's size and corner; z order 2 against the bar's 1 keeps it drawn over the
    // fill.
    experienceOverlay_ = ui::UIComponent::create(vl::toExtent(size.width), vl::toExtent(size.height));
    experienceOverlay_->setLayerRect(decoder->createUILayoutRectFromAtlas(atlas::kPath, "game_1", 19, kStyle, kClip));
    experienceOverlay_->setPosition(corner);
    addChild(experienceOverlay_, 2, 2);
}

void MainUI::addTaskFrame() {
    if (std::ranges::count(kMapsWithoutTasks, hud::record().getMapType()) == 0) {
        taskFrame_ = added(TaskFrame::create(hud::record().getTaskPanelLastState()));
    }
}

void MainUI::addRewardIcons() {
    rewardIcons_ = added(MainUIRewardIcons::create());
}

void MainUI::addComboNumber() {
    const engine::Size screen = UEEditDecode::getRealUsedScreenSize();
    const engine::Point zero = UEEditDecode::getRealZeroPositon();
    comboNumber_ = added(ComboNumber::createComboNumber());
    // The anchor is the right end of the lower edge, so the position below says where the number
    // ends. With a zero of (0, 0) and a screen of 960 by 640 that is x = 955 and y = 396.8.
    comboNumber_->setAnchorPoint({1, 0});
    comboNumber_->setPosition(zero.x + screen.width - 5, static_cast<float>(zero.y + screen.height * 0.62));
}

void MainUI::addTopShortcutBar() {
    shortcutBar_ = added(MainUIShortcutBar::create());
}

// The panel starts hidden, because `setTaskFrameVisible` keeps the tasks away for as long as it is
// visible. A second call keeps the panel already made.
void MainUI::addGVGTaskPanel() {
    if (!gvgTaskPanel_) {
        gvgTaskPanel_ = added(GVGTaskPanel::create());
        setNodeVisible(gvgTaskPanel_, false);
    }
}

void MainUI::addBossHp() {
    bossHp_ = added(UIBossHpShow::create());
}

void MainUI::addUnderCityUiHp() {
    underCityHp_ = added(UnderCityUiHp::create());
}

void MainUI::addEquipRepairFrame() {
    repairWarning_ = added(RepairWarning::create());
}

void MainUI::followScreen(engine::Object*) {
    // Swapping the old rectangle out at once means that a repeated notice for the same size finds
    // both equal and moves nothing.
    const engine::Rect before = std::exchange(screen_, ui::seenScreen());
    if (before == screen_) {
        return;
    }
    // The wheel and the chat box stand where each HUD puts them; the experience bar spans the screen, and is made anew;
    // a part that is a window with a layout of its own moves by itself.
    const std::vector<engine::Ref<engine::Node>> parts = getChildren();
    // This runs over a copy of the child list that holds references, so a part that alters the
    // children while it moves does not disturb the loop.
    for (const engine::Ref<engine::Node>& part : parts) {
        const auto* window = dynamic_cast<const MenuController*>(part.get());
        if (part != touchWheel_ && part != chatFrame_ && part != experienceBar_ && part != experienceOverlay_ &&
            !(window && window->followsScreenAlone())) {
            ui::followScreen(*part, before, screen_);
        }
    }
    if (touchWheel_) {
        touchWheel_->placeOnScreen();
    }
    if (chatFrame_) {
        chatFrame_->placeOnScreen();
    }
    if (experienceBar_) {
        // The pointers are cleared along with the removal, so if `addExperienceBar` then returns
        // early, `update` finds null rather than a removed bar. The overlay is made whenever the
        // bar is, so one check serves for both.
        removeChild(std::exchange(experienceBar_, nullptr));
        removeChild(std::exchange(experienceOverlay_, nullptr));
        addExperienceBar();
    }
}

void MainUI::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MainUI::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void MainUI::update(float /*seconds*/) {
    if (const User* hero = hud::hero(); hero && experienceBar_) {
        // The bar takes a fraction, not a percentage: 250 of 1000 points give 25, then 0.25.
        experienceBar_->setPercentage(hud::percentOf(hero->getExp(), hero->getMaxExp()) / 100);
    }
}

// Sets each part it covers, so a flag left false hides that part unless `all` is set. The target's
// frame, the combo number, the boss's bar and the reward icons are not touched. On the two maps
// tested below the tasks stay hidden even with `all`.
void MainUI::showUINode(bool all, bool wheel, bool pad, bool portrait, bool map, bool chat, bool task, bool repair,
                        bool bar) {
    const uint8_t mapType = hud::record().getMapType();
    setUiVisibleByType(kWheel, all || wheel);
    setUiVisibleByType(kPad, all || pad);
    setUiVisibleByType(kPortrait, all || portrait);
    setUiVisibleByType(kSmallMap, all || map);
    setUiVisibleByType(kChat, all || chat);
    setUiVisibleByType(kTasks, (all || task) && mapType != kMapTypTrialTower && mapType != kMapTypeUndercityHero);
    setUiVisibleByType(kShortcutBar, all || bar);
    setNodeVisible(repairWarning_, all || repair);
}

// The OK button and the skill buttons belong to the right pad and are reached through it, so
// without a pad those kinds do nothing.
void MainUI::setUiVisibleByType(int kind, bool visible) {
    if (kind == kWheel) {
        setNodeVisible(touchWheel_, visible);
    } else if (kind == kPad) {
        setNodeVisible(rightPad_, visible);
    } else if (kind == kOkButton && rightPad_) {
        rightPad_->showOkButton(visible);
    } else if (kind == kSkillButtons && rightPad_) {
        rightPad_->showSkillButton(visible);
    } else if (kind == kPortrait && heroPortrait_) {
        hud::setShown(heroPortrait_, visible);
        heroPortrait_->setUIContentVisible(visible);
    } else if (kind == kSmallMap) {
        setNodeVisible(smallMap_, visible);
    } else if (kind == kChat) {
        setNodeVisible(chatFrame_, visible);
    } else if (kind == kTasks) {
        setTaskFrameVisible(visible);
    } else if (kind == kShortcutBar) {
        setNodeVisible(shortcutBar_, visible);
    }
}

void MainUI::setTaskFrameVisible(bool visible) {
    // The guild war's targets take the task frame's place: whatever shows the HUD again, as a window that closes,
    // leaves the frame hidden under them, where its arrow took the touches meant for their "Where?".
    setNodeVisible(taskFrame_, visible && !(gvgTaskPanel_ && gvgTaskPanel_->isVisible()));
}

// The panel's visibility has to change first, since `setTaskFrameVisible` reads it: asked for
// while the panel still showed, the tasks would stay hidden.
void MainUI::showGVGTaskPanel(bool show, const std::vector<GVGTargetData>& targets) {
    if (gvgTaskPanel_) {
        gvgTaskPanel_->setVisible(show);
        gvgTaskPanel_->initTaskList(targets);
    }
    setTaskFrameVisible(!show);
}

void MainUI::setNodeVisible(engine::Node* node, bool visible) {
    hud::setShown(node, visible);
}

// Each target gets a new frame. The old one goes first, which also clears the OK button before it
// is set for the new unit.
void MainUI::addTarget(Unit* unit) {
    if (targetUI_) {
        removeTarget();
    }
    targetUI_ = added(TargetUI::create(unit));
    if (rightPad_) {
        rightPad_->updateOkBtn(unit, true);
    }
}

void MainUI::removeTarget() {
    // The pointer is cleared before the frame is removed, so `getTargetUI` does not hand out a
    // removed frame. Without a frame the OK button is still reset.
    if (TargetUI* frame = std::exchange(targetUI_, nullptr)) {
        removeChild(frame);
    }
    if (rightPad_) {
        rightPad_->updateOkBtn(nullptr, true);
    }
}

// The second picture is the one numbered next: `image` 5 takes "cd5.png" and "cd6.png". Scaling
// works around the anchor, so the vertical flip turns the button about its middle and leaves it in
// place. The result is null if the button could not be made.
ui::UIComponent* MainUI::createButton(int x, int y, int tag, int image) {
    const auto face = [](int number) {
        return ui::UIResourcesManage::create(hud::artPath("cd" + std::to_string(number) + ".png"));
    };
    ui::ImageButton* button = ui::ImageButton::buttonWithNode(face(image), face(image + 1));
    if (button) {
        button->setEventActionByTag(tag, this, "function");
        button->setPosition(engine::Point(x, y));
        button->setScaleY(-1);
        button->setAnchorPoint(hud::kMiddle);
    }
    return button;
}

}  // namespace velora
