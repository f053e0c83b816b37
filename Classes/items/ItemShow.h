#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIContainer.h"

namespace engine {
class CharMapLabel;
}

namespace velora {

class PropItemData;

/// The square cell in which every screen shows an item: an icon, with frames, digits and marks stacked over it. It
/// holds no item record. A picture that is missing is left out.
///
///     ItemShow* cell = ItemShow::createFor(icon, count, quality);
///     cell->setItemAction(templateId, this);
class ItemShow : public ui::UIContainer {
public:
    /// `scale` is the vertical scale of its pictures: -1 in a window. Only a cell without a background takes `size`.
    static ItemShow* createItemShow(float scale, bool drawBack, const engine::Size& size = {});
    /// The usual cell of a window, filled.
    static ItemShow* createFor(int icon, int count, int quality);
    /// The cell that a holder shows under the tag; the first call makes it, without a background, at the holder's size.
    static ItemShow* inHolder(engine::Node& holder, int tag);
    /// Takes every cell out of a holder, whatever its tag, as a fill that adds its cells untagged must before it adds
    /// the next entry's. Does nothing without a holder.
    static void removeAllFrom(engine::Node* holder);

    ItemShow() { initData(); }
    void initData();
    /// Forgets what is shown, without touching the layers.
    void resetData() { shown_ = {}; }
    /// The background, or the lock's frame, stays.
    void setEmpty();
    bool isEmpty() const { return shown_.locked || shown_.iconName.empty(); }

    // The item. The setters of a count, a quality or a switch do nothing when it is unchanged.
    void updateItem(int icon, int count, int8_t quality);
    void updateItem(const PropItemData* item);
    void setIconPath(const std::string& directory) { iconDirectory_ = directory; }
    void setIcon(const std::string& name);
    void setIconNameByInt(int icon) { setIcon(std::to_string(icon)); }
    void setIconNameByString(const std::string& name) { setIcon(name); }
    /// Shown from 2 on.
    void setNum(int count);
    /// In the place of the count, whatever its value.
    void setLimitBuyNum(int count);
    // These two share a layer.
    void setQuality(int8_t quality);
    void setGemHoleColor(int color);

    // Levels
    void setLv(int16_t level, bool atBottom = true, bool showPlus = true);
    void setStarLv(int16_t level, bool flash = false);
    void setSmeltLv(int16_t level);
    void setShowSmeltLv(bool show);

    // Marks
    void setRedFrame(bool on);
    void setNewIcon(bool on);
    bool isNewIcon() const { return shown_.newMark; }
    /// A badge that is there stays until an id below 1 removes it. It shares a layer with the smelt level.
    void setLeftBadgeIconWithId(int id);
    void setMaskLayer(bool on);
    /// The caption of a cell without an icon, from the next change on. The colour is 0xRRGGBB.
    void setInfo(const std::string& text, int color);
    void setShowInfo(bool show);

    // Frames
    void setDrawBack(bool draw);
    void setLock(bool locked, const std::string& unused = "item/lock.png");
    bool getIsLock() const { return shown_.locked; }
    /// Without `normal` the background stays. `pressed` is drawn in its place, or with `onTop` over the layers.
    void setAsButton(std::unique_ptr<vl::UILayerRect> normal, std::unique_ptr<vl::UILayerRect> pressed, bool onTop);
    /// With `autoPress`, touches set and clear the pressed look.
    void setTouchPress(bool pressed, bool autoPress);
    /// Keeps a frame over the cell until `clearSelection`.
    void select(std::unique_ptr<vl::UILayerRect> frame);
    void clearSelection();

    // Touches
    /// A tap tells the listener of an action with that name and tag.
    void setItemAction(int tag, ui::ActionListener* listener, const std::string& name = "TagAction");
    void setCanDrag(bool can) { shown_.canDrag = can; }
    bool tryStartDragDrop() override { return shown_.canDrag && !isEmpty(); }

    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void onTouchCancelled(const vl::TouchEvent* event) override;
    void on_touchForceCancel() override { followTouch(false); }
    void render(vl::Graphics2D* g) override;
    void drawAfter() override;
    void renderDragAndDrop(vl::Graphics2D* g) override;

private:
    struct Digits;
    struct Shown {
        std::string iconName;
        int count = 0;
        int8_t quality = -1;
        bool drawBack = true;
        bool locked = false;
        bool redFrame = false;
        bool info = false;
        bool mask = false;
        bool newMark = false;
        bool canDrag = false;
    };

    /// `anchor` counts from the node's lower-left corner as it is seen, and `at` from the cell's top-left one.
    void place(engine::Node* node, engine::Point anchor, engine::Point at) const;
    /// Replaces a layer. Null leaves it empty.
    void setLayer(int layer, engine::Node* node, engine::Point anchor, engine::Point at);
    void setCentred(int layer, const std::string& path);
    /// Writes into the layer's digits, which are placed only when they are made. Null without their picture.
    engine::CharMapLabel* write(int layer, const Digits& digits, const std::string& text, engine::Point anchor,
                                engine::Point at);
    void showCount();
    void followTouch(bool down) { pressed_ = autoPress_ ? down : pressed_; }
    void renderPressState(vl::Graphics2D* g);

    Shown shown_;
    std::string iconDirectory_;
    std::string infoText_;
    int infoColor_ = 0;
    float imageScale_ = -1;
    std::unique_ptr<vl::UILayerRect> pressFrame_;
    bool pressFrameOnTop_ = false;
    bool pressed_ = false;
    bool autoPress_ = true;
};

}  // namespace velora
