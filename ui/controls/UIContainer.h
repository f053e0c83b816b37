#pragma once

#include <optional>

#include "platform/engine/render/GlState.h"
#include "platform/engine/scene/Colorable.h"
#include "ui/Callback.h"
#include "ui/controls/UIComponent.h"

namespace ui {

/// What a container does with the touches that it takes.
enum uiContainerMoveType : int32_t {
    kUIContainerTouchNone = 0,  ///< Becomes the next at the first hit test.
    kUIContainerTouchClick = 1,
    kUIContainerMoveVertical = 2,
    kUIContainerMoveHorizontal = 3,
    kUIContainerMoveVerticalHorizontal = 4,
};

/// How far the children of a container have been dragged, and which of them mark the edges.
struct tConMoveData {
    /// Allowances at the two vertical edges.
    float m_maxYOffet = 0;
    float m_minYOffet = 0;
    /// Free for scripts, like `m_width`.
    float m_maxX = 0;
    float m_minX = 0;
    engine::Weak<engine::Node> topNode;
    engine::Weak<engine::Node> bottomNode;
    engine::Weak<engine::Node> leftNode;
    engine::Weak<engine::Node> rightNode;
    /// The four nodes were given, and are not searched for.
    bool m_bOuterNode = false;
    float m_moveOffX = 0;
    float m_moveOffY = 0;
    /// How many levels the search visits; 1 is the children alone.
    int16_t m_depth = 1;
    float m_width = 0;
    float m_height = 0;
};

// For scripts that arrange a container's children. The container itself reads none of this.

enum uiContainerPositionType { kUIContainerPositionVertical, kUIContainerPositionHorizontal, kUIContainerPositionHash };

enum uiContainerPositionAlign {
    kUIContainerPositionAlignNone,
    kUIContainerPositionAlignLeft,
    kUIContainerPositionAlignMid,
    kUIContainerPositionAlignRight,
};

enum uiNodeType { kUINodeContainer };

struct uiContainerPositionTypeInfo {
    uiContainerPositionAlign m_align = kUIContainerPositionAlignNone;
    engine::Size m_offSize;
    engine::Size m_fixedSize;
    float m_x = 0;
    float m_y = 0;
    int16_t m_col = 0;
    int16_t m_row = 0;
};

/// A rectangle of children that can be filled with a colour, clipped, tapped as a whole, or have its children dragged.
class UIContainer : public UIComponent, public engine::Colorable {
public:
    // Those that take a picture or a node are as large as it, and null without it.

    static UIContainer* create() { return engine::create<UIContainer>(); }
    static UIContainer* containerWithSize(float width, float height);
    static UIContainer* containerWithImage(const std::string& file);
    static UIContainer* containerWithSpriteFrame(const std::string& name);
    static UIContainer* containerWithNode(engine::Node* node, int tag = 0);

    virtual bool initWithSize(float width, float height);
    virtual bool initWithImage(const std::string& file);
    virtual bool initWithSpriteFrame(const std::string& name);
    virtual bool initWithNode(engine::Node* node, int tag);

    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // The background. Giving it a colour switches it on.

    void setColor(const engine::Color3B& color) override;
    engine::Color3B getColor() const override { return color_; }
    void setOpacity(uint8_t opacity) override { opacity_ = opacity; }
    uint8_t getOpacity() const override { return opacity_; }
    virtual bool getIsDrawBackColor() const { return drawsBackColor_; }
    virtual void setIsDrawBackColor(bool draws) { drawsBackColor_ = draws; }
    /// These two are only stored.
    virtual bool getIsDrawBorder() const { return drawsBorder_; }
    virtual void setIsDrawBorder(bool draws) { drawsBorder_ = draws; }
    virtual engine::BlendFunc getBlendFunc() const { return blend_; }
    virtual void setBlendFunc(engine::BlendFunc blend) { blend_ = blend; }

    virtual bool getIsScissor() const { return scissors_; }
    virtual void setIsScissor(bool scissors) { scissors_ = scissors; }
    /// Whether the container lies in a tree whose y axis points down, as it usually does.
    virtual bool getUiPosition() const { return yDown_; }
    virtual void setUiPosition(bool yDown) { yDown_ = yDown; }

    // Touches.

