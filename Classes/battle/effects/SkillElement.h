#pragma once

#include <array>

#include "Classes/units/Unit.h"

namespace velora {

class SceneBuilderBaseLayer;

/// The look of a skill, a buff or a trap: one effect in two layers, in front of its owner and behind it. The layers are
/// animations of an editor file, or two scene-builder files. It plays once and removes itself, or loops as a buff.
class SkillElement : public Unit {
public:
    /// The owner and the listener may be null. The caller adds the effect to the owner or to the world.
    static SkillElement* initSkillElement(unsigned direction, Unit* owner, AddSpriteListener* listener,
                                          bool /*unused*/ = false) {
        return engine::make<SkillElement>(direction, owner, listener);
    }
    SkillElement(unsigned direction, Unit* owner, AddSpriteListener* listener);
    ~SkillElement() override;

    /// In the form that "newtxt/skillconfig.ini" gives for the effect.
    void setShow(uint16_t sound, uint16_t resource);
    void setShow(uint16_t sound, uint16_t resource, int sceneForm);
    /// In the editor's form.
    void setOldShow(uint16_t sound, uint16_t resource);
    /// The last resource shown in that form.
    uint16_t getAniIndex() const { return aniIndex_; }
    void setIsBuff(bool buff) { isBuff_ = buff; }
    void setAlpha(float alpha);
    /// Moves the front layer.
    void setNode2Postion(float x, float y);
    /// Turns the layers, not the node.
    void setRotation(float degrees) override;
    void setDirection(int direction);

    void update(float dt) override;
    void onExit() override;

    /// Casts the attack at the head of its queue, as a trap does. Other packets are dropped.
    void actProcess();
    void doSkill(const SkillDisplay* display, uint32_t skillId, Unit* target);

protected:
    /// A signed animation number for each direction.
    using Actions = std::array<int16_t, 4>;
    /// A file with this many animations has both layers, in both facings.
    static constexpr int kFullSet = 5;

    virtual void updateDirection() { setDirection(direction_); }
    /// Plays the animations of the direction.
    virtual void changeDirection();
    /// Fits the layers to the animations that the file has.
    virtual void setDefaut(int animationCount);
    /// A layer that lacks the animation is hidden.
    static void face(SpriteExt1* layer, int action);
    /// Each tells whether the effect lives on.
    bool stepFront();
    bool stepBack();
    void removeNode1();
    void finish();

    int direction_;
    bool isBuff_ = false;
    Actions backActions_{2, -2, -1, 1};
    Actions frontActions_{4, -4, -3, 3};
    /// Null once the back layer is over, or if it is not wanted. The front layer is the unit's own picture.
    engine::Weak<SpriteExt1> backSprite_;

private:
    void endScene(engine::Weak<SceneBuilderBaseLayer>& scene);
    void toSkillFire(const SkillDisplay& display);

    engine::Weak<Unit> owner_;
    engine::Weak<SceneBuilderBaseLayer> backScene_;
    engine::Weak<SceneBuilderBaseLayer> frontScene_;
    uint16_t aniIndex_ = 0;
};

}  // namespace velora
