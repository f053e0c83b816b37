#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/engine/sprites/ColorLayer.h"
#include "tests/support/framework/ScreenTest.h"
#include "ui/lists/RecycledRows.h"
#include "ui/lists/UIScrollCacheList.h"
#include "ui/lists/UIScrollList.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace {

using engine::Point;
using engine::Size;
using testing::ElementsAre;

/// Plays the owner of a list. What it shows hangs from the top-left corner of the screen.
class ListTest : public rig::ScreenTest,
                 public ui::SelectedListner,
                 public ui::PageRequest,
                 public ui::PageChanged,
                 public ui::UIScrollViewExtListener {
protected:
    template <class T>
    T* hang(T* node) {
        engine::Node* top = show(engine::Node::create());
        top->setScaleY(-1);
        top->setPositionY(640);
        top->addChild(node);
        return node;
    }

    /// A row across 600 x 300 that snaps to pages and draws twice as large what enters its page area, 100 to 300.
    ui::UIScrollViewExt* carousel() {
        auto* view = hang(ui::UIScrollViewExt::create(600, 300));
        view->setEnableScrollV(false);
        view->setViewPortAlignPage(true);
        view->setPageViewRect({100, 0, 200, 300}, 2);
        return view;
    }

    /// Its action's tag tells it from the others.
    static ui::UIListBaseItem* item(unsigned number) {
        auto* made = ui::UIListBaseItem::getListItem(engine::Node::create(), {0.5f, 0.5f}, false);
        made->setEventActionByTag(number, nullptr);
        return made;
    }

    static void fill(ui::UIBaseList* list, unsigned count) {
        list->removeAll();
        for (unsigned number = 0; number < count; ++number) {
            list->addLineNode(item(number));
        }
    }

    static std::vector<unsigned> shown(const ui::UIBaseList* list) {
        std::vector<unsigned> numbers;
        for (int tag = 0; tag < list->getChildrenCount(); ++tag) {
            numbers.push_back(list->getChildByTag<ui::UIListItem>(tag)->getEventActionTag());
        }
        return numbers;
    }

    void itemSelected(ui::UIListItem* chosen) override { heard.push_back(std::to_string(chosen->getEventActionTag())); }
    void requestPage(int size, int pages, int start) override {
        heard.push_back(std::to_string(pages) + "x" + std::to_string(size) + " from " + std::to_string(start));
    }
    void onPageChanged(ui::UIScrollCacheList* list) override {
        heard.push_back("page " + std::to_string(list->getPageIndex()));
    }
    void scrollViewOnTouchBegan(vl::UIScrollView*) override {}
    void scrollViewOnTouchMoved(vl::UIScrollView*, const Point& offset) override { dragged = offset; }
    void scrollViewOnTouchEnded(vl::UIScrollView*, const Point&) override {}

    std::vector<std::string> heard;
    Point dragged;
};

TEST_F(ListTest, RowsAndGridsAreLaidOut) {
    ui::UIBaseList* list = ui::UIBaseList::node();
    list->initList(320, 300);
    fill(list, 3);
    EXPECT_EQ(list->getContentSize(), Size(320, 3 * 44));
    EXPECT_EQ(list->getListItem(2)->boundingBox(), engine::Rect(0, 88, 320, 44));

    list->setGridMode({100, 100}, {}, 0);
    fill(list, 6);
    EXPECT_EQ(list->getListItem(4)->getPosition(), Point(110, 110));
    EXPECT_EQ(list->getContentSize().height, 330);

    list->setGridMode({200, 100}, {}, 0);
    fill(list, 2);
    EXPECT_EQ(list->getListItem(1)->getPosition(), Point(60, 100));
}

TEST_F(ListTest, ATapSelectsUnlessTheFingerMoves) {
    ui::UIBaseList* list = hang(ui::UIBaseList::node());
    list->initList(300, 40);
    fill(list, 3);
    list->addListner(this);
    engine::Node* overlay = engine::Node::create();
    dynamic_cast<ui::UIListBaseItem*>(list->getListItem(1))->setSelectedNode(overlay, true, 0, 0);

    drag({100, 540}, {121, 540});
    tapAt({100, 580});
    EXPECT_TRUE(overlay->isVisible());
    list->setSelect(-5, false);
    list->setSelect(-5, true);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_THAT(heard, ElementsAre("1", "0", "0"));
}

