#pragma once

#include <vector>

#include "platform/engine/scene/Node.h"

namespace velora {

/// Lies over the whole running scene and swallows every touch, while a window is opening or a dialog is about to show.
/// There is at most one.
class BlockTouchNode : public engine::Node {
public:
    /// Does nothing while no scene is running.
    static void open();
    /// Stays open until every owner has closed it.
    static void open(const engine::Object* owner);
    /// Whatever owners there are.
    static void close();
    static void close(const engine::Object* owner);
    /// Lets go, and has the blocker linger for that many drawn frames.
    static void closeNextFrames(const engine::Object* owner, int frames);
    static bool isOpen();

    Node* takerOf(const engine::Touch&) const override { return const_cast<BlockTouchNode*>(this); }
    void visit() override;

private:
    static constexpr int kNotCounting = -1;

    void dismiss();

    std::vector<const engine::Object*> owners_;  ///< Only compared.
    int frameCount_ = kNotCounting;
    int closeAfterFrames_ = 0;
};

}  // namespace velora
