#include <array>
#include <cmath>

#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/text/SimpleTextInputArea.h"
#include "velorasoft/ui/UICompoment.h"
#include "velorasoft/ui/UILayerRect.h"

namespace velora {
namespace {

/// Every text that names an item, wherever it is shown, takes its quality's colour here. The blue and the orange are
/// lighter than the deep 0x3D84DC and 0xEB6100 they were, each of the same hue: those sank into the dark outlines of
/// the game's texts as pure red does, and could hardly be read.
constexpr std::array<uint32_t, 6> TABLE_ITEMCOLOR = {0xFFFFFF, 0xFFFFFF, 0x6AA4EE, 0xFF00FF, 0xF19C9F, 0xFF7A1A};
/// By band of ten qualities.
constexpr std::array<vl::Color, 5> kHorseColors = {
    vl::COLOR_WHITE, {0.24f, 0.52f, 0.86f, 1}, {0.62f, 0.12f, 0.94f, 1}, vl::COLOR_PINK, {1, 0.84f, 0, 1}};

/// The first entry for an index that is out of range.
template <class Table>
auto entryOf(const Table& table, int64_t index) {
    return table[index >= 0 && index < std::ssize(table) ? static_cast<size_t>(index) : 0];
}

template <class Text>
Text* upright(Text* label) {
    if (label) {
        label->setAnchorPoint({0, 1});
        label->setScaleY(-1);
    }
    return label;
}

}  // namespace

vl::Color UtilExt::getColor(uint32_t rgb, int alpha) {
    engine::log("UtilExt::getColor : %x", rgb);
    return getColorByColor3B(getColor3B(rgb), alpha);
}

vl::Color UtilExt::getColorByColor3B(engine::Color3B color, int alpha) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, static_cast<float>(alpha) / 255};
}

vl::Color UtilExt::getColorByHexString(const std::string& text) {
    uint32_t argb = 0;
    return !text.empty() && vl::stringHexToU32(text, argb) ? vl::Color::fromARGB(argb) : vl::COLOR_WHITE;
}

std::string UtilExt::TextColour::markup() const {
    return vl::stringFormat("{0%X}", 0xFF000000 | rgb);
}

uint32_t UtilExt::readableOn(uint32_t colour, uint32_t ground) {
    colour &= 0xFFFFFF;
    ground &= 0xFFFFFF;
    if (vl::readingContrast(colour, ground) >= vl::kLeastReadingContrast) {
        return colour;
    }
    // Mixed a sixteenth at a time, until it stands a little clear of the least: pure red on black reaches the game's
    // readable red at seven sixteenths.
    constexpr double kClear = vl::kLeastReadingContrast + 5;
    constexpr int kSteps = 16;
    const uint32_t towards =
        vl::readingContrast(0xFFFFFF, ground) >= vl::readingContrast(0x000000, ground) ? 0xFFFFFF : 0;
    const auto mixed = [&](int step) {
        uint32_t rgb = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int from = static_cast<int>(colour >> shift & 0xFF);
            const int to = static_cast<int>(towards >> shift & 0xFF);
            rgb |= static_cast<uint32_t>(std::lround(from + (to - from) * step / double{kSteps})) << shift;
        }
        return rgb;
    };
    for (int step = 1; step < kSteps; ++step) {
        if (vl::readingContrast(mixed(step), ground) >= kClear) {
            return mixed(step);
        }
    }
    return towards;
}

uint32_t UtilExt::colourToShow(uint32_t colour, std::optional<uint32_t> ground) {
    return ground ? (colour & 0xFF000000) | readableOn(colour, *ground) : colour;
}

std::optional<uint32_t> UtilExt::faceOf(const engine::Node& node) {
    const auto* component = dynamic_cast<const vl::UICompoment*>(&node);
    const vl::UILayerRect* frame = component ? component->getLayerRect() : nullptr;
    if (!frame ||
        (frame->getStyle() != vl::UILAYER_STYLE_COLOR && frame->getStyle() != vl::UILAYER_STYLE_IMAGE_ALL_8)) {
        return std::nullopt;
    }
    // A fill that lets much of what lies beneath show through is not what the letters are read on.
    constexpr float kMostlyOpaque = 0.75f;
    const vl::Color& fill = frame->getFillColor();
    return fill.A >= kMostlyOpaque ? std::optional(fill.toARGB() & 0xFFFFFF) : std::nullopt;
}

