/*
 * Runs the panels that ask how many of an item to use or exchange. openQuantityPanel stores the
 * message and the maximum that later touches work with, and listens both to the panel's buttons
 * and to its input field. Touches read the field afresh each time, so the text in it is the only
 * record of the number chosen. When the keyboard leaves the field, the text is brought back into
 * the permitted range.
 */
#include <algorithm>
#include <limits>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetaiFuction.h"
#include "Classes/items/records/ItemActionMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/text/SimpleTextInput.h"

namespace velora {
namespace {

constexpr const char* kInput = "mzsrk";

/// The keys of the section "warning". Those of the exchange, but for the first, are `kForExchange` higher.
enum Complaint { kNotANumber = 5, kAtLeast = 6, kAtMost = 7, kAlreadyMost = 8, kForExchange = 20 };

/// Of what the panel asking how many holds: the line goes with the window that shows the panel.
void complain(const engine::Node& panel, int key) {
    warnAbout(panel, GlobalConfig::getString(itemart::kConfig, "warning", std::to_string(key)));
}

/// -1, with a warning, for anything but a number.
int readNumber(const engine::Node& panel, const std::string& text) {
    // A negative number that parses comes back as it is and without a warning, so callers check
    // the range themselves.
    int number = 0;
    if (!vl::stringToInt(text, number)) {
        complain(panel, kNotANumber);
        return -1;
    }
    return number;
}

}  // namespace

// The stack's own count is the maximum; ten digits are enough for the largest int, 2147483647.
void ItemDetaiFuction::useAll(ItemDetailTempNetMsg* message) {
    openQuantityPanel(kUsePanel, message, message->getDetailData()->num, 10);
}

// Nothing is stored or shown when the layout cannot be loaded or lacks the input field, so an
// earlier request stays untouched.
void ItemDetaiFuction::openQuantityPanel(const char* layout, ItemDetailTempNetMsg* message, uint32_t maximum,
                                         int mostDigits) {
    ui::UESurfaceNode* panel = ui::UEEditDecode::getInstance()->createFromFile(layout);
    const ui::UEPTextInput* input = panel ? panel->getUETextInput(kInput) : nullptr;
    if (!input) {
        return;
    }
    current_ = message;
    // The count is unsigned and could turn negative as an int: 3000000000 becomes 2147483647.
    maximum_ = static_cast<int>(std::min<uint32_t>(maximum, std::numeric_limits<int>::max()));
    vl::SimpleTextInput& field = *input->getTextField();
    field.getTextField()->setKeyboardType(itemart::kNumberKeyboard);
    field.setMaxCharCount(static_cast<uint16_t>(mostDigits));
    field.addIMEListener(this);
    panel->setText(kInput, 1);
    panel->setTouchListener(this);
    show(panel);
}

void ItemDetaiFuction::onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* touched) {
    const std::string& name = touched->getName();
    const bool isExchange = surface->getConfigXmlName() == kExchangePanel;
    const int complaints = isExchange ? kForExchange : 0;
    if (name == "close") {
        surface->setClose(true);
        if (isExchange) {
            return;
        }
    }
    const int typed = readNumber(*surface, surface->getText(kInput));
    if (name == "max") {
        // At the maximum already, the player gets a warning instead: key 8, or 28 in the exchange.
        typed == maximum_ ? complain(*surface, kAlreadyMost + complaints) : surface->setText(kInput, maximum_);
    }
    if (typed < 0) {
        return;
    }
    // The steps start from the capped number: with a maximum of 30 and 50 typed, "jh1" sets 29,
    // while "jh2" warns and leaves the text.
    const int number = std::min(typed, maximum_);
    if (name == "jh1") {
        number > 1 ? surface->setText(kInput, number - 1) : complain(*surface, kAtLeast + complaints);
    } else if (name == "jh2") {
        number < maximum_ ? surface->setText(kInput, number + 1) : complain(*surface, kAtMost + complaints);
    } else if (name == "but1" && isExchange) {
        // The server judges what the player can afford, but the request has only 16 bits.
        typed > std::numeric_limits<uint16_t>::max() ? complain(*surface, kNotANumber) : exchange(typed);
    } else if (name == "but1") {
        NewSendHandler::sendNetMsg(new ItemUseAllNetMsg(current_->getDetailData()->uId, heroId(), 0, number), this,
                                   true, false);
    }
}

// Corrects the text once typing ends: with a maximum of 30, 50 becomes 30, while 0 or text that is
// no number becomes 1. Components other than the text input are ignored.
void ItemDetaiFuction::detachWithIME(vl::UICompoment* field) {
    if (const auto* input = dynamic_cast<vl::SimpleTextInput*>(field)) {
        const int typed = readNumber(*input, input->getText());
        input->getTextField()->setString(std::to_string(typed < 1 ? 1 : std::min(typed, maximum_)));
    }
}

}  // namespace velora
