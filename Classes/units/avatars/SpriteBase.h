#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene/Colorable.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace velora {

class PlayerSpriteListner;
class SpriteExt1;

/// The animated figure of a unit. It turns logical actions and one of four directions into editor animations; each kind
/// numbers its actions in its own way. The owner calls `doing` once for each frame of animation.
class SpriteBase : public vl::VLNode, public engine::Colorable {
public:
    /// On the screen.
    enum Direction : int16_t { kUpRight, kUpLeft, kDownLeft, kDownRight, kDirectionCount };
    /// What `loadSprite` answers.
    enum LoadStep : int {
        kNothingRead = 0,  ///< Done; everything was in the cache.
        kMoreToLoad = 1,   ///< One file was read, and the avatar wants another turn.
        kLastRead = 2,     ///< Done, after reading a file.
    };

    // What follows the end of an animation, if not another action.
    static constexpr int kLoop = -1;
    static constexpr int kHold = -2;

    /// An action's art is two drawings: the even animation `back` and the odd one before it, each also mirrored.
    static constexpr int facingArt(int back, int direction) {
        if (back == 0) {
            return 0;
        }
        const int animation = facesAway(direction) ? back : back - 1;
        return facesLeft(direction) ? -animation : animation;
    }
    static constexpr bool facesAway(int direction) { return direction == kUpRight || direction == kUpLeft; }
    static constexpr bool facesLeft(int direction) { return direction == kUpLeft || direction == kDownLeft; }
    static constexpr bool isDirection(int direction) { return direction >= 0 && direction < kDirectionCount; }

    /// A new autoreleased avatar that looks the same.
    virtual SpriteBase* copySpriteSelf() { return nullptr; }
    /// The layer on which actions are played; any others follow it.
    SpriteExt1* getBody() const { return body_; }

    // Actions. A number that the kind does not have is ignored.
    virtual void setAction(int action) = 0;
    int getAction() const { return current_; }
    virtual void toWait() = 0;
    virtual void setWalk() = 0;
    virtual void setAttackWait() = 0;
    virtual void setAttackAction() = 0;
    /// Attacks, unless the type is 2. Gives the sound to play, or 0.
    virtual uint32_t setSkillFireAction(uint8_t fireType);
    virtual uint32_t getDefaultSoundFromAction(uint32_t /*action*/) { return 0; }
    virtual void toCharger() = 0;
    virtual void toChannel() = 0;
    virtual void toUseItemAction() = 0;
    virtual void toHurt() {}
    virtual void toBorn() {}
    virtual void toDead() = 0;
    virtual void reborn();
    virtual void battleToWait() = 0;
    virtual void setBattle(bool battle) = 0;

    virtual bool isFireAction() const = 0;
    virtual bool canStopAction() const = 0;
    virtual bool isWaiting() const = 0;
    virtual bool isMoveAction() const { return false; }
    virtual bool isCanAttack() const { return true; }

    /// The animation goes on from its frame. A number that is no direction is ignored.
    virtual void changeDir(int16_t direction) = 0;
    int16_t getDirection() const { return direction_; }
    /// Only a monster heeds it.
    virtual bool getLockedDir() const { return lockedDir_; }
    virtual void setLockedDir(bool locked) { lockedDir_ = locked; }

    /// One frame, however much time has passed.
    virtual void doing(float dt) = 0;
    /// For an avatar that no unit drives.
    virtual void startDoingSchdu(float interval);

    /// Whether it is the hero's.
    virtual bool getIsUser() const { return isUser_; }
    virtual void setIsUser(bool isUser) { isUser_ = isUser; }
    virtual PlayerSpriteListner* getPlayerSpriteListner() const { return playerSpriteListner_; }
    virtual void setPlayerSpriteListner(PlayerSpriteListner* listener);

    /// While it is set, changes of look are only recorded; `loadSprite` clears it and makes them.
    virtual bool getDelayLoad() const { return delayLoad_; }
    virtual void setDelayLoad(bool delay) { delayLoad_ = delay; }
    /// Gives a `LoadStep`.
    virtual int loadSprite() = 0;
    virtual bool isLoadFinish();

    virtual void setAlpha(float alpha);
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return opacity_; }
    /// An avatar cannot be tinted.
    void setColor(const engine::Color3B&) override {}
    engine::Color3B getColor() const override { return engine::kBlack; }

protected:
    /// Loads a file into a layer, and notes when the cache did not have it.
    void loadLayer(SpriteExt1* layer, const std::string& path, const std::string& name, bool async, bool isConst,
                   float memLv);
    bool isBodyLoaded() const;

    SpriteExt1* body_ = nullptr;
    int16_t current_ = 0;
    int16_t direction_ = kUpRight;
    bool notResident_ = false;

private:
    engine::Weak<PlayerSpriteListner> playerSpriteListner_;
    uint8_t opacity_ = 255;
    bool isUser_ = false;
    bool lockedDir_ = false;
    bool delayLoad_ = false;
};

}  // namespace velora
