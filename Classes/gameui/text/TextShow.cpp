#include "Classes/gameui/text/TextShow.h"

#include <algorithm>
#include <optional>

#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/KeepAlive.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/text/StringConvert.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

/// How far a finger may stray, along either axis, and still click.
constexpr float kClickSlack = 10;

}  // namespace

TextShow* TextShow::node(int width, int borderWidth, const vl::Color& borderColor) {
    return node(engine::Size(width, 0), borderWidth, borderColor);
}

TextShow* TextShow::node(const engine::Size& size, int borderWidth, const vl::Color& borderColor) {
    return engine::create<TextShow>(size, borderWidth, borderColor);
}

TextShow::TextShow() {
    createLayer(0);
}

TextShow::~TextShow() = default;

bool TextShow::init(const engine::Size& size, int borderWidth, const vl::Color& borderColor) {
    borderWidth_ = borderWidth;
    borderColor_ = borderColor;
    resetsSize_ = size.height == 0;
    const float width =
        std::trunc(std::trunc(size.width) != 0 ? size.width : ui::UEEditDecode::getRealUsedScreenSize().width);
    createLayer(width);
    setContentSize({width, 0});
    return true;
}

void TextShow::createLayer(float width) {
    layer_ = std::make_unique<vl::TextLayer>(width, vl::TextAnchor::Left);
    if (borderWidth_ != 0) {
        layer_->setBorder(borderWidth_, borderColor_);
    }
}

void TextShow::setText(const std::string& text, int color, vl::TextAnchor anchor, const vl::TextAttribute* attribute) {
    addText(checkEnd(text), color, anchor, attribute);
}

void TextShow::addText(const std::string& text, int color, vl::TextAnchor anchor, const vl::TextAttribute* attribute) {
    addText(getAttributedString(text, color, fontSize_, fontFace_), anchor, attribute, true);
}

void TextShow::addText(std::unique_ptr<vl::AttributedString> text, vl::TextAnchor anchor,
                       const vl::TextAttribute* attribute, bool replaceLink) {
    if (text && attribute) {
        text->addAttribute(*attribute, replaceLink);
    }
    addAttributedString(text.get(), anchor);
}

void TextShow::setXMLText(const GameMarkup& markup, vl::TextAnchor anchor) {
    addAttributedString(vl::AttributedString::createFromMarkup(markup.text()).get(), anchor);
}

void TextShow::setUntrustedText(const std::string& markup, vl::TextAnchor anchor) {
    addAttributedString(buildUntrustedMarkup(markup).get(), anchor);
}

void TextShow::addXMLNode(const vl::XMLNode* element, vl::TextAnchor anchor) {
    addAttributedString(buildUntrustedMarkup(element).get(), anchor);
}

std::optional<uint32_t> TextShow::groundOfLetters() const {
    if (layer_->getBorderWidth() > 0) {
        return layer_->getBorderColor().toARGB() & 0xFFFFFF;
    }
    if (background_) {
        return background_->toARGB() & 0xFFFFFF;
    }
    // Without an outline or a backing of their own the letters lie on the panel that holds them: where that is a
    // picture, or nothing yet, what they are read on is not known.
    return UtilExt::groundUnder(getParent());
}

namespace {

/// The text with each character in the colour that it was given, or in the readable form of that colour where it cannot
/// be read on the ground; none where every character already stands so. A character keeps the colour it was given
/// beside the one drawn, so that it is judged again from that and never from a colour of the door's own. A colour that
/// repeats is judged once; a colour left unset is the layer's.
std::optional<vl::AttributedString> inReadableColours(const vl::AttributedString& text, size_t length,
                                                      std::optional<uint32_t> ground) {
    std::optional<vl::AttributedString> readable;
    uint32_t lastGiven = 0;
    uint32_t lastShown = 0;
    for (size_t index = 0; index < length; ++index) {
        const vl::TextAttribute& style = text.getAttributes()[index];
        const uint32_t drawn = style.color.toARGB();
        const uint32_t given = style.givenColor.A != 0 ? style.givenColor.toARGB() : drawn;
        if (given >> 24 == 0) {
            continue;
        }
        if (given != lastGiven) {
            lastGiven = given;
            lastShown = UtilExt::colourToShow(given, ground);
        }
        if (lastShown != drawn) {
            if (!readable) {
                readable = text;
            }
            vl::TextAttribute fixed = style;
            fixed.color = vl::Color::fromARGB(lastShown);
            fixed.givenColor = lastShown != given ? vl::Color::fromARGB(given) : vl::Color{0, 0, 0, 0};
            readable->setAttribute(static_cast<uint16_t>(index), 1, fixed);
        }
    }
    return readable;
}

}  // namespace

void TextShow::addAttributedString(const vl::AttributedString* text, vl::TextAnchor anchor) {
    if (!text) {
        return;
    }
    layer_->setAnchor(anchor);
    // Every text reaches the layer here, whatever colours its markup, the server or a script gave it: one that cannot
    // be read on its ground, as pure red on a black outline, is drawn in the readable form of its hue, and every other
    // colour, or any on a ground that is not known, as it was given.
    const std::optional<uint32_t> ground = judgeOnGround();
    const size_t length = std::min<size_t>(text->length(), kMostAdded);
    const std::optional<vl::AttributedString> readable = inReadableColours(*text, length, ground);
    const vl::AttributedString& shown = readable ? *readable : *text;
    if (shown.length() > kMostAdded) {
        vl::AttributedString cut = shown;
        cut.deleteString(kMostAdded, cut.length() - kMostAdded);
        layer_->append(cut);
    } else {
        layer_->append(shown);
    }
    resetLayer();
}

