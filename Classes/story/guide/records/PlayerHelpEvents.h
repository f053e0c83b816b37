#pragma once

#include <string>

#include "Classes/story/guide/records/PlayerHelpEvent.h"
#include "Classes/story/guide/records/PlayerHelpRect.h"

namespace velora {

class PHERect;
class PHEUi;
class PHEUiItem;

/// Closes every window. Only the type 20 acts.
class PHECloseAllMenu : public PlayerHelpEvent {
public:
    explicit PHECloseAllMenu(PlayerHelpEventType type) : PlayerHelpEvent(type) {}
    void doAction() override;
};

/// Waits until a window or a part of the HUD is on screen, and hands it to the script's UI object.
class PHEGetUI : public PlayerHelpEvent {
public:
    explicit PHEGetUI(PlayerHelpEventType type) : PlayerHelpEvent(type) {}
    void doAction() override;

    PHEUi* getUI() const { return ui_; }
    void setUI(PHEUi* ui) { ui_ = ui; }
    int getUIIndex() const { return uiIndex_; }
    void setUIIndex(int index) { uiIndex_ = index; }
    int getWaitFrame() const { return waitFrame_; }
    void setWaitFrame(int frames) { waitFrame_ = frames; }

private:
    PHEUi* ui_ = nullptr;
    int uiIndex_ = 0;
    int waitFrame_ = -1;
};

/// Finds a component of a UI, at once.
class PHEGetUIItem : public PlayerHelpEvent {
public:
    PHEGetUIItem() : PlayerHelpEvent(kHelpGetUIItem) {}
    void doAction() override;

    PHEUi* getUI() const { return ui_; }
    void setUI(PHEUi* ui) { ui_ = ui; }
    PHEUiItem* getUIItem() const { return uiItem_; }
    void setUIItem(PHEUiItem* item) { uiItem_ = item; }
    const std::string& getTouchName() const { return touchName_; }
    void setTouchName(const std::string& name) { touchName_ = name; }
    /// -1 for the named component itself.
    int getTouchChildIndex() const { return touchChildIndex_; }
    void setTouchChildIndex(int index) { touchChildIndex_ = index; }

private:
    PHEUi* ui_ = nullptr;
    PHEUiItem* uiItem_ = nullptr;
    std::string touchName_;
    int touchChildIndex_ = -1;
};

/// Darkens the screen but for a hole round an item.
class PHEBlackScreen : public PlayerHelpEvent {
public:
    PHEBlackScreen() : PlayerHelpEvent(kHelpBlackScreen) {}
    void doAction() override;

    const PlayerHelpRect& getRect() const { return rect_; }
    void setRect(const PlayerHelpRect& rect) { rect_ = rect; }
    const PlayerHelpRect& getOffsetRect() const { return offsetRect_; }
    void setOffsetRect(const PlayerHelpRect& rect) { offsetRect_ = rect; }
    engine::Node* getItemNode() const;
    void setItemNode(engine::Node* node);

private:
    PlayerHelpRect rect_;
    PlayerHelpRect offsetRect_;
    engine::Weak<engine::Node> itemNode_;
};

/// Waits until the player touches an item, or for a number of seconds if that is above 0.
class PHENodeWaitTouch : public PlayerHelpEvent {
public:
    PHENodeWaitTouch() : PlayerHelpEvent(kHelpNodeWaitTouch) {}
    void doAction() override;

    PHEUiItem* getUIItem() const { return uiItem_; }
    void setUIItem(PHEUiItem* item) { uiItem_ = item; }
    int getTime() const { return time_; }
    void setTime(int seconds) { time_ = seconds; }

private:
    PHEUiItem* uiItem_ = nullptr;
    int time_ = 0;
};

/// Takes a step off the guide layer.
class PHERemoveNode : public PlayerHelpEvent {
public:
    PHERemoveNode() : PlayerHelpEvent(kHelpRemoveNode) {}
    void doAction() override;

    engine::Node* getAddPHENode() const;
    void setAddPHENode(engine::Node* node);

private:
    engine::Weak<engine::Node> addPHENode_;
};

/// A text that the guide shows nowhere.
class PHEShowInfo : public PlayerHelpEvent {
public:
    PHEShowInfo() : PlayerHelpEvent(kHelpShowInfo) {}
    void doAction() override;

