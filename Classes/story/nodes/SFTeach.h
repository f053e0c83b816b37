#pragma once

#include <cstdint>

#include "Classes/story/nodes/StoryFactory.h"
#include "platform/engine/base/Geometry.h"

namespace velora {

class GameScene;
class TouchWheel;

/// The joystick lesson: a knob and a finger slide over the joystick every 1.2 s until a finger touches the screen.
class SFTeachMove : public StoryFactory, public ui::ActionListener {
public:
    static SFTeachMove* createTeachMove(GameScene* scene);
    ~SFTeachMove() override;

    bool init() override;
    void update(float seconds) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    /// One stroke of the finger.
    void startMoveAnim(float seconds);
    void animFinish(engine::Node* node);
    // The lesson leaves the joystick alone: these stay as they are.
    void handAnimEnd(engine::Node*) {}
    void stopMoveWheel() {}
    void activeWheel() {}
    void moveWheal(float) {}

private:
    GameScene* scene_ = nullptr;
    TouchWheel* joystick_ = nullptr;
    engine::Point teachPoint_;
    bool started_ = false;
};

/// The attack lesson: a finger points at the attack button until the player presses it, a hit lands or 8 s pass.
class SFTeachAttack : public StoryFactory, public ui::ActionListener {
public:
    static constexpr float kLimitSeconds = 8;

    static SFTeachAttack* createTeachAttack();

    bool init() override;
    void update(float seconds) override;
    virtual uint64_t getTargetUnitId() const { return targetUnitId_; }
    virtual void setTargetUnitId(uint64_t id) { targetUnitId_ = id; }
    virtual int getTargetActList() const { return targetActList_; }
    virtual void setTargetActList(int list) { targetActList_ = list; }
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    int getStage() const { return stage_; }

private:
    uint64_t targetUnitId_ = 0;
    int targetActList_ = 0;
    int stage_ = 0;
    float elapsed_ = 0;
    int startCount_ = 0;
};

/// The skill lesson: one use of the first skill, three more, then the rune hint until the count starts again.
class SFTeachSkill : public StoryFactory {
public:
    static SFTeachSkill* createTeackSkill();

    bool init() override;
    void update(float seconds) override;
    void goStep2();
    int getStage() const { return stage_; }

private:
    engine::Node* skillButton_ = nullptr;
    int stage_ = 0;
};

/// Successful skill uses counted by the local skill server, or 0 without it.
int storySkillSuccessCount();
void resetStorySkillSuccessCount();

}  // namespace velora
