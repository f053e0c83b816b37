#include "Classes/arena/ArenaRematchRank.h"

#include "Classes/arena/ArenaKit.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"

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

void ArenaRematchRank::createUI(const ArenaRematchRankNetMsg& ranks) {
    if (!getSurface() && !loadLayout(kLayout)) {
        return;
    }
    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = arena::rowTemplate(*this, rowTemplate_, kRow);
    if (!list || !pattern) {
        return;
    }
    list->removeAllComponent(true);
    list->setDelegate(this);
    pattern->setVisible(false);
    const auto& records = ranks.records;
    float y = 0;
    for (size_t row = 0; row < records.size(); ++row) {
        const _FinalRankList& record = records[records.size() - 1 - row];
        vl_uiedit::UEComponent* copy = copyTemplate(kRow, static_cast<int>(row));
        if (!copy) {
            break;
        }
        copy->setPosition(pattern->getPositionX(), y);
        copy->setVisible(true);
        y += pattern->getContentSize().height;
        const ui::Descendants cells(copy);
        cells.setText("js", kSeason.format(record.number));
        cells.setText("sj", kFigures.format(record.value1, record.value2, record.value3));
        for (int slot = 1; slot <= kPlacedSlots; ++slot) {
            cells.setShown("d" + std::to_string(slot), false);
        }
        for (size_t place = 0; place < record.placed.size(); ++place) {
            vl_uiedit::UEComponent* holder = cells.getUEFileNode("d" + std::to_string(place + 1));
            if (!holder) {
                continue;
            }
            holder->setVisible(true);
            const ui::Descendants placed(holder);
            placed.setText("1", (kFirstPlace + static_cast<int>(place)).text());
            placed.setText("2", record.placed[place].name);
            placed.setText("4", ArenaData::getPro(static_cast<uint8_t>(record.placed[place].profession)));
        }
        list->addComponent(copy);
    }
    list->resetBounds();
    list->lookAt(0, 0, false);
    if (records.empty()) {
        setShown("kong", true);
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
