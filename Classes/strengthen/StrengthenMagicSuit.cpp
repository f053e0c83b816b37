/*
 * Requests the enchantment sets once on opening and lists them in recycled rows. The reply is
 * copied into `suits_`, and a row is filled from there by its index. The button in a row carries
 * the suit's id as its tag, and a touch looks the suit up again by that id to show its
 * description.
 */
#include "Classes/strengthen/StrengthenMagicSuit.h"

#include <algorithm>

#include "Classes/app/script/LuaCodeExecutor.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_fumo2.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kDescriptionButton = "ms4";
/// Between one suit's row and the next.
constexpr float kRowGap = 1;

}  // namespace

StrengthenMagicSuit::StrengthenMagicSuit() = default;
StrengthenMagicSuit::~StrengthenMagicSuit() = default;

bool StrengthenMagicSuit::init() {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    growFromTouch();
    request(new StrengMagicSuitNetMsg);
    return true;
}

void StrengthenMagicSuit::onReceived(NormalNetMsg* message) {
    if (const auto* reply = message->as<StrengMagicSuitNetMsg>(); reply && reply->succeeded()) {
        // Each successful reply replaces the list as a whole, so a second one does not double the
        // entries.
        suits_.clear();
        for (const auto& [id, suit] : reply->getSuits()) {
            suits_.push_back(suit);
        }
        fillDatas();
    }
}

void StrengthenMagicSuit::fillDatas() {
    // The rows are built once, at the first reply that has suits. Later replies only change the
    // count, which may then also be zero.
    if (!rows_) {
        if (suits_.empty()) {
            // The layout's own row stays as it is laid out.
            return;
        }
        const ui::UEPScrollPan* pane = getUEScrollPan("gdk");
        engine::Node* first = getUENode(kRow);
        if (!pane || !first) {
            return;
        }
        // The layout's row is where the first suit goes; every row shown is a copy of it, tagged with its entry.
        vl::UIScrollView* view = pane->getUIScrollView();
        // The place is copied before the view is emptied, because the layout's row may go with the
        // other components.
        const engine::Point firstPlace = first->getPosition();
        view->removeAllComponent();
        rows_ = std::make_unique<ui::RecycledRows>(
            view, firstPlace, [this](int tag) -> engine::Node* { return copyTemplate(kRow, tag); },
            [this](engine::Node& row, int index) {
                // An index past the end leaves its row unfilled, which keeps a shorter list from
                // being read out of bounds.
                if (index < std::ssize(suits_)) {
                    createSuitItem(ui::Descendants(&row), suits_[index]);
                }
            });
        rows_->setGap(kRowGap);
    }
    rows_->setCount(static_cast<int>(suits_.size()));
}

void StrengthenMagicSuit::createSuitItem(const ui::NamedComponents& row, const SuitData& suit) {
    if (engine::Node* button = row.getUENode(kDescriptionButton)) {
        button->setTag(static_cast<int>(suit.suitId));
    }
    const bool complete = suit.currentCount >= suit.requiredCount;
    const vl::Color color = complete ? vl::COLOR_YELLOW : vl::COLOR_WHITE;
    row.setText("ms1", suit.name, color);
    row.setText("ms2", vl::stringFormat("{0%d}/{1%d}", suit.currentCount, suit.requiredCount), color);
    // Both parts are set either way, since a reused row still has the state of its last suit. At 3
    // of 5 the texts are white and `ms3` shows; at 5 of 5 they are yellow, with `nk2` and the
    // bonus.
    row.setShown("nk2", complete);
    row.setShown("ms3", !complete);
    if (complete) {
        // The layout closes the bracket.
        row.setText("ms6", vl::stringFormat("({0%d}", suit.bonusValue), color);
    }
}

void StrengthenMagicSuit::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == kDescriptionButton) {
        const auto id = static_cast<uint32_t>(component->getTag());
        // The binary search depends on the ascending ids. It stops at the first id that is not
        // smaller, so with ids 3 and 7 a search for 5 lands on 7, and the comparison below rejects
        // that.
        const auto suit = std::ranges::lower_bound(suits_, id, {}, &SuitData::suitId);
        if (suit != suits_.end() && suit->suitId == id) {
            LuaCodeExecutor::runFunction("legionAndJudianInfo.showUIFormWithText", suit->description);
        }
    }
}

}  // namespace velora
