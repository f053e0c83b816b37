/*
 * Turns span markup into laid-out text with a block of icons, for one text or for a long one cut
 * into sections. Parsing splits a text into runs: text runs are joined into a single attributed
 * string, while the other kinds wait in `icons_` until `createOtherData` makes components of them.
 * The sectioned component builds one such label per section, all at once or step by step from
 * `visit`, and `nextY_` carries the height reached from one section to the next. A section reads
 * the font size, line space and listeners when it is built, so they have to be set before.
 */
#include "Classes/gameui/text/TextShowParse.h"

#include <string>

#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/items/ItemShow.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

constexpr const char* kRewardSprite = "fuben";
constexpr int kExpFrame = 13;
constexpr int kMoneyFrame = 14;
// The x at which an amount ends: its label is anchored at the right edge, so a longer number grows
// to the left.
constexpr float kAmountRight = 160;

constexpr int kRowGap = 5;
constexpr int kColumnGap = 8;

constexpr const char* kSectionEnd = "[end]";
constexpr float kIconsIndent = 10;
constexpr float kIconsOverlap = 20;
constexpr float kBottomMargin = 35;

}  // namespace

TextShowParse* TextShowParse::node(int width, int borderWidth, const vl::Color& borderColor) {
    return engine::create<TextShowParse>(engine::Size(width, 0), borderWidth, borderColor);
}

void TextShowParse::parseTxt(const std::string& text, int defaultColor) {
    const std::vector<TEXT_LINK> runs = parseSpans(text, defaultColor);
    // The runs are laid out together, once: one at a time laid out the whole text again for each, and a text of a
    // frame's length has tens of thousands of them. What passes the most that one addition shows is not built.
    // Nor what follows the most line breaks, as in a text of the server's or of a player's in markup: a description
    // of as many breaks as letters stood twenty-six times as tall, in one picture.
    vl::AttributedString shown;
    size_t lineBreaks = 0;
    for (const TEXT_LINK& run : runs) {
        if (run.kind != TEXT_LINK::kText) {
            if (icons_.size() < kMostIcons) {
                icons_.push_back(run);
            }
            continue;
        }
        // Skipped rather than left by a `break`, because icons further on still have to be
        // collected. The length is tested before a run is added, so the run that crosses the limit
        // is appended whole.
        if (shown.length() >= kMostAdded || lineBreaks > kMostLineBreaks) {
            continue;
        }
        std::string text = &run == &runs.back() ? checkEnd(run.text) : run.text;
        // The count carries over from run to run. With 60 breaks behind it, a run of 10 keeps its
        // first four and is cut just before the fifth, the 65th in all; the count then stays above
        // the limit and shuts out all later text.
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            if (++lineBreaks > kMostLineBreaks) {
                text.resize(at);
                break;
            }
        }
        if (text.empty()) {
            continue;
        }
        vl::TextAttribute style;
        style.link = run.getLink();
        style.underline = run.underline;
        // One entry for each run with a link, so a link that spans two runs is listed twice.
        if (!style.link.empty()) {
            links_.push_back(style.link);
        }
        const auto piece = getAttributedString(text, run.color, getFontSize(), getFontFace());
        piece->addAttribute(style, true);
        shown.append(*piece);
    }
    if (shown.length() > 0) {
        addAttributedString(&shown, vl::TextAnchor::Left);
    }
    // The held-back icons, for tracing a text that shows fewer of them than it should.
    engine::log("-------");
    for (size_t index = 0; index < icons_.size(); ++index) {
        const TEXT_LINK& icon = icons_[index];
        if (icon.text == "\n") {
            engine::log("%d:", static_cast<int>(index));
        } else {
            engine::log("%d:%s color=%d id=%d icon=%d type=%d value=%d", static_cast<int>(index), icon.text.c_str(),
                        icon.color, icon.id, icon.icon, icon.type, icon.value);
        }
    }
}

ui::UIComponent* TextShowParse::createOtherData(ui::ActionListener* listener) {
    if (icons_.empty()) {
        return nullptr;
    }
    ui::UIComponent* container = ui::UIComponent::create();
    // Taking the list empties `icons_`: a second call returns null until another text brings
    // icons, and that text has the full allowance again.
    const std::vector<TEXT_LINK> records = std::exchange(icons_, {});
    int x = 0;
    int y = 0;
    // Items flow from left to right and wrap; money or experience takes its place in the current
    // row and then ends it. In a width of 150, items of 50 by 50 go to x 0 and 58; a third would
    // reach 166, so it opens a second row at y 55. The last record closes its row too, which
    // leaves `y` as the full height, here 110 with the gap below.
    for (const TEXT_LINK& record : records) {
        const bool isItem = record.kind == TEXT_LINK::kItems;
        ui::UIComponent* icon =
            isItem ? createItem(record.id, record.icon, record.value, record.color, record.type, listener)
                   : createIconAndNum(record.kind == TEXT_LINK::kMoney ? kMoneyFrame : kExpFrame, record.value);
        const auto startRow = [&] {
            x = 0;
            y += icon->getHeigh() + kRowGap;
        };
        if (isItem && x + icon->getWidth() > getWidth()) {
            startRow();
        }
        icon->setPosition({x, y});
        container->addChild(icon);
        x += icon->getWidth() + kColumnGap;
        if (!isItem || &record == &records.back()) {
            startRow();
        }
    }
    container->setContentSize({getWidth(), y});
    return container;
}

