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

    /// Lays the step out again on a screen of a new size: it covers the new screen, and each thing that it shows keeps
    /// its distance to the edges it stands nearer, as the HUD's parts do, so that a picture round a part of the HUD
    /// stays round it; a layout that it shows spreads over the new screen.
    virtual void followScreen(const engine::Rect& before, const engine::Rect& after);

    void onEnter() override;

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
    void placeOverTheScreen();
    /// The world point to which `point` of the step's space goes on the `after` screen, for the `part` of the step that
    /// is drawn there; asked while the step still covers the `before` screen.
    engine::Point followingPoint(const engine::Node& part, engine::Point point, const engine::Rect& before,
                                 const engine::Rect& after) const;

    bool releaseOnFinish_ = false;

private:
    static inline uint16_t s_nPlayerHelpFactoryNum = 0;

    engine::Weak<PlayerHelpEvent> storyEvent_;
};

}  // namespace velora
