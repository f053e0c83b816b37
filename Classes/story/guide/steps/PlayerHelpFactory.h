#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class PlayerHelpEvent;

/// One step of a guide on the guide layer: a full-screen node, y downward from the layout's top-left, that plays its
/// event each frame until it is done and then finishes it, which resumes a script that waits for it.
class PlayerHelpFactory : public MenuController {
public:
    PlayerHelpFactory();
    ~PlayerHelpFactory() override;

    /// Finishes the event, stops the updates and, for a step that goes when done, takes the step away.
    virtual void setFinish();
    /// Builds the content and starts the updates.
    virtual void initFactory();
    virtual void releaseFactory();

    void setStoryEvent(PlayerHelpEvent* event);
    PlayerHelpEvent* getStoryEvent() const { return storyEvent_; }

    static int getPlayerHelpFactoryNum() { return s_nPlayerHelpFactoryNum; }

protected:
    template <class Event>
    Event* eventAs() const {
        return dynamic_cast<Event*>(getStoryEvent());
    }
    /// Sizes and places the step over the used screen area again.
    void coverScreen();

    bool releaseOnFinish_ = false;

private:
    static inline uint16_t s_nPlayerHelpFactoryNum = 0;

    engine::Weak<PlayerHelpEvent> storyEvent_;
};

}  // namespace velora
