#include <limits>

#include "platform/engine/input/TouchRouter.h"
#include "tests/velorasoft/ui/StageTest.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/ui/UIScrollView.h"

namespace {

using rig::Witness;
using testing::ElementsAre;
using vl::Rectangle2D;
using vl::UIScrollView;

/// Writes down what a scroll view reports, except for its moving.
struct Follower : engine::Object, vl::UIScrollViewDelegate {
    bool scrollViewCanMoveStart(UIScrollView*, float, float) override { return allowsMove; }
    void scrollViewMoveStart(UIScrollView*) override { events.push_back("start"); }
    void scrollViewMoveComplete(UIScrollView*) override { events.push_back("complete"); }
    void scrollViewMoveNull(UIScrollView*) override { events.push_back("null"); }
    void onComplete(UIScrollView*, bool byCode) { events.push_back(byCode ? "by code" : "by finger"); }

    std::vector<std::string> events;
    bool allowsMove = true;
};

/// A view of 300 x 200 at (100, 100).
struct ScrollViewTest : rig::StageTest {
    ScrollViewTest() : view(add(engine::make<UIScrollView>(300, 200))) {
        view->setPosition(100, 100);
        view->setShowSlider(false);
        view->setDelegate(&follower);
        view->setMoveComplete(&follower, &Follower::onComplete);
        view->eventPageChanged += [this](int page) { pages.push_back(page); };
    }

    void fillWithRows(int count = 20) {
        view->setEnableScrollH(false);
        for (int i = 0; i < count; ++i) {
            rows.push_back(box({0, i * 50, 300, 50}));
            view->addComponent(rows.back());
        }
    }

    void fillWithPages(int count = 3) {
        view->setEnableScrollV(false);
        view->setViewPortAlignPage(true);
        for (int i = 0; i < count; ++i) {
            rows.push_back(box({i * 300, 0, 300, 200}));
            view->addComponent(rows.back());
        }
    }

    float viewX() const { return view->getViewPortRect().x; }
    float viewY() const { return view->getViewPortRect().y; }
    float nextViewY() {
        frames();
        return viewY();
    }

    Follower follower;
    UIScrollView* view;
    std::vector<Witness*> rows;
    std::vector<int> pages;
};

TEST_F(ScrollViewTest, BoundsSpanTheComponentsAndAtLeastTheView) {
    EXPECT_EQ(view->getLocalBounds(), Rectangle2D(0, 0, 300, 200));
    EXPECT_EQ(view->getUsedLocalBounds(), Rectangle2D(0, 0, 0, 0));
    view->addChild(box({0, 0, 900, 900}));
    view->addComponent(box({0, 500, 100, 60}));
    EXPECT_EQ(view->getChildrenCount(), 1);
    EXPECT_EQ(view->getLocalBounds(), Rectangle2D(0, 0, 300, 560));
    EXPECT_EQ(view->getUsedLocalBounds(), Rectangle2D(0, 0, 100, 560));
    EXPECT_EQ(view->getEdgeOfBottom(), 360);
    view->setMaxBounds({0, 0, 1000, 1});
    EXPECT_EQ(view->getUsedLocalBounds(), Rectangle2D(0, 0, 1000, 560));
}

TEST_F(ScrollViewTest, RowsOutsideAreNeitherDrawnNorTouched) {
    fillWithRows();
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(200, 299), 0x0000FFu);
    EXPECT_EQ(shot.at(200, 300), 0u);
    EXPECT_EQ(view->getRenderChildsNum(), 5);
    tapAt(at(200, 320));
    EXPECT_EQ(rows[4]->take(), "");
}

TEST_F(ScrollViewTest, FourteenPixelsTapARowAndFifteenDrag) {
    fillWithRows();
    drag(at(200, 170), at(200, 156), 1);
    EXPECT_EQ(rows[1]->take(), "began moved ended");
    EXPECT_EQ(engine::TouchRouter::instance().getLatestTouchUpNode(), rows[1]);

    drag(at(200, 170), at(200, 155), 1);
    EXPECT_EQ(rows[1]->take(), "began forced");
    EXPECT_EQ(viewY(), 0);
    EXPECT_THAT(follower.events, ElementsAre("start"));
}

TEST_F(ScrollViewTest, ASwipeAcrossAViewThatCannotFollowItIsNoTap) {
    // A row of cards that only scrolls sideways: a finger that wobbles still taps its card, but one that swipes up or
    // down over it has not tapped it, and the row stays where it is.
    fillWithPages();
    drag(at(200, 250), at(200, 236), 1);
    EXPECT_EQ(rows[0]->take(), "began moved ended");
    EXPECT_EQ(engine::TouchRouter::instance().getLatestTouchUpNode(), rows[0]);

    drag(at(200, 250), at(205, 150));
    EXPECT_EQ(rows[0]->take(), "began moved forced");
    EXPECT_NE(engine::TouchRouter::instance().getLatestTouchUpNode(), rows[0]);
    frames(30);
    EXPECT_EQ(viewX(), 0);
    EXPECT_THAT(pages, ElementsAre());
}

