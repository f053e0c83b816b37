/*
 * Builds and refreshes the HUD frame that shows the picked unit's head, name, level and hit
 * points. `TargetUI::create` chooses a subclass by unit type; its `init` checks the unit's class,
 * runs the shared `TargetUI::init` that loads the layout, and only then fills in the texts.
 * Fighters also schedule a per-frame update, while an NPC's figures are written once and a
 * material shows none. A boss keeps this frame hidden and is handed to the HUD's boss panel, which
 * also supplies the layer size that a field boss's bar is drawn with.
 */
#include "Classes/gameui/hud/TargetUI.h"

#include <algorithm>

#include "Classes/battle/panels/UIBossHpShow.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_zhujiemian1.gui.xml";
constexpr const char* kName = "mingzi1";
constexpr const char* kHpText = "xue3";
constexpr const char* kLevel = "dengji";
constexpr const char* kHpBar = "xue2";
constexpr const char* kHead = "touxiang";
constexpr const char* kOkArea = "tm";
constexpr const char* kPlayerMenuArea = "tm1";
// The order matters: `layers_` is filled in step with this list, and `showLayers` uses the first
// box for the last layer of hit points and takes turns among the other five.
constexpr const char* kLayers[] = {kHpBar, "xue5", "xue6", "xue7", "xue8", "xue9"};

constexpr const char* kBossHead = "npctx_1.png";
constexpr const char* kNpcHead = "npctx_2.png";
constexpr const char* kMonsterHead = "npctx_3.png";
/// A herb's or a chest's, which is no fighter: a hand that gathers, not the skull that any other unit gets. The
/// sample's interface draws it; where the packs lack it, the skull stands in its place.
constexpr const char* kMaterialHead = "npctx_4.png";

constexpr TextId kOnlyACopy{TextTable::Common, 700};
/// A thing to gather has no level.
constexpr const char* kNoLevel = "N";

// Both the unit type and the monster's own flag must agree, so a unit of type `kBoss` does not
// count here: it keeps this frame and gets the boss head from the default case of `headOf`.
bool isBoss(const Unit& unit) {
    const auto* monster = dynamic_cast<const Monster*>(&unit);
    return monster && unit.getUnitType() == EntityId::kMonster && monster->checkIsBoss();
}

/// The picture of a unit's head, and the one shown where the packs cannot draw it. Either is empty if there is none.
struct Head {
    std::string picture;
    std::string otherwise = {};
};

Head headOf(const Unit& unit) {
    const auto* player = dynamic_cast<const Player*>(&unit);
    const auto* mercenary = dynamic_cast<const MercenaryUnit*>(&unit);
    switch (unit.getUnitType()) {
        case EntityId::kNpc:
            return {hud::artPath(kNpcHead)};
        case EntityId::kMonster:
            return {hud::artPath(isBoss(unit) ? kBossHead : kMonsterHead)};
        case EntityId::kRobot:
            // A robot gets a player's portrait only if it is a `Player` and the world knows a
            // player mode for its role id; otherwise it wears the NPC head. The null test further
            // down therefore matters only for units of type `kPlayer`.
            if (!player || !GameWorld::current()->getPlayerModeByRoleId(player->getRoleId())) {
                return {hud::artPath(kNpcHead)};
            }
            [[fallthrough]];
        case EntityId::kPlayer:
            return {player ? UtilExt::getTargetRoleIcon(player->getPro(), player->getGender()) : ""};
        case EntityId::kMaterial:
            return {hud::artPath(kMaterialHead), hud::artPath(kBossHead)};
        case EntityId::kMercenary:
            return {mercenary && mercenary->getMercenaryrSprite()
                        ? UtilExt::getMercenayIconInMainUI(mercenary->getHeadId())
                        : ""};
        default:
            return {hud::artPath(kBossHead)};
    }
}

/// The part of the frame that holds the node and not the name: a bar with its track.
engine::Node* partHolding(engine::Node* node, const engine::Node* name) {
    const auto holdsName = [name](const engine::Node* part) {
        for (const engine::Node* above = name; above; above = above->getParent()) {
            if (above == part) {
                return true;
            }
        }
        return false;
    };
    while (node && node->getParent() && !holdsName(node->getParent())) {
        node = node->getParent();
    }
    return node;
}

}  // namespace

// Returns null for a null unit and for the types not listed, so the caller must be ready for no
// frame at all. The type only picks the subclass; the subclass casts the unit itself and fails if
// its class does not match.
TargetUI* TargetUI::create(Unit* unit) {
    if (!unit) {
        return nullptr;
    }
    switch (unit->getUnitType()) {
        case EntityId::kNpc:
            return engine::create<NpcTargetUI>(unit);
        case EntityId::kMonster:
        case EntityId::kBoss:
            return engine::create<MonsterTargetUI>(unit);
        case EntityId::kPlayer:
        case EntityId::kRobot:
            return engine::create<PlayerTargetUI>(unit);
        case EntityId::kMaterial:
            return engine::create<MaterialTargetUI>(unit);
        case EntityId::kMercenary:
            return engine::create<MercenaryTargetUI>(unit);
        default:
            return nullptr;
    }
}

