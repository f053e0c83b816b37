#include <cmath>
#include <optional>
#include <random>
#include <tuple>

#include "Classes/gameui/windows/PlaceClear.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

using PlaceClearTest = rig::GameTest;

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

size_t covered(const engine::Rect& at, const std::vector<engine::Rect>& rects) {
    return static_cast<size_t>(
        std::ranges::count_if(rects, [&](const engine::Rect& rect) { return overlaps(at, rect); }));
}

/// Where a notice goes, reckoned the plain way: every place it may take, in the order they are listed, each weighed
/// against every box, the lightest and first of them kept.
Placement plainly(const engine::Rect& box, const Kept& kept, const engine::Rect& screen) {
    constexpr float gap = 4;
    std::vector<engine::Rect> taken = kept.controls;
    taken.insert(taken.end(), kept.words.begin(), kept.words.end());
    std::vector<engine::Rect> all = taken;
    all.insert(all.end(), kept.icons.begin(), kept.icons.end());
    if (covered(box, all) == 0) {
        return {box, true};
    }
    const auto fits = [](float low, float size, float from, float to) { return low >= from && low + size <= to; };
    const auto heights = [&](const std::vector<engine::Rect>& edges) {
        std::vector<float> bottoms{box.getMinY()};
        for (const engine::Rect& rect : edges) {
            for (const float bottom : {rect.getMaxY() + gap, rect.getMinY() - gap - box.size.height}) {
                if (fits(bottom, box.size.height, screen.getMinY(), screen.getMaxY())) {
                    bottoms.push_back(bottom);
                }
            }
        }
        return bottoms;
    };
    const auto lefts = [&](float bottom, const std::vector<engine::Rect>& edges) {
        std::vector<float> found;
        for (const engine::Rect& rect : edges) {
            if (bottom < rect.getMaxY() && rect.getMinY() < bottom + box.size.height) {
                for (const float left : {rect.getMaxX() + gap, rect.getMinX() - gap - box.size.width}) {
                    if (fits(left, box.size.width, screen.getMinX(), screen.getMaxX())) {
                        found.push_back(left);
                    }
                }
            }
        }
        return found;
    };
    const auto distance = [&](float left, float bottom) {
        return std::abs(left - box.getMinX()) + std::abs(bottom - box.getMinY());
    };
    const auto nearest = [&](const std::vector<engine::Rect>& clearOf,
                             const std::vector<engine::Rect>& icons) -> std::optional<engine::Rect> {
        std::vector<engine::Rect> edges = clearOf;
        edges.insert(edges.end(), icons.begin(), icons.end());
        std::optional<engine::Rect> best;
        std::pair<size_t, float> weight;
        const auto consider = [&](float left, float bottom) {
            const engine::Rect at{left, bottom, box.size.width, box.size.height};
            const std::pair<size_t, float> its(covered(at, icons), distance(left, bottom));
            if (covered(at, clearOf) == 0 && (!best || its < weight)) {
                best = at;
                weight = its;
            }
        };
        for (const float bottom : heights(edges)) {
            consider(box.getMinX(), bottom);
        }
        if (!best || weight.first != 0) {
            for (const float bottom : heights(edges)) {
                for (const float left : lefts(bottom, edges)) {
                    consider(left, bottom);
                }
            }
        }
        return best;
    };
    if (const auto place = nearest(all, {})) {
        return {*place, true};
    }
    if (const auto place = nearest(taken, kept.icons)) {
        return {*place, true};
    }
    engine::Rect fewestAt = box;
    const auto weight = [&](const engine::Rect& at) {
        return std::tuple(covered(at, kept.words), covered(at, kept.controls), covered(at, kept.icons),
                          distance(at.getMinX(), at.getMinY()));
    };
    const auto weigh = [&](float left, float bottom) {
        const engine::Rect at{left, bottom, box.size.width, box.size.height};
        if (weight(at) < weight(fewestAt)) {
            fewestAt = at;
        }
    };
    for (const float bottom : heights(all)) {
        weigh(box.getMinX(), bottom);
        for (const float left : lefts(bottom, all)) {
            weigh(left, bottom);
        }
    }
    return {fewestAt, false};
}

/// A screen of boxes at random, on a grid of rows as a list's are, so that many stand at the same heights and many
/// places weigh alike; some reach off the screen, some are tall, as a list with all that it shows.
Kept aScene(std::mt19937& random, const engine::Rect& screen, int boxes) {
    Kept kept;
    std::uniform_int_distribution<int> kind(0, 9), column(-2, 20), row(-3, 26), span(1, 6), tall(1, 12);
    for (int n = 0; n < boxes; ++n) {
        const int k = kind(random);
        const engine::Rect rect{screen.getMinX() + column(random) * 48.0f, screen.getMinY() + row(random) * 24.0f,
                                span(random) * 40.0f, (k == 0 ? tall(random) : 1) * 20.0f};
        (k < 3 ? kept.controls : k < 8 ? kept.words : kept.icons).push_back(rect);
    }
    return kept;
}

