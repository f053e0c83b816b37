#include "Classes/gameui/util/InputChecker.h"

#include "Classes/gameui/dialogs/Warning.h"

namespace velora {
namespace {

using NameChecker = InputChecker<CharacterCheckNumberAndLetter, 6, 13>;
using PhoneChecker = InputChecker<CharacterCheckNumberOnly, 6, 11>;

/// Entries of the login table.
struct Complaints {
    int empty;
    int badLength;
    int badCharacter;
};

constexpr Complaints kAccountComplaints{1, 2, 3};
constexpr Complaints kPasswordComplaints{4, 5, 6};
constexpr Complaints kPhoneComplaints{12, 12, 12};

bool passes(InputCheck check, const Complaints& complaints) {
    if (check != kInputOk) {
        const int entry = check == kInputEmpty       ? complaints.empty
                          : check == kInputBadLength ? complaints.badLength
                                                     : complaints.badCharacter;
        warn(TextId{TextTable::Login, entry});
    }
    return check == kInputOk;
}

}  // namespace

bool MyInputChecker::checkIsAccountOk(const std::string& text) {
    return passes(NameChecker::checkInput(text), kAccountComplaints);
}

bool MyInputChecker::checkIsPasswordOk(const std::string& text) {
    return passes(NameChecker::checkInput(text), kPasswordComplaints);
}

bool MyInputChecker::checkIsMobilePhoneOk(const std::string& text) {
    return passes(PhoneChecker::checkInput(text), kPhoneComplaints);
}

}  // namespace velora
