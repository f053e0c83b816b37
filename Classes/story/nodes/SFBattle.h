#pragma once

#include <cstdint>
#include <vector>

#include "Classes/story/nodes/StoryFactory.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/Ref.h"

namespace ui {
class SimpleAnimat;
class UIButtonControl;
}  // namespace ui

namespace velora {

class GameScene;
class GameWorld;
class NotificationMsg;
class ScriptAPI;
class SingleMonster;
class TouchWheel;

/// The staged clash of two story monsters: both attack, the action freezes while the camera zooms in between them, a
/// strike plays over the screen, the music fades, the screen flashes white and the camera snaps back and shakes. The
/// white stays on the story layer afterwards.
class SFPlaySlowlyBattle : public StoryFactory {
public:
    enum Step : int { kIdle = 0, kLeadIn = 1, kStrike = 2, kWaitFrame = 3, kZooming = 4, kStrikeOver = 5, kEnding = 6 };

    static SFPlaySlowlyBattle* createSlowlyBattle(StoryEvent* event);
    ~SFPlaySlowlyBattle() override;

    /// Without both monsters it finishes at once.
    bool init() override;
    void update(float seconds) override;
    /// Taken off while the camera is zoomed in (a skipped story): the map gets its scale back.
    void onExit() override;
    virtual ScriptAPI* getStoryApi() const { return storyApi_; }
    virtual void setStoryApi(ScriptAPI* api) { storyApi_ = api; }
    virtual engine::Node* getRootNode() const { return rootNode_; }
    virtual void setRootNode(engine::Node* node) { rootNode_ = node; }

    void actionCall1();
    void actionCall2();
    void actionCall3();
    /// The boss dies; nothing schedules it.
    void actionCallGo5();
    void startReduceBgVolumn(float seconds);
    int getStep() const { return step_; }

private:
    GameWorld* world() const;

    ScriptAPI* storyApi_ = nullptr;
    engine::Node* rootNode_ = nullptr;
    engine::Ref<SingleMonster> apc_;
    engine::Ref<SingleMonster> boss_;
    engine::Weak<ui::SimpleAnimat> effect_;
    int step_ = kIdle;
    float elapsed_ = 0;
    engine::Point savedCamera_;
    ui::UIContainer* flash_ = nullptr;
};

/// Waits until the hero stands in one of the zone's rectangles of tiles, then stops it and takes control away.
class SFTriggerZone : public StoryFactory {
public:
    static SFTriggerZone* createTriggerZone(GameScene* scene);

    bool init() override;
    void update(float seconds) override;
    virtual bool getCloseTouchMove() const { return closeTouchMove_; }
    virtual void setCloseTouchMove(bool close) { closeTouchMove_ = close; }

private:
    bool closeTouchMove_ = false;
    GameWorld* world_ = nullptr;
    TouchWheel* joystick_ = nullptr;
};

/// Waits until every story monster that cannot be born again is dead, friendly or gone.
class SFCheckKillAllMonster : public StoryFactory {
public:
    static SFCheckKillAllMonster* createCheckKillAllMonster(GameWorld* world);

    bool init() override;
    void update(float seconds) override;

private:
    GameWorld* world_ = nullptr;
    std::vector<uint64_t> watched_;
};

/// A story button; type 1 is the skip button at the top right, which moves up out of the dialog panel's way.
class SFButton : public StoryFactory, public ui::ActionListener {
public:
    static constexpr const char* kSkipAction = "skip_story_mode";

    static SFButton* create();
    ~SFButton() override;

    /// Runs no update.
    bool init() override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onNotificated(NotificationMsg& notification);
    ui::UIButtonControl* getButton() const { return button_; }

private:
    SFButton();

    ui::UIButtonControl* button_ = nullptr;
};

}  // namespace velora