bool TargetUI::init(Unit* unit) {
    unit_ = unit;
    // A null unit leaves `surface_` null, so the check below covers it too, before the unit is
    // first dereferenced. The three labels are required here because later methods write to them
    // without looking again.
    surface_ = unit ? hud::addLayout(this, kLayout, this) : nullptr;
    if (!surface_ || !surface_->getUELabel(kName) || !surface_->getUELabel(kHpText) || !surface_->getUELabel(kLevel)) {
        return false;
    }
    if (vl::UICompoment* root = surface_->getMainRoot()) {
        root->setEnable(false);
    }
    showEleType(unit->getEleType());
    initLayers();
    initBoss();

    const Head face = headOf(*unit);
    engine::Sprite* head = hud::showPicture(surface_->getUEImageBox(kHead), face.picture, 1);
    // Reached when the first picture could not be drawn. Only a material names a second one, so
    // for any other unit this try has an empty path, and without a head `init` fails.
    if (!head) {
        head = hud::showPicture(surface_->getUEImageBox(kHead), face.otherwise, 1);
    }
    hpBar_ = hud::replaceByBar(surface_->getUEImageBox(kHpBar),
                               EntityId::isMonster(unit->getUnitId()) ? "zjm_4.png" : "zjm_2.png", true);
    if (!head || !hpBar_) {
        return false;
    }
    head->setScale(-1);  // so that it faces the hero's
    hud::hangFromTop(this);
    observeNotifications(this, &TargetUI::onMainMenu);
    return true;
}

void TargetUI::initLayers() {
    for (size_t index = 0; index < layers_.size(); ++index) {
        layers_[index] = surface_->getUEImageBox(kLayers[index]);
        hud::setShown(layers_[index], isFieldBoss());
    }
    // Taken once, while the box still has the layout's width: `showLayers` resizes the boxes, and
    // a width read after that could already be a shortened one.
    layerWidth_ = layers_[4] ? layers_[4]->getContentSize().width : 0;
    surface_->setShown("xue4", false);
}

void TargetUI::initBoss() {
    boss_ = isBoss(*unit_);
    setVisible(!boss_);
    if (UIBossHpShow* panel = hudPart(&MainUI::getuiBossHp)) {
        // `boss_` is tested first, so the monster is dereferenced only for a unit already found to
        // be one. A boss without hit points left does not bring the panel up.
        panel->setVisible(boss_ && target<Monster>()->getHP() > 0);
        // The hidden panel follows a field boss too, for it alone learns what one of the boss's layers holds.
        if (panel->isVisible() || isFieldBoss()) {
            panel->setTargetId(unit_->getUnitId());
        }
    }
}

bool TargetUI::isFieldBoss() const {
    const Monster* monster = target<Monster>();
    return monster && monster->checkIsFieldBoss();
}

void TargetUI::onExit() {
    // The unit may have left the world while its frame was still up, hence the null test before
    // the listener is taken off.
    if (UnitSprite* sprite = target<UnitSprite>()) {
        sprite->removeBufferListner();
    }
    unscheduleUpdate();
    Node::onExit();
}

void TargetUI::showEleType(uint8_t element) {
    hud::showElement(*surface_, element);
}

void TargetUI::showName(const std::string& name) {
    surface_->setText(kName, name);
}

void TargetUI::showLevel(const std::string& level) {
    // `PlayerTargetUI::update` calls this in every frame, so the label is written only when the
    // text differs.
    if (surface_->getText(kLevel) != level) {
        surface_->setText(kLevel, level);
    }
}

void TargetUI::hideHealth() {
    const engine::Node* name = surface_->getUELabel(kName);
    hud::setShown(partHolding(hpBar_, name), false);
    hud::setShown(partHolding(surface_->getUELabel(kHpText), name), false);
}

// Cheap enough for every frame: it redraws only when the hit points or their maximum differ from
// those last shown, which `showHealth` records.
void TargetUI::updateTargetHP() {
    const UnitSprite* sprite = target<UnitSprite>();
    if (sprite && (sprite->getHP() != shownHp_ || sprite->getMaxHP() != shownMaxHp_)) {
        showHealth(sprite->getHP(), sprite->getMaxHP());
    }
}

