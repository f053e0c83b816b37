#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/text/TextLinkListener.h"
#include "platform/engine/text/TextHolder.h"
#include "ui/controls/UIComponent.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextAnchor.h"

namespace vl {
class TextLayer;
}

namespace velora {

/// The game's rich text. Everything that is given to it is appended, even by the "set" calls, until `clearText`; the
/// latest anchor holds for all lines. Plain text is 0xRRGGBB and always opaque.
class TextShow : public ui::UIComponent, public engine::TextHolder {
public:
    /// More characters than any one text of the game holds: what is added beyond them is not laid out. Each character
    /// is drawn as a picture of its own, and a server's text can be as long as its frame (64 KiB), which took seconds.
    static constexpr int kMostAdded = 1024;

    /// Grows with its text. A width of 0 is the screen's, and the border outlines the glyphs.
    static TextShow* node(int width, int borderWidth = 0, const vl::Color& borderColor = vl::COLOR_BLACK);
    /// With a height other than 0 it shows nothing until the caller has set a content size.
    static TextShow* node(const engine::Size& size, int borderWidth, const vl::Color& borderColor);

    TextShow();
    ~TextShow() override;
    bool init(const engine::Size& size, int borderWidth, const vl::Color& borderColor);

    /// Appends a paragraph: the text and a line feed.
    void setText(const std::string& text, int color, vl::TextAnchor anchor = vl::TextAnchor::Left,
                 const vl::TextAttribute* attribute = nullptr);
    /// `attribute` is laid over the style of every character.
    void addText(const std::string& text, int color, vl::TextAnchor anchor = vl::TextAnchor::Left,
                 const vl::TextAttribute* attribute = nullptr);
    /// Without `replaceLink`, the attribute's link is appended to those of the characters.
    void addText(std::unique_ptr<vl::AttributedString> text, vl::TextAnchor anchor, const vl::TextAttribute* attribute,
                 bool replaceLink);
    /// The game's own markup, as it stands. XML that does not parse adds nothing.
    void setXMLText(const GameMarkup& markup, vl::TextAnchor anchor = vl::TextAnchor::Left);
    /// Markup that the server or another player wrote, or that holds a piece of theirs, as `buildUntrustedMarkup`
    /// makes it safe to show. XML that does not parse adds nothing.
    void setUntrustedText(const std::string& markup, vl::TextAnchor anchor = vl::TextAnchor::Left);
    /// An element read from a document, through the same door. Null adds nothing.
    void addXMLNode(const vl::XMLNode* element, vl::TextAnchor anchor);
    void addAttributedString(const vl::AttributedString* text, vl::TextAnchor anchor);
    /// Starts a new layer, with the border given at creation. The size stays until the next text.
    void clearText();

    /// For plain text that is added afterwards.
    void setFont(int size, const std::string& face);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFace() const { return fontFace_; }
    void setBorder(int width, const vl::Color& color);
    /// Until the next `clearText`.
    vl::TextLayer* getLayer() const { return layer_.get(); }

    /// Markup from anywhere, as `buildUntrustedMarkup` makes it. Null when the XML does not parse.
    static std::unique_ptr<vl::AttributedString> xmlToAtext(const std::string& xml);
    static std::unique_ptr<vl::AttributedString> getAttributedString(const std::string& text, int color, float size,
                                                                     const std::string& face);
    static std::unique_ptr<vl::AttributedString> composeAttributedString(
        std::initializer_list<const vl::AttributedString*> parts);
    /// Appends a line feed, unless one ends a text of two bytes or more.
    static std::string checkEnd(const std::string& text);

    /// Where the text is drawn and clicked, within the component.
    void setDrawPosition(float x, float y) { drawPosition_ = {x, y}; }
    /// Whether the component takes the size of its text after each addition.
    void setResetSizeFlag(bool reset) { resetsSize_ = reset; }
    void resetLayer();
    /// Narrows the component to its widest line.
    void setLineContent();
    int getLineWidth() const;
    /// The alpha of these colours plays no part.
    void setBG(const vl::Color& color) { background_ = color; }
    const std::optional<vl::Color>& getBG() const { return background_; }
    /// Where, within the component, the backing of `setBG` is painted: the whole box that the text is drawn in.
    engine::Rect getBGRect() const { return background_ ? drawRect() : engine::Rect(); }
    void setUnderLine(const vl::Color& color) { underline_ = color; }

    /// Makes links clickable. The listener may be null.
    void setTouch(TextLinkListener* listener);
    delegates::CMultiDelegate1<std::string> linkDelegate;

    /// Replaces everything by white plain text.
    void setString(const std::string& text) override;
    /// The characters alone, valid until the next call.
    const std::string& getString() const override;

    void draw() override;
    /// Judges the colours again where the text lies on another ground than they were judged on.
    void onEnter() override;
    /// Only on the drawn text.
    bool takesTouch(const vl::TouchEvent& event) const override;
    bool testCacheTouch(const vl::TouchEvent& event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    void createLayer(float width);
    /// What the letters are drawn on, 0xRRGGBB: their outline, their backing, or else the one-coloured face of the
    /// panel that holds them; none where that is not known.
    std::optional<uint32_t> groundOfLetters() const;
    /// Judges every colour again, from the one each character was given, where the ground is not the one that they
    /// were judged on last. Gives the ground.
    std::optional<uint32_t> judgeOnGround();
    engine::Rect drawRect() const { return {drawPosition_, getContentSize()}; }

    std::unique_ptr<vl::TextLayer> layer_;
    int borderWidth_ = 0;
    vl::Color borderColor_;
    float fontSize_ = 18;
    std::string fontFace_ = "fonts/123.ttf";
    engine::Point drawPosition_;
    std::optional<vl::Color> background_;
    std::optional<vl::Color> underline_;
    engine::Weak<TextLinkListener> linkListener_;
    engine::Point touchBegin_;
    bool resetsSize_ = false;
    /// The ground that the colours in the layer were judged on; none where it was not known.
    std::optional<uint32_t> judgedOn_;
    mutable std::string plainText_;
};

}  // namespace velora