std::optional<uint32_t> TextShow::judgeOnGround() {
    const std::optional<uint32_t> ground = groundOfLetters();
    // A text is mostly written before it is laid on its panel, and moved, or its panel's face changed, after: whenever
    // what it lies on is another, every colour is judged again from the one it was given, as if written there.
    if (ground == judgedOn_) {
        return ground;
    }
    judgedOn_ = ground;
    const vl::AttributedString& text = layer_->getText();
    if (std::optional<vl::AttributedString> readable = inReadableColours(text, text.length(), ground)) {
        layer_->setString(*readable);
        resetLayer();
    }
    return ground;
}

void TextShow::onEnter() {
    ui::UIComponent::onEnter();
    judgeOnGround();
}

void TextShow::clearText() {
    createLayer(getContentSize().width);
}

void TextShow::setFont(int size, const std::string& face) {
    fontSize_ = static_cast<float>(size);
    fontFace_ = face;
}

void TextShow::setBorder(int width, const vl::Color& color) {
    layer_->setBorder(width, color);
}

std::unique_ptr<vl::AttributedString> TextShow::xmlToAtext(const std::string& xml) {
    return buildUntrustedMarkup(xml);
}

std::unique_ptr<vl::AttributedString> TextShow::getAttributedString(const std::string& text, int color, float size,
                                                                    const std::string& face) {
    const vl::TextAttribute style(vl::Color::fromARGB(0xff000000 | static_cast<uint32_t>(color)), size, face);
    return std::make_unique<vl::AttributedString>(vl::StringConvert::utf8ToWS(text), style);
}

std::unique_ptr<vl::AttributedString> TextShow::composeAttributedString(
    std::initializer_list<const vl::AttributedString*> parts) {
    auto whole = std::make_unique<vl::AttributedString>();
    for (const vl::AttributedString* part : parts) {
        if (part) {
            whole->append(*part);
        }
    }
    return whole;
}

std::string TextShow::checkEnd(const std::string& text) {
    return text.size() >= 2 && text.ends_with('\n') ? text : text + '\n';
}

void TextShow::resetLayer() {
    if (resetsSize_) {
        setContentSize({layer_->getWidth(), layer_->getHeight()});
    }
}

void TextShow::setLineContent() {
    setContentSize({getLineWidth(), getContentSize().height});
}

int TextShow::getLineWidth() const {
    return static_cast<int>(layer_->getContentWidth());
}

void TextShow::setTouch(TextLinkListener* listener) {
    linkListener_ = listener;
    setEnable(true);
}

void TextShow::setString(const std::string& text) {
    clearText();
    addText(text, 0xffffff, vl::TextAnchor::Left);
}

const std::string& TextShow::getString() const {
    return plainText_ = layer_->getText().toString();
}

void TextShow::draw() {
    if (layer_->getHeight() < 0) {
        return;
    }
    judgeOnGround();
    const engine::Rect box = drawRect();
    const float alpha = vl::Graphics2D::getGobal()->getAlpha();
    vl::Graphics2D g;
    g.setAlpha(alpha);
    g.setBlend(vl::BLEND_PREMULTIPLIED);
    if (background_) {
        g.setColor(background_->R, background_->G, background_->B, alpha);
        g.fillRect(box.origin.x, box.origin.y, box.size.width, box.size.height);
    }
    layer_->render(&g, box.origin.x, box.origin.y, box.size.width, box.size.height, 0, 0);
    if (underline_) {
        g.setColor(underline_->R, underline_->G, underline_->B, alpha);
        g.drawLine(0, box.origin.y, static_cast<float>(getLineWidth()), box.origin.y);
    }
}

bool TextShow::takesTouch(const vl::TouchEvent& event) const {
    return UIComponent::takesTouch(event) && drawRect().containsPoint({event.localPos.x, event.localPos.y});
}

bool TextShow::testCacheTouch(const vl::TouchEvent& event) {
    if (!UIComponent::takesTouch(event)) {
        return false;
    }
    touchBegin_ = {event.localPos.x, event.localPos.y};
    return takesTouch(event);
}

void TextShow::onTouchEnded(const vl::TouchEvent* event) {
    const engine::Point end(event->localPos.x, event->localPos.y);
    const engine::Point moved = end - touchBegin_;
    if (std::abs(moved.x) > kClickSlack || std::abs(moved.y) > kClickSlack) {
        return;
    }
    vl::TextLayerClickInfo hit;
    if (!layer_->click(end.x - drawPosition_.x, end.y - drawPosition_.y, hit) || hit.attribute.link.empty()) {
        return;
    }
    const engine::KeepAlive held(this);
    if (linkListener_) {
        linkListener_->textLink(hit.attribute.link, convertToWorldSpace(touchBegin_));
    }
    linkDelegate(hit.attribute.link);
}

}  // namespace velora
