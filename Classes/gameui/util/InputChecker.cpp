#include "Classes/gameui/util/InputChecker.h"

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
template <class Checker>
bool passes(const engine::Node& form, const std::string& text, const Complaints& complaints) {
    const InputCheck check = Checker::checkInput(text);
    if (check == kInputBadLength) {
        warnAbout(form, TextId{TextTable::Login, complaints.badLength}.format(static_cast<int>(Checker::kMin),
                                                                              static_cast<int>(Checker::kMax)));
    } else if (check != kInputOk) {
        warnAbout(form, TextId{TextTable::Login, check == kInputEmpty ? complaints.empty : complaints.badCharacter});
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
