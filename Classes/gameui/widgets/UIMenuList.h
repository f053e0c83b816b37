#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/ImageButton.h"

namespace ui {
class UIContainer;
}

namespace velora {

class TextShow;

/// One look of a menu entry. The pictures are sprite frames.
struct BUTTON_LAYER {
    std::string buttonFrame;
    std::string iconFrame;
    std::string text;
    int textColor = 0;  ///< 0xRRGGBB
    uint8_t offsetX = 0;
    uint8_t offsetY = 0;
};

/// An entry of a `UIMenuList`. Any of its looks may be null.
struct MENU_ITEM {
    bool clickable = true;
    int actionTag = 0;
    std::unique_ptr<BUTTON_LAYER> normal;
    std::unique_ptr<BUTTON_LAYER> selected;
    std::unique_ptr<BUTTON_LAYER> disabled;
    /// The zero rectangle leaves the entry the size of its button.
    engine::Rect frame;
    engine::Point anchor;
};

/// Is asked about each click on a menu list.
class UIMenuListListener {
public:
    virtual ~UIMenuListListener() = default;
    /// `actionData` holds the entry's tag. True selects the entry.
    virtual bool menuItemSelected(int menuId, void* actionData) = 0;
};

/// An image button with a centred caption.
class UITextButton : public ui::ImageButton {
public:
    /// Null when there is no such picture.
    static UITextButton* buttonWithSpriteFrameName(const std::string& frame);
    static UITextButton* buttonWithFile(const std::string& file);

    /// An empty text leaves no caption.
    void setText(const std::string& text, int color);

private:
    static UITextButton* showing(engine::Node* picture);

    engine::Weak<TextShow> caption_;
};

/// A set of buttons of which one is selected.
class UIMenuList : public ui::UIComponent, public ui::ActionListener {
public:
    enum Mode : int8_t { kFixedPlaces, kColumn, kRows };

    static UIMenuList* create(UIMenuListListener* listener) { return engine::create<UIMenuList>(listener); }
    bool init(UIMenuListListener* listener);

    /// Lays the entries out from (x0, y0); rows break at `wrapWidth` unless that is 0.
    void setMenuList(int menuId, std::vector<std::unique_ptr<MENU_ITEM>> items, Mode mode, int x0, int y0,
                     int wrapWidth);
    int getSelectIndex() const { return selectedIndex_; }
    void setSelectIndex(int index);
    void setSelectTag(int actionTag);
    /// Counted from 1.
    ui::UIContainer* getUIContainer(int number) const;

    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    enum State { kNormal, kSelected, kDisabled };

    void showMenuItem(Mode mode, engine::Point origin, int wrapWidth);
    ui::UIContainer* addContainer(int index);
    void setButton(int index, State state);
    static void showButton(ui::UIContainer& container, const BUTTON_LAYER& look, State state);

    std::vector<std::unique_ptr<MENU_ITEM>> items_;
    engine::Weak<UIMenuListListener> listener_;
    int selectedIndex_ = -1;
    int menuId_ = 0;
};

}  // namespace velora
