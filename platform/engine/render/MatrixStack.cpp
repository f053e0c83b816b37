#include "platform/engine/render/MatrixStack.h"

#include <glm/ext/matrix_transform.hpp>

namespace engine {

namespace {
constexpr size_t kUsualDepth = 64;
}  // namespace

MatrixStack::MatrixStack() {
    matrices_.reserve(kUsualDepth);
    matrices_.emplace_back(1.0f);
}

void MatrixStack::push() {
    matrices_.push_back(top());
}

void MatrixStack::pop() {
    if (matrices_.size() > 1) {
        matrices_.pop_back();
    }
}

void MatrixStack::multiply(const glm::mat4& matrix) {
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

MatrixStack& projection() {
    static MatrixStack stack;
    return stack;
}

}  // namespace engine