    const std::string& getInfo() const { return info_; }
    void setInfo(const std::string& info) { info_ = info; }
    int getX() const { return x_; }
    void setX(int x) { x_ = x; }
    int getY() const { return y_; }
    void setY(int y) { y_ = y; }
    int getW() const { return w_; }
    void setW(int w) { w_ = w; }
    bool getShowClose() const { return showClose_; }
    void setShowClose(bool shown) { showClose_ = shown; }

private:
    std::string info_;
    int x_ = 0;
    int y_ = 0;
    int w_ = 0;
    bool showClose_ = false;
};

/// A picture, in layout coordinates.
class PHEShowPic : public PlayerHelpEvent {
public:
    PHEShowPic() : PlayerHelpEvent(kHelpShowPic) {}
    void doAction() override;

    const std::string& getPicPath() const { return picPath_; }
    void setPicPath(const std::string& path) { picPath_ = path; }
    int getX() const { return x_; }
    void setX(int x) { x_ = x; }
    int getY() const { return y_; }
    void setY(int y) { y_ = y; }
    float getAnchorX() const { return anchorX_; }
    void setAnchorX(float anchor) { anchorX_ = anchor; }
    float getAnchorY() const { return anchorY_; }
    void setAnchorY(float anchor) { anchorY_ = anchor; }
    bool getMirror() const { return mirror_; }
    void setMirror(bool mirror) { mirror_ = mirror; }

private:
    std::string picPath_;
    int x_ = 0;
    int y_ = 0;
    float anchorX_ = 0;
    float anchorY_ = 0;
    bool mirror_ = false;
};

/// A looping animation, which may glide again and again to show a gesture.
class PHEShowAnime : public PlayerHelpEvent {
public:
    PHEShowAnime() : PlayerHelpEvent(kHelpShowAnime) {}
    void doAction() override;

    const std::string& getResPath() const { return resPath_; }
    void setResPath(const std::string& path) { resPath_ = path; }
    const std::string& getAnimeName() const { return animeName_; }
    void setAnimeName(const std::string& name) { animeName_ = name; }
    int getX() const { return x_; }
    void setX(int x) { x_ = x; }
    int getY() const { return y_; }
    void setY(int y) { y_ = y; }
    float getAnchorX() const { return anchorX_; }
    void setAnchorX(float anchor) { anchorX_ = anchor; }
    float getAnchorY() const { return anchorY_; }
    void setAnchorY(float anchor) { anchorY_ = anchor; }
    bool getMirror() const { return mirror_; }
    void setMirror(bool mirror) { mirror_ = mirror; }
    float getMoveDisX() const { return moveDisX_; }
    void setMoveDisX(float distance) { moveDisX_ = distance; }
    float getMoveDisY() const { return moveDisY_; }
    void setMoveDisY(float distance) { moveDisY_ = distance; }
    float getMoveUseTime() const { return moveUseTime_; }
    void setMoveUseTime(float seconds) { moveUseTime_ = seconds; }
    /// -1 glides for ever, 0 not at all.
    int getMoveTimes() const { return moveTimes_; }
    void setMoveTimes(int times) { moveTimes_ = times; }

private:
    std::string resPath_;
    std::string animeName_;
    int x_ = 0;
    int y_ = 0;
    float anchorX_ = 0;
    float anchorY_ = 0;
    bool mirror_ = false;
    float moveDisX_ = 0;
    float moveDisY_ = 0;
    float moveUseTime_ = 0;
    int moveTimes_ = 0;
};

/// Places a layout, or an empty screen that takes every touch, on the guide layer.
class PHECreateUI : public PlayerHelpEvent {
public:
    PHECreateUI() : PlayerHelpEvent(kHelpCreateUI) {}
    void doAction() override;

    PHEUi* getUI() const { return ui_; }
    void setUI(PHEUi* ui) { ui_ = ui; }
    const std::string& getXmlPath() const { return xmlPath_; }
    void setXmlPath(const std::string& path) { xmlPath_ = path; }
    bool getVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

private:
    PHEUi* ui_ = nullptr;
    std::string xmlPath_;
    bool visible_ = true;
};

/// Moves an item, in layout coordinates.
class PHESetUiItemPosition : public PlayerHelpEvent {
public:
    PHESetUiItemPosition() : PlayerHelpEvent(kHelpSetUiItemPosition) {}
    void doAction() override;

