/*
 * Builds story events about maps and units and sends them on to the listener when they run. The
 * factories allocate an event with `new`, fill its fields and return the raw pointer; they neither
 * run the event nor keep a reference to it. Later `doAction` gives `dispatchTo` a pointer to the
 * `StoryEventActionListener` method that belongs to the event. The data has to be in place before
 * that call, because `doAction` itself fills in nothing.
 */
#include "Classes/story/records/StoryUnitEvents.h"

namespace velora {

// One class serves two events, so the type given to the constructor picks the listener method:
// `kStoryMoveTo` ends in `doMoveTo`, `kStoryJumpTo` in `doJumpTo`. With another type nothing is
// dispatched and no error is raised.
void SEMoveTo::doAction() {
    if (getEventType() == kStoryMoveTo) {
        dispatchTo(&StoryEventActionListener::doMoveTo);
    } else if (getEventType() == kStoryJumpTo) {
        dispatchTo(&StoryEventActionListener::doJumpTo);
    }
}

// `map` is stored unchecked, so a null argument gives an event whose `getSMap` returns null.
SEChangeMap* SEChangeMap::changeMap(SMap* map) {
    auto* event = new SEChangeMap;
    event->map_ = map;
    return event;
}

SERealMap* SERealMap::realMap(SMap* map) {
    auto* event = new SERealMap;
    event->map_ = map;
    return event;
}

// The fields are private and have no setters, so this static member is the one place that replaces
// their defaults.
SEMonsterBorn* SEMonsterBorn::monsterBorn(SUnitMonster* monster, int bornX, int bornY, int8_t direction, bool show) {
    auto* event = new SEMonsterBorn;
    event->monster_ = monster;
    event->bornX_ = bornX;
    event->bornY_ = bornY;
    event->direction_ = direction;
    event->show_ = show;
    return event;
}

SEPlayerCreate* SEPlayerCreate::playerCreate(SUnitPlayer* player, int pro, int sex, int bornX, int bornY,
                                             int8_t direction) {
    auto* event = new SEPlayerCreate;
    event->player_ = player;
    event->pro_ = pro;
    event->sex_ = sex;
    event->bornX_ = bornX;
    event->bornY_ = bornY;
    event->direction_ = direction;
    return event;
}

SEMercenaryGet* SEMercenaryGet::MercenaryCreate(SUnitMercenary* mercenary, int bornX, int bornY, int8_t direction) {
    auto* event = new SEMercenaryGet;
    event->mercenary_ = mercenary;
    event->bornX_ = bornX;
    event->bornY_ = bornY;
    event->direction_ = direction;
    return event;
}

// Takes no direction, unlike the monster, player and mercenary factories; the pet has a vertical
// offset instead.
SEPetCreate* SEPetCreate::PetCreate(SUnitPet* pet, int bornX, int bornY, int offsetY) {
    auto* event = new SEPetCreate;
    event->pet_ = pet;
    event->bornX_ = bornX;
    event->bornY_ = bornY;
    event->offsetY_ = offsetY;
    return event;
}

void SEChangeMap::doAction() {
    dispatchTo(&StoryEventActionListener::doChangeMap);
}

// Runs as a save, not as a map change, although the event carries the same data as `SEChangeMap`.
void SERealMap::doAction() {
    dispatchTo(&StoryEventActionListener::doSaveMap);
}

void SEChangeMapNoLoading::doAction() {
    dispatchTo(&StoryEventActionListener::doChangeMapNoLoading);
}

void SEMonsterBorn::doAction() {
    dispatchTo(&StoryEventActionListener::doMonsterBorn);
}

void SEMonsterScale::doAction() {
    dispatchTo(&StoryEventActionListener::doMonsterScale);
}

void SEPlayerCreate::doAction() {
    dispatchTo(&StoryEventActionListener::doPlayerCreate);
}

void SEMercenaryGet::doAction() {
    dispatchTo(&StoryEventActionListener::doMercenaryCreate);
}

void SEPetCreate::doAction() {
    dispatchTo(&StoryEventActionListener::doPetCreate);
}

// The six actions share this listener method, so the dispatch does not tell an attack from a death
// or a hide; `getAction` does.
void SEUnitAction::doAction() {
    dispatchTo(&StoryEventActionListener::doUnitActoin);
}

void SESlowlyPlayBattle::doAction() {
    dispatchTo(&StoryEventActionListener::doSlowlyPlayBattle);
}

void SEAddSkill::doAction() {
    dispatchTo(&StoryEventActionListener::doUnitAddSkill);
}

void SEPlaySkill::doAction() {
    dispatchTo(&StoryEventActionListener::doUnitPlaySkill);
}

void SESetValue::doAction() {
    dispatchTo(&StoryEventActionListener::doUnitSetValue);
}

void SEUnitAddEffect::doAction() {
    dispatchTo(&StoryEventActionListener::doAddSkill);
}

void SEPlayRepelEffect::doAction() {
    dispatchTo(&StoryEventActionListener::doPlayRepelEffect);
}

void SEMapAddEffect::doAction() {
    dispatchTo(&StoryEventActionListener::doMapAddEffect);
}

void SEChangeWeather::doAction() {
    dispatchTo(&StoryEventActionListener::doChangeWeather);
}

void SEUnitChangeAvatar::doAction() {
    dispatchTo(&StoryEventActionListener::doUnitChangeAvatar);
}

void SETerrianBlock::doAction() {
    dispatchTo(&StoryEventActionListener::doSetTerrianBlock);
}

void SEAddPortalEffect::doAction() {
    dispatchTo(&StoryEventActionListener::doAddPortalEffect);
}

}  // namespace velora
