#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "desktop/host/Window.h"
#include "desktop/probe/Contrast.h"
#include "desktop/replay/layout/Frame.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/Label.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/ui/UICompoment.h"

namespace desktop::layout {
namespace {

/// The smallest screen that the game is played on, whose pixels are the fewest that the design area is given.
constexpr Size kSmallestScreen{800, 480};
/// The least height of a text's letters, in that screen's pixels: a font this small can still be read on a phone.
constexpr float kLeastLetters = 10;

/// What the letters of a text are drawn in: their colour as 0xRRGGBB, that of the outline that borders them if they
/// have one, and their size in the points of the design area.
struct Letters {
    uint32_t colour;
    std::optional<uint32_t> outline;
    float size;

    bool operator==(const Letters&) const = default;
};

std::vector<Letters> lettersOf(const Node& node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        const engine::TextStyle& style = label->getStyle();
        // A plain label is rendered white and tinted: its letters are drawn in its tint.
        if (!label->isBordered()) {
            return {{label->getColor().toRGB(), std::nullopt, style.fontSize}};
        }
        return {{style.textColor & 0xFFFFFF, style.borderColor & 0xFFFFFF, style.fontSize}};
    }
    const auto* rich = dynamic_cast<const velora::TextShow*>(&node);
    const vl::TextLayer* layer = rich ? rich->getLayer() : nullptr;
    if (!layer) {
        return {};
    }
    const std::optional<uint32_t> outline =
        layer->getBorderWidth() > 0 ? std::optional(layer->getBorderColor().toARGB() & 0xFFFFFF) : std::nullopt;
    std::vector<Letters> all;
    const std::u32string& characters = layer->getText().toWString();
    const std::vector<vl::TextAttribute>& attributes = layer->getText().getAttributes();
    for (size_t index = 0; index < attributes.size() && index < characters.size(); ++index) {
        if (characters[index] == U' ' || characters[index] == U'\n') {
            continue;
        }
        const vl::TextAttribute& attribute = attributes[index];
        const Letters letters{attribute.color.toARGB() & 0xFFFFFF, outline,
                              attribute.size > 0 ? attribute.size : rich->getFontSize()};
        if (std::ranges::find(all, letters) == all.end()) {
            all.push_back(letters);
        }
    }
    return all;
}

/// How many pixels high a size of the node's own space stands on the smallest screen, as the design area is scaled to
/// fit it.
float pixelsOnTheSmallestScreen(const Node& node, float size) {
    const Size design = engine::Director::instance().getWinSize();
    const float scale = std::min(kSmallestScreen.width / design.width, kSmallestScreen.height / design.height);
    const Point up = node.convertToWorldSpace({0, size}) - node.convertToWorldSpace({0, 0});
    return std::hypot(up.x, up.y) * scale;
}

/// What a reader sees the letters drawn in `letters` (0xRRGGBB) on where they lie on a picture, or on nothing of one
/// colour, 0xRRGGBB: the pixels of the kept frame where its letters are, the letters' own left out. Those are the half
/// of the pixels nearest in colour to the letters, edges and all, as the letters of a line cover less than half of
/// where they stand; the rest are mixed as the eye mixes what lies about the letters. None where no frame was kept.
std::optional<uint32_t> pictureUnder(const Rect& ink, uint32_t letters) {
    const Screenshot* frame = frameKept();
    if (!frame) {
        return std::nullopt;
    }
    const engine::Director& director = engine::Director::instance();
    const Point corner = director.convertToUI(ink.origin);
    const Point opposite = director.convertToUI({ink.getMaxX(), ink.getMaxY()});
    const auto pixel = [](float at, int most) { return std::clamp(static_cast<int>(std::lround(at)), 0, most); };
    const int left = pixel(std::min(corner.x, opposite.x), frame->width);
    const int right = pixel(std::max(corner.x, opposite.x), frame->width);
    const int top = pixel(std::min(corner.y, opposite.y), frame->height);
    const int bottom = pixel(std::max(corner.y, opposite.y), frame->height);
    const auto channel = [](uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 0xFF); };
    // Each pixel with how far it is in colour from the letters.
    std::vector<std::pair<int, uint32_t>> seen;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t rgb = frame->at(x, y);
            int distance = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const int apart = channel(rgb, shift) - channel(letters, shift);
                distance += apart * apart;
            }
            seen.emplace_back(distance, rgb);
        }
    }
    if (seen.empty()) {
        return std::nullopt;
    }
    const auto half = seen.begin() + static_cast<std::ptrdiff_t>(seen.size() / 2);
    std::nth_element(seen.begin(), half, seen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const auto ground = std::span(seen.begin(), std::max(half, seen.begin() + 1));
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        long sum = 0;
        for (const auto& [distance, rgb] : ground) {
            sum += channel(rgb, shift);
        }
        mixed |= static_cast<uint32_t>(sum / static_cast<long>(ground.size())) << shift;
    }
    return mixed;
}

