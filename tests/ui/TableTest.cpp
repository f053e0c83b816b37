/*
 * Checks a scrolling table that asks a data source for the cells in view and hands back those that
 * leave it. The fixture plays the data source: it lends cells through the shown event, collects
 * them through the hidden event and lends them again, noting each index it is asked for. The tests
 * fill the table, then scroll, select or change its items, and compare positions worked out from
 * cells of 100 x 50 with gaps of 5.
 */
#include "tests/support/framework/ScreenTest.h"
#include "ui/components/UEPFileNode.h"
#include "ui/scroll/UEPTableControl.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace {

using engine::Point;
using engine::Rect;
using testing::ElementsAre;
using testing::IsEmpty;
using ui::UEPTableCell;

/// A table of 300 x 100 at the top-left of the screen, with cells of 100 x 50 from a data source that reuses them.
class TableTest : public rig::ScreenTest {
protected:
    TableTest() {
        vl_uiedit::UIEdit reader;
        const auto element = vl::XMLNode::parseFromText(
            R"(<pane width="300" height="100" visible="true" BorderSize="10" EnableScrollV="true"/>)");
        table->onRead(&reader, element.get());
        table->setEnableChildren(true);
        engine::Node* top = show(engine::Node::create());
        // Turns the y axis over, so that the table's y runs down from the top of a screen 640
        // high: screen y 550 is table y 90.
        top->setScaleY(-1);
        top->setPositionY(640);
        top->addChild(table);

        table->eventCellShowed += [this](ui::UEPTableControl*, int index, ui::UEPTableCellPtr* holder) {
            asked.push_back(index);
            // Leaving the holder empty is how the source says that it has no cell yet.
            if (index != withheld) {
                holder->set(takeCell());
            }
        };
        table->eventCellHided += [this](ui::UEPTableControl*, UEPTableCell* cell) { spare.push_back(cell); };
    }

    ~TableTest() override {
        // The table deletes the cells it still shows, and their weak references in made then give
        // null, so the loop deletes just those that were handed back. The last test has already
        // called this once, so a second call must do no harm.
        table->destroy();
        for (const auto& cell : made) {
            delete cell.get();
        }
    }

    // Lends the cell handed back last, or makes a new one when none is spare. The size of made is
    // thus the number of cells the table ever needed at once.
    UEPTableCell* takeCell() {
        if (spare.empty()) {
            auto* node = engine::make<ui::UEPFileNode>();
            node->setSize(100, 50);
            made.emplace_back(new UEPTableCell(node));
            made.back()->setTable(table);
            return made.back();
        }
        UEPTableCell* cell = spare.back();
        spare.pop_back();
        return cell;
    }

    // The count, columns and cell size are set before the update, by the end of which the cells in
    // view have been asked for.
    void fill(uint32_t total, uint32_t columns) {
        table->initialise();
        table->setTotalNum(total);
        table->setColumnNum(columns);
        table->setCellSize({100, 50});
        table->beginUpdate();
        table->endUpdate();
    }

    engine::Ref<ui::UEPTableControl> table = engine::makeRef<ui::UEPTableControl>();
    std::vector<engine::Weak<UEPTableCell>> made;
    std::vector<UEPTableCell*> spare;
    std::vector<int> asked;
    int withheld = -1;
};

TEST_F(TableTest, TheGridRunsAlongTheDirectionOfScrolling) {
    EXPECT_EQ(table->getUIScrollView()->boundingBox(), Rect(0, 0, 300, 100));
    fill(7, 3);
    // Rows start at 0, 55 and 110 and the view is 100 high, so index 6 in the third row is not
    // asked for.
    EXPECT_THAT(asked, ElementsAre(0, 1, 2, 3, 4, 5));
    // Three columns and two gaps make 310; three rows and two gaps make 160.
    EXPECT_EQ(table->getUIScrollView()->getUsedLocalBounds(), vl::Rectangle2D(0, 0, 310, 160));
    EXPECT_EQ(table->getCellAt(4)->getSurfaceNode()->getPosition(), Point(105, 55));
    EXPECT_EQ(table->getCellRect(6), Rect(0, 110, 100, 50));
    // An index past the end gives an empty rectangle, while 6 above has one although no cell is
    // shown for it.
    EXPECT_EQ(table->getCellRect(7), Rect());
    EXPECT_EQ(table->getCellAtPoint({210, 60}), table->getCellAt(5));
    // x 102 lies in the gap after the first column, which counts as part of the cell before it.
    EXPECT_EQ(table->getCellAtPoint({102, 10}), table->getCellAt(0));
    EXPECT_EQ(table->getCellAtPoint({1000, 10}), nullptr);

    table->setEnableScrollX(true);
    table->setTotalNum(5);
    table->setRowNum(2);
    // With sideways scrolling the indices run down the columns: 3 is the second row of the second
    // column.
    EXPECT_EQ(table->getCellRect(3).origin, Point(105, 55));
    EXPECT_EQ(table->getUIScrollView()->getUsedLocalBounds(), vl::Rectangle2D(0, 0, 310, 105));
    table->setRowNum(0);
    // With no rows given, the five cells stand in a single row.
    EXPECT_EQ(table->getColumnNum(), 5u);

    table->setMarginRect(10, 10, 10, 10);
    EXPECT_EQ(table->getUIScrollView()->boundingBox(), Rect(10, 10, 280, 80));
    // These margins would use up the whole width of 300, so they are refused and the former box
    // stays.
    table->setMarginRect(150, 0, 150, 0);
    EXPECT_EQ(table->getUIScrollView()->boundingBox(), Rect(10, 10, 280, 80));
}

