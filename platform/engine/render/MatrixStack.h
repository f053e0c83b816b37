#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

namespace engine {

/// A stack of transforms whose top applies to what is drawn. Operations multiply from the right, so the last one
/// given is the first that a vertex undergoes. GL thread only.
class MatrixStack {
public:
    /// A stack that the vertices of queued quads depend on draws them before it changes.
    explicit MatrixStack(bool drawsQueuedQuadsFirst = false);

    const glm::mat4& top() const { return matrices_.back(); }

    void push();
    /// The bottom matrix is never removed.
    void pop();

    void load(const glm::mat4& matrix) {
        changing();
        matrices_.back() = matrix;
    }
    void loadIdentity() { load(glm::mat4(1.0f)); }
    void multiply(const glm::mat4& matrix);
    void translate(float x, float y, float z = 0.0f);
    void scale(float x, float y, float z = 1.0f);
    /// About the z axis; +90 degrees maps (x, y) to (-y, x).
    void rotate(float degrees);

private:
    void changing() const;

    std::vector<glm::mat4> matrices_;
    bool drawsQueuedQuadsFirst_;
};

/// From the space of the node being drawn to the world. Queued quads have it applied already.
MatrixStack& modelView();
/// From the world to clip space.
MatrixStack& projection();

/// Restores a stack's top matrix at the end of the scope.
class ScopedTransform {
public:
    explicit ScopedTransform(MatrixStack& stack = modelView()) : stack_(stack) { stack_.push(); }
    ~ScopedTransform() { stack_.pop(); }

    ScopedTransform(const ScopedTransform&) = delete;
    ScopedTransform& operator=(const ScopedTransform&) = delete;

private:
    MatrixStack& stack_;
};

}  // namespace engine
