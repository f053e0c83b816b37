#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/story/miniworld/SceneMapInfo.h"
#include "Classes/story/miniworld/script/MiniWorldActionInterface.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Layer.h"

namespace velora {

class CameraFocusData;
class FollowTarget;
class GameMap;
struct MoveData;
class MiniWorldLuaExecutor;
class SingleUser;
class SkillFast;
class Unit;
class UnitSprite;

/// A world of its own in which a script stages a scene without a game server: one map, the units on it, the player's
/// unit and a camera, with skills resolved by the local skill server. The script runs on a worker and only posts
/// events, which the world plays in its own update. It draws only inside its rectangle. GL thread, but for `getPro`.
///
/// Its source is split by topic: MiniWorld{,Units,Combat}.cpp.
class MiniWorld : public engine::Layer, public MiniWorldActionInterface, public UnitWorld {
public:
    /// Cells of the script are this many pixels.
    static constexpr float kCell = 32;

    static MiniWorld* create(const engine::Point& position);
    MiniWorld();
    ~MiniWorld() override;

    virtual bool init(const engine::Point& position);
    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void visit() override;

    // Running a script (MiniWorld.cpp).

    /// Stops the running script first.
    void startMiniWorldWithLua(const std::string& path);
    void stopMiniWorldWithLua();
    /// Drops the map, the units and the user.
    void restoreMiniWorld();
    /// Whether stopping hands the player's shortcuts to their backup.
    bool getResetFast() const { return resetFast_; }
    void setResetFast(bool reset) { resetFast_ = reset; }
    bool isRunning() const { return executor_ != nullptr; }
    GameMap* getGameMap() const override { return map_; }
    const SceneMapInfo& getSceneMapInfo() const { return sceneMapInfo_; }
    /// Reads scene `sceneId` of the editor's project; true once its units were found.
    static bool parserMapConfigTo(int sceneId, SceneMapInfo* info);

    void setSceneMap(Event* event) override;
    void doChangeMap(Event* event) override;
    void setMapVisible(Event* event) override;
    void setMapScale(Event* event) override;

    // Units, movement and the camera (MiniWorldUnits.cpp).

    bool isMiniWorld() const override { return true; }
    /// The units on the map; removed ones leave a null entry.
    const std::vector<engine::Ref<Unit>>& getAllSprite() const override { return units_; }
    /// Null when no unit has the id.
    Unit* findSpriteByUnitId(uint64_t unitId) const;
    Unit* getSpFromId(uint64_t unitId) const override { return findSpriteByUnitId(unitId); }
    /// The world's unit of the script unit that posted the event, if it is animated.
    UnitSprite* getSpriteByEvent(const Event* event) const;
    /// The player's unit, null until the script makes it.
    SingleUser* getUser() const { return user_; }

    void addSp(Unit* unit, bool unused, bool inView, int container) override;
    void setPosition(Unit* unit, engine::Point position) override;
    using Node::setPosition;
    void addMove(Unit* unit, int8_t kind, engine::Point point, int16_t direction, int16_t speed,
                 int32_t angle) override;
    void setUnitPosition(Unit* unit, engine::Point cell, bool moveCamera);
    void setUserPosition(engine::Point cell, bool moveCamera);

    void setUserPro(uint8_t profession);
    void setUserNation(uint8_t nation);
    void setUserGender(uint8_t gender);
    int getUserPro() override { return userPro_; }
    /// The user's profession for the user's id, else 1. From the script's thread, under the executor's list lock.
    int getPro(uint64_t unitId) override;

    void createUser(Event* event) override;
    void createMonster(Event* event) override;
    void setUnitValue(Event* event) override;
    void changeClothes(Event* event) override;
    void changePants(Event* event) override;
    void changeHair(Event* event) override;
    void changeWeapon(Event* event) override;
    void changeHead(Event* event) override;
    void changeFace(Event* event) override;
    void changeBack(Event* event) override;
    void changeHorse(Event* event) override;
    void doMoveTo(Event* event) override;
    void checkMoveToFinish(Event* event) override;
    void doWaitFrame(Event* event) override;
    void checkWaitFrameFinish(Event* event) override;
    void cameraMoveToPoint(Event* event) override;
    void cameraMoveToUnit(Event* event) override;
    void cameraFollowUnit(Event* event) override;

    void setMapCamera(engine::Point point);
    void setAutoCamera(bool on) { autoCamera_ = on; }
    bool getAutoCamera() const { return autoCamera_; }
    CameraFocusData* getCameraFocus() const { return cameraFocus_.get(); }
    int32_t getWaitFrame() const { return waitFrame_; }

