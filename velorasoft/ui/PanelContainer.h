#pragma once

#include <unordered_map>

#include "platform/engine/base/Ref.h"
#include "velorasoft/graphics/draw/DrawingShift.h"
#include "velorasoft/ui/UICompoment.h"

namespace vl {

class UIScrollView;

/// The content of a scroll view. It moves by translation alone, measures its children, and draws only those in view.
class PanelContainer : public UICompoment {
public:
    PanelContainer();

    UIScrollView* getOwner() const { return owner_; }
    void setOwner(UIScrollView* owner);

    /// The area that can be scrolled over: never smaller than the view.
    const Rectangle2D& getLocalBounds() const { return localBounds_; }
    /// The area from the origin to the farthest child.
    const Rectangle2D& getUsedLocalBounds() const { return usedBounds_; }
    /// Measures the children by position and size; anchors, scales and rotations are not considered.
    virtual void resetBounds();
    /// Widens the bounds by one child that has just been added, without measuring the others again.
    virtual void includeInBounds(const engine::Node& child);

    using UICompoment::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    /// The child that had this tag when it was added, as `getChildByTag` finds it but in constant time: a list that
    /// the server fills finds each of its rows by its index.
    engine::Node* childByTag(int tag) const;
    /// A width or height above 1 replaces the measured one.
    virtual void setMaxBounds(const Rectangle2D& bounds);

    /// Whether a visit draws the child: while the owner clips, none unless it draws its children, and then only those
    /// that meet its view.
    bool drawsChild(const engine::Node& child) const;
    /// How a visit draws a child that `drawsChild` lets it draw: moved `shift` to the left and scaled by `factor`
    /// about its position for that drawing alone, as a carousel draws the row that enters its page larger; or not at
    /// all. What looks at where the rows are drawn asks this, as the visit does.
    struct DrawnChange {
        bool drawn = true;
        float shift = 0;
        float factor = 1;
    };
    virtual DrawnChange drawnChange(const engine::Node&) const { return {}; }

    void visit() override;
    void pushAndTransform() override;
    void popTransform() override;

protected:
    /// Asked for each child in view; false leaves its drawing to the subclass.
    virtual bool willVisitVisiableNode(engine::Node*) { return true; }
    virtual void _visit();

    Rectangle2D localBounds_;
    Rectangle2D usedBounds_;

    void childRetagged(engine::Node& child) override;

private:
    void setBounds();

    engine::Weak<UIScrollView> owner_;
    /// The corners of what the children cover, the origin included.
    engine::Point low_;
    engine::Point high_;
    /// The first child added with each tag, or given it since.
    mutable std::unordered_map<int, engine::Weak<engine::Node>> byTag_;
    Rectangle2D maxBounds_;
    DrawingShift shift_;
};

}  // namespace vl