TEST_F(ScrollViewTest, AListInAPageStillFollowsTheFingerAcrossThePages) {
    // A page that holds a list of its own, which scrolls the other way: a swipe along the list is the list's, which
    // moves under it, and the page view, which cannot follow it, neither takes it from the list nor turns.
    fillWithPages();
    auto* list = engine::make<UIScrollView>(300, 200);
    list->setShowSlider(false);
    list->setEnableScrollH(false);
    std::vector<Witness*> lines;
    for (int i = 0; i < 10; ++i) {
        lines.push_back(box({0, i * 50, 300, 50}));
        list->addComponent(lines.back());
    }
    rows[0]->addChild(list);

    drag(at(200, 250), at(205, 150));
    EXPECT_GT(list->getViewPortRect().y, 50);
    EXPECT_EQ(lines[3]->take(), "began moved forced");
    frames(30);
    EXPECT_EQ(viewX(), 0);
    EXPECT_THAT(pages, ElementsAre());
}

TEST_F(ScrollViewTest, CoastsAfterADragAndComesToRest) {
    fillWithRows();
    press(at(200, 280));
    for (const float y : {260, 250, 240}) {
        moveTo(at(200, y));
    }
    lift(at(200, 240));
    EXPECT_EQ(viewY(), 20);
    EXPECT_FLOAT_EQ(nextViewY(), 30);
    EXPECT_FLOAT_EQ(nextViewY(), 39);
    EXPECT_FLOAT_EQ(nextViewY(), 47.1f);
    frames(30);
    EXPECT_NEAR(viewY(), 110.15, 0.01);
    EXPECT_THAT(follower.events, ElementsAre("start", "complete", "by finger"));

    tapAt(at(200, 110));
    EXPECT_EQ(rows[2]->take(), "began ended");
}

TEST_F(ScrollViewTest, SpringsBackFromBeyondItsEdge) {
    fillWithRows();
    press(at(200, 110));
    for (const float y : {130, 400, 170, 170}) {
        moveTo(at(200, y));
        EXPECT_GE(viewY(), -100);
    }
    lift(at(200, 170));
    EXPECT_EQ(nextViewY(), -40);
    EXPECT_EQ(nextViewY(), -30);
    EXPECT_EQ(nextViewY(), -22.5f);
    frames(20);
    EXPECT_EQ(viewY(), 0);
}

TEST_F(ScrollViewTest, WithoutElasticityItStopsAtTheEdge) {
    fillWithRows(5);
    view->setEnableElasticity(false);
    press(at(200, 290));
    moveTo(at(200, 270));
    moveTo(at(200, 110));
    EXPECT_EQ(viewY(), 100);
    EXPECT_EQ(nextViewY(), 50);
}

TEST_F(ScrollViewTest, AGridStepSnapsTheView) {
    fillWithRows();
    view->setShowItemNum(0, 50);
    drag(at(200, 290), at(200, 210), 4);
    frames(30);
    EXPECT_EQ(viewY(), 50);
}

TEST_F(ScrollViewTest, LookingAtSomethingStaysWithinTheBounds) {
    fillWithRows();
    view->lookAt(0, 5000, false);
    EXPECT_EQ(viewY(), 800);
    view->lookAt(0, 300, true);
    EXPECT_EQ(viewY(), 200);
    view->lookAt(rows[10], UIScrollView::kAxisY);
    EXPECT_EQ(viewY(), 400);
    view->setTarget(250, 500);
    view->lookAt(0, 400, false);
    EXPECT_FLOAT_EQ(view->getTargetDegree(), 90);
}

// A view inside a window that grows from nothing finds a row all the same: the row is placed through the panel, not
// through the screen, which gives no place while the view is flat.
TEST_F(ScrollViewTest, LookingAtARowWhileTheViewIsFlatFindsIt) {
    fillWithRows();
    view->setScale(0);
    view->lookAt(rows[10], UIScrollView::kAxisY);
    EXPECT_EQ(viewY(), 400);
    EXPECT_EQ(view->getPageIndexWithNode(UIScrollView::kAxisY, rows[10]), 2);
}

// A view told to look at no finite place loses its rows and its horizontal bar, and nothing else: the vertical bar,
// drawn after the panel and after that bar, stands where it did.
TEST_F(ScrollViewTest, AViewAtNoFinitePlaceStillDrawsWhatComesAfterItsPanel) {
    fillWithRows();
    rows.push_back(box({0, 1000, 600, 50}));
    view->addComponent(rows.back());
    view->setEnableScrollH(true);
    view->setShowSlider(true);
    view->lookAt(std::numeric_limits<float>::quiet_NaN(), 500, false);
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(200, 220), 0u);
    EXPECT_EQ(shot.at(395, 190), 0u);
    EXPECT_EQ(shot.at(395, 205), 0xFFFFFFu);
    EXPECT_EQ(shot.at(395, 230), 0xFFFFFFu);
}

