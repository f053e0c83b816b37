#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Scheduler.h"

namespace engine {

class Action;
class NodeEffect;
class Touch;

/// An element of the scene graph: a place in its parent, children that it keeps, and timers and actions that run while
/// it is in the running scene. Y points up, and angles are clockwise degrees. A node may remove itself, or any other,
/// inside any callback. GL thread only.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    static Node* create() { return engine::create<Node>(); }

    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    virtual bool init() { return true; }

    // Placement. The other position setters go through the first, and the scale setters through those per axis.

    virtual void setPosition(const Point& position);
    virtual void setPosition(float x, float y) { setPosition(Point(x, y)); }
    virtual void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    virtual void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    virtual Point getPosition() const { return position_; }
    virtual float getPositionX() const { return position_.x; }
    virtual float getPositionY() const { return position_.y; }

    /// The point that sits at the position and about which the node turns and scales, as a fraction of its size.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchor_; }
    Point getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    /// Makes the position that of the node's origin; turning and scaling stay about the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoresAnchor_; }

    virtual void setContentSize(const Size& size);
    virtual Size getContentSize() const { return size_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }

    virtual void setRotation(float degrees);
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float getRotation() const { return rotation_.x; }
    float getRotationX() const { return rotation_.x; }
    float getRotationY() const { return rotation_.y; }

    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skew_.x; }
    float getSkewY() const { return skew_.y; }

    void setVertexZ(float z) { vertexZ_ = z; }
    float getVertexZ() const { return vertexZ_; }

    /// Draws the node as a camera circling its anchor would see it: `angleZ` away from straight on, in the direction
    /// `angleX` (0 flips about the vertical axis). Boxes and conversions are not affected.
    void setViewAngles(float angleZ, float angleX);

    virtual void setVisible(bool visible) { visible_ = visible; }
    virtual bool isVisible() const { return visible_; }

    void setTag(int tag);
    int getTag() const { return tag_; }
    /// Not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Object* object) { userObject_ = object; }
    Object* getUserObject() const { return userObject_; }

    // Spaces.

    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }
    Point convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }
    /// In the parent's space.
    Rect boundingBox() const { return nodeToParentTransform().apply(Rect({}, size_)); }

    // The tree.

    /// The shorter forms keep the child's own z order and tag.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    /// A child that has a parent leaves it first, without cleanup. Null is ignored.
    virtual void addChild(Node* child, int zOrder, int tag);

    /// Cleanup stops the actions and timers of the child and its descendants; without it they wait for its return.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    /// Destroys the node unless something else holds it; the engine does while one of the node's callbacks runs.
    virtual void removeFromParent(bool cleanup = true);

    Node* getParent() const { return parent_; }
    /// In drawing order as of the last sorting, later ones at the end. Use `forEachChild` if the tree may change.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    int getChildrenCount() const { return static_cast<int>(children_.size()); }
    /// The first match, or null.
    Node* getChildByTag(int tag) const;
    /// Null as well when the first match is not a `T`.
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    /// Gives `node` if it is a descendant, else null. `node` is only compared, so it may be stale.
    Node* findChildRecursion(const Node* node) const;

    /// Calls `call(Node*)` for the present children, skipping those that are removed meanwhile. Allocates nothing.
    template <class Call>
    void forEachChild(Call&& call) const {
        const ChildSnapshot snapshot(*this);
        for (size_t i = 0; i < snapshot.size(); ++i) {
            if (Node* child = snapshot.stillChild(i)) {
                call(child);
            }
        }
    }

    /// Asks the children from the last to the first, until `ask(Node*)` gives a node. That node lives until the end of
    /// the frame, even if it removed itself while it was asked.
    template <class Ask>
    Node* firstFromFront(Ask&& ask) const {
        const ChildSnapshot snapshot(*this);
        for (size_t i = snapshot.size(); i-- > 0;) {
            if (Node* child = snapshot.stillChild(i)) {
                if (Node* answer = ask(child)) {
                    answer->retain();
                    answer->autorelease();
                    return answer;
                }
            }
        }
        return nullptr;
    }

    /// Acts on the direct children.
    virtual void setChildrenVisible(bool visible);
    /// The visible nodes of this tree, itself included.
    virtual int getAllNodesCount() const;

    /// Negative orders are drawn behind the parent. Among equals, the last added or reordered is in front.
    virtual void setZOrder(int zOrder);
    /// Changes only the number; it counts when the parent next sorts for another reason.
    void setZOrderWithoutReorder(int zOrder) { zOrder_ = zOrder; }
    int getZOrder() const { return zOrder_; }
    virtual void reorderChild(Node* child, int zOrder);
    void sortAllChildren();

    // Life in the scene. Overrides call the base, which passes the event on to the children.

    virtual void onEnter();
    /// Once after each `onEnter`: straight away, or when the scene's transition is over.
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Drawing.

    /// Draws the children of negative order, the node and the other children, unless the node is hidden.
    virtual void visit();
    /// Draws the node alone, in its own space.
    virtual void draw() {}
    /// Multiplies the model-view matrix by the node's transform.
    void transform() const;
    /// What `visit` passes the picture through, such as the grid of a wave; null removes it.
    void setEffect(NodeEffect* effect);
    NodeEffect* getEffect() const { return effect_; }
    /// The middle of `visit`, which neither checks visibility nor touches the matrix.
    void drawWithChildren();

    // Timers. A method takes the elapsed seconds or nothing, and identifies its timer; a lambda is given a name.

    virtual void update(float /*seconds*/) {}
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();

    /// `schedule(&Shop::refresh, 0.5f)`. There are `repeat` + 1 calls. Scheduling again only changes the interval.
    template <class Result, class Class, class... Elapsed>
    void schedule(Result (Class::*method)(Elapsed...), float interval = 0, int repeat = Timing::kForever,
                  float delay = 0) {
        Scheduler::instance().schedule(static_cast<Class*>(this), method, {interval, repeat, delay});
    }
    template <class Result, class Class, class... Elapsed>
    void scheduleOnce(Result (Class::*method)(Elapsed...), float delay = 0) {
        schedule(method, 0, 0, delay);
    }
    void schedule(TimerKey name, float interval, Scheduler::Callback callback);
    void scheduleOnce(TimerKey name, float delay, std::function<void()> callback);

    void unschedule(const TimerKey& key);
    /// The per-frame update too.
    void unscheduleAll();
    bool isScheduled(const TimerKey& key) const;

    // Actions. A node that has actions is kept alive until they end or are stopped.

    /// Gives the action that runs: a copy, if this one is in use elsewhere. One that runs here starts again.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const { return static_cast<int>(actions_.size()); }
    /// Whether one of its running actions never ends, as one repeated forever: the node never comes to rest.
    bool runsAnEndlessAction() const;

    /// Holds this node's own timers and actions. Entering the scene resumes them, and leaving it pauses them.
    void pauseTimersAndActions() { paused_ = true; }
    void resumeTimersAndActions() { paused_ = false; }
    bool areTimersAndActionsPaused() const { return paused_; }

    // Touches, as the `TouchRouter` delivers them.

    /// The node of this tree that would take a new touch, or null: it asks and changes nothing. The router decides by
    /// it, so that a question asked of the screen is answered as a finger's touch is. The default asks the children,
    /// front to back.
    virtual Node* takerOf(const Touch& touch) const;
    /// The tree takes a new touch: the node that `takerOf` names acts on it, as a button lights, and is given back.
    /// The default hands the touch on to the child that names it.
    virtual Node* on_touchBegan(Touch* touch);
    /// A new touch was offered to the tree and went elsewhere; a node that watches the touches that reach it, as a
    /// menu that closes on any touch, acts here. The default tells the children that were offered it.
    virtual void on_touchPassedBy(Touch* touch);
    virtual void on_touchStationary(Touch*) {}
    virtual void on_touchMoved(Touch*) {}
    /// Cancelled touches end here too.
    virtual void on_touchEnded(Touch*) {}
    /// The touch was taken away from the node.
    virtual void on_touchForceCancel() {}

    /// Whether the node may take fingers other than the first.
    void setEnableMutiTouch(bool enable) { multiTouch_ = enable; }
    bool isEnableMutiTouch() const { return multiTouch_; }
    /// Whether its children are offered them.
    void setEnableChildrenMutiTouch(bool enable) { childrenMultiTouch_ = enable; }
    bool isEnableChildrenMutiTouch() const { return childrenMultiTouch_; }
    void setHoldsSeveralTouches(bool holds) { holdsSeveralTouches_ = holds; }
    bool holdsSeveralTouches() const { return holdsSeveralTouches_; }

