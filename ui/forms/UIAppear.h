#pragma once

#include "platform/engine/scene/Node.h"
#include "velorasoft/script/MultiDelegate.h"

namespace velora {

class UIAppear;

/// Follows the opening and closing of a window.
class UIAppearListener {
public:
    virtual ~UIAppearListener() = default;
    virtual void appearDone(UIAppear* appear) = 0;
    virtual void uiRemoved(UIAppear* appear) = 0;
    virtual void startAppear(UIAppear*) {}
};

/// The animation with which a node opens and closes; while it opens, all touches are blocked. The node and the listener
/// are watched, not kept. The factories take the seconds of the opening and of the closing, and give the animation with
/// the one reference it was made with, not autoreleased: whoever stores it owns that reference (`Ref::adopt`), so that
/// a script can keep one past the frame in which it made it.
class UIAppear : public engine::Object {
public:
    enum State : int { kIdle, kOpening, kShown, kClosing, kClosed };

    static constexpr float kUsualSeconds = 0.3f;

    /// Drops in from above with a bounce.
    static UIAppear* createUpDownAnimation(float appearTime, float removeTime);
    static UIAppear* createUpDownAnimation(engine::Node* node, UIAppearListener* listener, float appearTime,
                                           float removeTime);
    /// Slides in from the left.
    static UIAppear* createLeftRighAnimation(float appearTime, float removeTime);
    static UIAppear* createLeftRighAnimation(engine::Node* node, UIAppearListener* listener, float appearTime,
                                             float removeTime);
    /// Slides in from the right.
    static UIAppear* createRightLeftAnimation(float appearTime, float removeTime);
    static UIAppear* createRightLeftAnimation(engine::Node* node, UIAppearListener* listener, float appearTime,
                                              float removeTime);
    /// Moves to a position, and back to where the node was when it was given.
    static UIAppear* createMoveToAnimation(engine::Point target, float appearTime, float removeTime);
    static UIAppear* createMoveToAnimation(engine::Node* node, UIAppearListener* listener, engine::Point target,
                                           float appearTime, float removeTime);
    /// Grows out of `anchor`, a fraction of `size`, which is the node's size meanwhile.
    static UIAppear* createScaleAnimation(engine::Size size, engine::Point anchor, float appearTime, float removeTime);
    static UIAppear* createScaleAnimation(engine::Node* node, engine::Size size, engine::Point anchor,
                                          UIAppearListener* listener, float appearTime, float removeTime);
    /// The same for a y-down node that covers the screen, out of a touched point.
    static UIAppear* createScaleAnimationByPosition(engine::Size size, engine::Point screenPoint, float appearTime,
                                                    float removeTime);
    static UIAppear* createScaleAnimationByPosition(engine::Node* node, engine::Size size, engine::Point screenPoint,
                                                    UIAppearListener* listener, float appearTime = kUsualSeconds,
                                                    float removeTime = kUsualSeconds);

    explicit UIAppear(float appearTime = 0, float removeTime = 0) : appearTime_(appearTime), removeTime_(removeTime) {}

    virtual void setShowNode(engine::Node* node) { showNode = node; }
    engine::Node* getShowNode() const { return showNode; }
    void setUIAppListener(UIAppearListener* newListener) { listener = newListener; }

    /// Whether the opening run is under way.
    bool isShowAppear() const { return showAppear; }
    void setIsShowAppear(bool running) { showAppear = running; }
    State getCurState() const { return state_; }
    /// Whether the opening run puts the touch blocker up, and whether its end takes it down.
    void autoBlockTouch(bool block) { autoBlock_ = block; }
    void autoRemoveBlockTouch(bool remove) { autoRemoveBlock_ = remove; }

    /// How long the closing run takes.
    float removeSeconds() const { return removeTime_; }
    /// They end with the listener's `appearDone` and `uiRemoved`.
    virtual void runAppearAnimation();
    virtual void runRemoveAnimation();

    virtual void startAppear();
    virtual void endAppear(engine::Node* node);
    virtual void endRemove(engine::Node* node);
    /// Frees the screen after an opening run that never ended.
    virtual void closeTouchBlock(float seconds = 0);

    /// Fired with 0 when the opening run has ended.
    delegates::CMultiDelegate1<int> appearDelegate;

protected:
    /// Each prepares the node and gives the kind's motion; null for none.
    virtual engine::Action* opening(engine::Node&, float /*seconds*/) { return nullptr; }
    virtual engine::Action* closing(engine::Node&, float /*seconds*/) { return nullptr; }
    virtual void endAppearLogic() {}
    virtual void endRemoveLogic() {}

    engine::Weak<UIAppearListener> listener;
    engine::Weak<engine::Node> showNode;
    bool showAppear = false;

private:
    UIAppear* attach(engine::Node* node, UIAppearListener* newListener);

    float appearTime_;
    float removeTime_;
    State state_ = kIdle;
    bool autoBlock_ = true;
    bool autoRemoveBlock_ = true;
};

/// Comes from a screen's length away, and leaves the same way.
class SlideAppear : public UIAppear {
protected:
    /// `direction` points to where the node comes from.
    SlideAppear(engine::Point direction, float appearTime, float removeTime)
        : UIAppear(appearTime, removeTime), direction_(direction) {}

    engine::Action* opening(engine::Node& node, float seconds) override;
    engine::Action* closing(engine::Node& node, float seconds) override;

private:
    engine::Point offScreenPosition(const engine::Node& node) const;

    engine::Point direction_;
};

class UpDownAppear : public SlideAppear {
public:
    UpDownAppear(float appearTime, float removeTime) : SlideAppear({0, -1}, appearTime, removeTime) {}

protected:
    engine::Action* opening(engine::Node& node, float seconds) override;
};

class LeftRightAppear : public SlideAppear {
public:
    LeftRightAppear(float appearTime, float removeTime) : SlideAppear({-1, 0}, appearTime, removeTime) {}
};

class RightLeftAppear : public SlideAppear {
public:
    RightLeftAppear(float appearTime, float removeTime) : SlideAppear({1, 0}, appearTime, removeTime) {}

protected:
    engine::Action* opening(engine::Node& node, float seconds) override;
};

/// Grows out of a point and shrinks back into it.
class ScaleAppear : public UIAppear {
public:
    ScaleAppear(engine::Size size, engine::Point anchor, float appearTime, float removeTime)
        : UIAppear(appearTime, removeTime), scaleSize_(size), anchor_(anchor) {}

    /// Moves the node's anchor without moving what it shows.
    void setShowNode(engine::Node* node) override;

protected:
    engine::Action* opening(engine::Node& node, float seconds) override;
    engine::Action* closing(engine::Node& node, float seconds) override;
    void endAppearLogic() override { restoreSize(); }
    void endRemoveLogic() override { restoreSize(); }

private:
    void replaceSize(engine::Node& node);
    void restoreSize();

    engine::Size scaleSize_;
    engine::Size savedSize_;
    engine::Point anchor_;
};

/// Moves to a position and back.
class MoveToAppear : public UIAppear {
public:
    MoveToAppear(engine::Point target, float appearTime, float removeTime)
        : UIAppear(appearTime, removeTime), targetPos_(target) {}

    void setShowNode(engine::Node* node) override;

protected:
    engine::Action* opening(engine::Node& node, float seconds) override;
    engine::Action* closing(engine::Node& node, float seconds) override;

private:
    engine::Point startPos_;
    engine::Point targetPos_;
};

}  // namespace velora
