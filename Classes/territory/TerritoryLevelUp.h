#pragma once

#include "Classes/territory/TerritoryItemPopUp.h"

namespace velora {

class TerriToryLevelUpNetMsg;

/// The base of the pop-ups that tell of a building's new level. They appear without an animation.
class TerritoryLevelUpBase : public TerritoryItemPopUp {
public:
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    /// Its OK, which the exploration's keeps when it hides the close button.
    std::vector<std::string> closeControls() const override;

protected:
    void showLevels(const TerriToryLevelUpNetMsg& message) const;
};

/// A building has risen a level, and yields more.
class TerritoryLevelUp : public TerritoryLevelUpBase {
public:
    static TerritoryLevelUp* create() { return engine::create<TerritoryLevelUp>(); }
    bool init() override;

    void refreshContent(const TerriToryLevelUpNetMsg* message);
    std::vector<engine::Point> getItemPositon(size_t count) const;
};

/// Exploration has risen a level.
class ExplorationLevelUp : public TerritoryLevelUpBase {
public:
    static ExplorationLevelUp* create() { return engine::create<ExplorationLevelUp>(); }
    bool init() override;

    void refreshContent(const TerriToryLevelUpNetMsg* message);
};

}  // namespace velora
