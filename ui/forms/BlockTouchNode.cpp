/*
 * Keeps one shared node at the top of the running scene while owners need it, found through a weak
 * pointer that the static functions share. Owners are listed once each, and the node goes when the
 * last one closes, either at once or after a number of frames counted in visit().
 */
#include "ui/forms/BlockTouchNode.h"

#include <limits>

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace velora {
namespace {

constexpr int kLongestLinger = 300;

engine::Weak<BlockTouchNode> blocker;

}  // namespace

void BlockTouchNode::open() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || (blocker && blocker->getParent() == scene)) {
        return;
    }
    // The shared pointer is weak, so this reference holds a new node until the scene has it.
    const engine::Ref<BlockTouchNode> node = blocker ? blocker.get() : engine::make<BlockTouchNode>();
    blocker = node;
    scene->addChild(node, std::numeric_limits<int>::max());
    scene->sortAllChildren();
    node->frameCount_ = kNotCounting;
    node->closeAfterFrames_ = 0;
    engine::log("BlockTouchNode::open()");
}

// Without a running scene no node is made, and the owner is not recorded.
void BlockTouchNode::open(const engine::Object* owner) {
    if (!blocker) {
        open();
    }
    if (blocker && std::ranges::count(blocker->owners_, owner) == 0) {
        blocker->owners_.push_back(owner);
    }
}

void BlockTouchNode::close() {
    if (!blocker) {
        return;
    }
    if (blocker->closeAfterFrames_ < 1) {
        blocker->dismiss();
    } else {
        blocker->frameCount_ = 0;
    }
}

void BlockTouchNode::close(const engine::Object* owner) {
    if (!blocker || std::erase(blocker->owners_, owner) == 0) {
        return;
    }
    // A countdown under way is left alone, as close() would start it again from 0.
    const bool lingering = blocker->frameCount_ != kNotCounting && blocker->frameCount_ < blocker->closeAfterFrames_;
    if (blocker->owners_.empty() && !lingering) {
        close();
    }
}

void BlockTouchNode::closeNextFrames(const engine::Object* owner, int frames) {
    if (blocker) {
        blocker->closeAfterFrames_ = frames;
        close(owner);
    }
}

bool BlockTouchNode::isOpen() {
    return blocker && blocker->isRunning();
}

void BlockTouchNode::visit() {
    Node::visit();
    // With closeAfterFrames_ at 3, the third visit after close() dismisses the node; with 500, the
    // 300th does.
    if (closeAfterFrames_ > 0 && frameCount_ != kNotCounting &&
        ++frameCount_ >= std::min(closeAfterFrames_, kLongestLinger)) {
        dismiss();
    }
}

void BlockTouchNode::dismiss() {
    // The pool may hold this one until the frame ends, and a new owner must not find it.
    blocker.reset();
    engine::log("BlockTouchNode::close()");
    removeFromParent();
}

}  // namespace velora