TEST_F(ListTest, APageShowsItsRangeWhateverIsInsertedAndRemoved) {
    ui::UIBaseList* list = ui::UIBaseList::node();
    list->initListWithPageMode({300, 120}, 40);
    fill(list, 7);
    EXPECT_EQ(list->getPageMax(), 3);
    EXPECT_TRUE(list->nextPage(true));
    EXPECT_THAT(shown(list), ElementsAre(3, 4, 5));

    list->insertLineNode(item(10), 0);
    EXPECT_THAT(shown(list), ElementsAre(2, 3, 4));
    list->insertLineNode(item(11), 4);
    list->setLineNode(item(12), 3);
    EXPECT_THAT(shown(list), ElementsAre(12, 11, 3));
    list->removeLineNode(0);
    list->removeLineNode(4);
    EXPECT_THAT(shown(list), ElementsAre(11, 4, 5));

    EXPECT_TRUE(list->nextPage(true));
    EXPECT_FALSE(list->nextPage(true));
    list->removeLineNode(6);
    EXPECT_EQ(list->getPageIndex(), 1);
    EXPECT_EQ(list->getSelectedItem()->getEventActionTag(), 5u);
    EXPECT_FALSE(list->removeLineNode(6));
}

TEST_F(ListTest, ABufferedListAsksForTheNeighbouringBlock) {
    ui::UIBufferList* list = ui::UIBufferList::node();
    list->initPageBufferList({300, 100}, 10, 20, 3, this);
    fill(list, 30);
    list->onRequestSuccess(30, 6, 20, false);
    EXPECT_EQ(list->getPageIndex(), 6);

    EXPECT_FALSE(list->prePage(false));
    list->onRequestSuccess(30, 3, 20, false);
    EXPECT_EQ(list->getPageIndex(), 5);
    EXPECT_EQ(shown(list).front(), 20u);
    EXPECT_TRUE(list->prePage(true));
    EXPECT_EQ(list->getSelectedIndex(), 10);
    EXPECT_TRUE(list->nextPage(false));
    EXPECT_FALSE(list->nextPage(false));
    list->onRequestSuccess(30, 6, 20, false);
    EXPECT_EQ(list->getPageIndex(), 6);
    EXPECT_FALSE(list->removeLineNode(59));
    EXPECT_TRUE(list->removeLineNode(60));
    EXPECT_THAT(heard, ElementsAre("3x10 from 3", "3x10 from 6", "3x10 from 6"));
}

TEST_F(ListTest, SizesThatReadAsZeroDivideNothing) {
    ui::UIBufferList* list = ui::UIBufferList::node();
    list->initPageBufferList({300, 256}, 1, 4, 0, this);
    list->onRequestSuccess(5, 2, 4, false);
    EXPECT_EQ(list->getStartPage(), 2);
    list->initListWithPageMode({300, 10}, 40);
    fill(list, 2);
    EXPECT_EQ(list->UIBaseList::getPageMax(), 2);
}

TEST_F(ListTest, AScrollListHasButtonsOnlyWhereThereIsAPage) {
    auto* view = hang(ui::UIScrollViewExt::create(300, 200));
    ui::UIScrollList* list = ui::UIScrollList::node(view);
    auto* up = engine::make<vl_uiedit::UEComponent>();
    auto* down = engine::make<vl_uiedit::UEComponent>();
    up->setSize(300, 30);
    list->setButtonNode(up, down);
    list->initPageBufferList({300, 80}, 40, 1, 3, this);
    fill(list, 6);
    list->onRequestSuccess(2, 0, 1, true);
    EXPECT_EQ(view->getComponentCount(), 1);

    list->onRequestSuccess(6, 1, 3, true);
    EXPECT_EQ(list->getPositionY(), 30);
    EXPECT_EQ(down->getPositionY(), 110);
    EXPECT_TRUE(list->onTouchFromUEComp("downbutton", down));
    list->updateButton(false);
    EXPECT_EQ(down->getParent(), nullptr);
}

TEST_F(ListTest, ACacheListTurnsWithItsView) {
    EXPECT_EQ(ui::UIScrollCacheList::create(nullptr), nullptr);
    auto* view = hang(ui::UIScrollViewExt::create(300, 200));
    view->setEnableScrollV(false);
    view->addComponent(ui::UIComponent::create(600, 200));
    ui::UIScrollCacheList* list = show(ui::UIScrollCacheList::create(view));
    list->initCachePageList(0, 20000, 5, 2, this);
    list->setPageChangeCallback(this);

    drag({250, 550}, {100, 550});
    frames(40);
    list->nextPage(false);
    EXPECT_THAT(heard, ElementsAre("page 1", "2x16 from 2"));
}

