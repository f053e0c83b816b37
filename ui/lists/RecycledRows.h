#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {

/// Keeps, for each tree it is given as the tree is made, the nodes that then carry the tree's tag, as a copied row
/// tags every node of it with the index of its entry; renumbering the tree for another entry gives the new tag to those
/// nodes alone. A node added to the tree since, such as a picture, an item cell or stars that a fill adds, keeps its
/// tag whatever it is, even one that equals an entry's index, so a fill tags what it adds as it likes and sets, at
/// every fill, the tag of what it adds for the entry.
class RowTags {
public:
    /// Takes the nodes of the tree that carry its root's tag now. A tree taken again is taken as it stands then.
    void keep(engine::Node& root);
    /// Gives the tag `to` to the nodes kept for the tree that are still in it and still carry the root's tag; of a tree
    /// never kept, to the root alone.
    void retag(engine::Node& root, int to);

private:
    struct Kept {
        engine::Weak<engine::Node> root;
        std::vector<engine::Weak<engine::Node>> nodes;
    };
    std::map<const engine::Node*, Kept> kept_;
};

/// Hides the template that a list's rows are copied from and takes it out of the list if it stands there, so that it
/// is never shown and no tag of its stands for an entry.
void takeOutOfList(vl::UIScrollView& list, engine::Node& model);

/// Shows a list of any length in a scroll view with only the rows that can be seen. The rows lie one below the other
/// from a first place, or side by side in pages, one line of them or a grid (`setPages`); each is tagged, children
/// included, with the index of the entry it shows, so that a window finds a shown row with `getComponentByTag` and a
/// touched one by its tag. A row that scrolls out of view is taken out of the content and filled again for the next
/// entry that comes in.
///
/// When the entries change, a row that is still in view goes on showing its entry, at the entry's new index: a row
/// that something points at, as a guide does, keeps showing what it was pointed at for. Which entry a row shows is its
/// index, unless the window names its entries.
///
/// A row given to another entry takes the new index in the nodes that carried its tag when it was made, as `RowTags`
/// renumbers them: what a fill added to it keeps its own tag.
///
/// Rows need not be alike: a list of headers among its entries names the kind of row that each entry takes. A row is
/// made for its kind, reused only for entries of that kind, and every row of a kind is as high as the first one made.
///
/// It follows the view's movements as the view's delegate, so the view must have no other; a window that also follows
/// them, to show its arrows say, hears of each through `setMoved`.
class RecycledRows : public vl::UIScrollViewDelegate, public engine::Watchable {
public:
    /// Gives a new row, tagged with `tag` and not yet in a view, or null when none can be made.
    using Make = std::function<engine::Node*(int tag)>;
    /// Fills a row for an entry. It is called each time the row comes into view, for the entry it shows then.
    using Fill = std::function<void(engine::Node& row, int index)>;
    /// What stands at an index, such as the id of its record, alike for the same entry whatever its index.
    using Identify = std::function<int64_t(int index)>;
    /// The kind of row that shows the entry at an index.
    using Kind = std::function<int(int index)>;
    /// Gives a new row of a kind, tagged with `tag` and not yet in a view, or null when none can be made.
    using MakeKind = std::function<engine::Node*(int tag, int kind)>;

    /// Rows all of one kind.
    RecycledRows(vl::UIScrollView* view, engine::Point firstPlace, Make make, Fill fill);
    /// Rows of the kinds that `kind` names, asked again for every entry at each `setCount`.
    RecycledRows(vl::UIScrollView* view, engine::Point firstPlace, MakeKind make, Fill fill, Kind kind);
    ~RecycledRows() override;

    /// Names the entries, so that a row follows its entry when the entries move.
    void identifyEntries(Identify identify) { identify_ = std::move(identify); }