    PHEUiItem* getUIItem() const { return uiItem_; }
    void setUIItem(PHEUiItem* item) { uiItem_ = item; }
    int getX() const { return x_; }
    void setX(int x) { x_ = x; }
    int getY() const { return y_; }
    void setY(int y) { y_ = y; }
    float getAnchorX() const { return anchorX_; }
    void setAnchorX(float anchor) { anchorX_ = anchor; }
    float getAnchorY() const { return anchorY_; }
    void setAnchorY(float anchor) { anchorY_ = anchor; }

private:
    PHEUiItem* uiItem_ = nullptr;
    int x_ = 0;
    int y_ = 0;
    float anchorX_ = 0;
    float anchorY_ = 0;
};

/// Shows or hides a UI.
class PHEUIVisible : public PlayerHelpEvent {
public:
    PHEUIVisible() : PlayerHelpEvent(kHelpUIVisible) {}
    void doAction() override;

    PHEUi* getUI() const { return ui_; }
    void setUI(PHEUi* ui) { ui_ = ui; }
    bool getVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

private:
    PHEUi* ui_ = nullptr;
    bool visible_ = false;
};

/// Measures an item, at once.
class PHEGetItemRect : public PlayerHelpEvent {
public:
    PHEGetItemRect() : PlayerHelpEvent(kHelpGetItemRect) {}
    void doAction() override;

    PHERect* getRect() const { return rect_; }
    void setRect(PHERect* rect) { rect_ = rect; }

private:
    PHERect* rect_ = nullptr;
};

/// Waits a number of frames.
class PHEWait : public PlayerHelpEvent {
public:
    PHEWait() : PlayerHelpEvent(kHelpWait) {}
    void doAction() override;

    int getFrame() const { return frame_; }
    void setFrame(int frames) { frame_ = frames; }

private:
    int frame_ = 0;
};

/// Shows how to push the joystick.
class PHEShowMoveTeach : public PlayerHelpEvent {
public:
    PHEShowMoveTeach() : PlayerHelpEvent(kHelpShowMoveTeach) {}
    void doAction() override;

    /// 0 is up, 90 to the right.
    int getDegree() const { return degree_; }
    void setDegree(int degree) { degree_ = degree; }

private:
    int degree_ = 0;
};

/// Waits until the hero stands still.
class PHEWaitToAutoRun : public PlayerHelpEvent {
public:
    PHEWaitToAutoRun() : PlayerHelpEvent(kHelpWaitToAutoRun) {}
    void doAction() override;
};

/// Waits until a task of the task frame reaches state 0.
class PHEWaitToTaskComplete : public PlayerHelpEvent {
public:
    PHEWaitToTaskComplete() : PlayerHelpEvent(kHelpWaitToTaskComplete) {}
    void doAction() override;

    const std::string& getTaskId() const { return taskId_; }
    void setTaskId(const std::string& id) { taskId_ = id; }

private:
    std::string taskId_;
};

/// A speaker's panel with typed-out words and a voice.
class PHEShowDialog : public PlayerHelpEvent {
public:
    PHEShowDialog() : PlayerHelpEvent(kHelpShowDialog) {}
    void doAction() override;

    const std::string& getDialogStr() const { return dialogStr_; }
    void setDialogStr(const std::string& text) { dialogStr_ = text; }
    /// 0 none, -1 the hero's own.
    int getHeadPicId() const { return headPicId_; }
    void setHeadPicId(int id) { headPicId_ = id; }
    /// 2 on the right, any other on the left.
    int getHeadPicPos() const { return headPicPos_; }
    void setHeadPicPos(int position) { headPicPos_ = position; }
    const std::string& getTalkRoleName() const { return talkRoleName_; }
    void setTalkRoleName(const std::string& name) { talkRoleName_ = name; }
    const std::string& getSoundName() const { return soundName_; }
    void setSoundName(const std::string& name) { soundName_ = name; }
    float getSoundTime() const { return soundTime_; }
    void setSoundTime(float seconds) { soundTime_ = seconds; }
    /// The script waits, and the dialog takes every touch.
    bool getIsNeedWait() const { return isNeedWait_; }
    void setIsNeedWait(bool waits) { isNeedWait_ = waits; }

private:
    std::string dialogStr_;
    int headPicId_ = 0;
    int headPicPos_ = 0;
    std::string talkRoleName_;
    std::string soundName_;
    float soundTime_ = 0;
    bool isNeedWait_ = false;
};

/// Ends the guide normally. No script call makes it.
class SEHelpOver : public PlayerHelpEvent {
public:
    SEHelpOver() : PlayerHelpEvent(kHelpOver) {}
    void doAction() override;
};

}  // namespace velora
