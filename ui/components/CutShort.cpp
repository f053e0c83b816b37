/*
 * Searches by halves for the longest cut that fits, then records the result so that `isCutShort`
 * can recognise it. Each trial changes the label itself, so `fits` has to measure that same label.
 */
#include "ui/components/CutShort.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/text/Label.h"

namespace ui {

namespace {

constexpr const char* kEllipsis = "\u2026";

/// The labels that were cut, with the text that each was cut to, as long as they live.
std::vector<std::pair<engine::Weak<engine::Label>, std::string>>& cuts() {
    static std::vector<std::pair<engine::Weak<engine::Label>, std::string>> marked;
    return marked;
}

}  // namespace

void cutShort(engine::Label& label, const std::function<bool()>& fits) {
    const std::string whole = label.getString();
    std::vector<size_t> letters;
    for (size_t at = 0; at < whole.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a letter, so "aéb" gives the offsets 0, 1 and 3.
        if ((static_cast<unsigned char>(whole[at]) & 0xC0) != 0x80) {
            letters.push_back(at);
        }
    }
    const auto cutAt = [&](size_t kept) {
        std::string text = whole.substr(0, kept < letters.size() ? letters[kept] : whole.size());
        // Keeping 4 letters of "foo bar" shows "foo…", without a gap before the ellipsis.
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        label.setString(text + kEllipsis);
        return fits();
    };
    // Neither bound is tried at the start: no letters is taken to fit, and all of them not to.
    size_t kept = 0;
    size_t tooMany = letters.size();
    while (kept + 1 < tooMany) {
        const size_t middle = kept + (tooMany - kept) / 2;
        (cutAt(middle) ? kept : tooMany) = middle;
    }
    // The last trial may have been one that failed, so the best cut is set again.
    cutAt(kept);
    // Drops entries of dead labels and this label's former one, which keeps one entry per label.
    std::erase_if(cuts(), [&](const auto& cut) { return !cut.first || cut.first == &label; });
    cuts().emplace_back(&label, label.getString());
}

bool isCutShort(const engine::Node& node) {
    return std::ranges::any_of(
        cuts(), [&](const auto& cut) { return cut.first == &node && cut.first->getString() == cut.second; });
}

}  // namespace ui
