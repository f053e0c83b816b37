/*
 * Defines the objects that a story script holds: maps, units, the camera and trigger zones. Each
 * joins a script interface, which the script calls, with ScriptData, which ties it to the API that
 * owns it. Calls that act on the story go through that API, while the plain accessors only read
 * and write the object's own fields. The interfaces have protected destructors, so an object
 * cannot be deleted through an interface pointer, only through its ScriptData side or its own
 * class. The two bases lie at different addresses, so going from one to the other takes a real
 * cast.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/story/script/ScriptData.h"
#include "Classes/story/script/ScriptInterfaces.h"
#include "platform/engine/base/Geometry.h"

namespace velora {

/// A map of a story: the one to go to, or the one that the story started on.
class SMap : public ScriptMapInterface, public ScriptData {
public:
    // By the time the type is set, the base constructor has already handed the object to the API.
    // Every concrete class here follows this order.
    explicit SMap(ScriptAPI* api) : ScriptData(api) { setDataType(kScriptMap); }

    // Passes this object itself, whereas setTerrianBlock and addPortalEffect pass only their
    // arguments and do not tell the API which map they were called on.
    void changeMap() override;
    void setTerrianBlock(int x, int y, int w, int h) override;
    void addPortalEffect(int x, int y, std::string name, std::string info, int infoColour) override;

    // These accessors touch only the object; a setter sends nothing to the API.
    virtual int getMapResouceId() const { return mapResouceId_; }
    virtual void setMapResouceId(int id) { mapResouceId_ = id; }
    virtual int getMapSound() const { return mapSound_; }
    virtual void setMapSound(int sound) { mapSound_ = sound; }
    virtual const std::string& getMapName() const { return mapName_; }
    virtual void setMapName(std::string name) { mapName_ = std::move(name); }
    virtual int getBornX() const { return bornX_; }
    virtual void setBornX(int x) { bornX_ = x; }
    virtual int getBornY() const { return bornY_; }
    virtual void setBornY(int y) { bornY_ = y; }
    virtual int getBornDir() const { return bornDir_; }
    virtual void setBornDir(int direction) { bornDir_ = direction; }

private:
    int mapResouceId_ = 0;
    int mapSound_ = 0;
    std::string mapName_;
    int bornX_ = 0;
    int bornY_ = 0;
    int bornDir_ = 0;
};

/// A unit of a story. Its id is that of the world unit it stands for, written when that unit is made; its temp id is
/// its place among the API's objects, from which that id is made.
class SUnit : public ScriptUnitInterface, public ScriptData {
public:
    /// What `unitSetValue` sets.
    enum ValueKind : int8_t {
        // Scripts pass these numbers to setUnitTypeValue, so renumbering them would change what
        // existing scripts do.
        kHp = 0,
        kMaxHp = 1,
        kMp = 2,
        kMaxMp = 3,
        kDirection = 4,
        kFacePicture = 5,
        kAICamp = 6,
        kAIId = 7,
        // The one kind whose value is text. setValue takes an int, so setUnitTypeValue sends this
        // kind to setUnitName instead.
        kName = 8,
        // This kind and those after it have no setter of their own in SUnit; a script reaches them
        // through setUnitTypeValue.
        kMoveSpeed = 9,
        kLockedDirection = 10,
        kAttackRange = 11,
        // Must stay the highest value, because setUnitTypeValue uses it as its upper bound: 12 is
        // accepted, 13 is ignored.
        kKeepLoaded = 12,
    };
    /// The parts of the look that `unitChangeAvatar` changes.
    enum AvatarPart : int {
        // The values jump from 1 to 13, so they do not serve as indexes into a table of the eight
        // parts.
        kWeapon = 1,
        kHair = 13,
        kFace = 14,
        kClothes = 15,
        kPants = 16,
        kBack = 17,
        kHead = 18,
        kHorse = 19,
    };
    /// The shortcut slot of the normal attack.
    static constexpr int8_t kAttackSlot = 23;

    // Sets no type, which leaves it at 0, a value that no ScriptDataType has. Each derived class
    // must therefore set its own.
    explicit SUnit(ScriptAPI* api) : ScriptData(api) {}

    void moveTo(int x, int y, int8_t direction) override;
    void jumpTo(int x, int y, int8_t direction) override;
    void doAttackAction(int8_t direction) override;
    void doDeadAction(int8_t direction) override;
    void setVisible(bool visible, float time) override;
    // Does nothing for a story's unit; doFastSkill2, which also names a target, is the call that
    // reaches the API.
    void doFastSkill(ScriptSkillInterface*) override {}
    void doFastSkill2(ScriptSkillInterface* skill, ScriptUnitInterface* target) override;
    void addFastSkill(ScriptSkillInterface* skill, int8_t slot) override;
    void addAttackSkill(ScriptSkillInterface* skill) override;
    // The number setters share setValue, which needs an API: without one the value is dropped, not
    // kept for later. The unit has no field for it, so it cannot be read back here either.
    void setHp(int value) override { setValue(kHp, value); }
    void setMaxHp(int value) override { setValue(kMaxHp, value); }
    void setMp(int value) override { setValue(kMp, value); }
    void setMaxMp(int value) override { setValue(kMaxMp, value); }
    void setDirectory(int8_t direction) override { setValue(kDirection, direction); }
    void addFacePic(int picture) override { setValue(kFacePicture, picture); }
    void addEffect(int res, int sound, bool action) override;
    // The parts of the look go through changeAvatar, which takes the same four values for each. A
    // part without a parameter or an effect sends 0 for them.
    void changeClothes(int id) override { changeAvatar(kClothes, id, 0, 0); }
    void changePants(int id) override { changeAvatar(kPants, id, 0, 0); }
    void changeHair(int id) override { changeAvatar(kHair, id, 0, 0); }
    void changeHead(int id) override { changeAvatar(kHead, id, 0, 0); }
    void changeFace(int id) override { changeAvatar(kFace, id, 0, 0); }
    void changeBack(int id) override { changeAvatar(kBack, id, 0, 0); }
    void changeHorse(int id, int param) override { changeAvatar(kHorse, id, param, 0); }
    // The only avatar call that sets the effect. changeHorse(id, param) sends the same as
    // changeHorse2(id, param, 0).
    void changeHorse2(int id, int param, int effect) override { changeAvatar(kHorse, id, param, effect); }
    void changeWeapon(int id, int param) override { changeAvatar(kWeapon, id, param, 0); }
    // The unsigned byte is widened to int on the way, so a camp of 200 arrives as 200 and not as a
    // negative number.
    void setAICamp(uint8_t camp) override { setValue(kAICamp, camp); }
    void setAIId(uint8_t id) override { setValue(kAIId, id); }
    void unitRemove() override;
    void setUnitName(std::string name) override;
    /// Kinds 0 to 12; the text is a number, but for the name.
    void setUnitTypeValue(int kind, std::string value) override;

    virtual uint64_t getUnitId() const { return unitId_; }
    virtual void setUnitId(uint64_t id) { unitId_ = id; }
    virtual int getTempId() const { return tempId_; }
    virtual void setTempId(int id) { tempId_ = id; }

private:
    void setValue(int8_t kind, int value);
    void changeAvatar(int part, int id, int param, int effect);

    // 0 until setUnitId is called, so a unit that has not been given a world unit's id reads as 0.
    uint64_t unitId_ = 0;
    int tempId_ = 0;
};

/// The hero.
class SUnitUser : public SUnit {
public:
    explicit SUnitUser(ScriptAPI* api) : SUnit(api) { setDataType(kScriptUser); }
    // Not stored here: the profession and the gender come from the player's own record, so a
    // change there shows at the next call.
    int getPro() override;
    int getGender() override;
};

/// A player that the story simulates.
class SUnitPlayer : public SUnit {
public:
    explicit SUnitPlayer(ScriptAPI* api) : SUnit(api) { setDataType(kScriptPlayer); }
    int getPro() override { return pro_; }
    /// The dialog's portrait: profession × 100 + sex.
    int getDialogHeadResId() override { return pro_ * 100 + sex_; }

    virtual const std::string& getName() const { return name_; }
    // Only fills the field. setUnitName is the call that goes to the API, and it leaves this name
    // as it was.
    virtual void setName(std::string name) { name_ = std::move(name); }
    virtual void setPro(int pro) { pro_ = pro; }
    virtual int getSex() const { return sex_; }
    virtual void setSex(int sex) { sex_ = sex; }

private:
    std::string name_;
    int pro_ = 1;
    int sex_ = 0;
};

/// A mercenary of the story; its profession is known once it has been made.
class SUnitMercenary : public SUnit {
public:
    explicit SUnitMercenary(ScriptAPI* api) : SUnit(api) { setDataType(kScriptMercenary); }
    // Returns 1 until setPro has been called, just as getProName returns an empty text until
    // setMerProName has. A script that asks too early gets these defaults, not an error.
    int getPro() override { return pro_; }
    std::string getProName() override { return merProName_; }

    virtual int getResourceId() const { return resourceId_; }
    virtual void setResourceId(int id) { resourceId_ = id; }
    virtual void setPro(int pro) { pro_ = pro; }
    virtual const std::string& getMerProName() const { return merProName_; }
    virtual void setMerProName(std::string name) { merProName_ = std::move(name); }

private:
    // Reads -1 until an id is set, so 0 can be told apart from no id at all.
    int resourceId_ = -1;
    int pro_ = 1;
    std::string merProName_;
};

/// A pet of the story.
class SUnitPet : public SUnit {
public:
    // Adds a resource id and nothing else. getPro and getDialogHeadResId stay at the interface's
    // defaults, 1 and 0.
    explicit SUnitPet(ScriptAPI* api) : SUnit(api) { setDataType(kScriptPet); }
    virtual int getResourceId() const { return resourceId_; }
    virtual void setResourceId(int id) { resourceId_ = id; }

private:
    int resourceId_ = -1;
};

/// An NPC of the story.
class SUnitNpc : public SUnit {
public:
    // Differs from a plain SUnit only in its type.
    explicit SUnitNpc(ScriptAPI* api) : SUnit(api) { setDataType(kScriptNpc); }
};

/// A monster of the story, hostile unless made as a friend. Its values are copied when it is born.
class SUnitMonster : public SUnit {
public:
    explicit SUnitMonster(ScriptAPI* api) : SUnit(api) { setDataType(kScriptMonster); }
    /// Scales its sprite; the script does not wait.
    void setUnitScale(float scaleX, float scaleY) override;

    virtual const std::string& getName() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    virtual int8_t getLv() const { return lv_; }
    // The level is a signed byte, so it holds at most 127.
    virtual void setLv(int8_t level) { lv_ = level; }
    virtual uint16_t getResourceId() const { return resourceId_; }
    virtual void setResourceId(uint16_t id) { resourceId_ = id; }
    virtual int16_t getSpeed() const { return speed_; }
    virtual void setSpeed(int16_t speed) { speed_ = speed; }
    virtual int8_t getEliteType() const { return eliteType_; }
    virtual void setEliteType(int8_t type) { eliteType_ = type; }
    virtual int getHpValue() const { return hpValue_; }
    // Writes this object's field only, while setHp and setMaxHp from SUnit send a value to the
    // API. The same split holds for setMpValue and setMp.
    virtual void setHpValue(int hp) { hpValue_ = hp; }
    virtual int getMpValue() const { return mpValue_; }
    virtual void setMpValue(int mp) { mpValue_ = mp; }
    virtual uint16_t getShadow() const { return shadow_; }
    virtual void setShadow(uint16_t shadow) { shadow_ = shadow; }
    virtual int16_t getPatrolRange() const { return patrolRange_; }
    virtual void setPatrolRange(int16_t range) { patrolRange_ = range; }
    virtual int16_t getAggroRange() const { return aggroRange_; }
    virtual void setAggroRange(int16_t range) { aggroRange_ = range; }
    virtual int16_t getAttackRange() const { return attackRange_; }
    // The field's counterpart of the kAttackRange kind: this setter stays in the object, and
    // setUnitTypeValue with kind 11 goes to the API.
    virtual void setAttackRange(int16_t range) { attackRange_ = range; }
    virtual int16_t getAttackTime() const { return attackTime_; }
    virtual void setAttackTime(int16_t time) { attackTime_ = time; }
    virtual int16_t getPower() const { return power_; }
    virtual void setPower(int16_t power) { power_ = power; }
    virtual bool getBoss() const { return boss_; }
    virtual void setBoss(bool boss) { boss_ = boss; }
    virtual int16_t getAttactMin() const { return attactMin_; }
    // The two ends of the range are set apart from each other, so raising the minimum above 100
    // calls for a new maximum as well.
    virtual void setAttactMin(int16_t attack) { attactMin_ = attack; }
    virtual int16_t getAttactMax() const { return attactMax_; }
    virtual void setAttactMax(int16_t attack) { attactMax_ = attack; }
    virtual bool getCanReborn() const { return canReborn_; }
    virtual void setCanReborn(bool can) { canReborn_ = can; }
    virtual bool getEnemyFlag() const { return enemyFlag_; }
    virtual void setEnemyFlag(bool enemy) { enemyFlag_ = enemy; }
    virtual float getMonsterH() const { return monsterH_; }
    virtual void setMonsterH(float height) { monsterH_ = height; }

private:
    std::string name_;
    int8_t lv_ = 1;
    uint16_t resourceId_ = 0;
    int16_t speed_ = 150;
    int8_t eliteType_ = 0;
    // Hit points are an int, but the attack values below are int16_t and end at 32767. Larger
    // numbers fit here and not there.
    int hpValue_ = 1000;
    int mpValue_ = 1;
    uint16_t shadow_ = 2;
    int16_t patrolRange_ = 0;
    int16_t aggroRange_ = 0;
    int16_t attackRange_ = 3;
    int16_t attackTime_ = 2;
    int16_t power_ = 0;
    bool boss_ = false;
    int16_t attactMin_ = 5;
    int16_t attactMax_ = 100;
    bool canReborn_ = false;
    bool enemyFlag_ = true;
    float monsterH_ = 100;
};

/// The camera of a story. The values are kept even without an API.
class SCamera : public ScriptCameraInterface, public ScriptData {
public:
    explicit SCamera(ScriptAPI* api) : ScriptData(api) { setDataType(kScriptCamera); }

    // The three moves store the target and the speed first and then pass the camera itself, so the
    // API finds the values through the getters below.
    void moveToPoint(float x, float y, float speed) override;
    void moveToUnit(ScriptUnitInterface* unit, float speed) override;
    void followUnit(ScriptUnitInterface* unit, float speed) override;
    void restoreCamera() override;

    virtual float getTargetX() const { return targetX_; }
    // Changes the stored value without moving the camera; only the move and follow calls reach the
    // API.
    virtual void setTargetX(float x) { targetX_ = x; }
    virtual float getTargetY() const { return targetY_; }
    virtual void setTargetY(float y) { targetY_ = y; }
    virtual SUnit* getTargetUnit() const { return targetUnit_; }
    virtual void setTargetUnit(SUnit* unit) { targetUnit_ = unit; }
    virtual float getMoveSpeed() const { return moveSpeed_; }
    virtual void setMoveSpeed(float speed) { moveSpeed_ = speed; }

private:
    float targetX_ = 0;
    float targetY_ = 0;
    // Not owned: the unit belongs to its API, like the camera. Null after moveToPoint, and also
    // when the object given was no SUnit.
    SUnit* targetUnit_ = nullptr;
    float moveSpeed_ = 0;
};

/// Rectangles of tiles that the hero is to step into.
class STriggerZone : public ScriptTriggerZoneInterface, public ScriptData {
public:
    explicit STriggerZone(ScriptAPI* api) : ScriptData(api) { setDataType(kScriptTriggerZone); }

    void addZone(int x, int y, int w, int h) override;
    // Hands the API this whole object, with its rectangles and the touch flag, rather than a copy
    // of them.
    void start() override;
    // Only turns the flag on and does not call the API; setCloseTouchMove(false) is the way back.
    void closeTouchMove() override { closeTouchMove_ = true; }

    // A reference to the live list, so a later addZone shows through it and can invalidate
    // iterators or element pointers taken from it.
    virtual const std::vector<engine::Rect>& getTriggerZone() const { return zones_; }
    virtual bool getCloseTouchMove() const { return closeTouchMove_; }
    virtual void setCloseTouchMove(bool close) { closeTouchMove_ = close; }

private:
    std::vector<engine::Rect> zones_;
    bool closeTouchMove_ = false;
};

}  // namespace velora