TEST_F(ListTest, AViewReportsDragsAndItsPageButtons) {
    auto* view = hang(ui::UIScrollViewExt::create(300, 200));
    view->setBeginButton("Earlier");
    EXPECT_EQ(view->getComponentCount(), 0);
    view->setPageButtonCallBack([&](engine::Node*) { heard.emplace_back("begin"); }, nullptr);
    view->setBeginButton("Earlier");
    ui::UIComponent* content = ui::UIComponent::create(300, 100);
    view->addComponent(content);
    EXPECT_EQ(content->getPositionY(), 50);
    tap("\"Earlier\"");
    EXPECT_THAT(heard, ElementsAre("begin"));

    view->setTouchListener(this);
    drag({100, 540}, {70, 525});
    EXPECT_EQ(dragged, Point(-30, 15));
}

// A view shows its bar only along a way it has more to show than fits: a list that holds all it shows in view has no
// bar, and one whose bars are switched off, as a bag that turns pages by buttons, never has one.
TEST_F(ListTest, AViewShowsItsBarOnlyWhereItHoldsMoreThanItShows) {
    for (const auto& [height, showSlider, shows] :
         {std::tuple(80.0f, true, false), {100.0f, true, false}, {300.0f, true, true}, {300.0f, false, false}}) {
        auto* view = hang(ui::UIScrollViewExt::create(200, 100));
        view->setShowSlider(showSlider);
        auto* content = engine::ColorLayer::create({0, 0, 0, 255}, 150, height);
        content->setAnchorPoint({0, 0});
        view->addComponent(content);
        EXPECT_EQ(view->showsBarAlong(true), shows) << height << " " << showSlider;
        EXPECT_FALSE(view->showsBarAlong(false)) << "nothing runs past the view across";
        EXPECT_EQ(pixel({196, 640 - 15}) != 0, shows) << height << " " << showSlider;
        view->getParent()->removeFromParent();
    }
}

TEST_F(ListTest, ACarouselMagnifiesWhatEntersItsPageArea) {
    auto* view = carousel();
    auto* card = engine::ColorLayer::create({255, 0, 0, 255}, 100, 100);
    card->setAnchorPoint({0, 0});
    card->setPosition(250, 0);
    view->addComponent(card);

    // Half inside: half as large again, and 50 to the left.
    for (const auto& [x, y, colour] :
         {std::tuple(205, 145, 0xFF0000u), {345, 145, 0xFF0000u}, {195, 10, 0u}, {355, 10, 0u}, {300, 155, 0u}}) {
        EXPECT_EQ(pixel({x, 640 - y}), colour) << x << "," << y;
    }
    EXPECT_EQ(card->boundingBox(), engine::Rect(250, 0, 100, 100));
    EXPECT_EQ(view->getUsedLocalBounds().width, 150);
}

/// A card that counts the touches that begin on it.
struct TouchedCard : vl::UICompoment {
    TouchedCard() : UICompoment(100, 100) { setEnable(true); }
    void onTouchBegan(const vl::TouchEvent*) override { ++touches; }
    int touches = 0;
};

// A touch finds the card where the carousel draws it, larger and moved, not where it stands: the one that enters the
// page half way is found over the half again that it is drawn, and the one left of the page where it is drawn moved
// aside, nowhere else.
TEST_F(ListTest, ACarouselFindsATouchedCardWhereItDrawsIt) {
    auto* view = carousel();
    auto* entering = engine::make<TouchedCard>();
    entering->setPosition(250, 0);
    view->addComponent(entering);
    auto* passed = engine::make<TouchedCard>();
    passed->setPosition(80, 0);
    view->addComponent(passed);
    frames(1);
    // Drawn at 200 to 350 and down to 150; the one that has passed the page at -20 to 80, 100 left of its place.
    const struct {
        int x, y;
        int entering, passed;
    } taps[] = {{205, 145, 1, 0}, {345, 5, 1, 0}, {255, 95, 1, 0}, {195, 10, 0, 0}, {355, 50, 0, 0},
                {300, 155, 0, 0}, {5, 50, 0, 1},  {75, 95, 0, 1},  {85, 50, 0, 0},  {175, 50, 0, 0}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(testing::Message() << tap.x << "," << tap.y);
        tapAt({static_cast<float>(tap.x), static_cast<float>(640 - tap.y)});
        EXPECT_EQ(std::exchange(entering->touches, 0), tap.entering);
        EXPECT_EQ(std::exchange(passed->touches, 0), tap.passed);
    }
    // Where they stand is where they stood.
    EXPECT_EQ(entering->getPosition(), Point(250, 0));
    EXPECT_EQ(passed->getPosition(), Point(80, 0));
    EXPECT_EQ(entering->getScaleX(), 1);
    EXPECT_TRUE(passed->isVisible());
}