TEST_F(ScrollViewTest, EachSwipeFlipsOnePage) {
    fillWithPages();
    view->setPageViewAttribute(true, true, 0);
    for (const float way : {-250, -250, -250, 40}) {
        drag(at(350, 200), at(350 + way, 200));
        frames(30);
    }
    EXPECT_THAT(pages, ElementsAre(1, 2, 1));
    EXPECT_EQ(viewX(), 300);
    EXPECT_EQ(rows[0]->take(), "began forced");
    EXPECT_THAT(follower.events, testing::Contains("null").Times(1));
}

TEST_F(ScrollViewTest, APageTurnsOnAFastReleaseUnlessTheDelegateRefuses) {
    fillWithPages();
    drag(at(350, 200), at(250, 200), 5);
    frames(30);
    EXPECT_EQ(viewX(), 0);
    drag(at(350, 200), at(230, 200), 2);
    frames(30);
    EXPECT_EQ(viewX(), 300);

    follower.allowsMove = false;
    drag(at(350, 200), at(230, 200), 2);
    frames(30);
    EXPECT_EQ(viewX(), 360);
}

TEST_F(ScrollViewTest, CodeTurnsPagesOnlyAtRest) {
    fillWithPages();
    EXPECT_EQ(view->getMaxPageNum(UIScrollView::kAxisX), 3);
    view->setPageIndex(UIScrollView::kAxisX, 2, false);
    view->setPrePage(UIScrollView::kAxisX, false);
    EXPECT_EQ(viewX(), 600);
    frames();
    EXPECT_THAT(pages, ElementsAre(2));
    EXPECT_THAT(follower.events, ElementsAre("complete", "by code"));

    view->setNextPage(UIScrollView::kAxisX, false);
    EXPECT_EQ(view->getPageIndexWithNode(UIScrollView::kAxisX, rows[1]), 1);
    EXPECT_EQ(view->setPageIndex(rows[2], true), 1);
    frames(30);
    EXPECT_EQ(viewX(), 300);
}

TEST_F(ScrollViewTest, ARowPickedUpByALongTapIsCarriedOutAndDropped) {
    fillWithRows();
    Witness* bin = add(box({500, 500, 100, 100}));
    bin->setEnableAcceptDragDrop(true);
    rows[0]->setEnableDragDrop(true);
    press(at(200, 120));
    frames(70);
    moveTo(at(550, 550));
    lift(at(550, 550));
    EXPECT_EQ(rows[0]->take(), "began picked dropped");
    EXPECT_EQ(bin->take(), "accepted");
    EXPECT_EQ(viewY(), 0);
}

TEST_F(ScrollViewTest, TheTouchedRowMayGoBeforeTheFingerLifts) {
    fillWithRows();
    frames();
    press(at(200, 120));
    rows[0]->removeFromParent();
    moveTo(at(200, 125));
    lift(at(200, 125));
    EXPECT_EQ(engine::TouchRouter::instance().getLatestTouchUpNode(), view);
}

TEST_F(ScrollViewTest, TheBarShowsThePlaceAndThenGoes) {
    fillWithRows();
    view->setShowSlider(true);
    view->lookAt(0, 500, false);
    const auto shot = screenshot();
    EXPECT_EQ(shot.at(395, 199), 0x0000FFu);
    EXPECT_EQ(shot.at(395, 200), 0xFFFFFFu);
    EXPECT_EQ(shot.at(395, 239), 0xFFFFFFu);
    frames(29);
    EXPECT_EQ(screenshot().at(395, 220), 0x0000FFu);
}

// A bar in a colour of its own keeps that colour's alpha: a pale one lets the row beneath read through it, whatever
// blend the view's drawing leaves.
TEST_F(ScrollViewTest, ABarsColourKeepsItsAlpha) {
    fillWithRows();
    view->setShowSlider(true);
    view->setScrollLayout(vl::UILayerRect::createWithColor({1, 1, 1, 0.25f}, vl::COLOR_NULL), nullptr);
    view->lookAt(0, 500, false);
    // A quarter of white over the blue row.
    EXPECT_EQ(screenshot().at(395, 220), 0x4040FFu);
}

/// A view whose bars are drawn on a context that its caller keeps.
struct BarsOnAContext : UIScrollView {
    BarsOnAContext() : UIScrollView(300, 200) {}
    using UIScrollView::drawSlider;
};

TEST_F(ScrollViewTest, TheBarsLeaveTheContextsColourAndAlphaAsTheyFoundThem) {
    BarsOnAContext* bars = add(engine::make<BarsOnAContext>());
    bars->addComponent(box({0, 0, 900, 900}));
    bars->setScrollLayout(vl::UILayerRect::createWithColor({1, 1, 1, 0.25f}, vl::COLOR_NULL), nullptr);
    vl::Graphics2D g;
    g.setColor(vl::COLOR_RED);
    g.setAlpha(0.5f);
    g.setBlend(vl::BLEND_PREMULTIPLIED);
    // Fully opaque while the bars first show, in their own colours.
    bars->drawSlider(&g);
    EXPECT_EQ(g.getColor(), vl::COLOR_RED);
    EXPECT_EQ(g.getAlpha(), 0.5f);
    EXPECT_EQ(g.getBlend(), vl::BLEND_PREMULTIPLIED);
}

}  // namespace
