#include "Classes/arena/ArenaChatStrip.h"

#include <algorithm>
#include <string_view>

#include "Classes/gameui/text/TextShow.h"
#include "Classes/social/chat/TouchChat.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/text/TextLayerLine.h"

namespace velora {
namespace {

constexpr int kLinkSize = 16;
constexpr int kFontSize = 20;
constexpr std::string_view kDots = "...";

/// More characters than the canvas can show: no line is lower than the font's size, and no glyph is narrower than two
/// pixels.
int mostShown(float width, float room) {
    return static_cast<int>((room / kFontSize + 1) * std::max(width, 0.0f) / 2);
}

}  // namespace

void ArenaChatStrip::build(engine::Node* canvas, int width, engine::Point position, engine::Point anchor) {
    if (!canvas) {
        return;
    }
    TextShow* text = TextShow::node(width, 0, vl::COLOR_BLACK);
    text->setPosition(position);
    text->setAnchorPoint(anchor);
    canvas->addChild(text);
    canvas_ = canvas;
    text_ = text;
}

void ArenaChatStrip::newMessage(ChatData* line) {
    if (!line || !text_ || !canvas_) {
        return;
    }
    // Built once, and cut before it is laid out: a line may be as long as a frame.
    const std::unique_ptr<vl::AttributedString> whole = ChatManager::buildStripLine(*line, kFontSize);
    const int colour = ChatManager::getLineColor(*line);
    const int lineLength = whole ? whole->length() : 0;
    const float room = canvas_->getContentSize().height;
    const int most = std::min(lineLength, mostShown(text_->getLayer()->getWidth(), room));
    std::unique_ptr<vl::AttributedString> cut;
    if (whole) {
        cut = std::make_unique<vl::AttributedString>();
        const std::u32string_view characters = whole->toWString();
        for (int index = 0; index < most; ++index) {
            cut->append(characters.substr(index, 1), whole->getAttributes()[index]);
        }
    }
    TouchChat::getInstance()->lineDelegate(whole.get());

    const vl::TextAttribute link = ChatManager::createMessageInfo(line, kLinkSize);
    vl::TextLayer& layer = *text_->getLayer();
    if (layer.getLineCount() > 0) {
        layer.removeLine(0);
    }
    text_->addText(std::move(cut), vl::TextAnchor::Left, &link, false);

    vl::TextLayer& shown = *text_->getLayer();
    const int wholeLength = shown.getTextLength() + lineLength - most;
    // What does not fit goes at once: taking the lines off one by one laid out what was left each time.
    if (shown.getLineCount() > 1 && shown.getHeight() > room) {
        int kept = 1;
        for (float height = shown.getLine(0)->getH();
             kept < shown.getLineCount() && height + shown.getLine(kept)->getH() <= room; ++kept) {
            height += shown.getLine(kept)->getH();
        }
        if (kept < shown.getLineCount()) {
            const int start = shown.getLine(kept)->getStart();
            shown.deleteString(start, shown.getTextLength() - start);
        }
    }
    // A single line taller than the canvas stays: there is nothing left to take away.
    while (shown.getLineCount() > 1 && shown.getHeight() > 0 && shown.getHeight() > room) {
        shown.removeLine(1);
    }
    if (const int length = shown.getTextLength(); length < wholeLength) {
        const int replaced = std::min<int>(length, kDots.size());
        shown.deleteString(length - replaced, replaced);
        text_->addText(std::string(kDots), colour);
    }
}

}  // namespace velora