/// A card that moves itself along the row when a touch begins on it.
struct MovingCard : TouchedCard {
    void onTouchBegan(const vl::TouchEvent* event) override {
        TouchedCard::onTouchBegan(event);
        setPositionX(260);
    }
};

// A card that moves itself under the finger keeps the place it took, at its own size: the carousel does not leave it
// drawn large, nor moved back.
TEST_F(ListTest, ACarouselCardThatMovesItselfUnderTheFingerKeepsItsOwnSize) {
    auto* view = carousel();
    auto* card = engine::make<MovingCard>();
    card->setPosition(250, 0);
    view->addComponent(card);
    frames(1);
    tapAt({205, 640 - 145});
    ASSERT_EQ(card->touches, 1);
    EXPECT_EQ(card->getPositionX(), 260);
    EXPECT_EQ(card->getScaleX(), 1);
    EXPECT_EQ(card->getScaleY(), 1);
}

// A carousel that does not clip its content draws its cards as they stand, and finds a touched one there too.
TEST_F(ListTest, ACarouselThatDoesNotClipFindsATouchedCardWhereItStands) {
    auto* view = carousel();
    view->setClipBounds(false);
    auto* card = engine::make<TouchedCard>();
    card->setPosition(250, 0);
    view->addComponent(card);
    auto* picture = engine::ColorLayer::create({255, 0, 0, 255}, 100, 100);
    picture->setAnchorPoint({0, 0});
    card->addChild(picture);
    frames(1);
    const struct {
        int x, y;
        uint32_t colour;
        int touches;
    } taps[] = {{255, 95, 0xFF0000u, 1}, {345, 5, 0xFF0000u, 1}, {205, 50, 0u, 0}, {300, 145, 0u, 0}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(testing::Message() << tap.x << "," << tap.y);
        EXPECT_EQ(pixel({tap.x, 640 - tap.y}), tap.colour);
        tapAt({static_cast<float>(tap.x), static_cast<float>(640 - tap.y)});
        EXPECT_EQ(std::exchange(card->touches, 0), tap.touches);
    }
}

}  // namespace

