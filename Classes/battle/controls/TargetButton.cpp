/*
 * Picks the hero's next target at a tap and opens a filter menu at a long press. A tap goes
 * through itemAction to changeTargetToNearEnemyNoRepeat, which takes a ranked list from
 * findCandidates, passes over the ids in recentTargets_ and aims the hero at the first enemy left.
 * The long press is polled in update, and the menu's answer arrives through functionMenuCallBack
 * in filter_, which the next tap reads.
 */
#include "Classes/battle/controls/TargetButton.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/player/hero/User.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

constexpr const char* kAction = "target";
constexpr uint32_t kRange = 960;
/// The longest round that the taps make.
constexpr size_t kLongestRound = 5;

/// The kinds of enemy, in the order in which they are chosen.
enum Group { kBosses, kRivals, kTheirMercenaries, kOthers };

bool isMonsterType(uint8_t type) {
    return type == EntityId::kMonster || type == EntityId::kBoss;
}

bool isRivalType(uint8_t type) {
    return type == EntityId::kPlayer || type == EntityId::kRobot;
}

// A boss needs a monster's type, the Monster class and checkIsBoss(); a unit of type kBoss that
// fails the last lands in kOthers. The enum's order is the order of choice.
Group groupOf(const Unit& unit) {
    const uint8_t type = unit.getUnitType();
    if (const auto* monster = dynamic_cast<const Monster*>(&unit);
        isMonsterType(type) && monster && monster->checkIsBoss()) {
        return kBosses;
    }
    if (isRivalType(type)) {
        return kRivals;
    }
    return type == EntityId::kMercenary ? kTheirMercenaries : kOthers;
}

bool passes(const Unit& unit, int8_t filter) {
    const uint8_t type = unit.getUnitType();
    switch (filter) {
        case TargetButton::kMonsters:
            return isMonsterType(type);
        case TargetButton::kPlayers:
            return isRivalType(type);
        case TargetButton::kMercenaries:
            return type == EntityId::kMercenary;
        case TargetButton::kAll:
            return isMonsterType(type) || isRivalType(type) || type == EntityId::kMercenary;
        default:
            return true;
    }
}

}  // namespace

bool TargetButton::initButton() {
    createButtonWithNode(atlas::picture("kjc", 73), atlas::picture("kjc", 72));
    // Unlike sprites, components are upright as they are.
    getButtonSprite()->setScaleY(1);
    getSelectSprite()->setScaleY(1);
    setIsMultShow(true);
    setEventActionByTag(1, this, kAction);
    scheduleUpdate();
    return true;
}

void TargetButton::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    // The hero must be checked here, as changeTargetToNearEnemyNoRepeat uses both `from` and the
    // hero without asking.
    if (actionName(event) == kAction && User::getInstance()) {
        changeTargetToNearEnemyNoRepeat(User::getInstance(), kRange, filter_);
    }
}

// Each unit is inserted at its place, so no sorting follows. Among bosses distance does not count:
// the one met last stands first.
std::vector<TargetElementData> TargetButton::findCandidates(const Unit* from, uint32_t range, int8_t mode) {
    std::vector<TargetElementData> candidates;
    const auto& units = GameWorld::current()->getAllSprite();
    for (size_t index = 1; index < units.size(); ++index) {
        auto* unit = dynamic_cast<UnitSprite*>(units[index].get());
        if (!unit || !unit->isEnemy() || unit->getDead() || !passes(*unit, mode) || !unit->canPK()) {
            continue;
        }
        const TargetElementData found{unit, GameWorld::getDistance(from, unit)};
        // Pairs compare by group first, and by distance only within a group: a player at 900 goes
        // before a mercenary at 50.
        const auto rank = [](const TargetElementData& entry) {
            return std::pair(groupOf(*entry.target), entry.distance);
        };
        if (groupOf(*unit) == kBosses) {
            // Only here, and not again among the others by its distance: a boss listed twice would make the round
            // longer than the queue of recent targets, and the button would stop choosing once every one was in it.
            candidates.insert(candidates.begin(), found);
        } else if (found.distance <= range) {
            // Only a strictly worse entry gives way, so of two equals the one met first stays
            // ahead. With none worse, the unit goes to the end.
            const auto isWorse = [&](const TargetElementData& other) { return rank(other) > rank(found); };
            candidates.insert(std::ranges::find_if(candidates, isWorse), found);
        }
    }
    return candidates;
}

bool TargetButton::changeTargetToNearEnemyNoRepeat(Unit* from, uint32_t range, int8_t mode) {
    const std::vector<TargetElementData> candidates = findCandidates(from, range, mode);
    if (candidates.empty()) {
        return false;
    }
    // With no history yet, the present target counts as already visited, so that the first tap
    // moves on to another enemy if it can.
    if (const auto* aim = dynamic_cast<UnitSprite*>(from->getAim()); recentTargets_.empty() && aim && aim->canPK()) {
        recentTargets_.push_back(aim->getUnitId());
    }
    // Makes room for one more id. With 3 candidates at most 2 ids stay, so the taps go round all
    // 3; with 8 at most 4 stay, and a round takes in 5. A single candidate empties the queue and
    // is chosen again. The search below is dereferenced unchecked: it relies on this bound and on
    // the candidates having different ids.
    while (recentTargets_.size() >= std::min(candidates.size(), kLongestRound)) {
        recentTargets_.pop_front();
    }
    // There are now fewer recent targets than candidates.
    Unit* chosen = std::ranges::find_if(candidates, [this](const TargetElementData& candidate) {
                       return std::ranges::count(recentTargets_, candidate.target->getUnitId()) == 0;
                   })->target;
    recentTargets_.push_back(chosen->getUnitId());

    User* hero = User::getInstance();
    hero->setAim(chosen);
    hero->setIsLocked(true);
    hero->setSelectAim(chosen->getUnitId());
    return true;
}

void TargetButton::update(float /*seconds*/) {
    // The flag is spent only on a long tap, as && stops before std::exchange otherwise. However
    // many frames the press lasts, the menu opens once; the touch's end or cancellation arms it
    // again.
    if (isLongTap() && std::exchange(mayOpenMenu_, false)) {
        openFilterMenu();
    }
}

void TargetButton::openFilterMenu() {
    FunctionMenu* menu = FunctionMenu::createFunctionMenu();
    for (const auto& [name, filter] : {std::pair{"All", kAll}, {"Player", kPlayers}, {"Mercenary", kMercenaries}}) {
        menu->addItemAutoRelease(
            DropDownListItem::newItemCustom(kFunctionCustom, name, filter, kFunctionCloseWithAnime));
    }
    menu->setFunctionMenuListener(this);
    menu->showAtTouch();
    openWindow(menu);
}

void TargetButton::onTouchEnded(const vl::TouchEvent* event) {
    mayOpenMenu_ = true;
    ImageButton::onTouchEnded(event);
}

void TargetButton::onTouchCancelled(const vl::TouchEvent* event) {
    mayOpenMenu_ = true;
    ImageButton::onTouchCancelled(event);
}

}  // namespace velora
