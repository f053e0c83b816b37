#pragma once

#include <span>
#include <vector>

#include "Classes/territory/TerritoryWindow.h"

namespace velora {

struct TerritoryLevelUpItem;

/// The base of the pop-ups that show a row of up to three items, or what a building's level brings.
class TerritoryItemPopUp : public TerritoryWindow {
protected:
    /// Where the copies of a template go.
    struct ItemRow {
        const char* canvas;
        const char* slot;
        engine::Point anchor;
        /// As many as there are items to show.
        std::vector<engine::Point> places;
    };

    /// One item stands in the middle of the canvas and two at its thirds. Three, or the first three of more, start at
    /// `firstOfThree` and are `pitch` apart.
    std::vector<engine::Point> spread(size_t count, const char* canvas, float y, float firstOfThree, float pitch) const;
    /// Zero for a component that the layout lacks.
    engine::Rect boxOf(const char* name) const;

    /// Hides the template, and calls `fill` with a view of each copy and its index.
    void fillRow(const ItemRow& row, const std::function<void(const ui::NamedComponents&, size_t)>& fill);
    /// Shows each item in its slot's `cell`, with its bonus and its mark if it is new.
    void showYields(const ItemRow& row, std::span<const TerritoryLevelUpItem> items, const char* cell,
                    const char* bonus);
    void showTitle(const char* box, uint8_t type) const { setAtlasFrame(box, territoryText(type - 1)); }
    /// The part that the two pop-ups of exploration share. `mainItem` may be null.
    void showExplorationGain(uint32_t amount, uint32_t extraAmount, const TerritoryLevelUpItem* mainItem);

    static void playAwardSound();
};

}  // namespace velora