    /// A step of the units, in pixels a second along their move data; at most 0.2 s of it.
    static engine::Point unitMove(const MoveData* data, engine::Point point, float dt);
    /// 0 up, 1 left, 2 down, 3 right, as degrees.
    static int32_t dirctionToDegree(int direction);
    /// Whether two cells are within two of each other on each axis.
    static bool isNearBy(engine::Point a, engine::Point b);

    // Combat (MiniWorldCombat.cpp).

    void addFastSkill(Event* event) override;
    void addAttackSkill(Event* event) override;
    void doFastSkill(Event* event) override;
    void setAim(Event* event) override;
    void isBuffEnded(Event* event) override;
    void createTripEffect(Event* event) override;
    void addUnitEffect(Event* event) override;
    void doDeadAct(Event* event) override;
    void doUnitRemove(Event* event) override;
    void removeAllMonster(Event* event) override;

    /// Shows a skill's impact on the unit, or on the projectile that is flying at it with the same skill.
    void addSkillDisplay(uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect, uint32_t direction);
    void spSkilledAnimi(uint64_t attackerId, uint64_t targetId, uint32_t skillId, uint16_t sound, uint16_t effect,
                        uint32_t direction) override;
    /// Gives the unit a buff for `durationTenths` tenths of a second (0 for good); the name is not used.
    void spStateAdd(uint64_t stateUnitId, uint64_t targetId, uint32_t stateId, uint16_t valueA, const std::string& name,
                    uint16_t valueB, uint16_t sound, uint16_t effect, uint32_t durationTenths, uint32_t valueC,
                    int8_t flag);
    void addDamageNum(const DamagedData& damage, engine::Point position) override;
    void removeSp(Unit* unit) override;
    void createFlySkill(Unit* from, Unit* to, int32_t skillId, uint32_t flyEffect, uint32_t fireSound,
                        uint32_t finishEffect, uint32_t finishSound, uint32_t direction) override;
    void doInteract(Unit* actor, Unit* target) override;
    /// Places a trap that no script asked for.
    void addTrip(int first, int second, int x, int y);

    /// The user's skill flow: at once, or by following a target that it picks itself.
    void doSkillFaskt(SkillFast* skill, bool unused);
    /// The nearest living enemy of the mode's kinds within `range` pixels, or null.
    UnitSprite* getTargetToNearEnemy(const UnitSprite* unit, uint32_t range, uint8_t mode) const;
    /// Makes that one the user's aim.
    bool changeTargetToNearEnemy(const UnitSprite* unit, uint32_t range, uint8_t mode);
    static int32_t getDistance(const Unit* a, const Unit* b);
    static float getDistance(engine::Point point, const Unit* unit);

private:
    void giveGameWorldBack();
    void playerMove(float dt);
    void moveWalker(UnitSprite& walker, float dt, bool slides);
    void doCameraFollow(float dt);
    /// Hides, for a frame, the names over its units that the edge of its frame cuts, as the game's world does at the
    /// screen's edge.
    void keepNamesWhole();
    void addUserToMap(engine::Point cell);
    void addToAllSprite(Unit* unit);
    void removeToAllSpirte(Unit* unit);
    void countDistance(Unit* unit) const;
    std::unique_ptr<FollowTarget> caculateAutoRun(engine::Point from, engine::Point to) const;
    void changeLook(Event* event, int slot);
    /// Follows the aim with the skill; a new follow reaches `range` pixels.
    void followWithSkill(SkillFast* skill, float range, bool setsRange);

    engine::Ref<GameMap> map_;
    engine::Point mapCamera_;
    engine::Ref<SingleUser> user_;
    engine::Point userStartCell_;
    bool mapVisible_ = true;
    float mapScale_ = 1;
    std::unique_ptr<MiniWorldLuaExecutor> executor_;
    SceneMapInfo sceneMapInfo_;
    std::vector<engine::Ref<Unit>> units_;
    std::unique_ptr<CameraFocusData> cameraFocus_;
    bool autoCamera_ = true;
    int32_t waitFrame_ = -1;
    bool resetFast_ = true;
    /// What the figures of hits are weighed against, kept from frame to frame.
    GameWorld::FiguresRoom figuresRoom_;
    /// The texts that `keepNamesWhole` hid, which it alone shows again, and the hero's lines that the frame cuts.
    std::vector<engine::Weak<engine::Node>> namesCut_;
    std::vector<engine::Rect> heroCut_;
    uint8_t userPro_ = 1;
    uint8_t userNation_ = 0;
    uint8_t userGender_ = 1;
};

}  // namespace velora
