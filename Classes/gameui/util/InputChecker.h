#pragma once

#include <algorithm>
#include <string>

namespace engine {
class Node;
}

namespace velora {

/// The classes of text that `InputChecker` accepts. They go by bytes, so letters are ASCII ones.
struct CharacterCheckNumberOnly {
    static bool accepts(char c) { return c >= '0' && c <= '9'; }
    static bool checkString(const std::string& text) { return std::ranges::all_of(text, accepts); }
};

struct CharacterCheckLetterOnly {
    static bool accepts(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool checkString(const std::string& text) { return std::ranges::all_of(text, accepts); }
};

struct CharacterCheckNumberAndLetter {
    static bool accepts(char c) { return CharacterCheckNumberOnly::accepts(c) || CharacterCheckLetterOnly::accepts(c); }
    static bool checkString(const std::string& text) { return std::ranges::all_of(text, accepts); }
};

struct CharacterCheckEmail {
    static bool checkString(const std::string& text) {
        return text.empty() || (text.find('@') != std::string::npos && text.find('.') != std::string::npos);
    }
};

enum InputCheck : unsigned { kInputOk = 0, kInputBadLength = 1, kInputBadCharacter = 2, kInputEmpty = 3 };

/// Judges a text by a class of characters first, and then by its length in bytes.
template <class Check, size_t Min, size_t Max>
struct InputChecker {
    static constexpr size_t kMin = Min;
    static constexpr size_t kMax = Max;

    static InputCheck checkInput(const std::string& text) {
        if (text.empty()) {
            return kInputEmpty;
        }
        if (!Check::checkString(text)) {
            return kInputBadCharacter;
        }
        return text.size() < Min || text.size() > Max ? kInputBadLength : kInputOk;
    }
};

/// The lengths in bytes of an account's name and password. A new account's name is shorter: its form takes no more than
/// `kMaxNewAccountLength`, and its warning names that figure.
constexpr size_t kMinNameLength = 6;
constexpr size_t kMaxNameLength = 13;
constexpr size_t kMaxNewAccountLength = 11;
/// The length in digits of a phone number, which the phone forms' hints name.
constexpr size_t kMinPhoneLength = 6;
constexpr size_t kMaxPhoneLength = 11;

/// The checks of the account forms, which warn the player of what is wrong in the line of the form that checks
/// (`velora::warnAbout`): it goes with the form, rather than stay over the page that the player goes on to.
class MyInputChecker {
public:
    static bool checkIsAccountOk(const engine::Node& form, const std::string& text);
    /// The name of an account to be made.
    static bool checkIsNewAccountOk(const engine::Node& form, const std::string& text);
    static bool checkIsPasswordOk(const engine::Node& form, const std::string& text);
    static bool checkIsMobilePhoneOk(const engine::Node& form, const std::string& text);

private:
    /// Counted while it lives, apart from the other kinds: the checks ask whether one of a kind lives.
    template <class Kind>
    class While {
    public:
        While() { ++living_; }
        ~While() { --living_; }
        While(const While&) = delete;
        While& operator=(const While&) = delete;
        static bool any() { return living_ > 0; }

    private:
        static inline int living_ = 0;
    };
    struct QuietKind;
    struct KeepingKind;

public:
    /// While one lives, the checks warn of nothing wrong: they only take away the complaint about a text that has
    /// become right, as a form does while its text is typed.
    using Quietly = While<QuietKind>;
    static bool isQuiet() { return Quietly::any(); }
    /// While one lives, a text that is right takes no complaint away: a form whose rows share a check keeps its words
    /// while another of those rows is still wrong.
    using Keeping = While<KeepingKind>;
    static bool isKeeping() { return Keeping::any(); }
};

}  // namespace velora
