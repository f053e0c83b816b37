#include "Classes/guild/LegionLog.h"

#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/social/records/ChatManager.h"
#include "ui/Layout.h"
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

}  // namespace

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
    request(new LegionLogNetMsg);
    scheduleUpdate();
    return true;
}

void LegionLog::onReceived(NormalNetMsg* message) {
    if (auto* log = message->as<LegionLogNetMsg>(); log && log->succeeded()) {
        legionLogData_ = log->getLegionLogData();
        initLog();
    }
}

void LegionLog::initLog() {
    if (!scrollView_) {
        return;
    }
    scrollView_->removeAllComponent();
    scrollView_->setMoveThreshold(kDragStart);
    scrollView_->resetBounds();
    if (!legionLogData_.empty()) {
        initListItem(kRowsAFrame);
    }
}

int LegionLog::getBuiltRows() const {
    return scrollView_ ? scrollView_->getComponentCount() : 0;
}

void LegionLog::update(float seconds) {
    MenuController::update(seconds);
    if (!allBuilt_) {
        initListItem(kRowsAFrame);
    }
}

void LegionLog::initListItem(int rows) {
    const int count = static_cast<int>(legionLogData_.size());
    const int built = getBuiltRows();
    if (!scrollView_ || built >= count) {
        allBuilt_ = true;
        return;
    }
    const int width = scrollView_->getWidth();
    for (int index = built; index < count && index < built + rows; ++index) {
        const LegionLogItemData& entry = legionLogData_[count - 1 - index];
        const std::string line = vl::stringFormat(kRowMarkup, entry.logDateStr, entry.logContentStr);
        TextShow* text = TextShow::node(width, 0, vl::COLOR_BLACK);
        text->addText(buildUntrustedMarkup(ChatManager::getContentString(line, kWhite, kFontSize)),
                      vl::TextAnchor::Left, nullptr, false);
        text->setLineContent();
        text->setAnchorPoint({0, 1});
        text->setPosition(0, kRowHeight);
        ui::UIComponent* row = ui::UIComponent::create(static_cast<uint16_t>(width), kRowHeight);
        row->addChild(text);
        row->setPosition(0, static_cast<float>(index * kRowHeight));
        scrollView_->addComponent(row);
    }
    allBuilt_ = getBuiltRows() >= count;
}

}  // namespace velora
