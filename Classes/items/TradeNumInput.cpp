/*
 * Runs a window that turns a typed count into a total price and hands the count to a listener. The
 * `create` functions choose the layout mode, `init` stores the limits, and the text field is made
 * only in `appearDone`. Edits, presets and the confirm button all pass through `updataPrice`,
 * which keeps `number_`, the field's text and the shown total in step.
 */
#include "Classes/items/TradeNumInput.h"

#include <algorithm>

#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/items/ItemArt.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shangdian/ui_shangdian_fujian1.gui.xml";
constexpr const char* kSingleItemLayout = "shangdian/ui_shangdian_fujian2.gui.xml";
constexpr int kNoMaximum = 999999999;
constexpr int kFieldTag = 100;
constexpr int kMostDigits = 3;

TradeNumInput* createInput(bool fullLayout, TradeNumInputListener* listener, int maximum, int unitPrice, uint8_t mode) {
    // `fullLayout` goes in through the constructor because `init` already needs it to pick the
    // layout.
    return engine::initialised(new TradeNumInput(fullLayout),
                               [&](TradeNumInput* input) { return input->init(listener, maximum, unitPrice, mode); });
}

}  // namespace

TradeNumInput* TradeNumInput::create(TradeNumInputListener* listener, int maximum, int unitPrice, uint8_t mode) {
    return createInput(false, listener, maximum, unitPrice, mode);
}

TradeNumInput* TradeNumInput::createWithFullUI(TradeNumInputListener* listener, int maximum, int unitPrice,
                                               uint8_t mode) {
    return createInput(true, listener, maximum, unitPrice, mode);
}

bool TradeNumInput::init(TradeNumInputListener* listener, int maximum, int unitPrice, uint8_t mode) {
    listener_ = listener;
    // A maximum of 0 or -5 becomes 999999999. This also keeps the upper bound of the clamp in
    // `updataPrice` from falling below its lower bound of 1.
    maximum_ = maximum > 0 ? maximum : kNoMaximum;
    unitPrice_ = static_cast<uint32_t>(unitPrice);
    mode_ = mode;
    // `isSingleItem` reads `maximum_`, so that must be set first.
    if (!loadLayout(isSingleItem() ? kSingleItemLayout : kLayout)) {
        return false;
    }
    growFromTouch();
    return true;
}

void TradeNumInput::appearDone(UIAppear*) {
    // A single item gets no field, and `number_` then keeps its initial 1.
    if (engine::Node* holder = isSingleItem() ? nullptr : getUENode("nr")) {
        field_ = TextInputUI::node("", holder->getContentSize());
        field_->setTextSize(kMostDigits);
        field_->setEnable(true);
        field_->addIMEListener(this);
        field_->getTextField()->setKeyboardType(itemart::kNumberKeyboard);
        field_->setString("1");
        holder->addChild(field_, 0, kFieldTag);
    }
    updataPrice();
}

void TradeNumInput::initNum(unsigned number) {
    if (field_) {
        // With a maximum of 20, 50 is written as "20". A 0 is written as it is and raised to 1 by
        // `updataPrice`.
        field_->setString(std::to_string(std::min<unsigned>(number, maximum_)));
        updataPrice();
    }
}

void TradeNumInput::initPrice(unsigned unitPrice) {
    unitPrice_ = unitPrice;
    updataPrice();
}

void TradeNumInput::updataPrice() {
    if (field_) {
        number_ = std::clamp(vl::stringToInt(field_->getString()), 1, maximum_);
        field_->setString(std::to_string(number_));
    }
    // The product is taken in 64 bits: 3000000 for each of 2000 items is 6000000000, more than 32
    // bits hold. Even the largest price times `kNoMaximum` fits.
    setText("sjr2", Money{int64_t{unitPrice_} * number_});
}

void TradeNumInput::checkNum() {
    // The keyboard may still be open.
    updataPrice();
    // The listener is held weakly and may be gone by now.
    if (listener_) {
        listener_->getInputNum(number_, mode_);
    }
}

void TradeNumInput::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        if (listener_) {
            listener_->inputUIClosed();
        }
        setClosed();
    } else if (name == "bt1") {
        initNum(maximum_);
    } else if (name == "an1") {
        // Confirming reports the number only; `inputUIClosed` is kept for the close button.
        checkNum();
        setClosed();
    }
}

}  // namespace velora
