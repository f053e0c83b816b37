#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/story/records/StoryEvent.h"

namespace velora {

class STriggerZone;
class SUnit;

/// An event that only its number describes: movie mode, loading and saving, monsters, lessons, the shortcut bar and
/// the end of the story.
class SEMovieMode : public StoryEvent {
public:
    explicit SEMovieMode(StoryEventType type) : StoryEvent(type) {}
    void doAction() override;
};

/// The attack lesson, perhaps at one unit.
class SETeachAttack : public SEMovieMode {
public:
    SETeachAttack() : SEMovieMode(kStoryTeachAttack) {}
    virtual SUnit* getTargetUnit() const { return targetUnit_; }
    virtual void setTargetUnit(SUnit* unit) { targetUnit_ = unit; }
    virtual int getTargetActionList() const { return targetActionList_; }
    virtual void setTargetActionList(int list) { targetActionList_ = list; }

private:
    SUnit* targetUnit_ = nullptr;
    int targetActionList_ = 0;
};

/// A wait (in frames of 1/30 s), a black screen (in seconds), or the wait for everything.
class SETime : public StoryEvent {
public:
    explicit SETime(StoryEventType type) : StoryEvent(type) {}
    void doAction() override;
    virtual float getTime() const { return time_; }
    virtual void setTime(float time) { time_ = time; }
    /// Whether the wait takes the touches; false leaves them to the game.
    virtual bool getEnableTouch() const { return enableTouch_; }
    virtual void setEnableTouch(bool enable) { enableTouch_ = enable; }

private:
    float time_ = 0;
    bool enableTouch_ = true;
};

/// One line of a dialog. A name of "<name>" stands for the hero.
class StoryDialogItem {
public:
    virtual ~StoryDialogItem() = default;
    virtual const std::string& getName() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }
    virtual const std::string& getDialog() const { return dialog_; }
    virtual void setDialog(std::string dialog) { dialog_ = std::move(dialog); }
    virtual bool getIsLeft() const { return isLeft_; }
    virtual void setIsLeft(bool left) { isLeft_ = left; }
    virtual int getRoleIcon() const { return roleIcon_; }
    virtual void setRoleIcon(int icon) { roleIcon_ = icon; }
    virtual int getFaceIcon() const { return faceIcon_; }
    virtual void setFaceIcon(int icon) { faceIcon_ = icon; }

private:
    std::string name_;
    std::string dialog_;
    bool isLeft_ = true;
    int roleIcon_ = 0;
    int faceIcon_ = 0;
};

/// Lines of the dialog panel. Unless the close flag is set, the panel stays open after the last one.
class SEDialog : public StoryEvent {
public:
    static constexpr int kLayerIndex = 25;

    SEDialog() : StoryEvent(kStoryDialog) { setLayerIndex(kLayerIndex); }
    void doAction() override;

    /// Takes the line over.
    void addDialogData(std::unique_ptr<StoryDialogItem> item) { items_.push_back(std::move(item)); }
    int getDialogSize() const { return static_cast<int>(items_.size()); }
    /// `index` is below `getDialogSize()`.
    StoryDialogItem* getDialogItem(int index) const { return items_[static_cast<size_t>(index)].get(); }
    bool getIsClose() const { return closeDialog_; }
    void setCloseDialog(bool close) { closeDialog_ = close; }
    void releaseList() { items_.clear(); }
    /// Moves the lines to the end of `other`'s, with the close flag; this list is left empty.
    void copyTo(SEDialog* other);

private:
    std::vector<std::unique_ptr<StoryDialogItem>> items_;
    bool closeDialog_ = false;
};

/// A text typed out in the middle of the screen.
class SEDialogScreen : public StoryEvent {
public:
    SEDialogScreen() : StoryEvent(kStoryDialogScreen) {}
    void doAction() override;
    virtual const std::string& getDialogStr() const { return dialogStr_; }
    virtual void setDialogStr(std::string text) { dialogStr_ = std::move(text); }
    virtual int getFontSize() const { return fontSize_; }
    virtual void setFontSize(int size) { fontSize_ = size; }

private:
    std::string dialogStr_;
    int fontSize_ = 0;
};

/// A pan of the camera to a point or to a unit, which it may go on following. Speed is in pixels a frame.
class SECamera : public StoryEvent {
public:
    static SECamera* createCamera() { return new SECamera; }

    SECamera() : StoryEvent(kStoryCameraMove) {}
    void doAction() override;
    virtual float getTargetX() const { return targetX_; }
    virtual void setTargetX(float x) { targetX_ = x; }
    virtual float getTargetY() const { return targetY_; }
    virtual void setTargetY(float y) { targetY_ = y; }
    virtual SUnit* getTargetUnit() const { return targetUnit_; }
    virtual void setTargetUnit(SUnit* unit) { targetUnit_ = unit; }
    virtual float getMoveSpeed() const { return moveSpeed_; }
    virtual void setMoveSpeed(float speed) { moveSpeed_ = speed; }
    virtual bool getFollowUnit() const { return followUnit_; }
    virtual void setFollowUnit(bool follow) { followUnit_ = follow; }

private:
    float targetX_ = 0;
    float targetY_ = 0;
    SUnit* targetUnit_ = nullptr;
    float moveSpeed_ = 0;
    bool followUnit_ = false;
};

/// Gives the camera back to the hero.
class SECameraRestore : public StoryEvent {
public:
    SECameraRestore() : StoryEvent(kStoryCameraRestore) {}
    void doAction() override;
};

