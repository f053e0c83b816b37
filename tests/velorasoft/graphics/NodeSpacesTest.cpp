#include "platform/engine/scene/Node.h"
#include "tests/velorasoft/graphics/GraphicsTest.h"
#include "velorasoft/graphics/node/NodeSpaces.h"

namespace vl {
namespace {

/// A window that grows from nothing, flat for now, holds a pane at (100, 50) scaled by 2 and a cell at (10, 20) with
/// a mark at (3, 4) inside it; the window's other child is a label at (7, 0).
struct Window {
    Window() {
        window->setScale(0);
        pane->setPosition(100, 50);
        pane->setScale(2);
        cell->setPosition(10, 20);
        mark->setPosition(3, 4);
        label->setPosition(7, 0);
        window->addChild(pane);
        pane->addChild(cell);
        cell->addChild(mark);
        window->addChild(label);
    }

    engine::Ref<engine::Node> window = engine::makeRef<engine::Node>();
    engine::Node* pane = engine::create<engine::Node>();
    engine::Node* cell = engine::create<engine::Node>();
    engine::Node* mark = engine::create<engine::Node>();
    engine::Node* label = engine::create<engine::Node>();
};

TEST(NodeSpaces, APointGoesThroughTheNodesBetweenWhateverHoldsThem) {
    const Window w;
    const engine::Ref<engine::Node> elsewhere = engine::makeRef<engine::Node>();
    const struct {
        const char* name;
        const engine::Node& from;
        const engine::Node& to;
        std::optional<engine::Point> at;
    } cases[] = {
        {"up to an ancestor", *w.mark, *w.window, engine::Point{100 + 2 * 13, 50 + 2 * 24}},
        {"down into a descendant", *w.window, *w.mark, engine::Point{-13 - 50, -24 - 25}},
        {"across to a cousin", *w.mark, *w.label, engine::Point{126 - 7, 98}},
        {"within one node", *w.cell, *w.cell, engine::Point{0, 0}},
        {"to another tree", *w.mark, *elsewhere, std::nullopt},
    };
    for (const auto& [name, from, to, at] : cases) {
        EXPECT_EQ(pointBetween(from, {}, to), at) << name;
    }
    // Through a flat node there is no way back.
    w.pane->setScaleX(0);
    EXPECT_EQ(pointBetween(*w.label, {}, *w.mark), std::nullopt);
    EXPECT_TRUE(pointBetween(*w.mark, {}, *w.label).has_value());
}

}  // namespace
}  // namespace vl