std::optional<uint32_t> UtilExt::groundUnder(const engine::Node* holder) {
    for (; holder; holder = holder->getParent()) {
        // The nearest panel that draws a face of its own is what the letters lie on: a picture there is not read.
        const auto* component = dynamic_cast<const vl::UICompoment*>(holder);
        if (component && component->getLayerRect()) {
            return faceOf(*holder);
        }
    }
    return std::nullopt;
}

namespace {

/// A text's readable colour is kept by a timer of its own, which runs while it is shown.
constexpr const char* kReadableColour = "readable colour";

/// What the letters of a label are read on: its outline, else the panel that holds it.
std::optional<uint32_t> groundOf(const engine::Label& label) {
    return label.isBordered() ? std::optional(label.getStyle().borderColor & 0xFFFFFF)
                              : UtilExt::groundUnder(label.getParent());
}
uint32_t colourOf(const engine::Label& label) {
    return label.getColor().toRGB();
}
void paint(engine::Label& label, uint32_t rgb) {
    label.setColor(engine::Color3B::fromRGB(rgb));
}

/// An input's letters are drawn on its own face, else on the panel that holds it.
std::optional<uint32_t> groundOf(const vl::SimpleTextInputArea& input) {
    return UtilExt::groundUnder(&input);
}
uint32_t colourOf(const vl::SimpleTextInputArea& input) {
    return input.getTextAttribute().color.toARGB() & 0xFFFFFF;
}
void paint(vl::SimpleTextInputArea& input, uint32_t rgb) {
    vl::TextAttribute style = input.getTextAttribute();
    style.color = vl::Color::fromARGB(0xFF000000 | rgb);
    input.setTextStyle(style);
}

/// The colour, 0xRRGGBB, that a text was given, and what it was drawn in on which ground.
template <class Text>
struct JudgedColour {
    uint32_t given = 0;
    uint32_t shown = 0;
    std::optional<uint32_t> ground;

    void judge(Text& text) {
        ground = groundOf(text);
        shown = UtilExt::colourToShow(0xFF000000 | given, ground) & 0xFFFFFF;
        if (shown != colourOf(text)) {
            paint(text, shown);
        }
    }

    /// A colour set since, by whatever sets it, is the one given now; else the one given stays, judged again where the
    /// ground is another, never from a colour of the door's own.
    void follow(Text& text) {
        if (const uint32_t drawn = colourOf(text); drawn != shown) {
            given = drawn;
        } else if (groundOf(text) == ground) {
            return;
        }
        judge(text);
    }
};

template <class Text>
void keepReadable(Text& text) {
    JudgedColour<Text> judged{colourOf(text), 0, std::nullopt};
    judged.judge(text);
    // A text is mostly coloured before it lies on its panel, and moved, or its panel's face changed, after.
    text.schedule(kReadableColour, 0, [&text, judged](float) mutable { judged.follow(text); });
}

}  // namespace

void UtilExt::showReadable(engine::Label& label) {
    keepReadable(label);
}

void UtilExt::showReadable(vl::SimpleTextInputArea& input) {
    keepReadable(input);
}

void UtilExt::followReadable(engine::Label& label) {
    if (!label.isScheduled(kReadableColour)) {
        keepReadable(label);
    }
}

vl::Color UtilExt::getHpValueViewTextColor(uint32_t value, uint32_t maximum) {
    const float percent = static_cast<float>(value) / static_cast<float>(std::max(maximum, 1u)) * 100;
    return percent < 20 ? UtilExt::kTextRed : percent < 40 ? vl::COLOR_YELLOW : vl::COLOR_WHITE;
}

vl::Color UtilExt::getHorseColor(int quality) {
    return entryOf(kHorseColors, (int64_t{quality} - 1) / 10);
}

uint32_t UtilExt::getTABLE_ITEMCOLOR(int quality) {
    return 0xFF000000 | entryOf(TABLE_ITEMCOLOR, quality);
}

engine::Label* UtilExt::createLabelWithStringAndQuality(const std::string& text, float fontSize, int quality) {
    engine::Label* label = engine::Label::create(text, "song", fontSize);
    label->setColor(getColor3B(getTABLE_ITEMCOLOR(quality)));
    return upright(label);
}

engine::CharMapLabel* UtilExt::getPowerByPic(uint32_t number) {
    return upright(engine::CharMapLabel::create(std::to_string(number), "res://fonts/powernum.png", 24, 28, '0'));
}

}  // namespace velora
