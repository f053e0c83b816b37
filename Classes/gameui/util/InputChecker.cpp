#include "Classes/gameui/util/InputChecker.h"

#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"

namespace velora {
namespace {

using NameChecker = InputChecker<CharacterCheckNumberAndLetter, kMinNameLength, kMaxNameLength>;
using NewNameChecker = InputChecker<CharacterCheckNumberAndLetter, kMinNameLength, kMaxNewAccountLength>;
using PhoneChecker = InputChecker<CharacterCheckNumberOnly, kMinPhoneLength, kMaxPhoneLength>;

/// Entries of the login table.
struct Complaints {
    int empty;
    int badLength;
    int badCharacter;
};

constexpr Complaints kAccountComplaints{1, 2, 3};
constexpr Complaints kPasswordComplaints{4, 5, 6};
constexpr Complaints kPhoneComplaints{12, 12, 12};

/// A text of a wrong length names the least and the most that the check takes, so that each form tells its own.
/// A text that has become right takes away the line that told it was wrong: it no longer is.
template <class Checker>
bool passes(const engine::Node& form, const std::string& text, const Complaints& complaints) {
    const InputCheck check = Checker::checkInput(text);
    const std::string badLength = TextId{TextTable::Login, complaints.badLength}.format(
        static_cast<int>(Checker::kMin), static_cast<int>(Checker::kMax));
    if (check != kInputOk && MyInputChecker::isQuiet()) {
        return false;
    }
    if (check == kInputBadLength) {
        warnAbout(form, badLength);
    } else if (check != kInputOk) {
        warnAbout(form, TextId{TextTable::Login, check == kInputEmpty ? complaints.empty : complaints.badCharacter});
    } else if (TopMessage* overlay = TopMessage::existing(); overlay && !MyInputChecker::isKeeping()) {
        for (const std::string& complaint : {TextId{TextTable::Login, complaints.empty}.text(), badLength,
                                             TextId{TextTable::Login, complaints.badCharacter}.text()}) {
            overlay->withdrawWarning(complaint);
        }
    }
    return check == kInputOk;
}

}  // namespace

bool MyInputChecker::checkIsAccountOk(const engine::Node& form, const std::string& text) {
    return passes<NameChecker>(form, text, kAccountComplaints);
}

bool MyInputChecker::checkIsNewAccountOk(const engine::Node& form, const std::string& text) {
    return passes<NewNameChecker>(form, text, kAccountComplaints);
}

bool MyInputChecker::checkIsPasswordOk(const engine::Node& form, const std::string& text) {
    return passes<NameChecker>(form, text, kPasswordComplaints);
}

bool MyInputChecker::checkIsMobilePhoneOk(const engine::Node& form, const std::string& text) {
    return passes<PhoneChecker>(form, text, kPhoneComplaints);
}

}  // namespace velora