/// Whether the node, or one that holds it, is fading in or out: its letters and what lies under them mix with the
/// ground beneath as they go, and they are read on a picture once they rest.
bool isFading(const Node& node) {
    for (const Node* part = &node; part; part = part->getParent()) {
        const auto* widget = dynamic_cast<const vl::UICompoment*>(part);
        const auto* colour = dynamic_cast<const engine::Colorable*>(part);
        const bool faded = (widget && widget->getAlpha() < 1) || (colour && colour->getDisplayedOpacity() < 255);
        if (faded && part->numberOfRunningActions() > 0 && !part->runsAnEndlessAction()) {
            return true;
        }
    }
    return false;
}

std::string hex(uint32_t rgb) {
    constexpr const char* kDigits = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += kDigits[rgb >> shift & 0xF];
    }
    return text;
}

}  // namespace

/// What a text without an outline lies on, where that is one colour: its own backing, or else the face of the panel
/// drawn last before it under the middle of its letters. Under a picture it is not known.
std::optional<uint32_t> Check::groundOf(const Shown& text) const {
    if (const auto* rich = dynamic_cast<const velora::TextShow*>(text.node); rich && rich->getBG()) {
        return rich->getBG()->toARGB() & 0xFFFFFF;
    }
    const Cover* beneath = nullptr;
    for (const Cover& cover : covers_) {
        if (cover.order < text.order && cover.area.containsPoint(text.ink.center()) &&
            (!beneath || cover.order > beneath->order)) {
            beneath = &cover;
        }
    }
    return beneath ? velora::UtilExt::faceOf(*beneath->node) : std::nullopt;
}

/// A text must be read on the smallest screen too: its letters are not so small there that they blur, nor so near in
/// colour to what they are read on that they sink into it, as pure red into black: the outline about them, which
/// borders each letter whatever lies beneath, or else, for a text without one, the panel it lies on, where that is of
/// one colour, and where it is a picture, what the frame shows under the letters.
void Check::compareTheirReadability() {
    for (const Shown& text : shown_) {
        if (isHidden(text)) {
            continue;
        }
        const std::optional<uint32_t> ground = groundOf(text);
        for (const Letters& letters : lettersOf(*text.node)) {
            if (pixelsOnTheSmallestScreen(*text.node, letters.size) < kLeastLetters - 0.01f && !isGrowing(*text.node)) {
                fault("\"" + text.text + "\" is too small to read on an 800 x 480 screen");
            }
            if (letters.outline &&
                probe::readingContrast(letters.colour, *letters.outline) < probe::kLeastReadingContrast) {
                fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) + ") to its outline (" +
                      hex(*letters.outline) + ")");
            } else if (!letters.outline && ground &&
                       probe::readingContrast(letters.colour, *ground) < probe::kLeastReadingContrast) {
                fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) + ") to what it lies on (" +
                      hex(*ground) + ")");
            } else if (const std::optional<uint32_t> picture =
                           letters.outline || ground || isFading(*text.node) || isGrowing(*text.node)
                               ? std::nullopt
                               : pictureUnder(text.ink, letters.colour);
                       picture && probe::readingContrast(letters.colour, *picture) < probe::kLeastReadingContrast) {
                fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) +
                      ") to the picture it lies on (" + hex(*picture) + ")");
            }
        }
    }
}

}  // namespace desktop::layout
