#include "Classes/gameui/windows/PlaceClear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

#include "Classes/gameui/windows/ClearingShared.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace velora {
namespace {

using clearing::kGap;

/// The boxes that a search weighs its places against, found by height: a place lies on a box only where their heights
/// overlap, so each height of a place asks only the boxes across its band, not the whole screen. Each box keeps its
/// index in the list that it was made from, which tells what it is and, among places of equal weight, which comes
/// first.
class Bands {
public:
    struct Entry {
        engine::Rect rect;
        uint32_t index;
    };

    /// Boxes taller than `tall` are few, as a list with all that it shows, and are asked by every band.
    void reset(const std::vector<engine::Rect>& rects, float tall) {
        low_.clear();
        high_.clear();
        reach_ = 0;
        for (uint32_t index = 0; index < rects.size(); ++index) {
            const engine::Rect& rect = rects[index];
            if (rect.size.height > tall) {
                high_.push_back({rect, index});
            } else {
                low_.push_back({rect, index});
                reach_ = std::max(reach_, rect.size.height);
            }
        }
        std::ranges::sort(low_, {}, [](const Entry& entry) { return entry.rect.getMinY(); });
    }

    /// The boxes whose heights overlap (bottom, top), in `band`, emptied first.
    void across(float bottom, float top, std::vector<Entry>& band) const {
        band.clear();
        const auto from = std::ranges::lower_bound(low_, bottom - reach_, {},
                                                   [](const Entry& entry) { return entry.rect.getMinY(); });
        for (auto entry = from; entry != low_.end() && entry->rect.getMinY() < top; ++entry) {
            if (bottom < entry->rect.getMaxY()) {
                band.push_back(*entry);
            }
        }
        for (const Entry& entry : high_) {
            if (bottom < entry.rect.getMaxY() && entry.rect.getMinY() < top) {
                band.push_back(entry);
            }
        }
    }

private:
    std::vector<Entry> low_;
    std::vector<Entry> high_;
    float reach_ = 0;
};

/// The last few places reckoned, each with what it was reckoned from: a notice that stands still over a screen that
/// stands still, as a line of warning in every frame it shows, finds its place again at the cost of comparing what it
/// reads, and any change, a list scrolled by a point among them, reckons it anew.
struct Reckoned {
    engine::Rect box;
    engine::Rect screen;
    Kept kept;
    Placement placed;
};

/// Room that the searches below keep from one call to the next, so that a notice that finds its place in every frame
/// allocates nothing once it has seen the screen. The game reads the screen on one thread.
struct Scratch {
    // Of `placeClearOf` and `nearestClear`.
    std::vector<engine::Rect> taken;
    std::vector<engine::Rect> all;
    std::vector<engine::Rect> edges;
    std::vector<float> bottoms;
    std::vector<float> bottomsOffWhatItLeaves;
    std::vector<float> seen;
    std::vector<uint8_t> flags;
    std::vector<uint32_t> order;
    Bands bands;
    std::vector<Bands::Entry> across;
    std::vector<Bands::Entry> besideInOrder;
    std::vector<Reckoned> reckoned;
};

Scratch& scratch() {
    thread_local Scratch room;
    return room;
}
/// How many of `taken` the box lies on.
size_t countCovered(const engine::Rect& box, const std::vector<engine::Rect>& taken) {
    return static_cast<size_t>(std::ranges::count_if(taken, [&](const engine::Rect& rect) {
        return box.getMinX() < rect.getMaxX() && rect.getMinX() < box.getMaxX() && box.getMinY() < rect.getMaxY() &&
               rect.getMinY() < box.getMaxY();
    }));
}

/// Whether the box, within the band's heights, lies on the rect sideways.
bool overlapsAcross(const engine::Rect& box, const engine::Rect& rect) {
    return box.getMinX() < rect.getMaxX() && rect.getMinX() < box.getMaxX();
}

bool fits(float low, float size, float screenLow, float screenHigh) {
    return low >= screenLow && low + size <= screenHigh;
}

/// The heights to try, each once, in the order first met: a later same height gives the same places again, which
/// never weigh less than the first.
void keepFirstOfEach(std::vector<float>& heights) {
    std::vector<float>& seen = scratch().seen;
    seen.assign(heights.begin(), heights.end());
    std::ranges::sort(seen);
    std::vector<uint8_t>& taken = scratch().flags;
    taken.assign(seen.size(), 0);
    std::erase_if(heights, [&](float height) {
        const size_t at = static_cast<size_t>(std::ranges::lower_bound(seen, height) - seen.begin());
        return std::exchange(taken[at], uint8_t{1}) != 0;
    });
}

/// The nearest place for `box` that lies on none of `taken` and stays on `screen`: up or down, else sideways too, just
/// beside one of the boxes in its band; of those, the one that lies on the fewest of `icons`, then the nearest.
std::optional<engine::Rect> nearestClear(const engine::Rect& box, const std::vector<engine::Rect>& taken,
                                         const std::vector<engine::Rect>& icons, const engine::Rect& screen,
                                         std::vector<float>& bottoms) {
    // The places just above and just below each of the boxes that it gives way to or would leave, and where it stands.
    std::vector<engine::Rect>& edges = scratch().edges;
    edges.assign(taken.begin(), taken.end());
    edges.insert(edges.end(), icons.begin(), icons.end());
    bottoms.assign(1, box.getMinY());
    for (const engine::Rect& rect : edges) {
        for (const float bottom : {rect.getMaxY() + kGap, rect.getMinY() - kGap - box.size.height}) {
            if (fits(bottom, box.size.height, screen.getMinY(), screen.getMaxY())) {
                bottoms.push_back(bottom);
            }
        }
    }
    keepFirstOfEach(bottoms);
    Bands& bands = scratch().bands;
    bands.reset(edges, 2 * box.size.height);
    const uint32_t ofTaken = static_cast<uint32_t>(taken.size());
    std::vector<Bands::Entry>& band = scratch().across;

    // Where the box, in the band of its height, lies on none of `taken`: the icons it lies on, else none.
    const auto iconsUnder = [&](const engine::Rect& at) -> std::optional<size_t> {
        size_t covered = 0;
        for (const Bands::Entry& entry : band) {
            if (overlapsAcross(at, entry.rect)) {
                if (entry.index < ofTaken) {
                    return std::nullopt;
                }
                ++covered;
            }
        }
        return covered;
    };
    // A place's weight: the icons it lies on, its distance, and then which was met first as the places are listed,
    // up or down before sideways, by height, then by the box it stands beside.
    using Weight = std::tuple<size_t, float, uint64_t>;
    std::optional<std::pair<engine::Point, Weight>> best;
    const auto consider = [&](float left, float bottom, uint64_t order) {
        const float distance = std::abs(left - box.getMinX()) + std::abs(bottom - box.getMinY());
        if (best && std::pair(std::get<0>(best->second), std::get<1>(best->second)) < std::pair(size_t{0}, distance)) {
            return;
        }
        const engine::Rect at{left, bottom, box.size.width, box.size.height};
        if (const std::optional<size_t> covered = iconsUnder(at)) {
            const Weight weight(*covered, distance, order);
            if (!best || weight < best->second) {
                best.emplace(engine::Point(left, bottom), weight);
            }
        }
    };
    // The heights nearest first: once a place that lies on no icon is found, a farther height gives none better.
    std::vector<uint32_t>& nearest = scratch().order;
    nearest.resize(bottoms.size());
    for (uint32_t index = 0; index < nearest.size(); ++index) {
        nearest[index] = index;
    }
    std::ranges::stable_sort(nearest, {}, [&](uint32_t index) { return std::abs(bottoms[index] - box.getMinY()); });
    const auto pastTheBest = [&](float bottom) {
        return best && std::get<0>(best->second) == 0 && std::abs(bottom - box.getMinY()) > std::get<1>(best->second);
    };
    for (const uint32_t index : nearest) {
        if (pastTheBest(bottoms[index])) {
            break;
        }
        bands.across(bottoms[index], bottoms[index] + box.size.height, band);
        consider(box.getMinX(), bottoms[index], index);
    }
    if (!best || std::get<0>(best->second) != 0) {
        // Sideways places come after every place up or down.
        const uint64_t sideways = uint64_t{1} << 62;
        const uint64_t perHeight = 2 * (static_cast<uint64_t>(edges.size()) + 1);
        for (const uint32_t index : nearest) {
            const float bottom = bottoms[index];
            if (pastTheBest(bottom)) {
                break;
            }
            bands.across(bottom, bottom + box.size.height, band);
            for (const Bands::Entry& entry : band) {
                const engine::Rect& rect = entry.rect;
                const float lefts[] = {rect.getMaxX() + kGap, rect.getMinX() - kGap - box.size.width};
                for (uint64_t side = 0; side < 2; ++side) {
                    if (fits(lefts[side], box.size.width, screen.getMinX(), screen.getMaxX())) {
                        consider(lefts[side], bottom, sideways + index * perHeight + 2 * entry.index + side);
                    }
                }
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return engine::Rect{best->first.x, best->first.y, box.size.width, box.size.height};
}

std::optional<Placement> reckonedBefore(const engine::Rect& box, const engine::Rect& screen, const Kept& kept) {
    for (const Reckoned& before : scratch().reckoned) {
        if (before.box == box && before.screen == screen && before.kept.controls == kept.controls &&
            before.kept.words == kept.words && before.kept.icons == kept.icons) {
            return before.placed;
        }
    }
    return std::nullopt;
}

/// Several notices find their places in one frame, as the line, the banners and the power's count-up.
constexpr size_t kPlacesRemembered = 6;

void remember(const engine::Rect& box, const engine::Rect& screen, const Kept& kept, const Placement& placed) {
    std::vector<Reckoned>& reckoned = scratch().reckoned;
    if (reckoned.size() < kPlacesRemembered) {
        reckoned.emplace_back();
    }
    // The oldest gives way: the newest stands first.
    std::rotate(reckoned.rbegin(), reckoned.rbegin() + 1, reckoned.rend());
    Reckoned& newest = reckoned.front();
    newest.box = box;
    newest.screen = screen;
    newest.kept.controls.assign(kept.controls.begin(), kept.controls.end());
    newest.kept.words.assign(kept.words.begin(), kept.words.end());
    newest.kept.icons.assign(kept.icons.begin(), kept.icons.end());
    newest.placed = placed;
}

Placement reckonPlace(const engine::Rect& box, const Kept& kept, const engine::Rect& screen) {
    if (countCovered(box, kept.controls) + countCovered(box, kept.words) + countCovered(box, kept.icons) == 0) {
        return {box, true};
    }
    std::vector<engine::Rect>& taken = scratch().taken;
    taken.assign(kept.controls.begin(), kept.controls.end());
    taken.insert(taken.end(), kept.words.begin(), kept.words.end());
    std::vector<engine::Rect>& all = scratch().all;
    all.assign(taken.begin(), taken.end());
    all.insert(all.end(), kept.icons.begin(), kept.icons.end());
    // Clear of the icons too where it can be; else clear of what the player taps and reads, on as few icons as it can,
    // rather than on those or unseen.
    std::vector<float>& bottoms = scratch().bottoms;
    std::vector<float>& bottomsOffWhatItLeaves = scratch().bottomsOffWhatItLeaves;
    if (const std::optional<engine::Rect> place = nearestClear(box, all, {}, screen, bottoms)) {
        return {*place, true};
    }
    if (const std::optional<engine::Rect> place =
            nearestClear(box, taken, kept.icons, screen, bottomsOffWhatItLeaves)) {
        return {*place, true};
    }
    // On a screen full of what it must leave, the place that lies on the fewest of the words, then of the controls,
    // then of the icons, the nearest of those: up or down, or sideways beside one of the boxes in its band, as off a
    // map's name and a list onto the map beside them.
    const uint32_t ofControls = static_cast<uint32_t>(kept.controls.size());
    const uint32_t ofTaken = static_cast<uint32_t>(taken.size());
    Bands& bands = scratch().bands;
    bands.reset(all, 2 * box.size.height);
    std::vector<Bands::Entry>& band = scratch().across;
    const auto weight = [&](const engine::Rect& at) {
        std::tuple<size_t, size_t, size_t> covered;
        for (const Bands::Entry& entry : band) {
            if (overlapsAcross(at, entry.rect)) {
                ++(entry.index < ofControls ? std::get<1>(covered)
                   : entry.index < ofTaken  ? std::get<0>(covered)
                                            : std::get<2>(covered));
            }
        }
        return covered;
    };
    bands.across(box.getMinY(), box.getMaxY(), band);
    engine::Point fewestAt = box.origin;
    std::tuple<size_t, size_t, size_t> fewest = weight(box);
    float fewestDistance = 0;
    const auto weigh = [&](float left, float bottom) {
        const std::tuple<size_t, size_t, size_t> covered = weight({left, bottom, box.size.width, box.size.height});
        const float distance = std::abs(left - box.getMinX()) + std::abs(bottom - box.getMinY());
        if (covered < fewest || (covered == fewest && distance < fewestDistance)) {
            fewest = covered;
            fewestAt = engine::Point(left, bottom);
            fewestDistance = distance;
        }
    };
    std::vector<Bands::Entry>& beside = scratch().besideInOrder;
    for (const float bottom : bottoms) {
        bands.across(bottom, bottom + box.size.height, band);
        weigh(box.getMinX(), bottom);
        // Beside the boxes in the order they were kept, as among places of equal weight the first stays.
        beside.assign(band.begin(), band.end());
        std::ranges::sort(beside, {}, &Bands::Entry::index);
        for (const Bands::Entry& entry : beside) {
            for (const float left : {entry.rect.getMaxX() + kGap, entry.rect.getMinX() - kGap - box.size.width}) {
                if (fits(left, box.size.width, screen.getMinX(), screen.getMaxX())) {
                    weigh(left, bottom);
                }
            }
        }
    }
    return {{fewestAt.x, fewestAt.y, box.size.width, box.size.height}, false};
}

}  // namespace

Placement placeClearOf(const engine::Rect& box, const Kept& kept) {
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    if (const std::optional<Placement> placed = reckonedBefore(box, screen, kept)) {
        return *placed;
    }
    const Placement placed = reckonPlace(box, kept, screen);
    remember(box, screen, kept, placed);
    return placed;
}

bool moveClearOf(engine::Node& node, const engine::Node& shown, const Kept& taken) {
    const engine::Rect box = screenBoxOf(shown);
    const Placement placed = placeClearOf(box, taken);
    if (engine::Node* parent = node.getParent(); parent && placed.box.origin != box.origin) {
        const engine::Point from = node.convertToWorldSpace({0, 0});
        const engine::Point moved = from + (placed.box.origin - box.origin);
        node.setPosition(node.getPosition() + (parent->convertToNodeSpace(moved) - parent->convertToNodeSpace(from)));
    }
    return placed.clear;
}

}  // namespace velora
