#include "Classes/social/chat/ChatStrip.h"

#include <algorithm>
#include <string_view>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/social/chat/TouchChat.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"

namespace velora {
namespace {

constexpr int kFontSize = 20;
constexpr std::string_view kDots = "...";
/// The characters laid out first: enough for more lines than fit, but for the narrowest glyphs.
constexpr int kFirstLaidOut = 64;

/// More characters than the canvas can show: no line is lower than the font's size, and no glyph is narrower than two
/// pixels.
int mostShown(float width, float room) {
    return static_cast<int>((room / kFontSize + 1) * std::max(width, 0.0f) / 2);
}

/// How many lines of the layer, from the first, fit the room: at least the first.
int linesThatFit(const vl::TextLayer& layer, float room) {
    const int lines = layer.getLineCount();
    if (lines == 0) {
        return 0;
    }
    int kept = 1;
    float height = layer.getLine(0)->getH();
    while (kept < lines && height + layer.getLine(kept)->getH() <= room) {
        height += layer.getLine(kept++)->getH();
    }
    return kept;
}

/// The first `count` characters of `text`, each in its style.
std::unique_ptr<vl::AttributedString> beginning(const vl::AttributedString& text, int count) {
    auto cut = std::make_unique<vl::AttributedString>();
    const std::u32string_view characters = text.toWString();
    for (int index = 0; index < count; ++index) {
        cut->append(characters.substr(index, 1), text.getAttributes()[index]);
    }
    return cut;
}

}  // namespace

void ChatStrip::build(engine::Node* canvas, int width, engine::Point position, engine::Point anchor, int linkSize) {
    if (!canvas) {
        return;
    }
    // No wider than the canvas: the rematch's strip was as wide as the screen, and a long line ran on past its canvas,
    // under the queue's button and out of the window.
    if (const int room = static_cast<int>(canvas->getContentSize().width); room > 0) {
        width = width > 0 ? std::min(width, room) : room;
    }
    TextShow* text = TextShow::node(width, 0, vl::COLOR_BLACK);
    text->setPosition(position);
    text->setAnchorPoint(anchor);
    canvas->addChild(text);
    canvas_ = canvas;
    text_ = text;
    linkSize_ = linkSize;
}

void ChatStrip::newMessage(ChatData* line) {
    if (!line || !text_ || !canvas_) {
        return;
    }
    // Built once: a line may be as long as a frame, and its markup costs as much to read as its length.
    const std::unique_ptr<vl::AttributedString> whole = ChatManager::buildStripLine(*line, kFontSize);
    const int wholeLength = whole ? whole->length() : 0;
    const vl::TextAttribute link = ChatManager::createMessageInfo(line, linkSize_);
    const float room = canvas_->getContentSize().height;
    // The newest line takes the place of all that was shown, not of its first line only: in a canvas of two lines, the
    // second of a line cut to them stood before the next line and seemed to begin it. It is cut first, and laid out a
    // little at a time, so that a line of any length costs what can show: the lines that fit are known once one more
    // has been laid out. The delegate gets the whole line after the strip's copy is taken, since its listeners may
    // change it.
    const int most = std::min(wholeLength, mostShown(text_->getLayer()->getWidth(), room));
    for (int shown = std::min(most, kFirstLaidOut);; shown = std::min(most, shown * 4)) {
        text_->clearText();
        text_->addText(whole ? beginning(*whole, shown) : nullptr, vl::TextAnchor::Left, &link, false);
        const vl::TextLayer& layer = *text_->getLayer();
        if (shown == most || layer.getLineCount() > linesThatFit(layer, room) + 1) {
            break;
        }
    }
    TouchChat::getInstance()->lineDelegate(whole.get());

    checkArea(ChatManager::getLineColor(*line), wholeLength);
}

void ChatStrip::checkArea(int color, int wholeLength) {
    vl::TextLayer& layer = *text_->getLayer();
    const float room = canvas_->getContentSize().height;
    // The lines that fit from the top are kept, and the rest goes at once: taking the lines off one by one laid out
    // what was left each time.
    if (layer.getLineCount() > 1 && layer.getHeight() > room) {
        if (const int kept = linesThatFit(layer, room); kept < layer.getLineCount()) {
            const int start = layer.getLine(kept)->getStart();
            layer.deleteString(start, layer.getTextLength() - start);
        }
    }
    // A single line taller than the canvas stays: there is nothing left to take away.
    for (int lines = layer.getLineCount(); lines > 1 && layer.getHeight() > room; --lines) {
        layer.removeLine(1);
    }
    if (const int length = layer.getTextLength(); length < wholeLength) {
        const int replaced = std::min<int>(length, kDots.size());
        layer.deleteString(length - replaced, replaced);
        text_->addText(std::string(kDots), color);
    }
}

}  // namespace velora
