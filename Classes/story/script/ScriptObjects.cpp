/*
 * Turns the calls that a script makes on its objects into calls on the story's API. Most methods
 * fetch the API, do nothing without one, and pass on the object itself with the arguments.
 * Interface pointers that come back from the script are cast to the story's own classes first, and
 * a null or foreign object becomes null. The camera and the trigger zone keep their values in
 * themselves before they hand themselves over, so storing comes before the call.
 */
#include "Classes/story/script/ScriptObjects.h"

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/records/StoryUnitEvents.h"
#include "Classes/story/script/SSkill.h"
#include "Classes/story/script/ScriptAPI.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {

void SMap::changeMap() {
    if (ScriptAPI* api = getApi()) {
        api->changeMap(this);
    }
}

void SMap::setTerrianBlock(int x, int y, int w, int h) {
    if (ScriptAPI* api = getApi()) {
        api->setTerrianBlock(x, y, w, h);
    }
}

void SMap::addPortalEffect(int x, int y, std::string name, std::string info, int infoColour) {
    if (ScriptAPI* api = getApi()) {
        api->addPortalEffect(x, y, std::move(name), std::move(info), infoColour);
    }
}

void SUnit::moveTo(int x, int y, int8_t direction) {
    if (ScriptAPI* api = getApi()) {
        api->unitMoveTo(this, x, y, direction);
    }
}

void SUnit::jumpTo(int x, int y, int8_t direction) {
    if (ScriptAPI* api = getApi()) {
        api->unitJumpTo(this, x, y, direction);
    }
}

void SUnit::doAttackAction(int8_t direction) {
    if (ScriptAPI* api = getApi()) {
        api->unitAction(this, SEUnitAction::kAttack, direction);
    }
}

void SUnit::doDeadAction(int8_t direction) {
    if (ScriptAPI* api = getApi()) {
        api->unitAction(this, SEUnitAction::kDeath, direction);
    }
}

void SUnit::unitRemove() {
    if (ScriptAPI* api = getApi()) {
        // The direction parameter is only filled here; the caller of a removal has none to give.
        api->unitAction(this, SEUnitAction::kRemove, 0);
    }
}

void SUnit::setVisible(bool visible, float time) {
    if (ScriptAPI* api = getApi()) {
        api->unitVisible(this, visible, time);
    }
}

void SUnit::doFastSkill2(ScriptSkillInterface* skill, ScriptUnitInterface* target) {
    if (ScriptAPI* api = getApi()) {
        // Unlike addFastSkill, this passes a failed cast on, so the API can receive null for the
        // target, the skill or both.
        api->unitPlaySkill(this, dynamic_cast<SUnit*>(target), dynamic_cast<SSkill*>(skill));
    }
}

void SUnit::addFastSkill(ScriptSkillInterface* skill, int8_t slot) {
    auto* story = dynamic_cast<SSkill*>(skill);
    ScriptAPI* api = getApi();
    if (!story || !api) {
        return;
    }
    // The type is written into the skill, not the slot. A skill given to both addFastSkill and
    // addAttackSkill therefore keeps the type of the later call.
    story->setSkillType2(1);
    api->unitAddSkill(this, story, slot);
}

void SUnit::addAttackSkill(ScriptSkillInterface* skill) {
    auto* story = dynamic_cast<SSkill*>(skill);
    ScriptAPI* api = getApi();
    if (!story || !api) {
        return;
    }
    // Only a skill without an id gets the default one; an id that the script has set stays.
    if (story->getId() == 0) {
        story->setId(SSkill::kDefaultAttackId);
    }
    story->setSkillType2(0);
    api->unitAddSkill(this, story, kAttackSlot);
}

void SUnit::addEffect(int res, int sound, bool action) {
    if (ScriptAPI* api = getApi()) {
        api->unitAddEffect(this, res, sound, action);
    }
}

void SUnit::setUnitName(std::string name) {
    if (ScriptAPI* api = getApi()) {
        api->unitSetValue(this, kName, std::move(name));
    }
}

void SUnit::setUnitTypeValue(int kind, std::string value) {
    // The bound is the last ValueKind, so a kind added after it needs this check moved. The check
    // also keeps the value within int8_t for the cast below.
    if (kind < 0 || kind > kKeepLoaded) {
        return;
    }
    if (kind == kName) {
        setUnitName(std::move(value));
    } else {
        // Kind 5 with the text "12" becomes kFacePicture with the number 12, the same as
        // addFacePic(12).
        setValue(static_cast<int8_t>(kind), vl::stringToInt(value));
    }
}

void SUnit::setValue(int8_t kind, int value) {
    if (ScriptAPI* api = getApi()) {
        api->unitSetValue(this, kind, value);
    }
}

void SUnit::changeAvatar(int part, int id, int param, int effect) {
    if (ScriptAPI* api = getApi()) {
        api->unitChangeAvatar(this, part, id, param, effect);
    }
}

int SUnitUser::getPro() {
    // Read from the player's record at each call, not stored in the unit. Without a record the
    // answer is 1, the interface's own default.
    return MainController::userData ? MainController::userData->getPro() : 1;
}

int SUnitUser::getGender() {
    return MainController::userData ? MainController::userData->getGen() : 0;
}

void SUnitMonster::setUnitScale(float scaleX, float scaleY) {
    ScriptAPI* api = getApi();
    // Checked before the event is allocated, so that nothing is created that no API would take.
    if (!api) {
        return;
    }
    auto* event = new SEMonsterScale;
    event->setScaleX(scaleX);
    event->setScaleY(scaleY);
    event->setMonsterData(this);
    api->addStoryEvent(event, false);
}

void SCamera::moveToPoint(float x, float y, float speed) {
    // Cleared so that a unit from an earlier moveToUnit or followUnit does not remain as the
    // target beside the new point.
    targetUnit_ = nullptr;
    targetX_ = x;
    targetY_ = y;
    moveSpeed_ = speed;
    if (ScriptAPI* api = getApi()) {
        api->cameraMoveToPoint(this);
    }
}

void SCamera::moveToUnit(ScriptUnitInterface* unit, float speed) {
    // The point of an earlier moveToPoint stays in the fields; only the unit and the speed change.
    // A null or foreign unit leaves a null target, and the API is still called.
    targetUnit_ = dynamic_cast<SUnit*>(unit);
    moveSpeed_ = speed;
    if (ScriptAPI* api = getApi()) {
        api->cameraMoveToUnit(this);
    }
}

void SCamera::followUnit(ScriptUnitInterface* unit, float speed) {
    targetUnit_ = dynamic_cast<SUnit*>(unit);
    moveSpeed_ = speed;
    if (ScriptAPI* api = getApi()) {
        api->cameraFollowUnit(this);
    }
}

void SCamera::restoreCamera() {
    if (ScriptAPI* api = getApi()) {
        api->cameraRestore();
    }
}

void STriggerZone::addZone(int x, int y, int w, int h) {
    // Rectangles add up in call order and are neither merged nor checked for overlap. addZone(48,
    // 13, 3, 3) stores the origin (48, 13) with the size 3 by 3.
    zones_.push_back({engine::Point(x, y), engine::Size(w, h)});
}

void STriggerZone::start() {
    if (ScriptAPI* api = getApi()) {
        api->startTriggerZone(this);
    }
}

}  // namespace velora