TEST_F(TableTest, AThousandRowsScrollWithAFewCellsAndReportTheirEnds) {
    std::vector<std::pair<bool, bool>> edges;
    fill(1000, 1);
    // Reports the state at the start before the listener is added, so that edges holds later
    // changes only.
    table->notifyScroll();
    table->eventScrollStateChanged += [&](bool atStart, bool atEnd) { edges.emplace_back(atStart, atEnd); };

    drag({50, 550}, {50, 630});
    frames(60);
    EXPECT_GT(table->getContentPosition().y, 50);
    EXPECT_EQ(table->getCellAt(0), nullptr);
    table->scrollToIndex(999, false);
    // The view moves just far enough to show the whole last row, so the row ends at the bottom
    // edge: 54945 + 50 - 100 = 54895.
    EXPECT_EQ(table->getContentPosition().y, 999 * 55 + 50 - 100);
    EXPECT_TRUE(table->getCellAt(999)->getSurfaceNode()->isVisible());
    table->scrollToIndex(4, true);
    EXPECT_EQ(table->getContentPosition().y, 220);
    // Row 4 is already in full view, so nothing moves.
    table->scrollToIndex(4, false);
    EXPECT_EQ(table->getContentPosition().y, 220);

    // A view of 100 can touch three rows at most: from 49 to 149 it meets those at 0, 55 and 110.
    EXPECT_LE(made.size(), 3u);
    EXPECT_THAT(edges, ElementsAre(std::pair(false, false), std::pair(false, true), std::pair(false, false)));
}

TEST_F(TableTest, AViewThatHasLeftTheGridBeforeItsStartHandsItsCellsBack) {
    fill(1000, 1);
    // The table scrolls only downwards, so nothing holds the view across.
    table->getUIScrollView()->lookAt(-400, 0, false);
    // The view now spans x -400 to -100, wholly left of the only column.
    ASSERT_EQ(table->getContentPosition().x, -400);
    EXPECT_EQ(table->getCellAt(0), nullptr);
    EXPECT_THAT(spare, testing::SizeIs(2));

    // From -200 the view reaches x 100, so the column is in it again.
    table->getUIScrollView()->lookAt(-200, 0, false);
    EXPECT_NE(table->getCellAt(0), nullptr);
}

TEST_F(TableTest, TheSelectionFollowsTheIndexNotTheCell) {
    fill(30, 3);
    std::vector<std::string> heard;
    for (const auto& cell : made) {
        cell->eventStateChanged += [&](UEPTableCell* changed, bool on) {
            heard.push_back(std::to_string(changed->getIndex()) + (on ? " on" : " off"));
        };
    }
    table->setSelectIndex(2, false);
    table->eventSelectChanged += [&](ui::UEPTableControl*, int index) { heard.push_back("=" + std::to_string(index)); };
    table->setSelectIndex(5, false);
    table->setSelectIndex(5, false);
    table->getCellAt(1)->setStateSelected(false);
    table->getCellAt(5)->setStateSelected(false);
    // Selecting 5 again and clearing the unselected 1 are silent. Clearing the selected cell drops
    // the selection, which is reported as the largest int.
    EXPECT_THAT(heard, ElementsAre("2 on", "2 off", "=5", "5 on", "5 off", "=2147483647"));

    table->setSelectIndex(12, true);
    // Index 12 is in row 4, whose bottom is at 4 * 55 + 50 = 270; less the height of the view,
    // that is 170.
    EXPECT_EQ(table->getContentPosition().y, 170);
    table->refresh(false);
    EXPECT_TRUE(table->getCellAt(12)->getStateSelected());
    EXPECT_FALSE(table->getCellAt(13)->getStateSelected());
}

TEST_F(TableTest, AMissingCellIsAskedForOnceAFrameAndNeverShownTwice) {
    withheld = 1;
    fill(2, 1);
    frames(1);
    asked.clear();
    frames(3);
    EXPECT_THAT(asked, ElementsAre(1, 1, 1));
    table->notifyScroll();  // asks for it once more, so that it stands in the queue twice

    withheld = -1;
    frames(5);
    EXPECT_NE(table->getCellAt(1), nullptr);
    // The doubled request must not take a second cell for the same index.
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(TableTest, PagesAreReportedOnlyWhenTheViewSnapsToThemAndThePageChanges) {
    std::vector<std::pair<int, int>> pages;
    fill(30, 1);
    table->eventScrollPaged += [&](ui::UEPTableControl*, int page, int count) { pages.emplace_back(page, count); };
    table->scrollToIndex(10, true);
    frames(2);
    EXPECT_EQ(table->getMaxPageNum(), 0);

    // 30 rows of 55, but for the last gap, are 17 pages of 100.
    table->setEnabelAlignPage(true);
    // The repeated 3 changes nothing, so three calls give two reports.
    for (const int page : {3, 3, 4}) {
        table->setPageIndex(page, false);
        frames(2);
    }
    EXPECT_EQ(table->getCurPageIndex(), 4);
    EXPECT_THAT(pages, ElementsAre(std::pair(3, 17), std::pair(4, 17)));
}

TEST_F(TableTest, RemovingFromNothingStaysEmptyAndDestroyingDeletesTheShownCells) {
    fill(0, 1);
    // The count is unsigned, so taking one from 0 must not wrap round.
    table->removeItem(0);
    EXPECT_EQ(table->getTotalNum(), 0u);
    EXPECT_THAT(asked, IsEmpty());

    table->insertItem(0);
    table->destroy();
    // The hidden event comes first and the deletion after it, so spare now holds a pointer to a
    // deleted cell and must not be lent from.
    EXPECT_EQ(spare.size(), 1u);
    EXPECT_TRUE(made.at(0).expired());
}

}  // namespace
