#pragma once

#include <cstdint>
#include <vector>

#include "Classes/player/EntityId.h"
#include "Classes/units/motion/ActPack.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace engine {
class Sprite;
}

namespace velora {

class AddSpriteListener;
class SpriteExt1;
class SpriteTouchListener;
class UnitSprite;

/// Whatever lives on the map: figures, things, effects and projectiles. While it is in the scene, the scheduler calls
/// `update` once for each frame of its animation; the world never does.
class Unit : public vl::VLNode {
public:
    /// The tags of a unit's children.
    enum Tag {
        kAvatarTag = 2,
        kDeathEffectTag = 3,
        kCastEffectTag = 16,
        kBuffsTag = 18,
        kNameTag = 19,
        kTitleTag = 20,  ///< or a boss's health bar
        kLegionTag = 21,
        kMarkerTag = 222,
        kShadowTag = 256,
    };
    /// Among units under one finger.
    enum TouchPriority { kMonsterTouch = -9, kMaterialTouch = -8, kNpcTouch = -7, kMercenaryTouch = -5 };

    static Unit* initUnit() { return engine::create<Unit>(); }
    Unit();
    ~Unit() override;

    void onEnter() override;
    /// Ends every aim from and at this unit.
    void onExit() override;

    uint64_t getUnitId() const { return unitId_; }
    virtual void setUId(uint64_t unitId) { unitId_ = unitId; }
    uint8_t getUnitType() const { return EntityId::getType(unitId_); }
    /// By its id: whether it fights and carries an avatar.
    bool isSprite() const { return EntityId::isSprite(unitId_); }
    /// Whether it is simulated on the device.
    bool getSingleFlag() const { return singleFlag_; }

    ActQueue& getActList() { return actList_; }
    const ActQueue& getActList() const { return actList_; }

    // Sides.

    /// 0 is hostile.
    uint8_t getPeaceFlag() const { return peaceFlag_; }
    void setPeaceFlag(uint8_t flag) { peaceFlag_ = flag; }
    /// Without another unit: whether it is hostile to the hero.
    virtual bool isEnemy(const UnitSprite* /*other*/ = nullptr) const { return peaceFlag_ == 0; }
    uint8_t getAICamp() const { return aiCamp_; }
    void setAICamp(uint8_t camp) { aiCamp_ = camp; }
    uint8_t getEleType() const { return eleType_; }
    void setEleType(uint8_t type) { eleType_ = type; }

    // Aims. Each unit knows who aims at it, so that none is left aiming at a unit that has gone.

    Unit* getAim() const { return aim_; }
    /// 0 without an aim.
    uint64_t getAimId() const { return aim_ ? aim_->getUnitId() : 0; }
    virtual void setAim(Unit* aim);
    virtual void removeAim();
    const std::vector<Unit*>& getAimYouList() const { return aimYouList_; }
    void removeAllAimYou();

    // Touches.

    void setUnitTouch(bool canTouch, int priority);
    bool getCanTouch() const { return canTouch_; }
    int getUnitTouchPriority() const { return unitTouchPriority_; }
    /// Relative to the position; the box rises from `y` by `height`.
    void setTouchRect(int x, int y, int width, int height) { unitTouch_ = {x, y, width, height}; }
    engine::Rect getUnitTouch() const { return unitTouch_; }
    bool inRect(const engine::Point& point) const;
    SpriteTouchListener* getTouchListner() const { return touchListener_; }
    void setTouchListner(SpriteTouchListener* listener);
    void setAddSpriteListner(AddSpriteListener* listener);

    // Looks.

    /// The picture of a unit that has no avatar, or null.
    SpriteExt1* getCellSprite() const { return cellSprite_; }
    virtual void setShowName(bool) {}
    virtual bool checkLoading() { return true; }
    /// Shows a hit.
    virtual void setPhysicEffect(uint32_t /*kind*/) {}
    virtual void setSelectedEffect(bool) {}
    /// The ring at its feet: a friend's for kind 0, otherwise a monster's. An existing ring keeps its kind.
    void setSelect(bool on, unsigned kind);
    /// In tenths.
    virtual void setSpriteScale(uint16_t) {}
    void setShowShadow();
    uint16_t getShadowId() const { return shadowId_; }
    void setShadowId(uint16_t id);
    /// Sets the seconds between two calls of `update`.
    virtual void setAnimSpeed(float interval);
    float getBaseAnimSpeed() const { return baseAnimSpeed_; }
    void setBaseAnimSpeed(float interval) { baseAnimSpeed_ = interval; }
    /// Only the hero plays its own sounds.
    bool getSoundOn() const { return soundOn_; }

    /// From the hero, as the world last measured it.
    float getDistance() const { return distance_; }
    void setDistance(float distance) { distance_ = distance; }

    /// The quadrant of a move: 0 right and down, 1 left and down, 2 left and up, 3 right and up.
    static int16_t getMoveDirection(float x0, float y0, float x1, float y1);

protected:
    static constexpr int kShadowZOrder = -2;
    static constexpr int kAvatarZOrder = 50;
    static constexpr int kEffectZOrder = 100;
    /// What a standing figure covers.
    static constexpr engine::Rect kFigureRect{-30, -90, 60, 109};

    /// Takes itself off the map, through its world if it has one.
    void leaveWorld();
    /// Aims at the unit with that id, if its world has one that fights and he has not fallen.
    void aimAtSprite(uint64_t unitId);
    /// A fighter who has fallen. His death let go of every aim on him, and the fight takes him up as nobody's aim
    /// again, as a swing at him still queued or the enemy that a fight remembers would: the aim's frame would stand
    /// over the corpse.
    static bool hasFallen(const Unit* unit);
    void removeSelectEffect();
    /// Gives a unit without an avatar its picture, which is empty until `loadActor`.
    void createCellSprite();
    void loadActor(uint16_t showId, bool async);
    /// Switches the picture to an animation, and tells whether it is loaded.
    bool playCellAction(int action);
    void scaleWithShadow(engine::Node* figure, uint16_t tenths);

    ActQueue actList_;
    engine::Weak<engine::Sprite> shadowSprite_;
    engine::Weak<Unit> selectEffect_;
    engine::Weak<SpriteTouchListener> touchListener_;
    engine::Weak<AddSpriteListener> addSpriteListener_;
    SpriteExt1* cellSprite_ = nullptr;
    bool soundOn_ = false;
    bool singleFlag_ = false;

private:
    void addAimYou(Unit* aimer) { aimYouList_.push_back(aimer); }
    void removeAnAimYou(Unit* aimer) { std::erase(aimYouList_, aimer); }

    uint64_t unitId_ = 0;
    Unit* aim_ = nullptr;
    std::vector<Unit*> aimYouList_;
    engine::Rect unitTouch_;
    int unitTouchPriority_ = 0;
    bool canTouch_ = false;
    uint8_t peaceFlag_ = 1;
    uint8_t aiCamp_ = 0;
    uint8_t eleType_ = 0;
    uint16_t shadowId_ = 1;
    float baseAnimSpeed_;
    float distance_ = 0;
};

}  // namespace velora
