#pragma once

#include "ui/controls/ImageButton.h"

namespace engine {
class CharMapLabel;
class ProgressTimer;
}  // namespace engine

namespace velora {

class Fast;

/// A round button of the pad for one shortcut slot: its icon under the mask of its cool-down, or a hint while it is
/// empty. A press fires the action "fast", whose data is the slot.
class SkillButton : public ui::ImageButton {
public:
    /// The slot is watched, and may be null.
    static SkillButton* createSkillButton(Fast* fast);

    void updateFast(Fast* fast);
    /// Only an item shows a count.
    void updateNum(int count);
    void removeNum();
    /// Tells the button its place on the pad, and shows from which level an empty slot can be filled.
    void updateFastCanLearn(int index);
    int getButtonPos() const { return slotIndex_; }
    /// The covered part, in per cent.
    float getCover() const;

    void update(float seconds) override;
    void onExit() override;

private:
    bool initSkillButton();
    void initAction();
    Node* lockBackdrop();
    void flashReady();

    engine::Weak<Fast> fast_;
    Node* container_ = nullptr;
    engine::ProgressTimer* mask_ = nullptr;
    engine::CharMapLabel* countLabel_ = nullptr;
    bool cdFinished_ = true;
    int slotIndex_ = 0;
};

}  // namespace velora
