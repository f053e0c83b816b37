#pragma once

#include <vector>

#include "Classes/gameui/text/SpanMarkup.h"
#include "Classes/gameui/text/TextShow.h"

namespace velora {

/// Shows the game's span markup. Spans of money, experience and items are held back, to become icons. Of one text it
/// lays out no more than `kMostAdded` letters and `kMostLineBreaks` line breaks
/// (Classes/gameui/text/UntrustedMarkup.h): the server's descriptions and the players' invitations are written in it.
class TextShowParse : public TextShow {
public:
    /// The most icons held back from its texts: each becomes a component with a picture and a label of its own, and a
    /// description of a frame's length held thousands, for seconds. Those beyond are not shown.
    static constexpr size_t kMostIcons = 32;

    static TextShowParse* node(int width, int borderWidth = 0, const vl::Color& borderColor = vl::COLOR_BLACK);

    /// Appends the text.
    void parseTxt(const std::string& text, int defaultColor);
    /// Of every text so far.
    const std::vector<std::string>& getTextLinks() const { return links_; }

    /// The icons held back so far, at most `kMostIcons`, in a component for the caller to place; null if there are
    /// none. A touched item reports the action "tspitem" with its id as the tag.
    ui::UIComponent* createOtherData(ui::ActionListener* listener);
    static ui::UIComponent* createIconAndNum(int frame, int number);
    static ui::UIComponent* createItem(int id, int icon, int count, int quality, int type,
                                       ui::ActionListener* listener);
    static int getDefaultColor(int number) { return defaultSpanColor(number); }

private:
    std::vector<std::string> links_;
    std::vector<TEXT_LINK> icons_;
};

/// A longer text in span markup, whose sections end at "[end]" and are stacked, each followed by its icons.
class TextShowFullParse : public vl::UICompoment {
public:
    static TextShowFullParse* create(int width, int borderWidth = 0, const vl::Color& borderColor = vl::COLOR_BLACK);

    TextShowFullParse(int width, int borderWidth, const vl::Color& borderColor);

    // These hold for the sections that are built afterwards.
    void setFontSize(int size) { fontSize_ = size; }
    void setLineSpace(int space) { lineSpace_ = space; }
    void setTextLink(TextLinkListener* listener) { linkListener_ = listener; }
    void setActionListener(ui::ActionListener* listener) { actionListener_ = listener; }

    /// Replaces the content.
    void parseTxt(const std::string& text, int defaultColor);
    /// The same a section at a time, spread over that many drawn frames.
    void parseTxtByFrames(const std::string& text, int defaultColor, int totalFrames);
    bool isParseOk() const { return frameCounter_ == kIdle; }
    /// The icons of all sections.
    const std::vector<engine::Ref<engine::Node>>& getItemArray() const { return itemArray_; }

    void visit() override;

private:
    static constexpr int kIdle = -1;

    void startText(const std::string& text, int defaultColor);
    void addNextSection();
    void fitSections();

    int width_;
    int borderWidth_;
    vl::Color borderColor_;
    int fontSize_ = 16;
    int lineSpace_ = 0;
    int defaultColor_ = 0;
    engine::Weak<TextLinkListener> linkListener_;
    engine::Weak<ui::ActionListener> actionListener_;

    std::vector<std::string> sections_;
    size_t nextSection_ = 0;
    float nextY_ = 0;
    int sectionInterval_ = 0;
    int frameCounter_ = kIdle;
    std::vector<engine::Ref<engine::Node>> itemArray_;
};

}  // namespace velora
