#pragma once

#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/text/SimpleTextInputArea.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// A one-line input in the game's font, without a frame.
class TextInputUI : public vl::SimpleTextInput {
public:
    static TextInputUI* node(const std::string& placeholder, const engine::Size& size);

    explicit TextInputUI(const std::string& placeholder);
    void initUI(const engine::Size& size);

    void setString(const std::string& text) { getTextField()->setString(text); }
    std::string getString() const { return getText(); }
    /// The most characters that can be typed, not their size.
    void setTextSize(int characters) { setMaxCharCount(static_cast<uint16_t>(characters)); }
    void setStyle(const engine::Color3B& color, const std::string& fontName, int fontSize,
                  engine::TextAlignment alignment, const std::string& placeholder);
};

/// Follows the edits in a `TextInputAreaUI`.
class TextInputUIListener {
public:
    virtual ~TextInputUIListener() = default;
    /// After an insertion, and before a deletion.
    virtual void textChange() = 0;
    /// The delete key was pressed on an empty text.
    virtual void doDeleteBackward() = 0;
};

/// An input of several lines that reports its edits.
class TextInputAreaUI : public vl::SimpleTextInputArea {
public:
    static TextInputAreaUI* node(int width, int height) { return engine::make<TextInputAreaUI>(width, height); }

    using SimpleTextInputArea::SimpleTextInputArea;

    /// The most characters that can be typed.
    void setTextSize(int characters) { SetMaxCount(characters); }
    /// The characters that there are.
    int getTextSize() const { return getTextLayer()->getTextLength(); }
    void setStyle(const vl::Color& color, const std::string& face, int size, vl::TextAnchor anchor);
    /// An unknown anchor is the left one.
    void setStyleInt(vl::Color color, const std::string& face, int size, int anchor);
    /// Has no effect; scripts call it.
    void setPoint(int, int) {}

    void insertText(std::string_view text) override;
    void deleteBackward() override;

    engine::Weak<TextInputUIListener> textListener;
};

/// An input area that grows inside a scroll view, which follows the end of the text while it is edited. A tap opens the
/// keyboard and the next closes it.
class ComboxTextInputArea : public TextInputAreaUI {
public:
    /// Adds the area to the view, and sets the view up for it.
    static ComboxTextInputArea* node(int width, int height, vl::UIScrollView* view);

    using TextInputAreaUI::TextInputAreaUI;

    void resetBounds();
    /// Whether a tap opens the keyboard; the view and the text inside take touches either way.
    virtual void setEnable(bool enable);

    void setString(const std::string& text) override;
    void insertText(std::string_view text) override;
    void deleteBackward() override;
    void onFocused() override {}
    void onLostFocus() override;
    engine::Node* on_touchBegan(engine::Touch* touch) override;
    void on_touchEnded(engine::Touch* touch) override;

private:
    void fitText(float extraHeight);

    engine::Weak<vl::UIScrollView> view_;
    bool editing_ = false;
    bool touchStarting_ = false;
};

}  // namespace velora