// However full the screen, a notice goes where the plain reckoning puts it: the nearest clear place, clear of the
// icons too where it can be, else on the fewest, and on a full screen where it lies on the fewest words, controls and
// icons, of equal places the first listed.
TEST_F(PlaceClearTest, ANoticeGoesWhereThePlainReckoningPutsItOnAnyScreen) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    std::mt19937 random(84);
    std::uniform_int_distribution<int> across(-1, 16), up(-1, 24), width(2, 8);
    size_t notClear = 0, moved = 0;
    for (const int boxes : {0, 1, 3, 8, 20, 40, 80, 140}) {
        for (int scene = 0; scene < 30; ++scene) {
            Kept kept = aScene(random, screen, boxes);
            // Every third screen crossed by broad bands as well, as a window's rows of buttons, where few places or
            // none are clear.
            // Every fourth behind a control as large as the screen, where none is, and it lies on the fewest.
            if (scene % 4 == 1) {
                kept.controls.push_back(screen);
            }
            for (int band = 0; scene % 3 == 0 && band < 8; ++band) {
                (band % 2 ? kept.words : kept.controls)
                    .push_back({screen.getMinX() + across(random) * 24.0f, screen.getMinY() + up(random) * 26.0f,
                                screen.size.width, 50});
            }
            const engine::Rect box{screen.getMinX() + across(random) * 48.0f + 6, screen.getMinY() + up(random) * 24.0f,
                                   width(random) * 40.0f, 30};
            SCOPED_TRACE(testing::Message() << boxes << " boxes, scene " << scene);
            const Placement expected = plainly(box, kept, screen);
            const Placement placed = placeClearOf(box, kept);
            EXPECT_EQ(placed.box, expected.box);
            EXPECT_EQ(placed.clear, expected.clear);
            notClear += !expected.clear;
            moved += expected.box != box;
        }
    }
    // The scenes reach every kind of answer.
    EXPECT_GT(notClear, 10u);
    EXPECT_GT(moved, 80u);
}

// Of two places beside the boxes in its band that lie as near, the notice takes the one met first as the boxes are
// kept, whatever their heights: here the right of a control as tall as the screen, before the left of a short word
// that is met first from below.
TEST_F(PlaceClearTest, OfTwoPlacesAsNearBesideTheBoxesTheFirstKeptStands) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Rect box{screen.getMinX() + 380, screen.getMinY() + 300, 80, 30};
    Kept kept;
    // No place up or down is clear of the column, 64 points to its right or left both are.
    kept.controls.push_back({screen.getMinX() + 400, screen.getMinY(), 40, screen.size.height});
    kept.words.push_back({screen.getMinX() + 250, screen.getMinY() + 305, 62, 20});
    const Placement expected = plainly(box, kept, screen);
    EXPECT_EQ(expected.box, engine::Rect(screen.getMinX() + 444, box.getMinY(), 80, 30));
    EXPECT_EQ(placeClearOf(box, kept).box, expected.box);
}

// A notice that stands over a screen that stands still finds its place again, and one that stands over a list that
// scrolls by a point moves with it, however often it has been placed over the list where it stood.
TEST_F(PlaceClearTest, APlaceIsReckonedAnewWhenTheListUnderItScrollsByAPoint) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Rect box{screen.getMinX() + 100, screen.getMinY() + 150, 200, 40};
    Kept kept;
    for (int row = 0; row < 12; ++row) {
        kept.words.push_back({screen.getMinX() + 60, screen.getMinY() + 20 + row * 22.0f, 300, 18});
    }
    const Placement first = placeClearOf(box, kept);
    EXPECT_EQ(placeClearOf(box, kept).box, first.box);
    EXPECT_EQ(first.box, plainly(box, kept, screen).box);
    for (const float by : {1.0f, 2.0f, 5.0f, 11.0f}) {
        for (engine::Rect& word : kept.words) {
            word.origin.y += by;
        }
        SCOPED_TRACE(by);
        const Placement expected = plainly(box, kept, screen);
        // Just above the list, which has moved.
        EXPECT_EQ(expected.box.getMinY(), kept.words.back().getMaxY() + 4);
        EXPECT_EQ(placeClearOf(box, kept).box, expected.box);
        EXPECT_EQ(placeClearOf(box, kept).box, expected.box);
    }
    // An icon or a control that comes and goes is a change too.
    kept.icons.push_back({screen.getMinX() + 400, screen.getMinY(), 40, screen.size.height});
    EXPECT_EQ(placeClearOf(box, kept).box, plainly(box, kept, screen).box);
    kept.controls.push_back({screen.getMinX(), screen.getMinY() + 300, screen.size.width, 40});
    EXPECT_EQ(placeClearOf(box, kept).box, plainly(box, kept, screen).box);
}

// A screen that grows or shrinks under a notice that stands still is a change too: beside a column as tall as the
// screen, the place that was on the wider screen is off the narrower one.
TEST_F(PlaceClearTest, APlaceIsReckonedAnewWhenTheScreenIsResized) {
    resizeWindow(960, 400);
    const engine::Rect wide = engine::Director::instance().getScreenRect();
    const engine::Rect box{780, 100, 120, 30};
    Kept kept;
    kept.controls.push_back({800, wide.getMinY(), 40, wide.size.height});
    const Placement before = placeClearOf(box, kept);
    EXPECT_EQ(before.box, plainly(box, kept, wide).box);
    resizeWindow(960, 640);
    const engine::Rect narrow = engine::Director::instance().getScreenRect();
    ASSERT_LT(narrow.getMaxX(), before.box.getMaxX());
    const Placement after = placeClearOf(box, kept);
    EXPECT_EQ(after.box, plainly(box, kept, narrow).box);
    EXPECT_LE(after.box.getMaxX(), narrow.getMaxX());
}

}  // namespace
}  // namespace velora