    /// Shows `count` entries, all filled anew.
    void setCount(int count);
    int getCount() const { return count_; }
    /// Room kept below the last row, for a node that follows the rows. Taken at the next `setCount`.
    void setTail(float height) { tail_ = height; }
    /// Room left between one row and the next. Taken at the next `setCount`.
    void setGap(float gap) { gap_ = std::max(gap, 0.0f); }
    /// Also builds the rows that start up to `below` under the view, for rows whose content rises above their top and
    /// so shows before the row itself comes into view. Rows that lie one below the other only.
    void setReach(float below) { reach_ = std::max(below, 0.0f); }
    /// Lays the rows out from left to right instead, `perPage` side by side as wide as the first row, in pages
    /// `pageWidth` apart, as a paged view shows cards. For rows of one kind; taken at the next `setCount`, and the room
    /// of `setTail` then follows the last page to the right.
    void setPages(int perPage, float pageWidth) { setPages(perPage, 1, pageWidth); }
    /// Lays the rows out in pages of a grid instead: `columns` columns of `lines` each, filled down a column from the
    /// top before the next, as a paged view shows a sheet of offers. Cells stand `columnWidth` apart, or as wide as the
    /// first row when that is 0, and lines as high as the first row, with the room of `setGap` between them. The cells
    /// made are those of the columns in view.
    void setPages(int columns, int lines, float pageWidth, float columnWidth = 0);
    /// Fills the shown rows again, for entries that changed.
    void refill();
    /// Null unless the entry is in view.
    engine::Node* rowAt(int index) const;
    /// How many rows were ever made: the rows in view at most, and one more of each kind.
    int getMadeRows() const { return made_; }
    /// The height of one row, known once the first is made; with kinds, that of the first kind made.
    float getRowHeight() const { return rowHeight_; }
    /// Where the entry's row stands, or would stand, in the view's content.
    engine::Point placeOf(int index) const;

    /// Called after the rows are placed whenever the view starts, goes on or stops moving.
    using Moved = std::function<void(vl::UIScrollView* view)>;
    void setMoved(Moved moved) { moved_ = std::move(moved); }

    void scrollViewMoveStart(vl::UIScrollView* view) override { tellMoved(view); }
    void scrollViewMoving(vl::UIScrollView* view) override {
        place();
        tellMoved(view);
    }
    /// Placed before it is told, so that whoever hears first of a view sent to a page at once finds that page's rows.
    void scrollViewMoveComplete(vl::UIScrollView* view) override {
        place();
        tellMoved(view);
    }

private:
    struct Shown {
        engine::Weak<engine::Node> row;
        int64_t entry = 0;
        int kind = 0;
    };
    /// Kept while out of the content, with the entry that it showed last.
    struct Spare {
        engine::Ref<engine::Node> row;
        std::optional<int64_t> entry;
        int kind = 0;
    };

    /// Counts a row that `make_` gave, and keeps the nodes that carry its tag.
    engine::Node* made(engine::Node* row);
    int64_t entryAt(int index) const { return identify_ ? identify_(index) : index; }
    int kindAt(int index) const { return kind_ ? kind_(index) : 0; }
    /// Rows of no width, and pages narrower than their rows, are taken as wide enough for their rows to lie apart.
    float cellWidth() const { return std::max(columnWidth_ > 0 ? columnWidth_ : rowWidth_, 1.0f); }
    float pageStride() const { return std::max(pageWidth_, cellWidth() * static_cast<float>(columns_)); }
    /// 0 while the rows lie one below the other.
    int perPage() const { return columns_ * lines_; }
    /// Makes the first row of each kind that the entries take, for its height, and finds where each row starts.
    void measureKinds();
    /// The entries whose rows reach into the view lie from `first` to `last`; in a grid, those of the columns from
    /// `firstColumn` to `lastColumn`, counted across the pages.
    struct Sight {
        int first = 0;
        int last = -1;
        int firstColumn = 0;
        int lastColumn = 0;
    };
    Sight inView(const vl::Rectangle2D& port) const;
    bool sees(const Sight& sight, int index) const;
    /// Where a column of the pages starts.
    float columnPlace(int64_t column) const;
    void handBack(const Shown& shown);
    void handBackAll();
    void place();
    /// The spare row of the kind that showed the entry, or else one that no entry in view asks for, or else a new one.
    engine::Ref<engine::Node> takeRow(int index, int kind, const std::set<int64_t>& asked);
    void fill(engine::Node& row, int index);
    void setBounds();
    void tellMoved(vl::UIScrollView* view) const {
        if (moved_) {
            moved_(view);
        }
    }

    engine::Weak<vl::UIScrollView> view_;
    engine::Point firstPlace_;
    MakeKind make_;
    Fill fill_;
    Identify identify_;
    Kind kind_;
    Moved moved_;
    int count_ = 0;
    int made_ = 0;
    bool placing_ = false;
    float rowHeight_ = 0;
    float rowWidth_ = 0;
    float tail_ = 0;
    float gap_ = 0;
    float reach_ = 0;
    /// In pages: the cells across a line, and the lines of a page.
    int columns_ = 0;
    int lines_ = 1;
    float pageWidth_ = 0;
    float columnWidth_ = 0;
    std::map<int, Shown> shown_;
    std::vector<Spare> spare_;
    RowTags tags_;
    /// With kinds: the height of each kind made so far, and where each row starts below the first place, with the
    /// end of the last row after them.
    std::map<int, float> kindHeights_;
    std::vector<float> tops_;
};

}  // namespace ui