protected:
    /// Hands a new touch on to the front-most child whose `takerOf` names the taker.
    void handOnTouchTo(Touch* touch, const Node* taker);

    /// Told when a child's tag has changed, for a parent that finds its children by tag.
    virtual void childRetagged(Node& /*child*/) {}

private:
    friend class Director;
    friend class Scheduler;
    friend class Transition;

    /// Told of each node that `transform` places for drawing while the director notes the clips of the frames.
    static inline void (*placedForDrawing_)(const Node&) = nullptr;

    /// Holds a node's children of one moment, on a stack that all nested walks share.
    class ChildSnapshot {
    public:
        explicit ChildSnapshot(const Node& parent);
        ~ChildSnapshot();
        ChildSnapshot(const ChildSnapshot&) = delete;
        ChildSnapshot& operator=(const ChildSnapshot&) = delete;

        size_t size() const { return size_; }
        /// Null for one that has left the parent.
        Node* stillChild(size_t index) const;

    private:
        Ref<const Node> parent_;
        size_t first_;
        size_t size_;
    };

    enum class Stage : uint8_t { Outside, Entered, Settled };

    /// These deliver each life-cycle event once, however the tree changes meanwhile.
    void enterScene();
    void settleInScene();
    void exitScene();

    void detachChild(Node* child, bool cleanup);
    void stepActions(float seconds);
    AffineTransform computeTransform() const;

    Point position_;
    Point anchor_;
    Size size_;
    Point scale_{1, 1};
    Point rotation_;
    Point skew_;
    float vertexZ_ = 0;
    mutable std::optional<AffineTransform> transform_;
    std::optional<AffineTransform> view_;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kNoTag;
    void* userData_ = nullptr;
    Ref<Object> userObject_;
    Ref<NodeEffect> effect_;
    ListenerList<Ref<Action>> actions_;

    Stage stage_ = Stage::Outside;
    bool running_ = false;
    bool paused_ = true;
    bool visible_ = true;
    bool ignoresAnchor_ = false;
    bool childrenUnsorted_ = false;
    /// Spares the many nodes that never had a timer a search at cleanup.
    bool everScheduled_ = false;
    bool multiTouch_ = true;
    bool childrenMultiTouch_ = true;
    bool holdsSeveralTouches_ = false;
};

}  // namespace engine
