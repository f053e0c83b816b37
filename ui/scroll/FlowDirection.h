/*
 * Holds a scroll direction as a number and converts it to and from its name, the enum's order
 * serving as the index into the name table.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace ui {

/// The way in which a table scrolls.
struct FlowDirection {
    enum Enum : int { LeftToRight, RightToLeft, TopToBottom, BottomToTop, MAX };

    FlowDirection(int direction = LeftToRight) : value(direction) {}

    /// `MAX` for an unknown name.
    static FlowDirection parse(const std::string& name) {
        // "TopToBottom" is found at position 2. A failed search ends one past the last name, at 4,
        // which equals `MAX`.
        return static_cast<int>(std::ranges::find(kNames, name) - kNames.begin());
    }
    /// Empty for an unknown value.
    static std::string getValueName(int direction) {
        return direction >= 0 && direction < MAX ? kNames[direction] : "";
    }

    bool isHorizontal() const { return value == LeftToRight || value == RightToLeft; }
    // Defined by negation, so `MAX` counts as vertical as well.
    bool isVertical() const { return !isHorizontal(); }
    int getValue() const { return value; }
    std::string print() const { return getValueName(value); }
    bool operator==(const FlowDirection&) const = default;

    int value;

private:
    static constexpr std::array<const char*, MAX> kNames{"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop"};
};

}  // namespace ui
