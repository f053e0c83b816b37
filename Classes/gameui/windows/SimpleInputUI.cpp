/*
 * Builds a form of text rows on a layout and gathers their texts when the OK button is pressed.
 * The inputs report the keyboard's coming and going to the form, which hides or shows the row's
 * hint and asks the subclass to check that input. The latest answer alone decides whether `ok`
 * collects anything.
 */
#include "Classes/gameui/windows/SimpleInputUI.h"

#include "Classes/gameui/util/InputChecker.h"
#include "Classes/gameui/widgets/TextInputUI.h"
#include "platform/engine/base/Log.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

/// A row takes an account's name or password at their longest, which the forms' warnings name; a phone number is
/// shorter.
constexpr auto kMostCharacters = static_cast<int>(kMaxNameLength);

// Hints count from 1 and rows from 0, so row 0 has the first hint.
std::string hintName(int row) {
    return vl::stringFormat("nei{0%d}", row + 1);
}

}  // namespace

bool SimpleInputUI::initSelf(int rows) {
    rowCount_ = rows;
    if (!loadLayout(xml())) {
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        // Stopping at the first missing canvas keeps an input's index in `inputs_` equal to its
        // row.
        if (!addRow(row)) {
            engine::log("%s has no canvas for row %d", xml().c_str(), row);
            return false;
        }
    }
    growFromTouch();
    return true;
}

bool SimpleInputUI::addRow(int row) {
    vl_uiedit::UEComponent* canvas = getUENode(vl::stringFormat("sr{0%d}", row));
    if (!canvas) {
        return false;
    }
    TextInputUI* input = TextInputUI::node("", canvas->getContentSize());
    input->setTextSize(kMostCharacters);
    input->setEnable(true);
    input->addIMEListener(this);
    input->setTag(row);
    // Read once for each row, so a subclass sets `keyboardType_` before `initSelf`.
    input->getTextField()->setKeyboardType(keyboardType_);
    canvas->addChild(input);
    inputs_.emplace_back(input);
    return true;
}

void SimpleInputUI::setSecret(int row, bool secret) {
    if (row >= 0 && row < std::ssize(inputs_)) {
        inputs_[static_cast<size_t>(row)]->getTextField()->setSecureTextEntry(secret);
    }
}

std::string SimpleInputUI::getRowText(int row) const {
    return row >= 0 && row < std::ssize(inputs_) ? inputs_[static_cast<size_t>(row)]->getString() : std::string();
}

bool SimpleInputUI::ok() {
    // False until a first check passes, so an untouched form is refused, and `values_` then keeps
    // what it had.
    if (!inputValid_) {
        return false;
    }
    values_.clear();
    for (const TextInputUI* input : inputs_) {
        values_.push_back(input->getString());
    }
    // Fails if rows are lacking, as when 2 of 3 were built.
    return std::ssize(values_) == rowCount_;
}

void SimpleInputUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == okButtonName_) {
        ok();
    }
}

void SimpleInputUI::showKeyboard(vl::UICompoment* input) {
    setShown(hintName(input->getTag()), false);
    inputValid_ = checkOneInput(input);
}

void SimpleInputUI::hideKeyboard(vl::UICompoment* input) {
    if (getRowText(input->getTag()).empty()) {
        setShown(hintName(input->getTag()), true);
    }
    // Checked again, as the text may have changed since the keyboard came.
    inputValid_ = checkOneInput(input);
}

}  // namespace velora
