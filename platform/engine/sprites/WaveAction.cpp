#include "platform/engine/sprites/WaveAction.h"

#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Vertex.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/NodeEffect.h"

namespace engine {

namespace {

/// How far the sway of one point lags behind that of its left neighbour, in radians.
constexpr float kLagPerPoint = 0.01f;

/// Catches a node's picture and lays it back on the screen through a swaying grid. The grid's corners stay put and
/// the picture slides under them, so no gap opens at the screen's edges.
class WaveGrid : public NodeEffect {
public:
    void sway(const WaveAction::Shape& shape, float phase) {
        const Size screen = Director::instance().getScreenRect().size;
        const Size cell(1.0f / static_cast<float>(shape.columns), 1.0f / static_cast<float>(shape.rows));
        quads_.clear();
        for (int row = 0; row < shape.rows; ++row) {
            for (int column = 0; column < shape.columns; ++column) {
                const Rect area(Point(column * cell.width, row * cell.height), cell);
                for (Vertex& vertex : quads_.emplace_back(makeQuad(area, {}, Color4B::from(kWhite)))) {
                    const float lift =
                        shape.amplitude * std::sin(phase + vertex.position.x * screen.width * kLagPerPoint);
                    vertex.texCoord = vertex.position - Point(0, lift / screen.height);
                    vertex.position = vertex.position * 2 - Point(1, 1);
                }
            }
        }
    }

    void beginDraw() override { capturing_ = !quads_.empty() && target_.begin(); }

    void endDraw() override {
        if (!capturing_) {
            return;
        }
        target_.end();
        const ScopedTransform restoredModelView(modelView());
        const ScopedTransform restoredProjection(projection());
        modelView().loadIdentity();
        projection().loadIdentity();
        shaders::get(shaders::kTextureVertexColor)->use();
        gl::activeTexture(GL_TEXTURE0);
        gl::bindTexture(target_.getTextureName());
        gl::setBlendFunc(kBlendPremultiplied);
        drawQuads(quads_);
    }

private:
    RenderTarget target_;
    /// In clip space.
    std::vector<Quad> quads_;
    bool capturing_ = false;
};

}  // namespace

void WaveAction::initWithDuration(float duration, const Shape& shape) {
    setDuration(duration);
    shape_ = shape;
}

void WaveAction::update(float progress) {
    auto* grid = dynamic_cast<WaveGrid*>(getTarget()->getEffect());
    if (!grid) {
        grid = make<WaveGrid>();
        getTarget()->setEffect(grid);
    }
    grid->sway(shape_, toRadians(360 * progress * static_cast<float>(shape_.waves)));
}

}  // namespace engine
