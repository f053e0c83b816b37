#pragma once

#include "ui/controls/UIComponent.h"

namespace engine {
class Label;
}

namespace velora {

class State;

/// The icon of one buff, with its stack count and the time that is left: seconds in white, or minutes in green.
class BufferIcon : public ui::UIComponent {
public:
    static BufferIcon* getBufferIcon(State* state) { return engine::create<BufferIcon>(state); }

    bool init(State* state);
    void update(float seconds) override;
    /// That of the buff.
    uint64_t getId() const { return id_; }

private:
    void initShow(engine::Node* icon);

    engine::Weak<State> state_;
    uint64_t id_ = 0;
    engine::Label* stackLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
};

}  // namespace velora
