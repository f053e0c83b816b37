/*
 * Runs the gift code page: it loads the layout, asks the server how many wrong codes were already
 * entered, and sends the typed code when the exchange button is touched. Replies come back through
 * onReceived, which keeps wrongAttempts_ and the two tip lines in step. That count also decides
 * whether a touch still sends a request.
 */
#include "Classes/shop/vip/CDKeyExchange.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/records/CDKeyMessages.h"
#include "ui/Layout.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_cdk.gui.xml";
constexpr const char* kInput = "mzsrk2";
constexpr const char* kExchangeButton = "titleshow";
constexpr uint16_t kMostCharacters = 100;

constexpr TextId kTitle{TextTable::CdKeyExchange, 1};
constexpr TextId kPlaceHolder{TextTable::CdKeyExchange, 2};
constexpr TextId kDescription{TextTable::CdKeyExchange, 3};
constexpr TextId kButtonName{TextTable::CdKeyExchange, 4};
constexpr TextId kInputHint{TextTable::Recharge, 13};
constexpr TextId kRedeemed{TextTable::Recharge, 14};
constexpr TextId kNoCode{TextTable::Recharge, 15};
constexpr TextId kWrongSoFar{TextTable::Recharge, 16};
constexpr TextId kAttemptsLeft{TextTable::Recharge, 17};
constexpr TextId kNoAttemptsLeft{TextTable::Recharge, 18};
constexpr TextId kTryTomorrow{TextTable::Recharge, 19};
constexpr TextId kRefused{TextTable::Recharge, 20};

constexpr uint32_t kRed = UtilExt::kTextRed;
constexpr int kWarningSeconds = 2;

}  // namespace

// Both replies are listened for from construction on, before init sends the first request.
CDKeyExchange::CDKeyExchange() {
    NewSendHandler::addNetMsgListener(CDKeyExchangeUINetMsg::kResponse, this);
    NewSendHandler::addNetMsgListener(CDKeyExchangeNetMsg::kResponse, this);
}

bool CDKeyExchange::init() {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);
    }
    setEnabled("totalcontainers", false);
    // The page still opens when the layout has no such input; only the limit, the hint and the
    // listener are then left out.
    if (const ui::UEPTextInput* input = getUETextInput(kInput); input && input->getTextField()) {
        vl::SimpleTextInput* field = input->getTextField();
        field->setMaxCharCount(kMostCharacters);
        field->getTextField()->setPlaceHolder(kInputHint.text());
        field->addIMEListener(this);
    }
    // Until this is answered wrongAttempts_ stands at 0, so the page behaves as if no wrong code
    // had been entered.
    request(new CDKeyExchangeUINetMsg);
    return true;
}

std::string CDKeyExchange::getTitle() const {
    return kTitle.text();
}

std::string CDKeyExchange::getPlaceHolder() const {
    return kPlaceHolder.text();
}

std::string CDKeyExchange::getDescription() const {
    return kDescription.text();
}

std::string CDKeyExchange::getButtonName() const {
    return kButtonName.text();
}

void CDKeyExchange::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name != kExchangeButton) {
        return;
    }
    // Checked before the text is read, so at the limit even an empty input gets this dialog. With
    // four wrong codes a fifth request still goes out; with five none does.
    if (wrongAttempts_ >= kMostWrongAttempts) {
        confirm(kRefused.format(kMostWrongAttempts), "cancelWait", "");
        return;
    }
    const std::string code = getText(kInput);
    if (code.empty()) {
        TopMessage::getInstance()->setWarning(kNoCode.text(), kRed, kWarningSeconds);
        return;
    }
    request(new CDKeyExchangeNetMsg(code, PublicConst::getInstance()->getChannelId()));
}

void CDKeyExchange::onReceived(NormalNetMsg* message) {
    // The server's count replaces the local one, whatever it was.
    if (auto* state = dynamic_cast<CDKeyExchangeUINetMsg*>(message); state && state->succeeded()) {
        wrongAttempts_ = state->wrongAttempts;
        updateTipsInfo();
    } else if (dynamic_cast<CDKeyExchangeNetMsg*>(message) && message->succeeded()) {
        // Success hides the tips but leaves wrongAttempts_ alone, so a wrong code entered later
        // counts on from the same number.
        setShown("tsh1", false);
        setShown("tsh2", false);
        TopMessage::getInstance()->setInfo(kRedeemed.text());
        setText(kInput, "");
    } else if (dynamic_cast<CDKeyExchangeNetMsg*>(message) && message->getResult() == CDKeyExchangeNetMsg::kWrongCode) {
        ++wrongAttempts_;
        updateTipsInfo();
    }
}

void CDKeyExchange::updateTipsInfo() const {
    // A negative count leaves the tips exactly as they stand, neither shown nor hidden.
    if (wrongAttempts_ < 0) {
        return;
    }
    const bool shown = wrongAttempts_ > 0;
    setShown("tsh1", shown);
    setShown("tsh2", shown);
    // Tested before the shown case, since a count at the limit is also above zero. With 2 wrong
    // codes the second line says 5 - 2 = 3 left; with 5 or more it tells the player to come back
    // tomorrow.
    if (wrongAttempts_ >= kMostWrongAttempts) {
        setText("tsh1", kNoAttemptsLeft.format(kMostWrongAttempts));
        setText("tsh2", kTryTomorrow);
    } else if (shown) {
        setText("tsh1", kWrongSoFar);
        setText("tsh2", kAttemptsLeft.format(kMostWrongAttempts - wrongAttempts_));
    }
}

}  // namespace velora
