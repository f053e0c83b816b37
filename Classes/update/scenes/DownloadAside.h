#pragma once

#include <deque>
#include <string>

#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Layer.h"

namespace velora {

/// Lines of text that rise through a frame, for a y-down parent. The last line is the top one, and so comes first.
class DownloadAside : public engine::Layer {
public:
    static DownloadAside* daWithWidthHeight(const std::deque<std::string>& lines, float width, float height) {
        return engine::initialised(new DownloadAside, &DownloadAside::initWithWidthHeight, lines, width, height);
    }

    /// This starts the scroll.
    bool initWithWidthHeight(const std::deque<std::string>& lines, float width, float height);
    void restartPlay();
    engine::Action* getMoveSeq() const { return moveSeq_; }
    void setMoveSeq(engine::Action* sequence) { moveSeq_ = sequence; }

    void visit() override;

private:
    engine::Node* content_ = nullptr;
    engine::Ref<engine::Action> moveSeq_;
};

}  // namespace velora
