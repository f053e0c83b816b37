/*
 * Defines the objects that a mini-world script works with: units, skills, the camera and the map.
 * Each derives from ScriptApiData, which keeps a record of its events, and declares its own event
 * classes, with the arguments of one call stored in one event. The script's thread fills an event
 * in and hands it over; the main thread reads it in runScriptApi, and must cast it to the class
 * that goes with its type. Answers come back through atomic fields in the event, on which the
 * script waits. Skills differ from the rest: their events change nothing when played, and serve as
 * a record to be read once a unit is given the skill.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Classes/story/miniworld/script/ScriptApiData.h"
#include "Classes/story/script/ScriptInterfaces.h"
#include "platform/engine/base/Watchable.h"

namespace velora {

// Named here without its definition, so whatever needs the full class, such as the downcast in
// miniExecutor, has to stay in the source file.
class MiniWorldLuaExecutor;

/// A unit of a mini-world script: the player, a monster or a trap. Its id names the world's unit.
class MiniLuaUnit : public ScriptApiData, public ScriptUnitInterface, public engine::Watchable {
public:
    // The numbers count within this class alone: 0 means kCreateUser here, but kCreate for the
    // camera and kSetSceneMap for the map. That works because update sends an event back to its
    // owner. kJumpTo, kAttack, kVisible, kAddFacePic and kSetName have no case in runScriptApi and
    // take its default branch. A new type that the world should act on needs a case there.
    enum EventType : int32_t {
        kCreateUser = 0,
        kCreateMonster = 1,
        kCreateTrip = 2,
        kMoveTo = 3,
        kJumpTo = 4,
        kAttack = 5,
        kDead = 6,
        kVisible = 7,
        kAddFastSkill = 8,
        kAddAttackSkill = 9,
        kSetHp = 10,
        kSetMaxHp = 11,
        kSetMp = 12,
        kSetMaxMp = 13,
        kSetDirection = 14,
        kSetAICamp = 15,
        kSetAIId = 16,
        kAddFacePic = 17,
        kAddEffect = 18,
        kChangeClothes = 19,
        kChangePants = 20,
        kChangeHair = 21,
        kChangeHead = 22,
        kChangeFace = 23,
        kChangeBack = 24,
        kChangeHorse = 25,
        kChangeWeapon = 26,
        kSetName = 27,
        kUnitRemove = 28,
        kDoFastSkill = 29,
        kSetAim = 30,
        kIsBuffEnded = 31,
    };
    /// The slot of the attack skill.
    static constexpr int8_t kAttackSkillSlot = 23;

    class CreateUserEvent : public Event {
    public:
        CreateUserEvent() : Event(kCreateUser) {}
    };
    // Holds copies of all arguments, since the script's call has long returned when the world
    // reads them.
    class CreateMonsterEvent : public Event {
    public:
        CreateMonsterEvent(int resourceId, int x, int y, int8_t direction, bool canReborn, bool show)
            : Event(kCreateMonster),
              resourceId(resourceId),
              x(x),
              y(y),
              direction(direction),
              canReborn(canReborn),
              show(show) {}
        int resourceId, x, y;
        int8_t direction;
        bool canReborn, show;
    };
    class CreatetSkillTripEvent : public Event {
    public:
        CreatetSkillTripEvent(int lookA, int lookB, int x, int y)
            : Event(kCreateTrip), lookA(lookA), lookB(lookB), x(x), y(y) {}
        int lookA, lookB, x, y;
    };
    // The one unit event that can last over several frames: its state goes from new to started to
    // finished, and it stays in the queue until then.
    class MoveToEvent : public Event {
    public:
        MoveToEvent(int x, int y, int8_t direction) : Event(kMoveTo), x(x), y(y), direction(direction) {}
        int x, y;
        int8_t direction;
    };
    class JumpToEvent : public Event {
    public:
        JumpToEvent(int x, int y, int8_t direction) : Event(kJumpTo), x(x), y(y), direction(direction) {}
        int x, y;
        int8_t direction;
    };
    class AttackEvent : public Event {
    public:
        explicit AttackEvent(int8_t direction) : Event(kAttack), direction(direction) {}
        int8_t direction;
    };
    class DeadEvent : public Event {
    public:
        explicit DeadEvent(int8_t direction) : Event(kDead), direction(direction) {}
        int8_t direction;
    };
    class VisibleEvent : public Event {
    public:
        VisibleEvent(bool visible, float time) : Event(kVisible), visible(visible), time(time) {}
        bool visible;
        float time;
    };
    // Keeps the slot although the skill holds it too: the skill's number is replaced later, while
    // the slot in the event stays as the script gave it.
    class AddFastSkillEvent : public Event {
    public:
        AddFastSkillEvent(ScriptSkillInterface* skill, int8_t slot) : Event(kAddFastSkill), skill(skill), slot(slot) {}
        // Borrowed, not owned: the skill has to live until the event has been played, as
        // withdrawEvents clears out the events that an object owns and not those that point to it.
        ScriptSkillInterface* skill;
        int8_t slot;
    };
    class AddAttackSkillEvent : public Event {
    public:
        explicit AddAttackSkillEvent(ScriptSkillInterface* skill) : Event(kAddAttackSkill), skill(skill) {}
        ScriptSkillInterface* skill;
    };
    /// Hit points, mana, direction and the AI's camp and number, by type.
    class SetVEvent : public Event {
    public:
        // The type comes from the caller, so one class serves all plain values; setHp(50) makes an
        // event of type kSetHp with value 50.
        SetVEvent(int32_t type, int value) : Event(type), value(value) {}
        int value;
    };
    class AddFacePicEvent : public Event {
    public:
        explicit AddFacePicEvent(int picture) : Event(kAddFacePic), picture(picture) {}
        int picture;
    };
    class AddEffectEvent : public Event {
    public:
        AddEffectEvent(int first, int second, bool attack)
            : Event(kAddEffect), first(first), second(second), attack(attack) {}
        int first, second;
        bool attack;
    };
    /// An avatar part, by type.
    class ChangeAttEvent : public Event {
    public:
        ChangeAttEvent(int32_t type, int value) : Event(type), value(value) {}
        int value;
    };
    // Built on ChangeAttEvent, so the id sits in value as for the other avatar parts, and the
    // extra argument is added in second. The type is fixed here and not passed in.
    class ChangeHorseEvent : public ChangeAttEvent {
    public:
        ChangeHorseEvent(int value, int second) : ChangeAttEvent(kChangeHorse, value), second(second) {}
        int second;
    };
    class ChangeWeaponEvent : public ChangeAttEvent {
    public:
        ChangeWeaponEvent(int value, int second) : ChangeAttEvent(kChangeWeapon, value), second(second) {}
        int second;
    };
    class SetNameEvent : public Event {
    public:
        explicit SetNameEvent(std::string name) : Event(kSetName), name(std::move(name)) {}
        std::string name;
    };
    class UnitRemoveEvent : public Event {
    public:
        UnitRemoveEvent() : Event(kUnitRemove) {}
    };
    class DoFastSkilEvent : public Event {
    public:
        explicit DoFastSkilEvent(ScriptSkillInterface* skill) : Event(kDoFastSkill), skill(skill) {}
        ScriptSkillInterface* skill;
    };
    class SetAimEvent : public Event {
    public:
        explicit SetAimEvent(ScriptUnitInterface* target) : Event(kSetAim), target(target) {}
        // Borrowed like the skills above; the target has to outlive the event.
        ScriptUnitInterface* target;
    };
    class IsBuffEndedEvent : public Event {
    public:
        explicit IsBuffEndedEvent(ScriptSkillInterface* skill) : Event(kIsBuffEnded), skill(skill) {}
        ScriptSkillInterface* skill;
        // Written on the main thread and read on the script's, hence atomic. It starts as false,
        // which is also the answer if the event is never played.
        std::atomic<bool> result = false;
    };

    /// The player.
    explicit MiniLuaUnit(MiniWorldLuaExecutor* executor);
    /// A monster.
    MiniLuaUnit(MiniWorldLuaExecutor* executor, int resourceId, int x, int y, int8_t direction, bool canReborn,
                bool show);
    /// A trap.
    MiniLuaUnit(MiniWorldLuaExecutor* executor, int lookA, int lookB, int x, int y);

    // Runs on the main thread, while the methods below are called by the script on its worker
    // thread.
    void runScriptApi(Event* event) override;

    void moveTo(int x, int y, int8_t direction) override;
    void jumpTo(int x, int y, int8_t direction) override;
    void doAttackAction(int8_t direction) override;
    void doDeadAction(int8_t direction) override;
    void setVisible(bool visible, float time) override;
    void doFastSkill(ScriptSkillInterface* skill) override;
    void addFastSkill(ScriptSkillInterface* skill, int8_t slot) override;
    void addAttackSkill(ScriptSkillInterface* skill) override;
    // The setters from here on differ in the type that they pass on; setValue builds the event.
    void setHp(int value) override { setValue(kSetHp, value); }
    void setMaxHp(int value) override { setValue(kSetMaxHp, value); }
    void setMp(int value) override { setValue(kSetMp, value); }
    void setMaxMp(int value) override { setValue(kSetMaxMp, value); }
    // Goes through uint8_t, so a negative direction reaches the world as its unsigned byte: -1
    // becomes 255.
    void setDirectory(int8_t direction) override { setValue(kSetDirection, static_cast<uint8_t>(direction)); }
    void addFacePic(int picture) override;
    void addEffect(int first, int second, bool attack) override;
    // The plain avatar parts go through change, which builds a ChangeAttEvent. Horse and weapon
    // take a second argument and so have event classes of their own.
    void changeClothes(int id) override { change(kChangeClothes, id); }
    void changePants(int id) override { change(kChangePants, id); }
    void changeHair(int id) override { change(kChangeHair, id); }
    void changeHead(int id) override { change(kChangeHead, id); }
    void changeFace(int id) override { change(kChangeFace, id); }
    void changeBack(int id) override { change(kChangeBack, id); }
    void changeHorse(int id, int param) override;
    void changeWeapon(int id, int param) override;
    void setAICamp(uint8_t camp) override { setValue(kSetAICamp, camp); }
    void setAIId(uint8_t id) override { setValue(kSetAIId, id); }
    void unitRemove() override;
    void setUnitName(std::string name) override;
    /// Asks the world at once, from the script's thread: the player's profession, else 1.
    int getPro() override;
    void setAim(ScriptUnitInterface* target) override;
    /// Waits for the world's answer; false for a unit that the world does not have.
    bool isBuffEnded(ScriptSkillInterface* skill) override;
    void setUnitTypeValue(int, std::string) override {}

    // Can be read from either thread without a lock, as the id does not change after construction.
    uint64_t getUnitId() const { return unitId_; }
    static uint64_t generateId(int16_t type);

    /// How many unit objects the run has made; the game never resets it, so ids stay unique over all scripts. Held by
    /// the run, and first asked for on the main thread, as a mini world's script starts.
    static std::atomic<int32_t>& s_idIndex();

private:
    // The type must be one of kSetHp to kSetAIId, since runScriptApi sends just these to
    // setUnitValue.
    void setValue(int32_t type, int value);
    // The type must be one of the avatar types, and the event class differs from that of setValue,
    // so the two helpers cannot stand in for each other.
    void change(int32_t type, int value);
    // Null if the unit was made without an executor; getPro tests for that.
    MiniWorldLuaExecutor* miniExecutor() const;

    // Set before the creating event is handed over, and left alone from then on.
    uint64_t unitId_;
};

/// A skill of a mini-world script. Its setters only record: the record is replayed when a unit is given the skill.
class MiniLuaSkill : public ScriptApiData, public ScriptSkillInterface, public engine::Watchable {
public:
    // The type also tells a reader which event class and which field to use: kCD and kChannelTime
    // are floats, kAvailable, kIsActive and kCanUse are bools, and the other types recorded as
    // SetVEvent are ints.
    enum EventType : int32_t {
        kCD = 1,
        kAvailable = 2,
        kIsActive = 3,
        kTargetType = 4,
        kTargetRange = 5,
        kEffectType = 6,
        kNeedMP = 7,
        kNeedHP = 8,
        kNeedItemNum = 9,
        kCanUse = 10,
        kShowLv = 11,
        kShowName = 12,
        kShowIcon = 13,
        kChargeTime = 14,
        kChannelTime = 15,
        kFinishAction = 16,
        kChargeEffect = 17,
        kChannelEffect = 18,
        kFireEffect = 19,
        kFlyEffect = 20,
        kExecutorEffect = 21,
        kFinishEffect = 22,
        kRange = 23,
        kDamage = 24,
        kEffectTime = 25,
        kCure = 26,
    };

    /// One value: an int, a float or a bool, as the type says.
    class SetVEvent : public Event {
    public:
        // The argument's C++ type picks the constructor and so the field that is filled; the other
        // two stay zero. setCD(1.5f) sets floatValue to 1.5 and leaves intValue at 0, so reading
        // the wrong field gives 0 and no error.
        SetVEvent(int32_t type, int value) : Event(type), intValue(value) {}
        SetVEvent(int32_t type, float value) : Event(type), floatValue(value) {}
        SetVEvent(int32_t type, bool value) : Event(type), boolValue(value) {}
        int intValue = 0;
        float floatValue = 0;
        bool boolValue = false;
    };
    class SetShowNameEvent : public Event {
    public:
        explicit SetShowNameEvent(std::string name) : Event(kShowName), name(std::move(name)) {}
        std::string name;
    };
    // Shared by the six effect setters, from charge to finish, and told apart by type.
    class EffectEvent : public Event {
    public:
        EffectEvent(int32_t type, uint16_t res, uint16_t sound) : Event(type), res(res), sound(sound) {}
        uint16_t res;
        uint16_t sound;
    };
    class SetRangeEvent : public Event {
    public:
        SetRangeEvent(int width, int height, int offset)
            : Event(kRange), width(width), height(height), offset(offset) {}
        int width, height, offset;
    };
    // Shared by damage and cure, told apart by type; the numbers are unsigned for both.
    class SetRateEvent : public Event {
    public:
        SetRateEvent(int32_t type, uint32_t min, uint32_t max, uint32_t crit)
            : Event(type), min(min), max(max), crit(crit) {}
        uint32_t min, max, crit;
    };
    class SetEffectTimeEvent : public Event {
    public:
        SetEffectTimeEvent(float maxTime, float onceTime) : Event(kEffectTime), maxTime(maxTime), onceTime(onceTime) {}
        float maxTime, onceTime;
    };

    // Hands over no creating event: the world learns of a skill when a unit passes it on.
    explicit MiniLuaSkill(MiniWorldLuaExecutor* executor);

    // The setters' events do pass through the queue, and are ended here so that they leave it.
    // They live on in the skill's record, where getSkillEvent finds them.
    void runScriptApi(Event* event) override { event->finishCallBack(); }

    // Values should be set before the skill is given to a unit. The record is read when that event
    // is played, and a value set afterwards may come too late.
    void setCD(float seconds) override { record<SetVEvent>(kCD, seconds); }
    void setAvailable(bool available) override { record<SetVEvent>(kAvailable, available); }
    void setIsActive(bool active) override { record<SetVEvent>(kIsActive, active); }
    // The widening to int states outright which SetVEvent constructor is meant.
    void setTargetType(uint8_t type) override { record<SetVEvent>(kTargetType, int{type}); }
    void setTargetRange(uint8_t range) override { record<SetVEvent>(kTargetRange, int{range}); }
    void setEffectType(uint8_t type) override { record<SetVEvent>(kEffectType, int{type}); }
    // The cast is needed to compile: a uint32_t converts equally well to int, float and bool, so
    // the constructor would be ambiguous. The bits are kept, so 4294967295 is stored as -1, and a
    // reader gets the amount back by casting to uint32_t.
    void setNeedMP(uint32_t mp) override { record<SetVEvent>(kNeedMP, static_cast<int>(mp)); }
    void setNeedHP(uint32_t hp) override { record<SetVEvent>(kNeedHP, static_cast<int>(hp)); }
    void setNeedItemNum(int16_t count) override { record<SetVEvent>(kNeedItemNum, int{count}); }
    void setCanUse(bool can) override { record<SetVEvent>(kCanUse, can); }
    void setShowLv(uint8_t level) override { record<SetVEvent>(kShowLv, int{level}); }
    // SetShowNameEvent sets its own type, so the name is all that is passed. It is moved into the
    // event, which then owns the text.
    void setShowName(std::string name) override { record<SetShowNameEvent>(std::move(name)); }
    void setShowIcon(uint16_t icon) override { record<SetVEvent>(kShowIcon, int{icon}); }
    void setChargeTime(uint16_t time) override { record<SetVEvent>(kChargeTime, int{time}); }
    void setChannelTime(float time) override { record<SetVEvent>(kChannelTime, time); }
    void setFinishAction(uint8_t action) override { record<SetVEvent>(kFinishAction, int{action}); }
    void setChargeEffect(uint16_t res, uint16_t sound) override { record<EffectEvent>(kChargeEffect, res, sound); }
    void setChannelEffect(uint16_t res, uint16_t sound) override { record<EffectEvent>(kChannelEffect, res, sound); }
    void setFireEffect(uint16_t res, uint16_t sound) override { record<EffectEvent>(kFireEffect, res, sound); }
    void setFlyEffect(uint16_t res, uint16_t sound) override { record<EffectEvent>(kFlyEffect, res, sound); }
    void setExecutorEffect(uint16_t res, uint16_t sound) override { record<EffectEvent>(kExecutorEffect, res, sound); }
    void setFinishEffect(uint16_t res, uint16_t sound) override { record<EffectEvent>(kFinishEffect, res, sound); }
    void setRange(int width, int height, int8_t offset) override { record<SetRangeEvent>(width, height, offset); }
    // The script passes signed limits, but the event stores unsigned ones: 10 and 20 stay as they
    // are, while -1 would become 4294967295.
    void setDamage(int min, int max, uint32_t crit) override {
        record<SetRateEvent>(kDamage, static_cast<uint32_t>(min), static_cast<uint32_t>(max), crit);
    }
    void setEffectTime(float maxTime, float onceTime) override { record<SetEffectTimeEvent>(maxTime, onceTime); }
    void setCure(uint32_t min, uint32_t max, uint32_t crit) override { record<SetRateEvent>(kCure, min, max, crit); }

    // Reads 0 until a unit is given the skill.
    int getSkillId() const { return skillId_; }
    /// The slot that a unit gives it, and then the number that the local skill server gives it.
    void setSkillId(int skillId) { skillId_ = skillId; }
    /// The first event of that type, or null.
    const Event* getSkillEvent(int type) const;

private:
    // Kind is named by the caller and Args are deduced. The arguments reach the event's
    // constructor with their exact types, which is why the setters cast before calling.
    template <class Kind, class... Args>
    void record(Args&&... args) {
        // handOver both keeps the event in the skill's record and queues it, and so may be called
        // from the script's thread while the main thread reads the record.
        handOver(std::make_unique<Kind>(std::forward<Args>(args)...));
    }

    // Atomic because the script's thread stores the slot while the main thread may read the number
    // or replace it.
    std::atomic<int> skillId_ = 0;
};

/// The camera of a mini-world script.
class MiniLuaCamera : public ScriptApiData, public ScriptCameraInterface, public engine::Watchable {
public:
    // Numbered for the camera alone; the values overlap with those of units and maps.
    enum EventType : int32_t { kCreate = 0, kMoveToPoint = 1, kMoveToUnit = 2, kFollowUnit = 3, kRestore = 4 };

    class MoveToPointEvent : public Event {
    public:
        MoveToPointEvent(float x, float y, float speed) : Event(kMoveToPoint), x(x), y(y), speed(speed) {}
        float x, y, speed;
    };
    class CreateCameraEvent : public Event {
    public:
        CreateCameraEvent() : Event(kCreate) {}
    };
    class MoveToUnitEvent : public Event {
    public:
        MoveToUnitEvent(ScriptUnitInterface* unit, float speed) : Event(kMoveToUnit), unit(unit), speed(speed) {}
        // Borrowed: the unit has to live until the event has been played.
        ScriptUnitInterface* unit;
        float speed;
    };
    class FollowUnitEvent : public Event {
    public:
        FollowUnitEvent(ScriptUnitInterface* unit, float speed) : Event(kFollowUnit), unit(unit), speed(speed) {}
        ScriptUnitInterface* unit;
        float speed;
    };
    class RestoreEvent : public Event {
    public:
        RestoreEvent() : Event(kRestore) {}
    };

    // Hands over a CreateCameraEvent, for which runScriptApi has no case; it is recorded and
    // ended.
    explicit MiniLuaCamera(MiniWorldLuaExecutor* executor);

    // Main thread only, from update. It ends the event in the same pass, so waiting for the queue
    // does not mean waiting for the camera to arrive.
    void runScriptApi(Event* event) override;

    void moveToPoint(float x, float y, float speed) override;
    void moveToUnit(ScriptUnitInterface* unit, float speed) override;
    void followUnit(ScriptUnitInterface* unit, float speed) override;
    void restoreCamera() override;

private:
    MiniWorldLuaExecutor* miniExecutor() const;
};

/// The map of a mini-world script: the scene that it loads, and how it shows.
class MiniLuaMap : public ScriptApiData, public ScriptMapInterface, public engine::Watchable {
public:
    // Numbered for the map alone. kSetSceneMap and kChangeMap work as a pair: the first names the
    // scene and the birth point, the second makes the world change to it.
    enum EventType : int32_t {
        kSetSceneMap = 0,
        kChangeMap = 1,
        kTerrianBlock = 2,
        kAddPortalEffect = 3,
        kSetVisible = 4,
        kSetScale = 5,
    };

    class MapEventSetSceneMap : public Event {
    public:
        MapEventSetSceneMap(int sceneId, int bornX, int bornY)
            : Event(kSetSceneMap), sceneId(sceneId), bornX(bornX), bornY(bornY) {}
        int sceneId, bornX, bornY;
    };
    // Carries a flag beside the event's state, because the event leaves the queue when the world's
    // method returns, and that may be before the map is loaded. The map's record keeps the event,
    // so the flag outlives the queue entry and the waiting script can go on reading it.
    class MapEventChangeMap : public Event {
    public:
        MapEventChangeMap() : Event(kChangeMap) {}
        /// Set by the world once the map is loaded; the script's thread waits for it.
        std::atomic<bool> done = false;
    };
    class MapEventTerrianBlock : public Event {
    public:
        MapEventTerrianBlock(int x, int y, int w, int h) : Event(kTerrianBlock), x(x), y(y), w(w), h(h) {}
        int x, y, w, h;
    };
    class MapEventAddPortalEffect : public Event {
    public:
        MapEventAddPortalEffect(int x, int y, int value, std::string first, std::string second)
            : Event(kAddPortalEffect), x(x), y(y), value(value), first(std::move(first)), second(std::move(second)) {}
        int x, y, value;
        std::string first, second;
    };
    class MapEventSetVisible : public Event {
    public:
        explicit MapEventSetVisible(bool visible) : Event(kSetVisible), visible(visible) {}
        bool visible;
    };
    class MapEventSetScale : public Event {
    public:
        explicit MapEventSetScale(float scale) : Event(kSetScale), scale(scale) {}
        float scale;
    };

    // Passes the scene and the birth point on without loading anything or waiting; the load is
    // asked for by changeMap.
    MiniLuaMap(MiniWorldLuaExecutor* executor, int sceneId, int bornX, int bornY);

    // Ends whatever event it is given in the pass that plays it, kChangeMap included.
    void runScriptApi(Event* event) override;

    /// Waits until the world has loaded the map.
    void changeMap() override;
    void setTerrianBlock(int x, int y, int w, int h) override;
    void addPortalEffect(int x, int y, std::string first, std::string second, int value) override;
    void setVisible(bool visible) override;
    void setScale(float scale) override;

private:
    // The constructor takes a MiniWorldLuaExecutor, so the downcast holds. runScriptApi uses the
    // result untested, as its events come from that executor's queue.
    MiniWorldLuaExecutor* miniExecutor() const;
};

}  // namespace velora
