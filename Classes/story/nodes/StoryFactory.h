#pragma once

#include <cstdint>

#include "ui/controls/UIComponent.h"

namespace ui {
class UIContainer;
}

namespace velora {

class StoryEvent;

/// The base of the nodes that play story events on the story layer. A node's y axis points down from the screen's
/// top, so pictures inside get a vertical scale of -1. It plays one event, which it finishes when it is done, and then
/// normally leaves the layer; a node that stays may be given another event and started again.
class StoryFactory : public ui::UIComponent {
public:
    StoryFactory();
    ~StoryFactory() override;

    /// (Re)starts the per-frame update. Subclasses build their content first.
    bool init() override;
    void onExit() override;
    /// Finishes the event, which resumes a waiting script at once, stops and leaves.
    virtual void setFinish();
    /// Leaves the layer at a safe point.
    virtual void releaseFactory();

    void setStoryEvent(StoryEvent* event) { storyEvent_ = event; }
    StoryEvent* getStoryEvent() const { return storyEvent_; }
    static uint16_t getLiveCount() { return s_nStoryFactoryNum; }

protected:
    /// Covers the whole screen.
    void takeFullScreen();
    /// Takes the touches that reach it, so that they go no further.
    void takeTouches();
    /// A black or white panel of the node's size, transparent at first.
    ui::UIContainer* addPanel(uint8_t shade);

private:
    static inline uint16_t s_nStoryFactoryNum = 0;

    StoryEvent* storyEvent_ = nullptr;
};

}  // namespace velora
