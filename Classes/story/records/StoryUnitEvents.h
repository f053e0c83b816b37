/*
 * Defines the story events that move, create or change units and alter the map around them. Each
 * class is a small record on top of `StoryEvent`: its constructor passes on the event type,
 * setters or a static factory fill in the data, and `doAction` leads to a listener method, while
 * the getters give the data back. `SEMoveTo` alone takes its type from the caller, since it covers
 * two events. Units, maps and skills are held as raw pointers that no code here deletes, so they
 * must stay alive for as long as the event may be read.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Classes/story/records/StoryEvent.h"

namespace velora {

// Forward declarations are enough because the events just store and return pointers to these
// classes. Code that calls a method through such a pointer needs the full definition.
class SMap;
class SSkill;
class SUnit;
class SUnitMercenary;
class SUnitMonster;
class SUnitPet;
class SUnitPlayer;

/// A walk (27) or a jump (28) of a unit to a tile.
class SEMoveTo : public StoryEvent {
public:
    // Accepts every story type, but `doAction` reacts to `kStoryMoveTo` and `kStoryJumpTo` alone.
    // `explicit` keeps a bare type from turning into an event by implicit conversion.
    explicit SEMoveTo(StoryEventType type) : StoryEvent(type) {}
    void doAction() override;
    virtual uint64_t getTargetUnitId() const { return targetUnitId_; }
    virtual void setTargetUnitId(uint64_t id) { targetUnitId_ = id; }
    virtual int getTargetX() const { return targetX_; }
    virtual void setTargetX(int x) { targetX_ = x; }
    virtual int getTargetY() const { return targetY_; }
    virtual void setTargetY(int y) { targetY_ = y; }
    virtual int8_t getDirection() const { return direction_; }
    virtual void setDirection(int8_t direction) { direction_ = direction; }

private:
    // The unit is named by id, not by pointer as in `SEUnitAction`, so the event holds nothing
    // that dangles when the unit goes away. Finding the unit is left to whoever handles the event.
    uint64_t targetUnitId_ = 0;
    int targetX_ = 0;
    int targetY_ = 0;
    // An unset direction reads the same as a chosen 0; there is no keep value here as there is in
    // `SEUnitAction`.
    int8_t direction_ = 0;
};

/// Goes to the map.
class SEChangeMap : public StoryEvent {
public:
    // Does in one call what the constructor followed by `setSMap` does.
    static SEChangeMap* changeMap(SMap* map);

    SEChangeMap() : StoryEvent(kStoryChangeMap) {}
    void doAction() override;
    virtual SMap* getSMap() const { return map_; }
    virtual void setSMap(SMap* map) { map_ = map; }

private:
    // Stays null until `changeMap` or `setSMap` fills it, so a default-built event reports no map.
    SMap* map_ = nullptr;
};

/// The map that the story started on, to which `loadMap` returns.
class SERealMap : public StoryEvent {
public:
    static SERealMap* realMap(SMap* map);

    // Filed under `kStorySaveMap`, so code that sorts events by type meets this class as the save
    // event, not under its class name.
    SERealMap() : StoryEvent(kStorySaveMap) {}
    void doAction() override;
    virtual SMap* getSMap() const { return map_; }
    virtual void setSMap(SMap* map) { map_ = map; }

private:
    // Holds the same data as `SEChangeMap`; the class and its event type alone decide whether the
    // map is entered or remembered.
    SMap* map_ = nullptr;
};

/// Changes the map under the hero without the loading scene. The hero keeps, from the born point, the offset that it
/// had from the camera point on the old map.
class SEChangeMapNoLoading : public StoryEvent {
public:
    SEChangeMapNoLoading() : StoryEvent(kStoryChangeMapNoLoading) {}
    void doAction() override;
    // Returns a reference to the stored string, which is valid only while the event lives and
    // changes with the next `setSceneId`. Copy the string to keep it longer. The other string
    // getters in these events behave alike.
    virtual const std::string& getSceneId() const { return sceneId_; }
    // Takes the string by value and moves it in, so a caller that passes a temporary or a moved
    // string pays for no second copy of the text. The other string setters here work the same way.
    virtual void setSceneId(std::string id) { sceneId_ = std::move(id); }
    virtual const std::string& getMapId() const { return mapId_; }
    virtual void setMapId(std::string id) { mapId_ = std::move(id); }
    virtual int getCameraX() const { return cameraX_; }
    virtual void setCameraX(int x) { cameraX_ = x; }
    virtual int getCameraY() const { return cameraY_; }
    virtual void setCameraY(int y) { cameraY_ = y; }
    virtual int getBornX() const { return bornX_; }
    virtual void setBornX(int x) { bornX_ = x; }
    virtual int getBornY() const { return bornY_; }
    virtual void setBornY(int y) { bornY_ = y; }
    virtual const std::string& getMusicBG() const { return musicBG_; }
    virtual void setMusicBG(std::string music) { musicBG_ = std::move(music); }
    virtual const std::string& getEffectId() const { return effectId_; }
    virtual void setEffectId(std::string id) { effectId_ = std::move(id); }

private:
    std::string sceneId_;
    std::string mapId_;
    // The camera point belongs to the old map and the born point to the new one, so the two pairs
    // are not interchangeable. The event only stores them; the hero's offset is worked out by
    // whoever handles it.
    int cameraX_ = 0;
    int cameraY_ = 0;
    int bornX_ = 0;
    int bornY_ = 0;
    std::string musicBG_;
    std::string effectId_;
};

/// A monster is born on a tile; without `show`, invisible.
class SEMonsterBorn : public StoryEvent {
public:
    static SEMonsterBorn* monsterBorn(SUnitMonster* monster, int bornX, int bornY, int8_t direction, bool show);

    // Leaves the monster null and has no setters to follow it up; use `monsterBorn` to get an
    // event with data.
    SEMonsterBorn() : StoryEvent(kStoryMonsterBorn) {}
    void doAction() override;
    virtual SUnitMonster* getMonsterData() const { return monster_; }
    virtual int getBornX() const { return bornX_; }
    virtual int getBornY() const { return bornY_; }
    virtual int8_t getDirection() const { return direction_; }
    virtual bool getShow() const { return show_; }

private:
    SUnitMonster* monster_ = nullptr;
    int bornX_ = 0;
    int bornY_ = 0;
    int8_t direction_ = 0;
    // True by default, so invisibility has to be asked for through the factory's `show` argument.
    bool show_ = true;
};

/// Scales a monster's sprite.
class SEMonsterScale : public StoryEvent {
public:
    SEMonsterScale() : StoryEvent(kStoryMonsterScale) {}
    void doAction() override;
    virtual SUnitMonster* getMonsterData() const { return monster_; }
    virtual void setMonsterData(SUnitMonster* monster) { monster_ = monster; }
    // The two axes are independent: `setScaleX(2)` alone gives 2 by 1, which stretches the width
    // and keeps the height. Set both to the same number to keep the proportions.
    virtual float getScaleX() const { return scaleX_; }
    virtual void setScaleX(float scale) { scaleX_ = scale; }
    virtual float getScaleY() const { return scaleY_; }
    virtual void setScaleY(float scale) { scaleY_ = scale; }

private:
    SUnitMonster* monster_ = nullptr;
    // Starts at 1, the neutral factor, so an axis that is never set does not change the size. A
    // start at 0 would flatten the sprite.
    float scaleX_ = 1;
    float scaleY_ = 1;
};

/// A simulated player appears on a tile.
class SEPlayerCreate : public StoryEvent {
public:
    // The profession-like pair `pro` and `sex` travels in the event next to the player pointer, so
    // the two can be read without asking the player object.
    static SEPlayerCreate* playerCreate(SUnitPlayer* player, int pro, int sex, int bornX, int bornY, int8_t direction);

    SEPlayerCreate() : StoryEvent(kStoryPlayerCreate) {}
    void doAction() override;
    virtual SUnitPlayer* getPlayerData() const { return player_; }
    virtual int getPro() const { return pro_; }
    virtual int getSex() const { return sex_; }
    virtual int getBornX() const { return bornX_; }
    virtual int getBornY() const { return bornY_; }
    virtual int8_t getDirection() const { return direction_; }

private:
    SUnitPlayer* player_ = nullptr;
    // The default is 1 here while `sex_` starts at 0; both are replaced whenever `playerCreate`
    // builds the event.
    int pro_ = 1;
    int sex_ = 0;
    int bornX_ = 0;
    int bornY_ = 0;
    int8_t direction_ = 0;
};

/// A mercenary of the story appears on a tile.
class SEMercenaryGet : public StoryEvent {
public:
    // The class says get, while this factory, the event type and the listener method say create;
    // they all belong to the same event.
    static SEMercenaryGet* MercenaryCreate(SUnitMercenary* mercenary, int bornX, int bornY, int8_t direction);

    SEMercenaryGet() : StoryEvent(kStoryMercenaryCreate) {}
    void doAction() override;
    virtual SUnitMercenary* getMercenaryData() const { return mercenary_; }
    virtual int getBornX() const { return bornX_; }
    virtual int getBornY() const { return bornY_; }
    virtual int8_t getDirection() const { return direction_; }

private:
    SUnitMercenary* mercenary_ = nullptr;
    int bornX_ = 0;
    int bornY_ = 0;
    int8_t direction_ = 0;
};

/// A pet appears on a tile, raised by `offsetY` pixels.
class SEPetCreate : public StoryEvent {
public:
    // The last argument is an offset in pixels while `bornX` and `bornY` are tiles, so the values
    // must not be added without converting the tiles first.
    static SEPetCreate* PetCreate(SUnitPet* pet, int bornX, int bornY, int offsetY);

    SEPetCreate() : StoryEvent(kStoryPetCreate) {}
    void doAction() override;
    virtual SUnitPet* getPetData() const { return pet_; }
    virtual int getBornX() const { return bornX_; }
    virtual int getBornY() const { return bornY_; }
    virtual int getOffsetY() const { return offsetY_; }

private:
    SUnitPet* pet_ = nullptr;
    int bornX_ = 0;
    int bornY_ = 0;
    int offsetY_ = 0;
};

/// A unit attacks, dies, shows, hides, leaves or is born.
class SEUnitAction : public StoryEvent {
public:
    // The values are fixed by hand because they pass through `setAction` and `getAction` as plain
    // `int8_t` numbers. Renumbering them would change the meaning of numbers that callers pass
    // directly.
    enum Action : int8_t { kAttack = 0, kDeath = 1, kShow = 2, kHide = 3, kRemove = 4, kBorn = 5 };
    /// A direction that keeps the facing.
    static constexpr int8_t kKeepDirection = 5;

    SEUnitAction() : StoryEvent(kStoryUnitAction) {}
    void doAction() override;
    virtual SUnit* getUnit() const { return unit_; }
    virtual void setUnit(SUnit* unit) { unit_ = unit; }
    virtual int8_t getAction() const { return action_; }
    // Stores the number without a range check, so values outside 0 to 5 come back from `getAction`
    // unchanged.
    virtual void setAction(int8_t action) { action_ = action; }
    virtual int8_t getDirection() const { return direction_; }
    virtual void setDirection(int8_t direction) { direction_ = direction; }
    /// Seconds of the fade of a show or a hide; 0 is at once.
    virtual float getTime() const { return time_; }
    virtual void setTime(float seconds) { time_ = seconds; }

private:
    SUnit* unit_ = nullptr;
    // 0 is `kAttack`, so an event whose action was never set reads as an attack, not as nothing to
    // do.
    int8_t action_ = 0;
    // Starts at the keep value so that a script which names no direction does not turn the unit.
    int8_t direction_ = kKeepDirection;
    float time_ = 0;
};

/// The staged clash of two monsters in slow motion.
class SESlowlyPlayBattle : public StoryEvent {
public:
    SESlowlyPlayBattle() : StoryEvent(kStorySlowlyPlayBattle) {}
    void doAction() override;
    virtual SUnit* getUnitApc() const { return unitApc_; }
    virtual void setUnitApc(SUnit* unit) { unitApc_ = unit; }
    virtual SUnit* getUnitBoss() const { return unitBoss_; }
    virtual void setUnitBoss(SUnit* unit) { unitBoss_ = unit; }

private:
    // Both fighters are held as plain `SUnit`, so the type system does not check that they are
    // monsters or that they differ. Each is null until its setter runs.
    SUnit* unitApc_ = nullptr;
    SUnit* unitBoss_ = nullptr;
};

/// Gives a unit a skill: the hero in a shortcut slot.
class SEAddSkill : public StoryEvent {
public:
    SEAddSkill() : StoryEvent(kStoryUnitSkill) {}
    void doAction() override;
    virtual SSkill* getSSkill() const { return skill_; }
    virtual void setSSkill(SSkill* skill) { skill_ = skill; }
    virtual SUnit* getSUnit() const { return unit_; }
    virtual void setSUnit(SUnit* unit) { unit_ = unit; }
    // The name says type, but the setter's parameter is a slot: for the hero it is the place among
    // the shortcuts.
    virtual int8_t getSkillType() const { return skillType_; }
    virtual void setSkillType(int8_t slot) { skillType_ = slot; }

private:
    SSkill* skill_ = nullptr;
    SUnit* unit_ = nullptr;
    // 0 is also what an event without a call to `setSkillType` reports, so an unset slot cannot be
    // told from slot 0.
    int8_t skillType_ = 0;
};

/// A unit uses a skill on another.
class SEPlaySkill : public StoryEvent {
public:
    SEPlaySkill() : StoryEvent(kStoryUnitPlaySkill) {}
    void doAction() override;
    virtual SSkill* getPlaySkill() const { return skill_; }
    virtual void setPlaySkill(SSkill* skill) { skill_ = skill; }
    virtual SUnit* getSTarget() const { return target_; }
    virtual void setSTarget(SUnit* unit) { target_ = unit; }
    // The caster, despite the name: it is a `SUnit` and need not be a player.
    virtual SUnit* getSPlayer() const { return caster_; }
    virtual void setSPlayer(SUnit* unit) { caster_ = unit; }

private:
    // The skill, the target and the caster are set by three separate calls in no fixed order, and
    // each is null until then. Set all three before the event runs.
    SSkill* skill_ = nullptr;
    SUnit* target_ = nullptr;
    SUnit* caster_ = nullptr;
};

/// Sets one value of a unit; the kinds are those of `SUnit::ValueKind`.
class SESetValue : public StoryEvent {
public:
    SESetValue() : StoryEvent(kStoryUnitSetValue) {}
    void doAction() override;
    virtual SUnit* getSUnit() const { return unit_; }
    virtual void setSUnit(SUnit* unit) { unit_ = unit; }
    virtual int8_t getType() const { return type_; }
    virtual void setType(int8_t type) { type_ = type; }
    // The event carries a number and a text side by side. Setting one does not clear the other,
    // and neither is checked against the kind in `getType`, so a reused event keeps the old value
    // of the one that was not set.
    virtual int getNValue() const { return nValue_; }
    virtual void setNValue(int value) { nValue_ = value; }
    virtual const std::string& getCValue() const { return cValue_; }
    virtual void setCValue(std::string value) { cValue_ = std::move(value); }

private:
    SUnit* unit_ = nullptr;
    int8_t type_ = 0;
    int nValue_ = 0;
    std::string cValue_;
};

/// A skill effect at a unit, which may play its attack with it.
class SEUnitAddEffect : public StoryEvent {
public:
    SEUnitAddEffect() : StoryEvent(kStoryUnitSkill) {}
    void doAction() override;
    virtual SUnit* getSUnit() const { return unit_; }
    virtual void setSUnit(SUnit* unit) { unit_ = unit; }
    virtual int getRes() const { return res_; }
    virtual void setRes(int res) { res_ = res; }
    virtual int getSound() const { return sound_; }
    virtual void setSound(int sound) { sound_ = sound; }
    // Tells whether the unit plays its attack with the effect; it is a yes or no here, unlike the
    // numbered action of `SEUnitAction`.
    virtual bool getAction() const { return action_; }
    virtual void setAction(bool action) { action_ = action; }

private:
    SUnit* unit_ = nullptr;
    int res_ = 0;
    int sound_ = 0;
    // True by default, so an effect without the attack needs `setAction(false)`.
    bool action_ = true;
};

/// Knocks a unit sideways by whole tiles.
class SEPlayRepelEffect : public StoryEvent {
public:
    SEPlayRepelEffect() : StoryEvent(kStoryPlayRepelEffect) {}
    void doAction() override;
    virtual uint64_t getUnitId() const { return unitId_; }
    virtual void setUnitId(uint64_t id) { unitId_ = id; }
    // A count of tiles, not pixels. The number is signed and stored as given, so -2 comes back as
    // -2.
    virtual int getRepelDis() const { return repelDis_; }
    virtual void setRepelDis(int tiles) { repelDis_ = tiles; }

private:
    // Held by id, as in `SEMoveTo`, so the unit has to be looked up when the event is handled.
    uint64_t unitId_ = 0;
    int repelDis_ = 0;
};

/// A looping animation on the map, in map pixels.
class SEMapAddEffect : public StoryEvent {
public:
    SEMapAddEffect() : StoryEvent(kStoryMapAddEffect) {}
    void doAction() override;
    virtual const std::string& getFileName() const { return fileName_; }
    virtual void setFileName(std::string name) { fileName_ = std::move(name); }
    virtual const std::string& getEffectId() const { return effectId_; }
    virtual void setEffectId(std::string id) { effectId_ = std::move(id); }
    // A float because the position is in map pixels, which lets it fall between tiles; the portal
    // and terrain events use whole numbers.
    virtual float getTargetX() const { return targetX_; }
    virtual void setTargetX(float x) { targetX_ = x; }
    virtual float getTargetY() const { return targetY_; }
    virtual void setTargetY(float y) { targetY_ = y; }

private:
    std::string fileName_;
    std::string effectId_;
    float targetX_ = 0;
    float targetY_ = 0;
};

/// Changes the weather.
class SEChangeWeather : public StoryEvent {
public:
    SEChangeWeather() : StoryEvent(kStoryChangeWeather) {}
    void doAction() override;
    virtual const std::string& getWeather() const { return weather_; }
    virtual void setWeather(std::string weather) { weather_ = std::move(weather); }
    // Fits 0 to 255. A larger number passed as an `int` wraps on the way in: 300 is stored as 44.
    virtual uint8_t getLeavel() const { return leavel_; }
    virtual void setLeavel(uint8_t level) { leavel_ = level; }

private:
    std::string weather_;
    uint8_t leavel_ = 0;
};

/// Changes a part of a player's look; part 19 is the mount.
class SEUnitChangeAvatar : public StoryEvent {
public:
    // Pass this to `setAvatarType` for a mount change; the type starts at 0, so a mount is not
    // assumed.
    static constexpr int kHorse = 19;

    SEUnitChangeAvatar() : StoryEvent(kStoryUnitChangeAvatar) {}
    void doAction() override;
    virtual SUnit* getSUnit() const { return unit_; }
    virtual void setSUnit(SUnit* unit) { unit_ = unit; }
    virtual int getAvatarType() const { return avatarType_; }
    virtual void setAvatarType(int type) { avatarType_ = type; }
    virtual int getResId() const { return resId_; }
    virtual void setResId(int id) { resId_ = id; }
    virtual int getParam() const { return param_; }
    virtual void setParam(int param) { param_ = param; }
    // Kept for every avatar type, since no setter compares it with `kHorse`; a reader has to look
    // at `getAvatarType` first.
    virtual int getHorseEffectId() const { return horseEffectId_; }
    virtual void setHorseEffectId(int id) { horseEffectId_ = id; }

private:
    SUnit* unit_ = nullptr;
    int avatarType_ = 0;
    int resId_ = 0;
    int param_ = 0;
    int horseEffectId_ = 0;
};

/// Blocks a rectangle of the map's cells.
class SETerrianBlock : public StoryEvent {
public:
    SETerrianBlock() : StoryEvent(kStoryTerrianBlock) {}
    void doAction() override;
    virtual int getX() const { return x_; }
    virtual void setX(int x) { x_ = x; }
    virtual int getY() const { return y_; }
    virtual void setY(int y) { y_ = y; }
    // Width and height count cells, so a rectangle of 3 by 2 names 6 cells.
    virtual int getW() const { return w_; }
    virtual void setW(int w) { w_ = w; }
    virtual int getH() const { return h_; }
    virtual void setH(int h) { h_ = h; }

private:
    int x_ = 0;
    int y_ = 0;
    // A size left at 0 describes a rectangle without cells, so both sizes have to be set along
    // with the position.
    int w_ = 0;
    int h_ = 0;
};

/// A portal effect with a name and a coloured text on a tile.
class SEAddPortalEffect : public StoryEvent {
public:
    SEAddPortalEffect() : StoryEvent(kStoryAddPortalEffect) {}
    void doAction() override;
    virtual int getX() const { return x_; }
    virtual void setX(int x) { x_ = x; }
    virtual int getY() const { return y_; }
    virtual void setY(int y) { y_ = y; }
    virtual const std::string& getName() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    virtual const std::string& getInfo() const { return info_; }
    virtual void setInfo(std::string info) { info_ = std::move(info); }
    // Applies to the text of `getInfo`, not to the name. It is passed on as a plain `int`; how the
    // colour is packed is not interpreted here.
    virtual int getInfoColor() const { return infoColor_; }
    virtual void setInfoColor(int colour) { infoColor_ = colour; }

private:
    int x_ = 0;
    int y_ = 0;
    std::string name_;
    std::string info_;
    int infoColor_ = 0;
};

}  // namespace velora
