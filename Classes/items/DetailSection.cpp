/*
 * Stacks labels, texts and rules in one component, from the top down. The offset y_ marks where
 * the next line starts: put places a node there without moving it, while add places the node and
 * then moves on by its height and the gap. Whatever shares a line must therefore be put before the
 * node that ends the line is added. finish comes last, as it turns the offset reached into the
 * component's height.
 */
#include "Classes/items/DetailSection.h"

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/graphics/values/Font.h"

namespace velora {
namespace {

constexpr int kLineImage = 6;
constexpr int kLineClip = 40;
constexpr float kDifferenceWidth = 140;
constexpr uint32_t kLossColor = 0xFF0002;

}  // namespace

engine::Label* DetailSection::createLabel(const std::string& text, uint32_t rgb) {
    auto* label = engine::Label::create(text, vl::Font().name, kFontSize);
    label->setColor(UtilExt::getColor3B(rgb));
    label->setAnchorPoint({0, 1});
    // The component's y runs downwards, so the label is mirrored to stand upright; anchored at its
    // top edge, it hangs below its position.
    label->setScaleY(-1);
    return label;
}

vl::UICompoment* DetailSection::createLine(float width) {
    ui::UIComponent* line = ui::UIComponent::create();
    engine::Size size;
    // This call also fills size, so it must come before setContentSize, which takes the height
    // from it and the width from the caller.
    line->setLayerRect(ui::UEEditDecode::getInstance()->createUILayoutRectFromAtlas(
        atlas::kPath, itemart::kBagSet, kLineImage, vl::UILAYER_STYLE_IMAGE_H_012, kLineClip, &size));
    line->setContentSize({width, size.height});
    return line;
}

DetailSection::DetailSection(float width)
    : component_(engine::make<vl::UICompoment>(vl::toExtent(width), 0)), width_(width) {}

void DetailSection::put(engine::Node* node, float x) {
    node->setPosition(x, y_);
    component_->addChild(node);
}

void DetailSection::add(engine::Node* node, float gap) {
    put(node, 0);
    // A node 26 high with the default gap of 10 moves the next line down by 36.
    skip(node->getContentSize().height + gap);
}

void DetailSection::addLabelAtRight(const std::string& text, uint32_t rgb) {
    engine::Label* label = createLabel(text, rgb);
    add(label);
    // Moving the anchor and x after add leaves y and the advance untouched; the text now ends at
    // the section's right edge, whatever its length.
    label->setAnchorPoint({1, 1});
    label->setPositionX(width_);
}

TextShow* DetailSection::addText(const std::string& text, uint32_t rgb, int fontSize, const std::string& face) {
    TextShow* line = TextShow::node(static_cast<int>(width_));
    // Size 0 keeps the font the node came with and ignores face; with another size, an empty face
    // means the default one.
    if (fontSize != 0) {
        line->setFont(fontSize, face.empty() ? vl::Font().name : face);
    }
    line->addText(text, static_cast<int>(rgb));
    // Added only once it holds its text, because add measures its height to place the next line.
    add(line);
    return line;
}

void DetailSection::putDifference(int difference, uint32_t gainColor) {
    if (difference != 0) {
        // The sign is chosen apart from the digits, so -3 gives '-' and 3. Widening to 64 bits
        // first keeps abs from overflowing on the smallest int.
        const std::string text =
            vl::stringFormat("{0%c}{1%d}", difference > 0 ? '+' : '-', std::abs(int64_t{difference}));
        // In a section 400 wide the text starts at x = 260. The offset stays, so the line's main
        // label can still be added beside it.
        put(createLabel(text, difference > 0 ? gainColor : kLossColor), width_ - kDifferenceWidth);
    }
}

vl::UICompoment* DetailSection::finish() const {
    // The component was created with height 0; lines added later need another call to be counted.
    component_->setContentSize({width_, y_});
    return component_;
}

}  // namespace velora
