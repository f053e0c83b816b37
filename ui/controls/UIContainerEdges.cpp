// Finding the outermost children of a container, and moving all of them no further than those allow.

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "ui/controls/UIContainer.h"

namespace ui {
namespace {

// Keeps the content of a container from being scrolled past its own edges. childMoveNotify scans
// the child tree through reSetLayout, which records the outermost node of each side in the shared
// move data and then the total height. outOfBorder cuts a wanted move against those nodes, and
// moving shifts the children and adds the shift to the running offsets. The scan has to come
// before the limits and the limits before the shift; moveToOffetY and moveToEndY keep that order,
// while moving on its own applies no limit.
engine::Point originOf(const engine::Node* node) {
    return node->convertToWorldSpace({});
}

float scaledWidth(const engine::Node* node) {
    return node->getScaleX() * node->getContentSize().width;
}

/// From the origin to the other horizontal edge, upwards in the world. The widgets hang down from their origin.
float signedHeight(const engine::Node* node) {
    const float height = node->getContentSize().height;
    // At scale 1 a UIComponent 50 high gives -50 and another node of that height 50, so callers
    // take the minimum or maximum with 0 to find the lower or upper edge.
    return node->getScaleY() >= 0 && dynamic_cast<const UIComponent*>(node) ? -height : node->getScaleY() * height;
}

float heightAboveAnchor(const engine::Node* node) {
    return node->getContentSize().height * (1 - node->getAnchorPoint().y);
}

/// Makes `node` the outermost one if it reaches further.
void takeIfFurther(engine::Weak<engine::Node>& outermost, engine::Node* node, auto reach) {
    // Only a strictly further reach wins, so of two equal nodes the one compared first stays.
    if (!outermost || reach(node) > reach(outermost.get())) {
        outermost = node;
    }
}

/// Nothing while the edge is in the band already, and `landing` for a move that would end there.
float limitToBand(float edge, float move, float low, float high, float landing) {
    // With a band of 0 to 100 and an edge at 120, a move of -30 would end at 90, so the landing is
    // returned; a move of -10 ends at 110 and passes whole.
    const auto inBand = [=](float position) { return position >= low && position <= high; };
    return inBand(edge) ? 0 : inBand(edge + move) ? landing : move;
}

}  // namespace

float UIContainer::getNodeShowMinX(const engine::Node* node) {
    return node ? originOf(node).x + std::min(scaledWidth(node), 0.0f) : 0;
}

float UIContainer::getNodeShowMaxX(const engine::Node* node) {
    return node ? originOf(node).x + std::max(scaledWidth(node), 0.0f) : 0;
}

float UIContainer::getNodeShowMinY(const engine::Node* node) {
    return node ? originOf(node).y + std::min(signedHeight(node), 0.0f) : 0;
}

float UIContainer::getNodeShowMaxY(const engine::Node* node) {
    return node ? originOf(node).y + std::max(signedHeight(node), 0.0f) : 0;
}

void UIContainer::setMoveOuterNode(engine::Node* node) {
    tConMoveData& data = moveData();
    // The flag stops childMoveNotify from scanning, which would replace this node by the children.
    data.m_bOuterNode = true;
    data.topNode = data.bottomNode = data.leftNode = data.rightNode = node;
}

void UIContainer::childMoveNotify() {
    if (moveData_ && !moveData_->m_bOuterNode) {
        // The old nodes must go first: a child hidden since the last scan would otherwise keep its
        // side.
        reSetLayoutNode();
        reSetLayout(this, this, moveData_->m_depth);
    }
}

void UIContainer::reSetLayoutNode() {
    tConMoveData& data = moveData();
    data.topNode = data.bottomNode = data.leftNode = data.rightNode = nullptr;
}

void UIContainer::reSetLayout(UIContainer* container, engine::Node* node, int16_t depth) {
    if (!container || !node) {
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        container->compareNodeWorldPt(child);
        // A depth of 1 stops at the direct children and 2 at theirs; 0 goes on to -1 and so sets
        // no such stop.
        if (depth != 1) {
            reSetLayout(container, child, static_cast<int16_t>(depth - 1));
        }
    }
    // The recursion keeps the container and changes the node, so only the outermost call measures,
    // after the scan.
    if (node == container) {
        container->setMoveTotalSize();
    }
}

void UIContainer::compareNodeWorldPt(engine::Node* node) {
    // The background stays put in moving, so it must not count as an edge of the content.
    if (!node || node->getTag() == kBackgroundTag) {
        return;
    }
    const auto top = [this](const engine::Node* child) {
        // With yDown_, an origin at 300 and an anchor 10 up a node 40 high give a top of 310 and a
        // lower edge of 270.
        return originOf(child).y + (yDown_ ? child->getAnchorPointInPoints().y : child->getContentSize().height);
    };
    tConMoveData& data = moveData();
    takeIfFurther(data.leftNode, node, [](const engine::Node* child) { return -originOf(child).x; });
    takeIfFurther(data.rightNode, node,
                  [](const engine::Node* child) { return originOf(child).x + child->getContentSize().width; });
    takeIfFurther(data.topNode, node, top);
    takeIfFurther(data.bottomNode, node,
                  [&](const engine::Node* child) { return child->getContentSize().height - top(child); });
}

void UIContainer::setMoveTotalSize() {
    tConMoveData& data = moveData();
    const float bottom = getNodeShowMinY(data.bottomNode);
    const float top = getNodeShowMaxY(data.topNode);
    engine::log("y1 = %f, y2 = %f", bottom, top);
    const float height = top - bottom;
    // When content shrinks from 500 to 400, an offset of -150 becomes -50, while one of -60 would
    // become 40 and is held at 0.
    if (data.m_height > height) {
        data.m_moveOffY = std::min(data.m_moveOffY + data.m_height - height, 0.0f);
    }
    data.m_height = height;
}

void UIContainer::outOfBorder(float& dx, float& dy) const {
    if (!moveData_) {
        return;
    }
    if (dy != 0) {
        dy = dy > 0 ? limitAtTop(dy) : limitAtBottom(dy);
    }
    if (dx != 0) {
        dx = limitAtSides(dx);
    }
}

float UIContainer::limitAtTop(float dy) const {
    const engine::Node* node = moveData_->topNode;
    if (!node) {
        return dy;
    }
    const float height = getContentSize().height;
    const float edge = convertToNodeSpace(originOf(node) + engine::Point(0, node->getContentSize().height)).y +
                       (yDown_ ? heightAboveAnchor(node) : 0);
    const float allowance = moveData_->m_minYOffet;
    // With yDown_, a height of 400 and no allowances, an edge at -20 and a move of 30 would end at
    // 10, so the move is cut to 20 and the edge lands on 0.
    return limitToBand(edge, dy, allowance, height + allowance,
                       yDown_ ? allowance - edge : height - edge - moveData_->m_maxYOffet);
}

float UIContainer::limitAtBottom(float dy) const {
    const engine::Node* node = moveData_->bottomNode;
    if (!node) {
        return dy;
    }
    const float edge = convertToNodeSpace(originOf(node)).y + (yDown_ ? heightAboveAnchor(node) : 0);
    const float bandEnd = getContentSize().height - moveData_->m_maxYOffet;
    // The move is first held to -edge so that a long one cannot jump over the band: with an edge
    // at 500 and a band end of 400, -600 becomes -500, which ends at 0 in the band, and the result
    // is -100.
    return yDown_ ? limitToBand(edge, std::max(dy, -edge), 0, bandEnd, bandEnd - edge)
                  : limitToBand(edge, dy, 0, bandEnd, -edge - moveData_->m_minYOffet);
}

float UIContainer::limitAtSides(float dx) const {
    // A move to the left is limited by the right edge of the content, and the other way round,
    // since that is the edge drawn into view.
    const engine::Node* node = dx < 0 ? moveData_->rightNode : moveData_->leftNode;
    if (!node) {
        return dx;
    }
    const float width = getContentSize().width;
    const float reach = dx < 0 ? node->getContentSize().width - node->getAnchorPointInPoints().x : 0;
    const float edge = convertToNodeSpace(originOf(node) + engine::Point(reach, 0)).x;
    return limitToBand(edge, dx, 0, width, (dx < 0 ? width : 0) - edge);
}

void UIContainer::moving(float dx, float dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    moved_ = true;
    // The offsets add up what is really moved, so limits have to be applied before this call.
    moveData().m_moveOffX += dx;
    moveData().m_moveOffY += dy;
    forEachChild([=](engine::Node* child) {
        if (child->isVisible() && child->getTag() != kBackgroundTag) {
            child->setPosition(child->getPosition() + engine::Point(dx, dy));
        }
    });
}

void UIContainer::moveWithinEdges(float dx, float dy) {
    outOfBorder(dx, dy);
    moving(dx, dy);
}

void UIContainer::moveToOffetY(float dy) {
    if (moveData_) {
        childMoveNotify();
        moveWithinEdges(0, dy);
    }
}

void UIContainer::moveToEndY() {
    if (moveData_) {
        childMoveNotify();
        // Read after the scan, which may change both height and offset. The limit trims any
        // excess: with content 900 high, a view of 400 and an offset of -100, yDown_ asks for
        // -600, and a bottom edge at 800 cuts that to -400.
        const float rest = moveData_->m_height - getContentSize().height - moveData_->m_moveOffY;
        moveWithinEdges(0, yDown_ ? -rest : rest);
    }
}

}  // namespace ui