void TargetUI::showHealth(int32_t hp, int32_t maximum) {
    shownHp_ = hp;
    shownMaxHp_ = maximum;
    hud::showHitPoints(*surface_, kHpText, hp, maximum);
    hpBar_->setPercentage(hud::percentOf(hp, maximum));
    if (!isFieldBoss()) {
        return;
    }
    // The plain bar serves until the server has said how much a layer holds.
    const UIBossHpShow* panel = hudPart(&MainUI::getuiBossHp);
    const uint32_t perLayer = panel ? panel->getHpPerBar() : 0;
    // Both conditions guard `showLayers`, which divides by the layer size and dereferences every
    // box. With no boss panel the size is 0 and the plain bar stays.
    const bool layered = perLayer > 0 && std::ranges::count(layers_, nullptr) == 0;
    hpBar_->setVisible(!layered);
    if (layered) {
        // Clamped because `showLayers` takes an unsigned number: hit points of -1 would otherwise
        // turn into more than four billion.
        showLayers(std::max(hp, 0), perLayer);
    } else {
        std::ranges::for_each(layers_, [](Node* layer) { hud::setShown(layer, false); });
    }
}

void TargetUI::showLayers(uint32_t hp, uint32_t perLayer) {
    const uint32_t full = hp / perLayer;
    const size_t top = full == 0 ? 0 : full % 5 + 1;
    const float share = static_cast<float>(hp % perLayer) / static_cast<float>(perLayer);
    for (size_t index = 0; index < layers_.size(); ++index) {
        layers_[index]->setVisible(index == top || index + 1 == top);
        layers_[index]->setSize(vl::toExtent(layerWidth_ * (index == top ? share : 1)), layers_[index]->getHeigh());
    }
}

void TargetUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kOkArea) {
        GameWorld::current()->doOk(true, false);
    }
}

void TargetUI::onMainMenu(NotificationShowMainMenuUI& menu) {
    // A boss's frame must stay hidden when the menu closes too, or it would appear beside the boss
    // panel.
    setVisible(!boss_ && !menu.getVisible());
}

// Shared start for units whose hit points change while they are picked. The cast comes before the
// base `init`, so a unit of the wrong class fails before any layout is loaded. The first figures
// are shown at once rather than a frame later, and `onExit` ends the update scheduled here.
template <class Kind>
bool TargetUI::initFighter(Unit* unit) {
    const auto* fighter = dynamic_cast<Kind*>(unit);
    if (!fighter || !TargetUI::init(unit)) {
        return false;
    }
    showName(fighter->getUnitName());
    showLevel(std::to_string(fighter->getLevel()));
    updateTargetHP();
    scheduleUpdate();
    return true;
}

bool NpcTargetUI::init(Unit* unit) {
    const auto* npc = dynamic_cast<Npc*>(unit);
    if (!npc || !TargetUI::init(unit)) {
        return false;
    }
    showName(npc->getNpcName());
    showLevel(std::to_string(npc->getLevel()));
    // Written directly and once: nothing is scheduled here, so the figures stay as they were when
    // the NPC was picked.
    showHealth(npc->getHP(), npc->getMaxHP());
    return true;
}

bool MaterialTargetUI::init(Unit* unit) {
    const auto* material = dynamic_cast<InteractMetiral*>(unit);
    if (!material || !TargetUI::init(unit)) {
        return false;
    }
    showName(material->getInteractName());
    showLevel(kNoLevel);
    // This departs from the frame that every other unit gets, in two things that a herb or a chest does not have: the
    // bar of hit points, which stood empty with no figure, is hidden with its track, and the head is a hand rather than
    // the skull, which said that it fights (the skull stays where the packs lack the hand).
    hideHealth();
    return true;
}

bool MonsterTargetUI::init(Unit* unit) {
    return initFighter<Monster>(unit);
}

bool MercenaryTargetUI::init(Unit* unit) {
    return initFighter<MercenaryUnit>(unit);
}

bool PlayerTargetUI::init(Unit* unit) {
    return initFighter<Player>(unit);
}

// The level is read again in each frame as well, since a player can gain one while he is the
// target.
void PlayerTargetUI::update(float /*seconds*/) {
    updateTargetHP();
    if (const Player* player = target<Player>()) {
        showLevel(std::to_string(player->getLevel()));
    }
}

// Does not pass the touch on to the base handler, so `kOkArea` triggers nothing on a player's
// frame. The menu opens only for a player who is not an enemy.
void PlayerTargetUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    const Player* player = target<Player>();
    if (name != kPlayerMenuArea || !player || player->isEnemy()) {
        return;
    }
    // In this kind of map a robot answers with a warning in place of the menu, whereas a real
    // player there still gets the menu.
    if (hud::record().getMapType() == kMapTypeUndercity && player->getUnitType() == EntityId::kRobot) {
        warn(kOnlyACopy);
        return;
    }
    addChild(FunctionMenu::createForPlayer(static_cast<int>(player->getRoleId()), player->getUnitName()));
}

}  // namespace velora