/// Shakes the camera `times` more times, `duration` seconds apart. Only the horizontal strength is used.
class SECameraShake : public StoryEvent {
public:
    SECameraShake() : StoryEvent(kStoryCameraShake) {}
    void doAction() override;
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float seconds) { duration_ = seconds; }
    virtual int getTimes() const { return times_; }
    virtual void setTimes(int times) { times_ = times; }
    virtual int getStrengthX() const { return strengthX_; }
    virtual void setStrengthX(int strength) { strengthX_ = strength; }
    virtual int getStrengthY() const { return strengthY_; }
    virtual void setStrengthY(int strength) { strengthY_ = strength; }

private:
    float duration_ = 0.1f;
    int times_ = 10;
    int strengthX_ = 0;
    int strengthY_ = 0;
};

/// An animation on the screen, which nothing shows.
class SEScreenAddAnim : public StoryEvent {
public:
    SEScreenAddAnim() : StoryEvent(kStoryScreenAddEffect) {}
    void doAction() override;
    virtual const std::string& getAnimFileName() const { return animFileName_; }
    virtual void setAnimFileName(std::string name) { animFileName_ = std::move(name); }
    virtual const std::string& getAnimEffectId() const { return animEffectId_; }
    virtual void setAnimEffectId(std::string id) { animEffectId_ = std::move(id); }
    virtual float getShowPosX() const { return showPosX_; }
    virtual void setShowPosX(float x) { showPosX_ = x; }
    virtual float getShowPosY() const { return showPosY_; }
    virtual void setShowPosY(float y) { showPosY_ = y; }
    virtual const std::string& getAnimType() const { return animType_; }
    virtual void setAnimType(std::string type) { animType_ = std::move(type); }

private:
    std::string animFileName_;
    std::string animEffectId_;
    float showPosX_ = 0;
    float showPosY_ = 0;
    std::string animType_;
};

/// Gives the player the touches and the hero back.
class SEOpenScreenTouchMove : public StoryEvent {
public:
    SEOpenScreenTouchMove() : StoryEvent(kStoryOpenScreenTouchMove) {}
    void doAction() override;
};

/// Locks or frees the screen's touches.
class SESetUserControl : public StoryEvent {
public:
    SESetUserControl() : StoryEvent(kStorySetUserControl) {}
    void doAction() override;
    virtual bool getUserCanControl() const { return userCanControl_; }
    virtual void setUserCanControl(bool can) { userCanControl_ = can; }

private:
    bool userCanControl_ = true;
};

/// The world's direction arrow, shown for a while.
class SEDirectoryCue : public StoryEvent {
public:
    SEDirectoryCue() : StoryEvent(kStoryDirectoryCue) {}
    void doAction() override;
    virtual int8_t getDir() const { return dir_; }
    virtual void setDir(int8_t dir) { dir_ = dir; }
    virtual float getTime() const { return time_; }
    virtual void setTime(float seconds) { time_ = seconds; }

private:
    int8_t dir_ = 0;
    float time_ = 0;
};

/// A story button; type 1 is the skip button.
class SECreateButton : public StoryEvent {
public:
    static constexpr int kLayerIndex = 54;
    static constexpr int kSkipButton = 1;

    SECreateButton() : StoryEvent(kStoryCreateButton) { setLayerIndex(kLayerIndex); }
    void doAction() override;
    virtual int getButtonType() const { return buttonType_; }
    virtual void setButtonType(int type) { buttonType_ = type; }
    virtual float getPosX() const { return posX_; }
    virtual void setPosX(float x) { posX_ = x; }
    virtual float getPosY() const { return posY_; }
    virtual void setPosY(float y) { posY_ = y; }
    /// The tag of the button's node on the story layer.
    int getButtonTag() const { return buttonTagOf(buttonType_); }
    static int buttonTagOf(int buttonType) { return buttonType * 540; }

private:
    int buttonType_ = 0;
    float posX_ = 0;
    float posY_ = 0;
};

/// Takes a story button away.
class SERemoveButton : public StoryEvent {
public:
    SERemoveButton() : StoryEvent(kStoryRemoveButton) {}
    void doAction() override;
    virtual int getButtonType() const { return buttonType_; }
    virtual void setButtonType(int type) { buttonType_ = type; }
    int getButtonTag() const { return SECreateButton::buttonTagOf(buttonType_); }

private:
    int buttonType_ = 0;
};

/// Waits until the hero steps into one of the zone's rectangles.
class SETriggerZone : public StoryEvent {
public:
    SETriggerZone() : StoryEvent(kStoryTriggerZone) {}
    void doAction() override;
    virtual STriggerZone* getSTriggerZone() const { return zone_; }
    virtual void setSTriggerZone(STriggerZone* zone) { zone_ = zone; }
    /// Entering also locks the screen's touches.
    virtual bool getCloseTouchMove() const { return closeTouchMove_; }
    virtual void setCloseTouchMove(bool close) { closeTouchMove_ = close; }

private:
    STriggerZone* zone_ = nullptr;
    bool closeTouchMove_ = false;
};

/// Prepares the scene for the story; the executor queues it when it is given the scene.
class SEStoryInitialize : public StoryEvent {
public:
    SEStoryInitialize() : StoryEvent(kStoryInitialize) {}
    void doAction() override;
};

}  // namespace velora
