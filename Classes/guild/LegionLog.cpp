/*
 * Shows the guild's events in a scrolling pane that reuses its rows. init prepares the pane and
 * the row builder and then asks for the log; the reply is stored and its size handed to rows_,
 * which calls fillRow for the rows it needs. fillRow reads legionLogData_ backwards, so the data
 * must be stored before the count is set.
 */
#include "Classes/guild/LegionLog.h"

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/social/records/ChatManager.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_rizhi.gui.xml";
constexpr const char* kPane = "kk";
constexpr const char* kRowMarkup = "<f>{0%s}</f><p/><p/><p/><p/><p/><p/><f>{1%s}</f>";
constexpr int kRowHeight = 56;
constexpr int kWhite = 0xFFFFFF;
constexpr int kFontSize = 26;
constexpr float kDragStart = 5;
/// Not an index: a row shown for another event takes the new index in every node tagged with its last one.
constexpr int kTextTag = -2;

}  // namespace

// Defined here and not in the header, where RecycledRows is only declared: destroying the
// unique_ptr needs the complete type.
LegionLog::LegionLog() = default;
LegionLog::~LegionLog() = default;

LegionLog* LegionLog::createLegionLog() {
    return engine::initialised(new LegionLog, &LegionLog::init);
}

bool LegionLog::init() {
    NewSendHandler::listenTo<LegionLogNetMsg>(this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    if (const auto* pane = find<vl_uiedit::UEScrollPan>(kPane)) {
        scrollView_ = pane->getUIScrollView();
    }
    if (vl::UIScrollView* view = scrollView_.get()) {
        // Whatever the layout placed in the pane is cleared, so that it holds only recycled rows.
        view->removeAllComponent();
        // The first function builds an empty row as wide as the pane and the second fills it. The
        // second captures this, which is sound because rows_ belongs to this window.
        rows_ = std::make_unique<ui::RecycledRows>(
            view, engine::Point(),
            [view](int tag) -> engine::Node* {
                ui::UIComponent* row = ui::UIComponent::create(view->getWidth(), kRowHeight);
                row->setTag(tag);
                return row;
            },
            [this](engine::Node& row, int index) { fillRow(row, index); });
    }
    request(new LegionLogNetMsg);
    return true;
}

void LegionLog::onReceived(NormalNetMsg* message) {
    // A failed reply is ignored: the window stays open with the rows it has, which are none at
    // first.
    if (auto* log = message->as<LegionLogNetMsg>(); log && log->succeeded()) {
        legionLogData_ = log->getLegionLogData();
        initLog();
    }
}

void LegionLog::initLog() {
    vl::UIScrollView* view = scrollView_.get();
    // Both are missing when the layout has no such pane; the log is then kept but not shown.
    if (!view || !rows_) {
        return;
    }
    view->setMoveThreshold(kDragStart);
    rows_->setCount(static_cast<int>(legionLogData_.size()));
}

int LegionLog::getBuiltRows() const {
    return scrollView_ ? scrollView_->getComponentCount() : 0;
}

void LegionLog::fillRow(engine::Node& row, int index) const {
    const int count = static_cast<int>(legionLogData_.size());
    // A row may be asked for beyond the end of the log. It is left as it is, since the reversed
    // index below would turn negative.
    if (index >= count) {
        return;
    }
    // The last entry goes to the top row: with 5 entries, row 0 shows entry 4 and row 4 shows
    // entry 0.
    const LegionLogItemData& entry = legionLogData_[count - 1 - index];
    const std::string line = vl::stringFormat(kRowMarkup, entry.logDateStr, entry.logContentStr);
    // The text is laid out anew, as wide as the row: it was cut to the widest line of the event shown before.
    row.removeChildByTag(kTextTag);
    TextShow* text = TextShow::node(static_cast<int>(row.getContentSize().width), 0, vl::COLOR_BLACK);
    // Date and content pass through the chat's formatting and then through buildUntrustedMarkup
    // before they are laid out, because the content is text received from outside.
    text->addText(buildUntrustedMarkup(ChatManager::getContentString(line, kWhite, kFontSize)), vl::TextAnchor::Left,
                  nullptr, false);
    text->setLineContent();
    text->setAnchorPoint({0, 1});
    text->setPosition(0, kRowHeight);
    row.addChild(text, 0, kTextTag);
}

}  // namespace velora
