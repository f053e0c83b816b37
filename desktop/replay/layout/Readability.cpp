#include <algorithm>
#include <cmath>
#include <limits>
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

int channel(uint32_t rgb, int shift) {
    return static_cast<int>(rgb >> shift & 0xFF);
}

/// The pixels of the kept frame within a box of the screen, row by row from the top, as 0xRRGGBB.
struct Pixels {
    int width = 0;
    std::vector<uint32_t> colours;
};

/// None where no frame was kept.
Pixels pixelsUnder(const Rect& ink) {
    const Screenshot* frame = frameKept();
    if (!frame) {
        return {};
    }
    const engine::Director& director = engine::Director::instance();
    const Point corner = director.convertToUI(ink.origin);
    const Point opposite = director.convertToUI({ink.getMaxX(), ink.getMaxY()});
    const auto pixel = [](float at, int most) { return std::clamp(static_cast<int>(std::lround(at)), 0, most); };
    const int left = pixel(std::min(corner.x, opposite.x), frame->width);
    const int right = pixel(std::max(corner.x, opposite.x), frame->width);
    const int top = pixel(std::min(corner.y, opposite.y), frame->height);
    const int bottom = pixel(std::max(corner.y, opposite.y), frame->height);
    Pixels pixels{right - left, {}};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            pixels.colours.push_back(frame->at(x, y));
        }
    }
    return pixels;
}

/// What a reader sees the letters drawn in `letters` (0xRRGGBB) on where they lie on a picture, or on nothing of one
/// colour, 0xRRGGBB: the pixels of the kept frame where its letters are, the letters' own left out. Those are the half
/// of the pixels nearest in colour to the letters, edges and all, as the letters of a line cover less than half of
/// where they stand; the rest are mixed as the eye mixes what lies about the letters. None where no frame was kept.
std::optional<uint32_t> pictureUnder(const Rect& ink, uint32_t letters) {
    // Each pixel with how far it is in colour from the letters.
    std::vector<std::pair<int, uint32_t>> seen;
    for (const uint32_t rgb : pixelsUnder(ink).colours) {
        int distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int apart = channel(rgb, shift) - channel(letters, shift);
            distance += apart * apart;
        }
        seen.emplace_back(distance, rgb);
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

/// How far in colour a pixel may stand from a mix of a text's letters and its outline and still be one: the rounding
/// of the blend, not a ground of another colour.
constexpr double kOnTheMix = 16;
/// How much of a pixel the letters cover at most where it counts as the outline about them.
constexpr double kLettersInTheOutline = 0.25;

/// Where a pixel lies between the colours of a text's letters and of its outline, by the nearest of the letters'
/// colours: that colour, how much of the pixel is the outline, and the square of how far off that mix it is.
struct OnTheMix {
    uint32_t letters = 0;
    double outline = 0;
    double off = std::numeric_limits<double>::infinity();
};

OnTheMix onTheMix(uint32_t rgb, std::span<const uint32_t> letters, uint32_t outline) {
    OnTheMix nearest;
    for (const uint32_t colour : letters) {
        double along = 0;
        double length = 0;
        double distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const double toOutline = channel(outline, shift) - channel(colour, shift);
            const double toPixel = channel(rgb, shift) - channel(colour, shift);
            along += toOutline * toPixel;
            length += toOutline * toOutline;
            distance += toPixel * toPixel;
        }
        const double share = length > 0 ? std::clamp(along / length, 0.0, 1.0) : 0;
        // From the pixel to the mix of that share, squared.
        const double off = distance - 2 * share * along + share * share * length;
        if (off < nearest.off) {
            nearest = {colour, share, off};
        }
    }
    return nearest;
}

/// What a reader sees the letters of an outlined text on, 0xRRGGBB, in the kept frame: the outline about them, and
/// past it what they lie on, each for the share of the ground about the letters that it covers, as the eye mixes them
/// over the box of the letters, as it does for a text without an outline. An outline thick enough to hold the letters
/// apart from all beneath reads as itself; a thin one, as a border of a pixel, lets the ground show about it, and
/// reads mixed with it. The pixels that the text draws are a mix of its letters' colour and its outline's next
/// to the letters, within the breadth of its outline and the blur of its drawing: of those, only the outline's part
/// counts, and the letters' part, as in their soft edges, is left out, for it is no ground. A ground of such a mix, as
/// a dark red panel under red letters outlined in black, counts as itself past that breadth. `point` is how many pixels
/// of the screen a point of the text spans. None where no frame was kept.
std::optional<uint32_t> outlineAsItReads(const Rect& ink, std::span<const uint32_t> letters, uint32_t outline,
                                         int point) {
    const Pixels pixels = pixelsUnder(ink);
    if (pixels.colours.empty()) {
        return std::nullopt;
    }
    const int height = static_cast<int>(pixels.colours.size()) / pixels.width;
    std::vector<OnTheMix> mixes;
    for (const uint32_t rgb : pixels.colours) {
        mixes.push_back(onTheMix(rgb, letters, outline));
    }
    const auto onTheText = [](const OnTheMix& mix) { return mix.off <= kOnTheMix * kOnTheMix; };
    // Which pixels lie within the outline's breadth and its blur of a letter, a step across or down at a time.
    const int breadth = point + 1;
    std::vector<int> apart(mixes.size(), breadth + 1);
    for (size_t at = 0; at < mixes.size(); ++at) {
        if (onTheText(mixes[at]) && mixes[at].outline <= kLettersInTheOutline) {
            apart[at] = 0;
        }
    }
    for (int step = 1; step <= breadth; ++step) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const auto nextTo = [&](int nx, int ny) {
                    return nx >= 0 && ny >= 0 && nx < pixels.width && ny < height &&
                           apart[static_cast<size_t>(ny * pixels.width + nx)] == step - 1;
                };
                int& here = apart[static_cast<size_t>(y * pixels.width + x)];
                if (here > step && (nextTo(x - 1, y) || nextTo(x + 1, y) || nextTo(x, y - 1) || nextTo(x, y + 1))) {
                    here = step;
                }
            }
        }
    }
    double weight = 0;
    double sums[3] = {};
    for (size_t at = 0; at < mixes.size(); ++at) {
        // The share of the pixel that is not the letters': all of it past the outline.
        const double kept = onTheText(mixes[at]) && apart[at] <= breadth ? mixes[at].outline : 1;
        weight += kept;
        for (int index = 0; index < 3; ++index) {
            const int shift = 8 * index;
            sums[index] += channel(pixels.colours[at], shift) - (1 - kept) * channel(mixes[at].letters, shift);
        }
    }
    if (weight <= 0) {
        return std::nullopt;
    }
    uint32_t mixed = 0;
    for (int index = 0; index < 3; ++index) {
        mixed |= static_cast<uint32_t>(std::lround(std::clamp(sums[index] / weight, 0.0, 255.0))) << (8 * index);
    }
    return mixed;
}

