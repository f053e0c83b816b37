/*
 * Turns the text of scene-builder attributes and track keys into numbers and applies them to
 * nodes. A property's name leads to a row of one table, whose parser checks the text and whose
 * apply function calls the node's setters, so both work on the same `Track::Value`. A second table
 * maps easing names to curves over a time from 0 to 1. Both tables are constant and searched
 * linearly by exact name.
 */
#include "platform/engine/builder/Properties.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Documents.h"
#include "platform/engine/scene/Colorable.h"

namespace engine {

namespace {

using Value = Track::Value;
using Parsed = std::optional<Value>;

/// "12", "50%" or "100%-60".
std::optional<float> parseLength(std::string_view text, float whole) {
    const size_t percent = text.find('%');
    if (percent == std::string_view::npos) {
        return parseNumber(text);
    }
    const auto share = parseNumber(text.substr(0, percent));
    // Text that ends at the percent sign has no offset. With a whole of 480, "50%" gives 240 and
    // "100%-60" gives 480 - 60 = 420.
    const auto offset = percent + 1 == text.size() ? 0 : parseNumber(text.substr(percent + 1));
    return share && offset ? std::optional(whole * *share / 100 + *offset) : std::nullopt;
}

Parsed parsePair(std::string_view text, const Size& parent) {
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    // The first number is measured against the parent's width, the second against its height: "50%
    // 100%-60" in a 320 by 480 parent is (160, 420).
    const auto x = parseLength(text.substr(0, space), parent.width);
    const auto y = parseLength(text.substr(space + 1), parent.height);
    return x && y ? Parsed({*x, *y}) : std::nullopt;
}

/// One number stands for both of a pair.
Parsed parseOne(std::string_view text, const Size&) {
    const auto number = parseNumber(text);
    return number ? Parsed({*number, *number}) : std::nullopt;
}

Parsed parseFactors(std::string_view text, const Size&) {
    const Parsed one = parseOne(text, {});
    // A parent of 1 by 1 makes percentages plain fractions, so "50% 25%" gives 0.5 and 0.25, while
    // "2" gives 2 for both.
    return one ? one : parsePair(text, {1, 1});
}

Parsed parseFlag(std::string_view text, const Size&) {
    return text == "true" ? Parsed({1}) : text == "false" ? Parsed({0}) : std::nullopt;
}

Parsed parseColor(std::string_view text, const Size&) {
    uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    // `from_chars` stops at the first character that is no hex digit, so its end pointer must be
    // compared too: "12zz34" has six characters but is refused.
    if (text.size() != 6 || std::from_chars(text.data(), end, rgb, 16).ptr != end) {
        return std::nullopt;
    }
    const Color3B color = Color3B::fromRGB(rgb);
    return Value{static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
}

uint8_t toByte(float value) {
    // Clamping comes before rounding, so the cast stays in range: 127.6 becomes 128, and 300
    // becomes 255.5, which is cut to 255.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

int toInt(float value) {
    // Up to this size a float holds every whole number. The bound also keeps the cast defined for
    // huge values; fractions are cut towards zero.
    constexpr float kLargestExact = 1 << 24;
    return static_cast<int>(std::clamp(value, -kLargestExact, kLargestExact));
}

void applyScale(Node& node, const Value& value) {
    node.setScaleX(value[0]);
    node.setScaleY(value[1]);
}

void applyOpacity(Node& node, const Value& value) {
    // A node without a colour ignores the property silently.
    if (auto* colorable = dynamic_cast<Colorable*>(&node)) {
        colorable->setOpacity(toByte(value[0]));
    }
}

void applyColor(Node& node, const Value& value) {
    if (auto* colorable = dynamic_cast<Colorable*>(&node)) {
        colorable->setColor(colorOf(value));
    }
}

// An apply function may read no more numbers than the parser in its row yields: one from
// `parseFlag`, two from `parseOne` and the pair parsers, three from `parseColor`.
constexpr NodeProperty kProperties[] = {
    {"position", parsePair, [](Node& node, const Value& v) { node.setPosition(v[0], v[1]); }},
    {"anchor", parseFactors, [](Node& node, const Value& v) { node.setAnchorPoint({v[0], v[1]}); }},
    {"scale", parseFactors, applyScale},
    {"rotation", parseOne, [](Node& node, const Value& v) { node.setRotation(v[0]); }},
    {"visible", parseFlag, [](Node& node, const Value& v) { node.setVisible(v[0] != 0); }},
    {"opacity", parseOne, applyOpacity},
    {"color", parseColor, applyColor},
    {"tag", parseOne, [](Node& node, const Value& v) { node.setTag(toInt(v[0])); }},
    {"z", parseOne, [](Node& node, const Value& v) { node.setZOrder(toInt(v[0])); }},
};

/// Runs about a tenth past the end and comes back.
float backOut(float t) {
    constexpr float kOvershoot = 1.7f;
    // Gives 0 at 0 and 1 at 1, with a peak of about 1.1 near t = 0.58. A larger constant
    // overshoots further.
    return 1 + (t - 1) * (t - 1) * ((kOvershoot + 1) * (t - 1) + kOvershoot);
}

constexpr std::pair<std::string_view, Easing> kEasings[] = {
    {"linear", [](float t) { return t; }},
    {"hold", [](float) { return 0.0f; }},
    {"easeIn", [](float t) { return t * t; }},
    {"easeOut", [](float t) { return t * (2 - t); }},
    {"easeInOut", [](float t) { return t * t * (3 - 2 * t); }},
    {"backOut", backOut},
    {"bounceOut", act::bounceOut},
};

}  // namespace

std::span<const NodeProperty> nodeProperties() {
    return kProperties;
}

const NodeProperty* findNodeProperty(std::string_view name) {
    const auto* found = std::ranges::find(kProperties, name, &NodeProperty::name);
    // The result points into the constant table, so it stays valid and the caller doesn't own it.
    return found == std::end(kProperties) ? nullptr : found;
}

Easing findEasing(std::string_view name) {
    const auto* found = std::ranges::find_if(kEasings, [&](const auto& easing) { return easing.first == name; });
    return found == std::end(kEasings) ? nullptr : found->second;
}

Color3B colorOf(const Track::Value& value) {
    // Needs a value with three numbers, as `parseColor` makes them; each is clamped and rounded by
    // itself.
    return {toByte(value[0]), toByte(value[1]), toByte(value[2])};
}

}  // namespace engine
