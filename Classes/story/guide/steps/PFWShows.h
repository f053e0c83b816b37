#pragma once

#include "Classes/story/guide/steps/PlayerHelpFactory.h"

namespace ui {
class SimpleAnimat;
}

namespace velora {

// Steps that show something and let the script go on at once; they stay on the guide layer until the script or the
// end of the guide takes them away.

/// Shows nothing. It can ask whether to skip the guides for good.
class PFWShowInfo : public PlayerHelpFactory, public ui::ActionListener {
public:
    static PFWShowInfo* createPFWShowInfo() { return engine::make<PFWShowInfo>(); }
    ~PFWShowInfo() override;

    void initFactory() override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    /// "skip_playerhelp" asks; "skip_ok" ends the guide as finished and closes all guides; "skip_no" goes on.
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    engine::Weak<engine::Node> priorityNode_;
};

/// A picture at a point of the layout, when the point is not (0, 0).
class PFWShowPic : public PlayerHelpFactory {
public:
    static PFWShowPic* createPFWShowPic() { return engine::make<PFWShowPic>(); }
    void initFactory() override;
};

/// A looping animation, which may glide to show a gesture a number of times, or for ever.
class PFWShowAnime : public PlayerHelpFactory {
public:
    static PFWShowAnime* createPFWShowAnime() { return engine::make<PFWShowAnime>(); }

    void initFactory() override;
    void startPlayMoveAnim();
    void moveWaitFinishCB();
    void moveFinish1CB();
    void moveFinishCB();

    /// The animation plays, and its glides start, where it now stands on the new screen.
    void followScreen(const engine::Rect& before, const engine::Rect& after) override;

    ui::SimpleAnimat* getAnimation() const { return animation_; }
    int getMovesLeft() const { return movesLeft_; }

private:
    engine::Weak<ui::SimpleAnimat> animation_;
    /// Where it plays, and each glide starts, in the step's space.
    engine::Point origin_;
    int movesLeft_ = 0;
};

/// Shows how to push the joystick: a hand drags its knob, again and again, in place of the real one.
class PFWShowMoveTeach : public PlayerHelpFactory {
public:
    static PFWShowMoveTeach* createPFWShowMoveTeach() { return engine::make<PFWShowMoveTeach>(); }
    /// Shows the real joystick again.
    ~PFWShowMoveTeach() override;
    void initFactory() override;
    /// Shows it again over the joystick where the HUD has put it on the new screen.
    void followScreen(const engine::Rect& before, const engine::Rect& after) override;

private:
    /// Builds the pictures and their gesture over the joystick; false without a joystick.
    bool show();
};

}  // namespace velora
