#pragma once

#include <deque>
#include <vector>

#include "Classes/social/friends/FunctionMenu.h"
#include "ui/controls/ImageButton.h"

namespace velora {

class Unit;

/// An enemy that the target button may choose.
struct TargetElementData {
    Unit* target = nullptr;
    uint32_t distance = 0;
};

/// The pad's button that goes round the enemies nearby. A long press chooses which kinds of them count.
class TargetButton : public ui::ImageButton, public ui::ActionListener, public FunctionMenuListener {
public:
    /// Any other value lets all through.
    enum Filter : int8_t { kMonsters = 0, kPlayers = 1, kAll = 2, kMercenaries = 3 };

    static TargetButton* create() { return engine::initialised(new TargetButton, &TargetButton::initButton); }

    bool initButton();
    /// Aims the hero at the best enemy that is not among the last few, and tells whether there was one. Bosses come
    /// first, at any distance; then players, mercenaries and the rest, the nearest of each first.
    bool changeTargetToNearEnemyNoRepeat(Unit* from, uint32_t range, int8_t mode);

    void functionMenuCallBack(FunctionMenu*, int /*id*/, int value) override { filter_ = static_cast<int8_t>(value); }
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void update(float seconds) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void onTouchCancelled(const vl::TouchEvent* event) override;

private:
    static std::vector<TargetElementData> findCandidates(const Unit* from, uint32_t range, int8_t mode);
    void openFilterMenu();

    /// The oldest first.
    std::deque<uint64_t> recentTargets_;
    int8_t filter_ = kAll;
    bool mayOpenMenu_ = true;
};

}  // namespace velora
