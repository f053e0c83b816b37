#pragma once

#include <map>
#include <span>

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/input/Touch.h"

namespace engine {

class Node;

/// Finds the node that takes each new touch (the priority nodes first, then the running scene from front to back) and
/// sends it the rest of that touch. Nodes are only watched, so one that is destroyed is forgotten. GL thread only.
class TouchRouter {
public:
    static TouchRouter& instance();

    /// Routes touches of one phase, and tells whether it took a new one.
    bool on_touchMuti(std::span<const Ref<Touch>> touches, TouchPhase phase);
    /// What a new touch would reach, asking and changing nothing: a node that would hold it, or a priority node whose
    /// own delegate would claim it; else null, and `refused` tells whether a node wanted it but has its hands full.
    /// `on_touchMuti` routes by this very answer.
    Node* takerOf(const Touch& touch, bool* refused = nullptr) const;
    /// Delivers a moved, ended or cancelled touch to its holder.
    void tryTouchEventAfterBeginLocked(Node* holder, TouchPhase phase, Touch* touch);

    /// Takes its first touch away from a node, and tells whether it held one.
    bool on_freeTouch(Node* node, bool forceCancel);
    void on_freeAllTouch(bool forceCancel);

    /// Whether the node holds a touch.
    bool IsGetTouchingNode(const Node* node) const;
    /// The node that took the latest new touch, until a touch ends.
    Node* getTouchingNode() const { return touchingNode_; }
    /// The GL location of the latest routed touch.
    Point getTouchingPoint() const { return touchingPoint_; }
    /// The size of the latest set of touches in this frame.
    int getTouchCount() const { return touchCount_; }

    /// Whether a touch began, or ended, before the end of the previous frame.
    bool isCurTouchDown() const { return touchDown_; }
    bool isCurTouchUp() const { return touchUp_; }
    /// Whether a node has been given an ended touch since the end of the previous frame.
    bool isNodeCurTouchUp() const { return nodeTouchUp_; }
    Node* getLatestTouchUpNode() const { return latestTouchUpNode_; }
    void setLatestTouchUpNode(Node* node);
    /// Notes that the node was given an ended touch, by the scene or as a touch delegate.
    void noteTouchUp(Node* node);

    /// The node is asked before all others, for as long as it is in the running scene.
    void addPriorityTouchNode(Node* node);
    void removePriorityTouchNode(const Node* node);
    void removeAllPriorityTouchNode() { priorityNodes_.clear(); }
    void setPriorityTouchNodeEnable(bool enable) { priorityEnabled_ = enable; }
    /// Whether a new touch asks the node, or one that holds it, before the running scene: nothing of the scene then
    /// lies over it for the finger, such as the chat button above the death dialog.
    bool isAskedBeforeTheScene(const Node* node) const;

    /// Forgets a node as touching node and priority node.
    void on_nodeDestory(const Node* node);
    /// Forgets a node as the latest touch-up node.
    void on_lastTouchUpNodeDestory(const Node* node);

    void endFrame();
    void reset();

private:
    /// Lapses when the touch or the node goes.
    struct Hold {
        bool isBy(const Node* holder) const { return touch && holder && node == holder; }

        Weak<Touch> touch;
        Weak<Node> node;
    };

    TouchRouter() = default;

    /// Who takes a new touch and through which node it is reached: a priority node, or a child of the running scene.
    struct Choice {
        Node* asked = nullptr;
        Node* taker = nullptr;
        /// The priority node's own delegate claims it.
        bool byDelegate = false;
        bool refused = false;
    };
    Choice choose(const Touch& touch) const;
    Choice chooseAmongThePriorityNodes(const Touch& touch) const;
    Choice chooseInTheScene(const Touch& touch) const;
    bool take(const Choice& choice, Touch* touch);
    /// Tells the nodes that a new touch was offered to before `upTo`, or all when null, that it passed them by.
    void passBy(Touch* touch, const Node* upTo);
    /// Whether a node of the scene that wants the touch already holds one and takes no second.
    bool hasItsHandsFull(const Node* taker) const;
    void hold(Node* node, Touch* touch);
    void release(Node* holder, bool forceCancel);
    Node* holderOf(const Touch* touch) const;

    /// By touch id.
    std::map<int, Hold> holds_;
    ListenerList<Weak<Node>> priorityNodes_;
    Weak<Node> touchingNode_;
    Weak<Node> latestTouchUpNode_;
    Point touchingPoint_;
    int touchCount_ = 0;
    bool priorityEnabled_ = true;
    bool nodeTouchUp_ = false;
    bool pendingTouchDown_ = false;
    bool pendingTouchUp_ = false;
    bool touchDown_ = false;
    bool touchUp_ = false;
};

}  // namespace engine
