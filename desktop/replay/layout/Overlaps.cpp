#include "desktop/replay/layout/Frame.h"

#include <algorithm>
#include <cctype>

#include "Classes/units/Decorations.h"

namespace desktop::layout {

namespace {

/// Two texts whose letters are at least this share of each other's height are of one size.
constexpr float kSameSize = 0.8f;

/// Which pairs of texts are compared: what stands in the world moves with the camera under the HUD, where it must
/// not meet the HUD's texts, and under the windows, which hide it; the overlay's warning is compared by its
/// backing.
bool compared(const Shown& first, const Shown& second) {
    if (first.overlay || second.overlay) {
        return false;
    }
    if ((first.place == Place::World) != (second.place == Place::World)) {
        return first.place == Place::Hud || second.place == Place::Hud;
    }
    return true;
}

/// The same words shown again right above or below themselves in another size, in one window or screen, say one
/// thing twice: a name written into two labels of one place, as a title and the line under it. The same value in a
/// column of values ("none" below "none") is a table's, as is a figure, and names in the world stack by their own
/// rule.
bool isRepeated(const Shown& first, const Shown& second) {
    if (first.text != second.text || first.place == Place::World || first.place != second.place ||
        first.window != second.window || std::ranges::none_of(first.text, [](char c) { return std::isalpha(c); })) {
        return false;
    }
    const float taller = std::max(first.ink.size.height, second.ink.size.height);
    const float shorter = std::min(first.ink.size.height, second.ink.size.height);
    const float across =
        std::min(first.ink.getMaxX(), second.ink.getMaxX()) - std::max(first.ink.getMinX(), second.ink.getMinX());
    const float apart =
        std::max(first.ink.getMinY(), second.ink.getMinY()) - std::min(first.ink.getMaxY(), second.ink.getMaxY());
    return shorter < taller * kSameSize && across > kSlack && apart < taller;
}

/// Whether two texts lie on each other: two of the world's names as the game's own rule for them has it, which lets
/// their outlines touch, so that the check and the game cannot part on it; any other two where their letters overlap.
bool lieOnEachOther(const Shown& first, const Shown& second) {
    if (first.place == Place::World && second.place == Place::World) {
        return velora::decorations::textsMeet(first.ink, second.ink);
    }
    return overlaps(first.ink, second.ink);
}

}  // namespace

/// Two texts that show must not lie on each other, nor say one thing twice, one right under the other: `compared` says
/// which pairs are looked at.
void Check::compareTheTexts() {
    std::vector<const Shown*> visible;
    for (const Shown& text : shown_) {
        if (!isHidden(text)) {
            visible.push_back(&text);
        }
    }
    for (size_t i = 0; i < visible.size(); ++i) {
        for (size_t j = i + 1; j < visible.size(); ++j) {
            const Shown& first = *visible[i];
            const Shown& second = *visible[j];
            if (!compared(first, second)) {
                continue;
            }
            // Where a window drawn later covers the place where they meet, the earlier text is not seen there.
            if (isWithin(second.node, first.node) || isWithin(first.node, second.node)) {
                continue;
            }
            if (lieOnEachOther(first, second) && !isHidden(first, common(first.ink, second.ink).center())) {
                fault("\"" + second.text + "\" lies on \"" + first.text + "\"");
            } else if (isRepeated(first, second)) {
                fault("\"" + first.text + "\" is shown twice, one under the other");
            }
        }
    }
}

}  // namespace desktop::layout
