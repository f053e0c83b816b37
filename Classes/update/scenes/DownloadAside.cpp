/*
 * Stacks the lines as labels in one node and scrolls that node through the frame. The scroll is
 * kept as an action, so `restartPlay` can run it from the beginning, and drawing is clipped to the
 * frame.
 */
#include "Classes/update/scenes/DownloadAside.h"

#include <GLES2/gl2.h>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

constexpr float kFontSize = 22;
constexpr float kLineGap = 2;
constexpr float kScrollSeconds = 27;

}  // namespace

bool DownloadAside::initWithWidthHeight(const std::deque<std::string>& lines, float width, float height) {
    namespace act = engine::act;
    setContentSize({width, height});
    content_ = engine::Node::create();
    // This flip cancels that of the y-down parent, so the text stands upright and a greater y is
    // higher up.
    content_->setScaleY(-1);
    content_->setContentSize({width, height});
    addChild(content_);

    float y = 0;
    for (const std::string& line : lines) {
        engine::Label* label = engine::PackedTTFLabel::labelTTFPackedWithStr(line, engine::kYellow, "song", kFontSize);
        label->setAnchorPoint({0.5f, 0});
        label->setPosition(width / 2, y);
        content_->addChild(label);
        y += label->getContentSize().height + kLineGap;
    }
    setMoveSeq(act::sequence(act::place({0, y + height}), act::moveBy(kScrollSeconds, {0, -height - y})));
    restartPlay();
    return true;
}

void DownloadAside::restartPlay() {
    content_->stopAllActions();
    content_->runAction(moveSeq_);
}

void DownloadAside::visit() {
    const engine::Rect frame = nodeToWorldTransform().apply(engine::Rect({}, getContentSize()));
    engine::batch::flush();
    glEnable(GL_SCISSOR_TEST);
    engine::Director::instance().setScissorInView(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    Layer::visit();
    // Quads still waiting in the batch must be drawn before the clipping ends.
    engine::batch::flush();
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace velora
