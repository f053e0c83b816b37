/*
 * Clips a node's children to its own content rectangle by means of the GL scissor test. visit()
 * saves the scissor state, narrows it to the window, draws through Node::visit() and puts the old
 * state back, so these views can nest.
 */
#include "platform/engine/sprites/ScrollView.h"

#include <GLES2/gl2.h>

#include <array>

#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/scene/Director.h"

namespace engine {

namespace {

Rect scissorBox() {
    std::array<GLint, 4> box{};
    glGetIntegerv(GL_SCISSOR_BOX, box.data());
    return {box[0], box[1], box[2], box[3]};
}

void setScissorBox(const Rect& box) {
    batch::flush();
    glScissor(static_cast<GLint>(box.origin.x), static_cast<GLint>(box.origin.y), static_cast<GLsizei>(box.size.width),
              static_cast<GLsizei>(box.size.height));
}

}  // namespace

ScrollView::ScrollView(const Size& viewSize) {
    ColorNode* container = ColorNode::create();
    container->setCascadeOpacityEnabled(true);
    container_ = container;
    Node::setContentSize(viewSize);
    addChild(container);
}

void ScrollView::visit() {
    if (!isVisible()) {
        return;
    }
    const bool nested = glIsEnabled(GL_SCISSOR_TEST);
    const Rect outer = scissorBox();
    const Rect window = nodeToWorldTransform().apply(Rect({}, getContentSize()));
    Director::instance().setScissorInView(window.origin.x, window.origin.y, window.size.width, window.size.height);
    // The call above has replaced the box, so it is read back and cut by the outer one: a window
    // over x 50 to 150 inside an outer 0 to 100 shows 50 to 100.
    if (nested) {
        setScissorBox(scissorBox().intersection(outer));
    }
    batch::flush();
    glEnable(GL_SCISSOR_TEST);

    Node::visit();

    // setScissorBox() flushes first, so the children's queued quads are still drawn under this
    // window's clip.
    setScissorBox(outer);
    if (!nested) {
        batch::flush();
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace engine
