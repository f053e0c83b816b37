/*
 * Keeps stacks of transformations, one for the model view and one for the projection. The bottom
 * matrix starts as the identity and is never popped, so there is always a top. The projection
 * stack draws waiting quads before it changes, since they were queued under the old matrix.
 */
#include "platform/engine/render/MatrixStack.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/render/QuadBatch.h"

namespace engine {

namespace {
constexpr size_t kUsualDepth = 64;
}  // namespace

MatrixStack::MatrixStack(bool drawsQueuedQuadsFirst) : drawsQueuedQuadsFirst_(drawsQueuedQuadsFirst) {
    matrices_.reserve(kUsualDepth);
    matrices_.emplace_back(1.0f);
}

void MatrixStack::push() {
    // Needs no call to changing(), because the copy leaves the top matrix the same.
    matrices_.push_back(top());
}

void MatrixStack::pop() {
    if (matrices_.size() > 1) {
        changing();
        matrices_.pop_back();
    }
}

void MatrixStack::multiply(const glm::mat4& matrix) {
    changing();
    matrices_.back() *= matrix;
}

void MatrixStack::translate(float x, float y, float z) {
    load(glm::translate(top(), {x, y, z}));
}

void MatrixStack::scale(float x, float y, float z) {
    load(glm::scale(top(), {x, y, z}));
}

void MatrixStack::rotate(float degrees) {
    load(glm::rotate(top(), glm::radians(degrees), {0.0f, 0.0f, 1.0f}));
}

MatrixStack& modelView() {
    static MatrixStack stack;
    return stack;
}

void MatrixStack::changing() const {
    if (drawsQueuedQuadsFirst_) {
        batch::flush();
    }
}

MatrixStack& projection() {
    static MatrixStack stack(true);
    return stack;
}

}  // namespace engine
