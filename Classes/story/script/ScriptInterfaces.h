#pragma once

#include <cstdint>
#include <string>

namespace velora {

class ScriptSkillInterface;

// What a script can do with the objects it is given. The story's objects and the mini world's implement the same
// interfaces, so one vocabulary serves both. A default body is what a kind that has no such thing does.

/// A unit of the script: the hero, a monster, another player, a mercenary or a pet.
class ScriptUnitInterface {
public:
    /// Tile coordinates; directions are 0 up, 1 left, 2 down, 3 right.
    virtual void moveTo(int x, int y, int8_t direction) = 0;
    virtual void jumpTo(int x, int y, int8_t direction) = 0;
    virtual void doAttackAction(int8_t direction) = 0;
    virtual void doDeadAction(int8_t direction) = 0;
    /// Script calls: the script must yield itself to wait for the fade.
    virtual void setVisible(bool visible, float time) = 0;
    virtual void doFastSkill(ScriptSkillInterface* skill) = 0;
    virtual void doFastSkill2(ScriptSkillInterface*, ScriptUnitInterface*) {}
    virtual void addFastSkill(ScriptSkillInterface* skill, int8_t slot) = 0;
    virtual void addAttackSkill(ScriptSkillInterface* skill) = 0;
    virtual void setHp(int value) = 0;
    virtual void setMaxHp(int value) = 0;
    virtual void setMp(int value) = 0;
    virtual void setMaxMp(int value) = 0;
    virtual void setDirectory(int8_t direction) = 0;
    virtual void addFacePic(int picture) = 0;
    /// Another script call that the script must wait for itself.
    virtual void addEffect(int res, int sound, bool action) = 0;
    virtual bool isBuffEnded(ScriptSkillInterface*) { return true; }
    virtual void changeClothes(int id) = 0;
    virtual void changePants(int id) = 0;
    virtual void changeHair(int id) = 0;
    virtual void changeHead(int id) = 0;
    virtual void changeFace(int id) = 0;
    virtual void changeBack(int id) = 0;
    virtual void changeHorse(int id, int param) = 0;
    virtual void changeHorse2(int, int, int) {}
    virtual void changeWeapon(int id, int param) = 0;
    virtual void setAICamp(uint8_t camp) = 0;
    virtual void setAIId(uint8_t id) = 0;
    virtual void unitRemove() = 0;
    virtual void setUnitName(std::string name) = 0;
    virtual void setUnitTypeValue(int kind, std::string value) = 0;
    virtual void setAim(ScriptUnitInterface*) {}
    virtual void setUnitScale(float, float) {}
    virtual int getDialogHeadResId() { return 0; }
    virtual int getPro() { return 1; }
    virtual int getGender() { return 0; }
    virtual std::string getProName() { return {}; }

protected:
    ~ScriptUnitInterface() = default;
};

/// A skill that a script builds and gives to units.
class ScriptSkillInterface {
public:
    virtual void setCD(float seconds) = 0;
    virtual void setAvailable(bool available) = 0;
    virtual void setIsActive(bool active) = 0;
    virtual void setTargetType(uint8_t type) = 0;
    virtual void setTargetRange(uint8_t range) = 0;
    virtual void setEffectType(uint8_t type) = 0;
    virtual void setNeedMP(uint32_t mp) = 0;
    virtual void setNeedHP(uint32_t hp) = 0;
    virtual void setNeedItemNum(int16_t count) = 0;
    virtual void setCanUse(bool can) = 0;
    virtual void setShowLv(uint8_t level) = 0;
    virtual void setShowName(std::string name) = 0;
    virtual void setShowIcon(uint16_t icon) = 0;
    virtual void setChargeTime(uint16_t time) = 0;
    virtual void setChannelTime(float time) = 0;
    virtual void setFinishAction(uint8_t action) = 0;
    virtual void setChargeEffect(uint16_t res, uint16_t sound) = 0;
    virtual void setChannelEffect(uint16_t res, uint16_t sound) = 0;
    virtual void setFireEffect(uint16_t res, uint16_t sound) = 0;
    virtual void setFireEffect2(uint16_t, uint16_t, std::string) {}
    virtual void setFlyEffect(uint16_t res, uint16_t sound) = 0;
    virtual void setExecutorEffect(uint16_t res, uint16_t sound) = 0;
    virtual void setFinishEffect(uint16_t res, uint16_t sound) = 0;
    virtual void setRange(int width, int height, int8_t offset) = 0;
    virtual void setDamage(int min, int max, uint32_t crit) = 0;
    virtual void setEffectTime(float maxTime, float onceTime) = 0;
    virtual void setCure(uint32_t min, uint32_t max, uint32_t crit) = 0;
    virtual void setSkillId(uint32_t) {}
    virtual void setRunesSkillId(int) {}
    virtual void setRunesSkill(ScriptSkillInterface*) {}
    virtual void setPlaySkillAction(int) {}

protected:
    ~ScriptSkillInterface() = default;
};

/// A map of the script.
class ScriptMapInterface {
public:
    /// Waits; the script must yield itself.
    virtual void changeMap() = 0;
    virtual void setTerrianBlock(int x, int y, int w, int h) = 0;
    virtual void addPortalEffect(int x, int y, std::string name, std::string info, int infoColour) = 0;
    virtual void setVisible(bool) {}
    virtual void setScale(float) {}

protected:
    ~ScriptMapInterface() = default;
};

/// The camera; speeds are pixels a frame.
class ScriptCameraInterface {
public:
    virtual void moveToPoint(float x, float y, float speed) = 0;
    virtual void moveToUnit(ScriptUnitInterface* unit, float speed) = 0;
    virtual void followUnit(ScriptUnitInterface* unit, float speed) = 0;
    /// Waits; the script must yield itself.
    virtual void restoreCamera() = 0;

protected:
    ~ScriptCameraInterface() = default;
};

/// Rectangles of tiles that the hero is to step into.
class ScriptTriggerZoneInterface {
public:
    virtual void addZone(int x, int y, int w, int h) = 0;
    /// Waits; the script must yield itself.
    virtual void start() = 0;
    virtual void closeTouchMove() {}

protected:
    ~ScriptTriggerZoneInterface() = default;
};

}  // namespace velora