/// How many pixels of the screen, rounded up, a point of the node's own space spans: the breadth, about the letters,
/// of their soft edges, one pixel of their picture.
int pixelsOfAPoint(const Node& node) {
    const engine::Director& director = engine::Director::instance();
    const Point across =
        director.convertToUI(node.convertToWorldSpace({1, 0})) - director.convertToUI(node.convertToWorldSpace({0, 0}));
    return std::max(1, static_cast<int>(std::ceil(std::hypot(across.x, across.y))));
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
/// colour to what they are read on that they sink into it, as pure red into black: the outline about them, and, as
/// the frame shows it, what the outline lets show about it where it is thin; or else, for a text without one, the panel
/// it lies on, where that is of one colour, and where it is a picture, what the frame shows under the letters.
void Check::compareTheirReadability() {
    // What a story's small world leaves in sight of a text of the game's world that it is drawn over: the largest part
    // of the text's box beside its frame, or nothing; the pixels of the frame are the small world's ground, not the
    // text's.
    const auto inSight = [this](const Shown& text) -> std::optional<Rect> {
        Rect seen = text.ink;
        for (const Cover& small : smallWorlds_) {
            if (small.order <= text.order || isWithin(text.node, small.node) || !overlaps(seen, small.area)) {
                continue;
            }
            const Rect& frame = small.area;
            const Rect beside[] = {
                {seen.getMinX(), seen.getMinY(), frame.getMinX() - seen.getMinX(), seen.size.height},
                {frame.getMaxX(), seen.getMinY(), seen.getMaxX() - frame.getMaxX(), seen.size.height},
                {seen.getMinX(), seen.getMinY(), seen.size.width, frame.getMinY() - seen.getMinY()},
                {seen.getMinX(), frame.getMaxY(), seen.size.width, seen.getMaxY() - frame.getMaxY()},
            };
            const Rect* largest = nullptr;
            for (const Rect& part : beside) {
                if (!isEmpty(part) &&
                    (!largest || part.size.width * part.size.height > largest->size.width * largest->size.height)) {
                    largest = &part;
                }
            }
            if (!largest) {
                return std::nullopt;
            }
            seen = *largest;
        }
        return seen;
    };
    for (const Shown& text : shown_) {
        const std::optional<Rect> seen = inSight(text);
        if (isHidden(text) || !seen) {
            continue;
        }
        const std::optional<uint32_t> ground = groundOf(text);
        const std::vector<Letters> all = lettersOf(*text.node);
        std::vector<uint32_t> colours;
        for (const Letters& letters : all) {
            colours.push_back(letters.colour);
        }
        // Letters that fade or grow mix with what lies beneath as they go, and are read on it once they rest.
        const bool moving = isFading(*text.node) || isGrowing(*text.node);
        for (const Letters& letters : all) {
            if (pixelsOnTheSmallestScreen(*text.node, letters.size) < kLeastLetters - 0.01f && !isGrowing(*text.node)) {
                fault("\"" + text.text + "\" is too small to read on an 800 x 480 screen");
            }
            if (letters.outline) {
                if (probe::readingContrast(letters.colour, *letters.outline) < probe::kLeastReadingContrast) {
                    fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) + ") to its outline (" +
                          hex(*letters.outline) + ")");
                } else if (const std::optional<uint32_t> mixed =
                               moving ? std::nullopt
                                      : outlineAsItReads(*seen, colours, *letters.outline, pixelsOfAPoint(*text.node));
                           mixed && probe::readingContrast(letters.colour, *mixed) < probe::kLeastReadingContrast) {
                    fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) +
                          ") to its thin outline on what it lies on (" + hex(*mixed) + ")");
                }
            } else if (ground && probe::readingContrast(letters.colour, *ground) < probe::kLeastReadingContrast) {
                fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) + ") to what it lies on (" +
                      hex(*ground) + ")");
            } else if (const std::optional<uint32_t> picture =
                           ground || moving ? std::nullopt : pictureUnder(*seen, letters.colour);
                       picture && probe::readingContrast(letters.colour, *picture) < probe::kLeastReadingContrast) {
                fault("\"" + text.text + "\" is too near in colour (" + hex(letters.colour) +
                      ") to the picture it lies on (" + hex(*picture) + ")");
            }
        }
    }
}

}  // namespace desktop::layout