namespace {

/// Makes plain rows of a size, tagged.
ui::RecycledRows::Make rowsOf(Size size) {
    return [size](int tag) {
        engine::Node* row = engine::Node::create();
        row->setContentSize(size);
        row->setTag(tag);
        return row;
    };
}

// Rows of 50 in a view of 200: four in view, and a fifth as one leaves and the next comes in.
TEST_F(ListTest, RecycledRowsShowTheEntriesInViewOfAListThatGrowsAndShrinks) {
    auto* view = hang(engine::make<vl::UIScrollView>(300, 200));
    view->setEnableScrollH(false);
    std::map<const engine::Node*, int> filledFor;
    ui::RecycledRows rows(view, {0, 0}, rowsOf(Size(300, 50)),
                          [&](engine::Node& row, int index) { filledFor[&row] = index; });
    const auto shown = [&] {
        std::vector<int> entries;
        for (const auto& row : view->getComponents()) {
            EXPECT_EQ(filledFor.at(row.get()), row->getTag()) << "filled for another entry";
            EXPECT_EQ(row->getPositionY(), row->getTag() * 50.0f);
            entries.push_back(row->getTag());
        }
        std::ranges::sort(entries);
        return entries;
    };

    rows.setCount(0);
    EXPECT_THAT(shown(), ElementsAre());
    rows.setCount(2'000);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3, 4));  // the last at the view's edge
    EXPECT_EQ(view->getLocalBounds().height, 100'000);
    view->lookAt(0, 1'400 * 50 + 25, false);
    EXPECT_THAT(shown(), ElementsAre(1'400, 1'401, 1'402, 1'403, 1'404));
    EXPECT_EQ(rows.rowAt(1'402)->getTag(), 1'402);
    EXPECT_EQ(rows.rowAt(3), nullptr);

    // Shorter under a view that stood past its new end: the view comes back to its last entries.
    rows.setCount(10);
    EXPECT_THAT(shown(), ElementsAre(6, 7, 8, 9));
    EXPECT_EQ(view->getViewPortRect().y, 300);
    rows.setCount(3);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2));
    EXPECT_EQ(view->getViewPortRect().y, 0);
    rows.setCount(0);
    EXPECT_THAT(shown(), ElementsAre());
    EXPECT_LE(rows.getMadeRows(), 5);
}

TEST_F(ListTest, RecycledRowsInPagesShowTheCardsOfThePagesInViewAndComeBackToTheLastPage) {
    auto* view = hang(engine::make<vl::UIScrollView>(300, 100));
    view->setEnableScrollV(false);
    view->setViewPortAlignPage(true);
    std::map<const engine::Node*, int> filledFor;
    ui::RecycledRows rows(view, {25, 10}, rowsOf(Size(50, 80)),
                          [&](engine::Node& row, int index) { filledFor[&row] = index; });
    rows.setPages(5, 300);
    const auto shown = [&] {
        std::vector<int> entries;
        for (const auto& row : view->getComponents()) {
            const int entry = row->getTag();
            EXPECT_EQ(filledFor.at(row.get()), entry) << "filled for another entry";
            EXPECT_EQ(row->getPosition(), Point(25 + (entry / 5) * 300 + (entry % 5) * 50, 10)) << entry;
            entries.push_back(entry);
        }
        std::ranges::sort(entries);
        return entries;
    };

    rows.setCount(12);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(view->getLocalBounds().width, 3 * 300);
    EXPECT_EQ(view->getMaxPageNum(vl::UIScrollView::kAxisX), 3);
    view->lookAt(150, 0, false);  // half way through a swipe
    EXPECT_THAT(shown(), ElementsAre(2, 3, 4, 5, 6, 7));
    view->lookAt(600, 0, false);
    EXPECT_EQ(view->getPageIndex(vl::UIScrollView::kAxisX), 2);
    EXPECT_THAT(shown(), ElementsAre(10, 11));
    EXPECT_EQ(rows.rowAt(11)->getTag(), 11);
    EXPECT_EQ(rows.rowAt(4), nullptr);

    // Sent to a page at once: whoever hears first that it moved finds the cards of that page.
    std::optional<bool> placedWhenTold;
    rows.setMoved([&](vl::UIScrollView*) { placedWhenTold = placedWhenTold.value_or(rows.rowAt(5) != nullptr); });
    view->setPageIndex(vl::UIScrollView::kAxisX, 1, false);
    frames(2);
    EXPECT_EQ(placedWhenTold, true);
    EXPECT_THAT(shown(), ElementsAre(5, 6, 7, 8, 9));
    rows.setMoved(nullptr);
    view->lookAt(600, 0, false);

    // Shorter under a view that stood past its last page: the view comes back to the page of the last card.
    rows.setCount(7);
    EXPECT_EQ(view->getViewPortRect().x, 300);
    EXPECT_THAT(shown(), ElementsAre(5, 6));
    rows.setCount(3);
    EXPECT_EQ(view->getViewPortRect().x, 0);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2));
    EXPECT_EQ(view->getMaxPageNum(vl::UIScrollView::kAxisX), 1);
    EXPECT_LE(rows.getMadeRows(), 7);
}

/// Every node under `node` tagged `tag`.
void tagged(engine::Node& node, int tag, std::vector<engine::Node*>& found) {
    if (node.getTag() == tag) {
        found.push_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        tagged(*child, tag, found);
    }
}

// Rows of 50 in a view of 200, made with a button tagged like the row, as a copy is. Each fill adds to its row, once,
// three stars tagged by their number and finds them again by it, and gives a price that it adds at every fill the
// entry's index: the rows that showed entries 1 to 3 and are given to others keep their stars, and the button is
// found by the entry's tag, and names it, beside the price alone.
TEST_F(ListTest, RecycledRowsRenumberOnlyWhatTheirRowsWereMadeWith) {
    auto* view = hang(engine::make<vl::UIScrollView>(300, 200));
    view->setEnableScrollH(false);
    std::map<const engine::Node*, engine::Weak<engine::Node>> holders;
    std::map<const engine::Node*, engine::Weak<engine::Node>> prices;
    std::vector<std::string> lost;
    std::map<const engine::Node*, std::string> what;
    const auto make = [&](int tag) {
        engine::Node* row = engine::Node::create();
        row->setContentSize({300, 50});
        row->setTag(tag);
        what[row] = "row";
        engine::Node* button = engine::Node::create();
        what[button] = "button";
        button->setTag(tag);
        row->addChild(button);
        return row;
    };
    const auto fill = [&](engine::Node& row, int index) {
        engine::Weak<engine::Node>& holder = holders[&row];
        if (!holder) {
            holder = engine::Node::create();
            for (const int number : {1, 2, 3}) {
                engine::Node* star = engine::Node::create();
                star->setTag(number);
                what[star] = "star";
                holder->addChild(star);
            }
            row.addChild(holder);
        }
        for (const int number : {1, 2, 3}) {
            if (engine::Node* star = holder->getChildByTag(number)) {
                star->setVisible(number <= index % 4);
            } else {
                lost.push_back("star " + std::to_string(number) + " of entry " + std::to_string(index));
            }
        }
        if (engine::Weak<engine::Node>& price = prices[&row]) {
            price->removeFromParent();
        }
        engine::Node* price = engine::Node::create();
        what[price] = "price";
        price->setTag(index);
        row.addChild(price);
        prices[&row] = price;
    };
    ui::RecycledRows rows(view, {0, 0}, make, fill);
    const auto named = [&](int index) {
        std::vector<std::string> names;
        std::vector<engine::Node*> found;
        for (const auto& row : view->getComponents()) {
            tagged(*row, index, found);
        }
        for (const engine::Node* node : found) {
            names.push_back(what[node]);
        }
        std::ranges::sort(names);
        return names;
    };

    rows.setCount(1'000);
    // From the first rows, whose stars carry the indices of entries 1 to 3, to others and back near the top.
    for (const int first : {500, 700, 4, 300}) {
        view->lookAt(0, static_cast<float>(first) * 50, false);
        for (int index = first; index < first + 4; ++index) {
            ASSERT_NE(rows.rowAt(index), nullptr) << index;
            EXPECT_EQ(view->getComponentByTag(index), rows.rowAt(index)) << index;
            EXPECT_THAT(named(index), ElementsAre("button", "price", "row")) << index;
            EXPECT_EQ(rows.rowAt(index)->getChildren().front()->getTag(), index) << "a touch names another entry";
            EXPECT_EQ(rows.rowAt(index)->getChildrenCount(), 3) << index;
        }
    }
    EXPECT_THAT(lost, ElementsAre());
}

// A cell of a grid's line, tagged 4 with its button, as the line is shown for entry 9: what was added since, what was
// taken out and what was given a tag of its own keep theirs, while what was hidden or moved within the cell takes 9.
TEST_F(ListTest, RowTagsRenumberTheNodesKeptAsTheTreeWasMadeAndStillInIt) {
    ui::RowTags tags;
    const engine::Ref<engine::Node> cell = engine::Node::create();
    cell->setTag(4);
    const auto add = [](engine::Node& to, int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        to.addChild(node);
        return node;
    };
    engine::Node* button = add(*cell, 4);
    engine::Node* label = add(*add(*cell, engine::Node::kNoTag), 4);
    engine::Node* taken = add(*cell, 4);
    engine::Node* own = add(*cell, 4);
    const engine::Ref<engine::Node> moved = add(*cell, 4);
    tags.keep(*cell);
    engine::Node* added = add(*button, 4);
    moved->removeFromParent();
    moved->setVisible(false);
    label->getParent()->addChild(moved.get());
    const engine::Ref<engine::Node> out = taken;
    taken->removeFromParent();
    own->setTag(1'001);

    tags.retag(*cell, 9);
    EXPECT_EQ(cell->getTag(), 9);
    EXPECT_EQ(button->getTag(), 9);
    EXPECT_EQ(label->getTag(), 9);
    EXPECT_EQ(moved->getTag(), 9) << "hidden and moved within the cell";
    EXPECT_EQ(added->getTag(), 4) << "added by a fill";
    EXPECT_EQ(out->getTag(), 4) << "taken out of the cell";
    EXPECT_EQ(own->getTag(), 1'001) << "given a tag of its own";
    tags.retag(*cell, -1);
    EXPECT_EQ(label->getTag(), -1);

    // A tree never kept has its root renumbered alone.
    tags.retag(*added, 12);
    EXPECT_EQ(added->getTag(), 12);
}

}  // namespace

namespace {

// Pages of three columns of two, cells a column of 100 apart and lines as high as a cell, filled down each column.
TEST_F(ListTest, RecycledRowsInPagesOfAGridShowTheColumnsInViewColumnByColumn) {
    auto* view = hang(engine::make<vl::UIScrollView>(300, 170));
    view->setEnableScrollV(false);
    view->setViewPortAlignPage(true);
    std::map<const engine::Node*, int> filledFor;
    ui::RecycledRows rows(view, {0, 4}, rowsOf(Size(90, 80)),
                          [&](engine::Node& row, int index) { filledFor[&row] = index; });
    rows.setPages(3, 2, 300, 100);
    const auto shown = [&] {
        std::vector<int> entries;
        for (const auto& row : view->getComponents()) {
            const int entry = row->getTag();
            EXPECT_EQ(filledFor.at(row.get()), entry) << "filled for another entry";
            const int column = entry / 2;
            EXPECT_EQ(row->getPosition(), Point((column / 3) * 300 + (column % 3) * 100, 4 + (entry % 2) * 80))
                << entry;
            entries.push_back(entry);
        }
        std::ranges::sort(entries);
        return entries;
    };

    rows.setCount(20);  // the fourth page holds two
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(view->getLocalBounds().width, 4 * 300);
    EXPECT_EQ(view->getMaxPageNum(vl::UIScrollView::kAxisX), 4);
    view->lookAt(150, 0, false);  // half way through a swipe: two columns of each page
    EXPECT_THAT(shown(), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9));
    view->setPageIndex(vl::UIScrollView::kAxisX, 3, false);
    frames(2);
    EXPECT_THAT(shown(), ElementsAre(18, 19));
    EXPECT_EQ(rows.rowAt(19)->getTag(), 19);
    EXPECT_EQ(rows.rowAt(6), nullptr);

    // Shorter under a view that stood past its last page: the view comes back to the page of the last cell.
    rows.setCount(8);
    EXPECT_EQ(view->getViewPortRect().x, 300);
    EXPECT_THAT(shown(), ElementsAre(6, 7));
    rows.setCount(0);
    EXPECT_THAT(shown(), ElementsAre());
    EXPECT_LE(rows.getMadeRows(), 9);
}

// Lines of no cells make no pages: the rows lie one below the other, as they would without pages.
TEST_F(ListTest, RecycledRowsInPagesOfNoColumnsLieOneBelowTheOther) {
    auto* view = hang(engine::make<vl::UIScrollView>(300, 170));
    ui::RecycledRows rows(view, {0, 0}, rowsOf(Size(90, 80)), [](engine::Node&, int) {});
    rows.setPages(0, 2, 300);
    rows.setCount(5);
    ASSERT_NE(rows.rowAt(2), nullptr);
    EXPECT_EQ(rows.rowAt(2)->getPosition(), Point(0, 160));
    EXPECT_EQ(rows.rowAt(3), nullptr);
}

// Rows of 50 with 10 between them, from 5 down, in a view of 200, of one kind or through the kinds' path.
TEST_F(ListTest, RecycledRowsKeepTheirGapWhereverTheyAreShown) {
    for (const bool kinds : {false, true}) {
        auto* view = hang(engine::make<vl::UIScrollView>(300, 200));
        view->setEnableScrollH(false);
        const auto make = [](int tag, int) {
            engine::Node* row = engine::Node::create();
            row->setContentSize({300, 50});
            row->setTag(tag);
            return row;
        };
        const auto fill = [](engine::Node&, int) {};
        std::optional<ui::RecycledRows> rows;
        if (kinds) {
            rows.emplace(view, Point(0, 5), make, fill, [](int) { return 0; });
        } else {
            rows.emplace(view, Point(0, 5), [&](int tag) { return make(tag, 0); }, fill);
        }
        rows->setGap(10);
        rows->setCount(1'000);
        const auto shown = [&] {
            std::vector<int> entries;
            for (const auto& row : view->getComponents()) {
                EXPECT_EQ(row->getPositionY(), 5 + row->getTag() * 60.0f) << kinds;
                entries.push_back(row->getTag());
            }
            std::ranges::sort(entries);
            return entries;
        };
        EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3)) << kinds;
        EXPECT_EQ(view->getLocalBounds().height, 5 + 1'000 * 60 - 10) << "no gap after the last row";
        EXPECT_EQ(rows->placeOf(700).y, 5 + 700 * 60);
        // From inside the gap below entry 500.
        view->lookAt(0, 5 + 500 * 60 + 55, false);
        EXPECT_THAT(shown(), ElementsAre(500, 501, 502, 503, 504)) << kinds;
    }
}

// Rows whose content rises 8 above their top show it while the row still starts below the view.
TEST_F(ListTest, RecycledRowsReachUnderTheViewAsFarAsTheyAreTold) {
    for (const float reach : {0.0f, 8.0f}) {
        auto* view = hang(engine::make<vl::UIScrollView>(300, 200));
        view->setEnableScrollH(false);
        ui::RecycledRows rows(
            view, Point(),
            [](int tag) {
                engine::Node* row = engine::Node::create();
                row->setContentSize({300, 50});
                row->setTag(tag);
                return row;
            },
            [](engine::Node&, int) {});
        rows.setReach(reach);
        rows.setCount(100);
        // The view from 45 to 245: entry 5 starts at 250, within 8 below it.
        view->lookAt(0, 45, false);
        EXPECT_EQ(rows.rowAt(4) != nullptr, true) << reach;
        EXPECT_EQ(rows.rowAt(5) != nullptr, reach > 0) << reach;
        EXPECT_EQ(rows.rowAt(6), nullptr) << reach;
    }
}

// Headers of 30 before each ten entries of 50, in a view of 200.
TEST_F(ListTest, RecycledRowsOfKindsLieByTheirHeightsAndAreReusedOnlyForTheirKind) {
    auto* view = hang(engine::make<vl::UIScrollView>(300, 200));
    view->setEnableScrollH(false);
    int every = 11;
    int kindsAsked = 0;
    std::map<const engine::Node*, int> filledFor;
    ui::RecycledRows rows(
        view, {0, 10},
        [](int tag, int kind) {
            engine::Node* row = engine::Node::create();
            row->setContentSize({300, kind == 1 ? 30.0f : 50.0f});
            row->setTag(tag);
            return row;
        },
        [&](engine::Node& row, int index) { filledFor[&row] = index; },
        [&](int index) {
            ++kindsAsked;
            return index % every == 0 ? 1 : 0;
        });
    // Where an entry's row starts: the headers above it and the entries above it.
    const auto top = [&](int index) {
        const int headers = (index + every - 1) / every;
        return 10.0f + static_cast<float>(headers) * 30 + static_cast<float>(index - headers) * 50;
    };
    const auto shown = [&] {
        std::vector<int> entries;
        for (const auto& row : view->getComponents()) {
            const int index = row->getTag();
            EXPECT_EQ(filledFor.at(row.get()), index) << "filled for another entry";
            EXPECT_EQ(row->getPositionY(), top(index)) << index;
            EXPECT_EQ(row->getContentSize().height, index % every == 0 ? 30 : 50) << "a row of another kind";
            entries.push_back(index);
        }
        std::ranges::sort(entries);
        return entries;
    };

    rows.setCount(2'200);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(view->getLocalBounds().height, top(2'200));
    EXPECT_EQ(rows.placeOf(1'100).y, top(1'100));

    // Scrolling asks the kind only of the entries that come in, not of every entry above them.
    kindsAsked = 0;
    view->lookAt(0, top(1'100) - 20, false);
    EXPECT_THAT(shown(), ElementsAre(1'099, 1'100, 1'101, 1'102, 1'103, 1'104));
    view->lookAt(0, top(2'199) - 150, false);
    EXPECT_THAT(shown(), ElementsAre(2'196, 2'197, 2'198, 2'199));
    EXPECT_LT(kindsAsked, 40);
    EXPECT_LE(rows.getMadeRows(), 8);

    // The same entries in other kinds: a row that showed an entry as a header shows no entry now.
    every = 4;
    rows.setCount(12);
    EXPECT_THAT(shown(), ElementsAre(7, 8, 9, 10, 11));
    EXPECT_EQ(view->getViewPortRect().y, top(12) - 200);
    view->lookAt(0, 0, false);
    EXPECT_THAT(shown(), ElementsAre(0, 1, 2, 3, 4));
    rows.setCount(0);
    EXPECT_THAT(shown(), ElementsAre());
}

}  // namespace
