#include "ui/lists/RecycledRows.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

void gather(engine::Node& node, int tag, std::vector<engine::Weak<engine::Node>>& into) {
    if (node.getTag() == tag) {
        into.emplace_back(&node);
    }
    for (const auto& child : node.getChildren()) {
        gather(*child, tag, into);
    }
}

bool within(const engine::Node& node, const engine::Node& root) {
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

void RowTags::keep(engine::Node& root) {
    // A tree that has gone may have left its place to a new one at the same address.
    std::erase_if(kept_, [](const auto& entry) { return !entry.second.root; });
    Kept kept{&root, {}};
    gather(root, root.getTag(), kept.nodes);
    kept_.insert_or_assign(&root, std::move(kept));
}

void RowTags::retag(engine::Node& root, int to) {
    const int from = root.getTag();
    const auto found = kept_.find(&root);
    if (found == kept_.end() || found->second.root.get() != &root) {
        root.setTag(to);
        return;
    }
    for (const engine::Weak<engine::Node>& kept : found->second.nodes) {
        // One that a fill took out of the tree, or gave a tag of its own, is the fill's.
        if (engine::Node* node = kept.get(); node && node->getTag() == from && within(*node, root)) {
            node->setTag(to);
        }
    }
}

void takeOutOfList(vl::UIScrollView& list, engine::Node& model) {
    model.setVisible(false);
    if (model.getParent()) {
        list.removeComponent(&model, false);
    }
}

RecycledRows::RecycledRows(vl::UIScrollView* view, engine::Point firstPlace, Make make, Fill fill)
    : RecycledRows(
          view, firstPlace, [make = std::move(make)](int tag, int) { return make(tag); }, std::move(fill), nullptr) {}

RecycledRows::RecycledRows(vl::UIScrollView* view, engine::Point firstPlace, MakeKind make, Fill fill, Kind kind)
    : view_(view), firstPlace_(firstPlace), make_(std::move(make)), fill_(std::move(fill)), kind_(std::move(kind)) {
    if (view) {
        view->setDelegate(this);
    }
}

RecycledRows::~RecycledRows() {
    if (view_) {
        view_->setDelegate(nullptr);
    }
}

engine::Node* RecycledRows::made(engine::Node* row) {
    if (row) {
        ++made_;
        tags_.keep(*row);
    }
    return row;
}

void RecycledRows::setCount(int count) {
    handBackAll();
    count_ = std::max(count, 0);
    if (kind_) {
        measureKinds();
    } else if (count_ > 0 && made_ == 0) {
        // The first row is made at once, since its height decides how many are in view.
        if (engine::Node* row = made(make_(0, 0))) {
            rowHeight_ = row->getContentSize().height;
            rowWidth_ = row->getContentSize().width;
            spare_.push_back({row, std::nullopt});
        }
    }
    setBounds();
    if (view_) {
        // A view that stood past the end of a list that has since grown shorter comes back to its last entries.
        const vl::Rectangle2D port = view_->getViewPortRect();
        const vl::Rectangle2D& bounds = view_->getLocalBounds();
        if (perPage() > 0) {
            const float lastPage = static_cast<float>(std::max(count_ - 1, 0) / perPage()) * pageStride();
            if (port.x > lastPage) {
                view_->lookAt(lastPage, port.y, false);
            }
        } else if (port.y + port.height > bounds.y + bounds.height) {
            view_->lookAt(port.x, std::max(bounds.y + bounds.height - port.height, bounds.y), false);
        }
    }
    place();
}

void RecycledRows::setPages(int columns, int lines, float pageWidth, float columnWidth) {
    columns_ = std::max(columns, 0);
    lines_ = std::max(lines, 1);
    pageWidth_ = pageWidth;
    columnWidth_ = std::max(columnWidth, 0.0f);
}

void RecycledRows::measureKinds() {
    tops_.assign(1, 0);
    tops_.reserve(static_cast<size_t>(count_) + 1);
    for (int index = 0; index < count_; ++index) {
        const int kind = kind_(index);
        auto height = kindHeights_.find(kind);
        if (height == kindHeights_.end()) {
            const bool first = made_ == 0;
            engine::Node* row = made(make_(index, kind));
            height = kindHeights_.emplace(kind, row ? row->getContentSize().height : 0).first;
            if (row) {
                if (first) {
                    rowHeight_ = height->second;
                }
                spare_.push_back({row, std::nullopt, kind});
            }
        }
        // A row of no height would let any number of entries into view: it is taken as one pixel high.
        tops_.push_back(tops_.back() + std::max(height->second, 1.0f) + gap_);
    }
}

float RecycledRows::columnPlace(int64_t column) const {
    return firstPlace_.x + static_cast<float>(column / columns_) * pageStride() +
           static_cast<float>(column % columns_) * cellWidth();
}

bool RecycledRows::sees(const Sight& sight, int index) const {
    if (index < sight.first || index > sight.last) {
        return false;
    }
    // Lines of no columns make no pages.
    if (lines_ < 2 || perPage() == 0) {
        return true;
    }
    const int column = index / lines_;
    return column >= sight.firstColumn && column <= sight.lastColumn;
}

engine::Point RecycledRows::placeOf(int index) const {
    if (perPage() > 0) {
        return engine::Point(columnPlace(index / lines_),
                             firstPlace_.y + static_cast<float>(index % lines_) * (rowHeight_ + gap_));
    }
    if (kind_) {
        if (tops_.empty()) {
            return firstPlace_;
        }
        const auto line = static_cast<size_t>(std::clamp<ptrdiff_t>(index, 0, std::ssize(tops_) - 1));
        return firstPlace_ + engine::Point(0, tops_[line]);
    }
    return firstPlace_ + engine::Point(0, static_cast<float>(index) * (rowHeight_ + gap_));
}

RecycledRows::Sight RecycledRows::inView(const vl::Rectangle2D& port) const {
    if (perPage() > 0) {
        const float width = cellWidth();
        const float page = pageStride();
        const float columns = static_cast<float>(columns_);
        const int64_t perPage = this->perPage();
        const int64_t allColumns = (count_ + perPage - 1) / perPage * columns_;
        // The column at x, counted across the pages, or in the room at a page's end the last of that page
        // (`lastInRoom`) or the next page's first.
        const auto columnAt = [&](float x, bool lastInRoom) {
            const float pages = std::floor((x - firstPlace_.x) / page);
            const float within = x - firstPlace_.x - pages * page;
            const float cell = std::min(std::floor(within / width), lastInRoom ? columns - 1 : columns);
            return static_cast<int64_t>(std::clamp(pages * columns + cell, -1.0f, static_cast<float>(allColumns)));
        };
        const int64_t firstColumn = std::max<int64_t>(columnAt(port.x, false), 0);
        int64_t lastColumn = std::min(columnAt(port.x + port.width, true), allColumns - 1);
        // One that starts at the view's edge is not in view, as the first of the next page is when the view stands on
        // a page.
        if (lastColumn >= 0 && columnPlace(lastColumn) >= port.x + port.width) {
            --lastColumn;
        }
        if (lastColumn < firstColumn) {
            return {};
        }
        // From the top of the first column to the foot of the last.
        const auto entryOf = [&](int64_t column, int64_t line) { return column * lines_ + line; };
        return {static_cast<int>(std::min<int64_t>(entryOf(firstColumn, 0), count_)),
                static_cast<int>(std::min<int64_t>(entryOf(lastColumn, lines_ - 1), count_ - 1)),
                static_cast<int>(firstColumn), static_cast<int>(lastColumn)};
    }
    if (kind_) {
        // The entry whose row holds a line is the last to start at or above it.
        const auto lineAt = [&](float y) {
            return static_cast<int>(std::ranges::upper_bound(tops_, y - firstPlace_.y) - tops_.begin()) - 1;
        };
        return {std::max(lineAt(port.y), 0), std::min(lineAt(port.y + port.height), count_ - 1)};
    }
    // A row of no height would stand for every entry at once: it is taken as one pixel high.
    const float height = std::max(rowHeight_ + gap_, 1.0f);
    const auto lineAt = [&](float y) {
        return static_cast<int>(std::clamp(std::floor((y - firstPlace_.y) / height), -1.0f, float(count_)));
    };
    return {std::max(lineAt(port.y), 0), std::min(lineAt(port.y + port.height), count_ - 1)};
}

void RecycledRows::refill() {
    for (auto& [index, shown] : shown_) {
        if (shown.row) {
            fill(*shown.row, index);
        }
    }
}

engine::Node* RecycledRows::rowAt(int index) const {
    const auto found = shown_.find(index);
    return found == shown_.end() ? nullptr : found->second.row.get();
}

void RecycledRows::fill(engine::Node& row, int index) {
    shown_[index].entry = entryAt(index);
    fill_(row, index);
}

void RecycledRows::handBack(const Shown& shown) {
    if (shown.row) {
        spare_.push_back({shown.row.get(), shown.entry, shown.kind});
        if (view_) {
            view_->removeComponent(shown.row, false);
        }
    }
}

void RecycledRows::handBackAll() {
    for (const auto& [index, shown] : std::exchange(shown_, {})) {
        handBack(shown);
    }
}

void RecycledRows::setBounds() {
    if (!view_) {
        return;
    }
    if (perPage() > 0) {
        // Whole pages, so that the view can stand on the last, which its rows may leave part empty.
        const float pages = static_cast<float>(count_ / perPage() + (count_ % perPage() != 0 ? 1 : 0));
        const float width = count_ > 0 ? pages * pageStride() + tail_ : 0;
        view_->setMaxBounds({0, 0, width, 0});
    } else {
        // No gap follows the last row.
        const float height = count_ > 0 ? placeOf(count_).y - gap_ + tail_ : 0;
        view_->setMaxBounds({0, 0, 0, height});
    }
}

engine::Ref<engine::Node> RecycledRows::takeRow(int index, int kind, const std::set<int64_t>& asked) {
    const int64_t entry = entryAt(index);
    const auto ofKind = [&](const auto& also) {
        return std::ranges::find_if(spare_, [&](const Spare& spare) { return spare.kind == kind && also(spare); });
    };
    auto chosen = ofKind([&](const Spare& spare) { return spare.entry == entry; });
    if (chosen == spare_.end()) {
        chosen = ofKind([&](const Spare& spare) { return !spare.entry || !asked.contains(*spare.entry); });
    }
    if (chosen == spare_.end()) {
        const auto last = std::ranges::find_if(spare_.rbegin(), spare_.rend(),
                                               [&](const Spare& spare) { return spare.kind == kind; });
        chosen = last == spare_.rend() ? spare_.end() : std::prev(last.base());
    }
    if (chosen == spare_.end()) {
        return made(make_(index, kind));
    }
    engine::Ref<engine::Node> row = std::move(chosen->row);
    spare_.erase(chosen);
    tags_.retag(*row, index);
    return row;
}

void RecycledRows::place() {
    if (!view_ || placing_ || made_ == 0) {
        return;
    }
    placing_ = true;
    vl::Rectangle2D port = view_->getViewPortRect();
    if (perPage() == 0) {
        port.height += reach_;
    }
    const Sight sight = inView(port);
    const auto seen = [&](int index) { return sees(sight, index); };

    for (auto entry = shown_.begin(); entry != shown_.end();) {
        const auto& [index, shown] = *entry;
        if (shown.row && seen(index)) {
            ++entry;
            continue;
        }
        handBack(shown);
        entry = shown_.erase(entry);
    }
    std::set<int64_t> asked;
    for (int index = sight.first; index <= sight.last; ++index) {
        if (seen(index) && !rowAt(index)) {
            asked.insert(entryAt(index));
        }
    }
    for (int index = sight.first; index <= sight.last && view_; ++index) {
        if (!seen(index) || rowAt(index)) {
            continue;
        }
        const int kind = kindAt(index);
        const engine::Ref<engine::Node> row = takeRow(index, kind, asked);
        if (!row) {
            continue;
        }
        row->setPosition(placeOf(index));
        row->setVisible(true);
        view_->addComponent(row);
        shown_[index].row = row;
        shown_[index].kind = kind;
        fill(*row, index);
    }
    placing_ = false;
}

}  // namespace ui
