#include "Classes/strengthen/StrengthenMagicSuit.h"

#include "Classes/app/script/LuaCodeExecutor.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_fumo2.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kDescriptionButton = "ms4";

}  // namespace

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
        suits_ = reply->getSuits();
        fillDatas();
    }
}

void StrengthenMagicSuit::fillDatas() const {
    const ui::UEPScrollPan* pane = getUEScrollPan("gdk");
    engine::Node* row = getUENode(kRow);
    if (!pane || !row) {
        return;
    }
    for (const auto& [id, suit] : suits_) {
        if (id != suits_.begin()->first) {
            const float y = row->getPositionY() + row->getContentSize().height + 1;
            row = copyTemplate(kRow, static_cast<int>(id));
            row->setPositionY(y);
            pane->getUIScrollView()->addComponent(row);
        }
        createSuitItem(ui::Descendants(row), suit);
    }
    pane->getUIScrollView()->resetBounds();
}

void StrengthenMagicSuit::createSuitItem(const ui::NamedComponents& row, const SuitData& suit) {
    if (engine::Node* button = row.getUENode(kDescriptionButton)) {
        button->setTag(static_cast<int>(suit.suitId));
    }
    const bool complete = suit.currentCount >= suit.requiredCount;
    const vl::Color color = complete ? vl::COLOR_YELLOW : vl::COLOR_WHITE;
    row.setText("ms1", suit.name, color);
    row.setText("ms2", vl::stringFormat("{0%d}/{1%d}", suit.currentCount, suit.requiredCount), color);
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
    } else if (const auto suit = suits_.find(component->getTag()); name == kDescriptionButton && suit != suits_.end()) {
        LuaCodeExecutor::runFunction("legionAndJudianInfo.showUIFormWithText", suit->second.description);
    }
}

}  // namespace velora