    /// Any type but the first enables the container, and the dragging types also clip it. The priority has no effect.
    void setMoveType(uiContainerMoveType type, int priority = 0);
    uiContainerMoveType getMoveType() const { return moveType_; }
    bool isMovable() const { return moveType_ > kUIContainerTouchClick; }
    /// Called for a tap in place of the action.
    void setSelectHandle(Callback<UIContainer> callback) { onSelect_ = std::move(callback); }
    void setSelectHandle(auto* target, auto method) { setSelectHandle({target, method}); }
    /// While on, the first container to be hit-tested shuts all out, until a drag on it ends or this is switched off.
    static void setMoveStaticOneMode(bool on);

    // Dragging.

    /// Whether the children have moved since the last touch began.
    virtual bool getInMoveState() const { return moved_; }
    /// Null until something has needed it.
    tConMoveData* getMoveData() { return moveData_ ? &*moveData_ : nullptr; }
    /// One node marks all four edges from now on.
    void setMoveOuterNode(engine::Node* node);
    void setMoveNodeDepth(int16_t depth) { moveData().m_depth = depth; }
    void setMoveMaxYOffet(float allowance) { moveData().m_maxYOffet = allowance; }
    void setMoveMinYOffet(float allowance) { moveData().m_minYOffet = allowance; }
    float getMovePositionX() const { return moveData_ ? moveData_->m_moveOffX : 0; }
    float getMovePositionY() const { return moveData_ ? moveData_->m_moveOffY : 0; }
    float getMoveWidth() const { return moveData_ ? moveData_->m_width : 0; }
    float getMoveHeight() const { return moveData_ ? moveData_->m_height : 0; }

    /// By a distance, as far as the edges allow.
    void moveToOffetY(float dy);
    void moveToEndY();
    /// Shortens a move that would pull an edge of the content into the container.
    void outOfBorder(float& dx, float& dy) const;
    /// Shifts the visible children, whatever the edges.
    void moving(float dx, float dy);
    /// Called in every frame while the children can be dragged.
    virtual void updatePosition(float /*seconds*/) {}

    /// Finds the outermost visible children anew and measures the height between them. The others are its steps.
    void childMoveNotify();
    void reSetLayoutNode();
    void reSetLayout(UIContainer* container, engine::Node* node, int16_t depth);
    void compareNodeWorldPt(engine::Node* node);
    void setMoveTotalSize();

    /// A node's extent in the world; 0 for null.
    static float getNodeShowMinX(const engine::Node* node);
    static float getNodeShowMaxX(const engine::Node* node);
    static float getNodeShowMinY(const engine::Node* node);
    static float getNodeShowMaxY(const engine::Node* node);

    void onEnter() override;
    void visit() override;
    void draw() override;
    bool takesTouch(const vl::TouchEvent& event) const override;
    bool testCacheTouch(const vl::TouchEvent& event) override;
    engine::Node* takerOf(const engine::Touch& touch) const override;
    engine::Node* on_touchBegan(engine::Touch* touch) override;
    void on_touchMoved(engine::Touch* touch) override;
    void on_touchEnded(engine::Touch* touch) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;
    void onTouchCancelled(const vl::TouchEvent* event) override;

private:
    tConMoveData& moveData() { return moveData_ ? *moveData_ : moveData_.emplace(); }
    void drag(const vl::Point2D& from, const vl::Point2D& to);
    void moveWithinEdges(float dx, float dy);
    float limitAtTop(float dy) const;
    float limitAtBottom(float dy) const;
    float limitAtSides(float dx) const;
    void leaveOneMode() const;

    std::string name_;
    engine::Color3B color_ = engine::kBlack;
    uint8_t opacity_ = 255;
    engine::BlendFunc blend_ = engine::kBlendPremultiplied;
    bool drawsBackColor_ = false;
    bool drawsBorder_ = false;
    bool scissors_ = false;
    bool yDown_ = true;

    uiContainerMoveType moveType_ = kUIContainerTouchNone;
    Callback<UIContainer> onSelect_;
    std::optional<tConMoveData> moveData_;
    vl::Point2D lastTouchPoint_;
    bool touching_ = false;
    bool moved_ = false;
    /// While the touch that has just made this container the holder of the one mode is routed.
    bool claimsTouch_ = false;
};

}  // namespace ui