ui::UIComponent* TextShowParse::createIconAndNum(int frame, int number) {
    engine::Size size;
    auto picture = atlas::frame(kRewardSprite, frame, &size);
    ui::UIComponent* icon = ui::UIComponent::create(vl::toExtent(size.width), vl::toExtent(size.height));
    icon->setLayerRect(std::move(picture));

    engine::Label* amount = engine::Label::create(std::to_string(number), "fonts/123.ttf", 18);
    amount->setScaleY(-1);
    amount->setAnchorPoint({1, 0.5});
    amount->setPosition(kAmountRight, size.height / 2);
    icon->addChild(amount);
    return icon;
}

// The look comes from icon, count and quality alone; `id` only tells the listener which item was
// touched.
ui::UIComponent* TextShowParse::createItem(int id, int icon, int count, int quality, int /*type*/,
                                           ui::ActionListener* listener) {
    ItemShow* item = ItemShow::createFor(icon, count, quality);
    item->setItemAction(id, listener, "tspitem");
    return item;
}

TextShowFullParse* TextShowFullParse::create(int width, int borderWidth, const vl::Color& borderColor) {
    return engine::make<TextShowFullParse>(width, borderWidth, borderColor);
}

TextShowFullParse::TextShowFullParse(int width, int borderWidth, const vl::Color& borderColor)
    : UICompoment(0, 0), width_(width), borderWidth_(borderWidth), borderColor_(borderColor) {}

void TextShowFullParse::parseTxt(const std::string& text, int defaultColor) {
    startText(text, defaultColor);
    while (nextSection_ < sections_.size()) {
        addNextSection();
    }
    fitSections();
}

void TextShowFullParse::parseTxtByFrames(const std::string& text, int defaultColor, int totalFrames) {
    startText(text, defaultColor);
    if (!sections_.empty()) {
        // Whole frames per section: 60 frames for 7 sections give 8. With fewer frames than
        // sections it is 0, and `visit` then builds one section per call.
        sectionInterval_ = totalFrames / static_cast<int>(sections_.size());
        frameCounter_ = 0;
    }
}

// Resets what the previous text left behind, so a new text may start while an old one is still
// being spread over frames. The counter is left idle; `parseTxtByFrames` starts it afterwards.
void TextShowFullParse::startText(const std::string& text, int defaultColor) {
    removeAllChildren();
    itemArray_.clear();
    sections_ = vl::stringSplit(text, kSectionEnd);
    defaultColor_ = defaultColor;
    nextSection_ = 0;
    nextY_ = 0;
    frameCounter_ = kIdle;
}

// Needs a section left to build. With a line space of 2, a text 40 high and icons 110 high, the
// icons stand at 44 and the next section starts at 134, which is 20 above the bottom of the icons'
// container.
void TextShowFullParse::addNextSection() {
    TextShowParse* label = TextShowParse::node(width_, borderWidth_, borderColor_);
    label->setFont(fontSize_, "song");
    label->getLayer()->setLineSpace(static_cast<uint16_t>(lineSpace_));
    label->parseTxt(sections_[nextSection_++], defaultColor_);
    label->setPositionY(nextY_);
    if (linkListener_) {
        label->setTouch(linkListener_);
    }
    addChild(label);
    nextY_ += label->getLayer()->getHeight();

    if (ui::UIComponent* icons = label->createOtherData(actionListener_)) {
        itemArray_.insert(itemArray_.end(), icons->getChildren().begin(), icons->getChildren().end());
        nextY_ += static_cast<float>(2 * lineSpace_);
        icons->setPosition(kIconsIndent, nextY_);
        addChild(icons);
        nextY_ += icons->getContentSize().height - kIconsOverlap;
    }
}

void TextShowFullParse::fitSections() {
    setContentSize({width_, nextY_ + kBottomMargin});
}

void TextShowFullParse::visit() {
    // Advances only when the component is visited. For four sections in 60 frames, one is built at
    // visits 15, 30, 45 and 60; the counter then runs one more interval before it turns idle, so
    // `isParseOk` becomes true at visit 75.
    if (frameCounter_ != kIdle && ++frameCounter_ >= sectionInterval_) {
        frameCounter_ = kIdle;
        if (nextSection_ < sections_.size()) {
            frameCounter_ = 0;
            addNextSection();
            fitSections();
        }
    }
    UICompoment::visit();
}

}  // namespace velora
