#pragma once

#include <functional>
#include <string>

#include "desktop/probe/Probe.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/HostileFrames.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"

namespace rig {

/// As many entries as fit in the largest frame beside `besides` bytes of other fields, `most` at most.
struct FullFrame {
    Wire entries;
    int count = 0;
};

inline FullFrame fullFrame(size_t besides, const std::function<Wire(int index)>& entry, int most = 1 << 30) {
    FullFrame frame;
    for (Wire next = entry(0); frame.count < most && besides + frame.entries.size() + next.size() <= kLargestBody;
         next = entry(frame.count)) {
        frame.entries.add(next);
        ++frame.count;
    }
    return frame;
}

/// A list's view, the height of its rows and how many rows it held at the top of the list.
struct Pane {
    vl::UIScrollView* view = nullptr;
    float rowHeight = 0;
    int atTop = 0;
};

/// Windows whose lists show only the rows in view, each tagged with its entry; in the plain game or in the world.
template <class Game>
class RowListsIn : public Game {
protected:
    static Pane pane(vl::UIScrollView* view) {
        const engine::Node* first = view ? view->getComponentByTag(0) : nullptr;
        return {view, first ? first->getContentSize().height : 0, view ? view->getComponentCount() : 0};
    }

    /// Brings the entry to the top of the view and gives its row, checking that no more rows were built for it.
    ui::Descendants scrollTo(const Pane& list, int entry) {
        list.view->lookAt(0, static_cast<float>(entry) * list.rowHeight, false);
        this->settle();
        EXPECT_LE(list.view->getComponentCount(), list.atTop + 1) << entry;
        return ui::Descendants(list.view->getComponentByTag(entry));
    }

    /// Taps a component of an entry's row, which must be in view.
    void tapIn(const Pane& list, int entry, const std::string& component) {
        const vl_uiedit::UEComponent* target =
            ui::Descendants(list.view->getComponentByTag(entry)).getUENode(component);
        ASSERT_NE(target, nullptr) << entry;
        this->tapAt(desktop::probe::centreOf(target));
        this->settle();
    }

    /// A frame of hundreds or thousands built a screen of rows.
    static void expectAScreenOfRows(const Pane& list) {
        ASSERT_NE(list.view, nullptr);
        EXPECT_GT(list.rowHeight, 0);
        EXPECT_GT(list.atTop, 1);
        EXPECT_LT(list.atTop, 30);
    }
};

class RowListTest : public RowListsIn<GameTest> {};

}  // namespace rig
