/*
 * Collects a card number and password and submits them after a confirmation. A touch on the button
 * only checks that both fields are filled and opens the question; the request is built in
 * messageAction once the player agrees. The password passes through passEncode on its way into the
 * message, and a successful reply closes the window.
 */
#include "Classes/shop/recharge/RechargeCardInput.h"

#include <algorithm>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/records/RechargeMessages.h"
#include "platform/engine/base/Log.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chongzhi/ui_chongzhi3.gui.xml";
constexpr const char* kNumberInput = "sr1";
constexpr const char* kPasswordInput = "sr2";
constexpr const char* kPayAction = "pay_ok";
constexpr uint16_t kMostCharacters = 30;

// The game server's decoder uses the same two numbers.
constexpr const char* kSettings = "res://system.ini";
constexpr const char* kSection = "Recharge";

constexpr TextId kNoNumber{TextTable::Recharge, 5};
constexpr TextId kNoPassword{TextTable::Recharge, 6};
constexpr TextId kConfirm{TextTable::Recharge, 7};
constexpr TextId kSubmitted{TextTable::Recharge, 8};
constexpr TextId kNumberHint{TextTable::Recharge, 11};
constexpr TextId kPasswordHint{TextTable::Recharge, 12};

int setting(const char* key, int fallback) {
    int value = 0;
    // Text that is missing or not a number counts as no setting, so the fallback is used and
    // logged.
    if (vl::stringToInt(GlobalConfig::getString(kSettings, kSection, key), value)) {
        return value;
    }
    // The server will not read such a password back, so the card is refused.
    engine::log("Prepaid cards: %s [%s] has no number %s; scrambling with %d", kSettings, kSection, key, fallback);
    return fallback;
}

void tell(const std::string& text) {
    PopUpUI::createPopUpUI("ok", "", text, nullptr)->enqueue();
}

}  // namespace

RechargeCardInput* RechargeCardInput::create(char cardKind, int faceValue, std::string title, std::string scrambleKey,
                                             engine::Point origin) {
    return engine::create<RechargeCardInput>(cardKind, faceValue, std::move(title), std::move(scrambleKey), origin);
}

bool RechargeCardInput::init(char cardKind, int faceValue, std::string title, std::string scrambleKey,
                             engine::Point origin) {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    cardKind_ = cardKind;
    faceValue_ = faceValue;
    title_ = std::move(title);
    scrambleKey_ = std::move(scrambleKey);
    setText("ts1", title_);
    prepareInput(kNumberInput, 1, kNumberHint.text(), false);
    // Nobody looking over the player's shoulder should read the password.
    prepareInput(kPasswordInput, 2, kPasswordHint.text(), true);
    growFrom(origin);
    return true;
}

void RechargeCardInput::prepareInput(const char* name, int tag, const std::string& placeholder, bool secret) {
    const ui::UEPTextInput* input = getUETextInput(name);
    // A layout without this input is tolerated: the field is skipped and the window still opens.
    vl::SimpleTextInput* field = input ? input->getTextField() : nullptr;
    if (!field) {
        return;
    }
    field->setTag(tag);
    field->setMaxCharCount(kMostCharacters);
    field->getTextField()->setPlaceHolder(placeholder);
    field->getTextField()->setSecureTextEntry(secret);
    field->addIMEListener(this);
}

// Shifts each password byte by the key byte at the same place, the key repeating when it is
// shorter. Only the key byte is reduced by the modulus, then the offset is added. With modulus 7,
// offset 5 and key "K" (75), the shift is 75 % 7 + 5 = 10, so "AZ" (65, 90) becomes "Kd" (75,
// 100).
std::string RechargeCardInput::passEncode(const std::string& password, const std::string& key) {
    if (key.empty()) {
        return password;
    }
    // The lower bound of 1 keeps a zero setting from causing a division by zero below.
    const int modulus = std::max(setting("CardModulus", 1), 1);
    const int offset = setting("CardOffset", 0);
    std::string scrambled(password.size(), '\0');
    for (size_t index = 0; index < password.size(); ++index) {
        // Unsigned bytes keep characters above 127 positive; a plain char may be signed and would
        // change the sums.
        const auto plain = static_cast<unsigned char>(password[index]);
        const auto secret = static_cast<unsigned char>(key[index % key.size()]);
        // Sums past 255 wrap round: 250 with a shift of 10 gives 260, stored as 4. The result can
        // hold any byte value, zero included, so its length must come from the string and not from
        // a terminator.
        scrambled[index] = static_cast<char>((plain + secret % modulus + offset) % 256);
    }
    return scrambled;
}

void RechargeCardInput::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "bt1") {
        // The number is checked first, so a player who left both fields empty is told of one thing
        // at a time.
        if (getText(kNumberInput).empty()) {
            tell(kNoNumber.text());
        } else if (getText(kPasswordInput).empty()) {
            tell(kNoPassword.text());
        } else {
            confirm(kConfirm.format(title_), kPayAction, "pay_no");
        }
    }
}

void RechargeCardInput::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Any other answer, such as "pay_no", sends nothing and leaves the typed text in place.
    if (actionName(event) != kPayAction) {
        return;
    }
    // The fields are read now, not when the question was opened, so the message carries what they
    // hold at the moment of consent.
    request(new RechargeCardSubmitNetMsg(static_cast<uint8_t>(cardKind_), static_cast<uint32_t>(faceValue_),
                                         getText(kNumberInput), passEncode(getText(kPasswordInput), scrambleKey_),
                                         PublicConst::getInstance()->getChannelId()));
}

void RechargeCardInput::onReceived(NormalNetMsg* message) {
    // After a refusal the window stays open with its text, ready for another try.
    if (dynamic_cast<RechargeCardSubmitNetMsg*>(message) && message->succeeded()) {
        tell(kSubmitted.text());
        setClosed();
    }
}

}  // namespace velora
