/*
 * Fetches the tournament's past seasons once, as the window opens, and lists them with the newest
 * on top. init only sends the request; the layout is loaded when a successful reply arrives, and
 * that reply stays in ranks_ as the one source of data. Rows are filled later, as the list brings
 * them into view, so fillRow reads ranks_ at call time.
 */
#include "Classes/arena/ArenaRematchRank.h"

#include "Classes/arena/ArenaKit.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jingjichang/ui_jingjichang_paihang.gui.xml";
constexpr const char* kList = "nrk";
constexpr const char* kRow = "fujian";
constexpr int kPlacedSlots = 3;

constexpr TextId kSeason = arena::text(114);
constexpr TextId kFirstPlace = arena::text(115);
constexpr TextId kFigures = arena::text(134);

}  // namespace

ArenaRematchRank::ArenaRematchRank() {
    NewSendHandler::listenTo<ArenaRematchRankNetMsg>(this);
}

// Defined here, where RecycledRows is a complete type; the header only forward-declares it, and
// rows_ needs the full type to delete it.
ArenaRematchRank::~ArenaRematchRank() = default;

bool ArenaRematchRank::init() {
    request(new ArenaRematchRankNetMsg);
    return true;
}

void ArenaRematchRank::onReceived(NormalNetMsg* message) {
    auto* ranks = message->as<ArenaRematchRankNetMsg>();
    if (ranks && ranks->succeeded()) {
        createUI(*ranks);
    } else if (ranks) {
        closeIfEmpty();
    }
}

void ArenaRematchRank::createUI(ArenaRematchRankNetMsg& ranks) {
    if (!getSurface() && !loadLayout(kLayout)) {
        return;
    }
    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = arena::rowTemplate(*this, rowTemplate_, kRow);
    if (!list || !pattern) {
        return;
    }
    // Set before the rows get their count, since fillRow reads through it.
    ranks_ = &ranks;
    if (!rows_) {
        list->removeAllComponent(true);
        rows_ = arena::listRows(*this, list, *pattern, kRow, 0,
                                [this](const ui::NamedComponents& cells, int row) { fillRow(cells, row); });
        rows_->setMoved([this](vl::UIScrollView* view) { updateArrowState(view); });
    }
    list->lookAt(0, 0, false);
    rows_->setCount(static_cast<int>(ranks.records.size()));
    if (ranks.records.empty()) {
        setShown("kong", true);
    }
}

void ArenaRematchRank::fillRow(const ui::NamedComponents& cells, int row) const {
    const auto& records = ranks_->records;
    // Also keeps the index below from wrapping: with 5 records, row 0 reads index 4 and row 4
    // reads index 0, while row 5 would go below zero.
    if (row >= std::ssize(records)) {
        return;
    }
    // The latest season comes last.
    const _FinalRankList& record = records[records.size() - 1 - static_cast<size_t>(row)];
    cells.setText("js", kSeason.format(record.number));
    cells.setText("sj", kFigures.format(record.value1, record.value2, record.value3));
    // The cells may have shown another season with more places, so the three boxes are hidden
    // before those in use are shown again.
    for (int slot = 1; slot <= kPlacedSlots; ++slot) {
        cells.setShown("d" + std::to_string(slot), false);
    }
    for (size_t place = 0; place < record.placed.size(); ++place) {
        vl_uiedit::UEComponent* holder = cells.getUEFileNode("d" + std::to_string(place + 1));
        // A place for which the row has no box is left out.
        if (!holder) {
            continue;
        }
        holder->setVisible(true);
        const ui::Descendants placed(holder);
        placed.setText("1", (kFirstPlace + static_cast<int>(place)).text());
        placed.setText("2", record.placed[place].name);
        placed.setText("4", ArenaData::getPro(static_cast<uint8_t>(record.placed[place].profession)));
    }
}

void ArenaRematchRank::updateArrowState(vl::UIScrollView* view) {
    arena::showArrows(*this, view);
}

void ArenaRematchRank::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

}  // namespace velora
